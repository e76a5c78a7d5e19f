// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandSheet.h"

#include "calendar/CustomRotas.h"
#include "settings/Startup.h"

#include <QTextStream>

namespace velorim::cli {

calendar::SheetRequest requestFromSettings(const QString& type, const QString& crew, int year) {
    const settings::CalendarRules rules = settings::readCalendarRules(type, year);
    calendar::SheetRequest req;
    req.calendarType = type;
    req.crew = crew;
    req.year = year;
    req.yearText = QString::number(year);
    req.settingsFirmName = rules.settingsFirmName;
    req.computeSlidingDays = rules.computeSlidingDays;
    req.computeVacationFund = rules.computeVacationFund;
    req.colorQuarters = rules.colorQuarters;
    return req;
}

void registerCustomRotas() {
    const calendar::LoadedRotas loaded = calendar::loadCustomRotas();
    if (!loaded.skipped.isEmpty())
        QTextStream(stderr) << calendar::skippedRotasText(loaded.skipped) << '\n';
}

} // namespace velorim::cli
