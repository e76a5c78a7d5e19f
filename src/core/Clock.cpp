// SPDX-License-Identifier: GPL-3.0-or-later
#include "Clock.h"

namespace velorim {

namespace {
// An invalid QDateTime means the real clock is used; setting an invalid moment returns to the real
// clock.
QDateTime fixedMoment;
}

QDateTime currentDateTime() {
    return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime();
}

QDate today() {
    return currentDateTime().date();
}

void setFixedDateTime(const QDateTime& moment) {
    fixedMoment = moment;
}

} // namespace velorim
