// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>

namespace velorim {

// The program's one source of "now". Tests set a fixed moment.
QDateTime currentDateTime();
QDate today();
void setFixedDateTime(const QDateTime& moment); // an invalid moment returns to the system clock

} // namespace velorim
