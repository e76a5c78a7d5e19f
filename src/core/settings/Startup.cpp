// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include "settings/SettingsKeys.h"

namespace velorim::settings {

CalendarRules readCalendarRules(const QString& calendarType, int year) {
    // With computeSliding, computeVacation and builtInQuarterColors all defaulting to 1, a file
    // without them leaves both computations and the quarter colours off.
    const IniFile ini(calendarFilePath(calendarType, year));
    CalendarRules r;
    r.crew = cal::crew.read(ini);
    // Each of these keys stores 0 for "Ano"; any other number means no.
    r.computeSlidingDays = cal::computeSliding.read(ini) == 0;
    r.computeVacationFund = cal::computeVacation.read(ini) == 0;
    r.settingsFirmName = cal::firmName(calendarType).read(ini);
    r.colorQuarters = cal::builtInQuarterColors.read(ini) == 0;
    return r;
}

StartupSettings readStartupSettings(int year) {
    StartupSettings s;
    // The type is read first because its name picks the calendar file read on the next line.
    s.calendarType = global::calendarType.read(IniFile(globalFilePath()));
    s.rules = readCalendarRules(s.calendarType, year);
    return s;
}

} // namespace velorim::settings
