// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include "settings/SettingsKeys.h"

namespace velorim::settings {

CalendarRules readCalendarRules(const QString& calendarType, int year) {
    const IniFile ini(calendarFilePath(calendarType, year));
    CalendarRules r;
    r.crew = cal::crew.read(ini);
    r.computeSlidingDaysFlag = cal::computeSliding.read(ini);
    r.computeVacationFundFlag = cal::computeVacation.read(ini);
    r.settingsFirmName = cal::firmName(calendarType).read(ini);
    r.colorQuartersFlag = cal::builtInQuarterColors.read(ini);
    return r;
}

StartupSettings readStartupSettings(int year) {
    StartupSettings s;
    s.calendarType = global::calendarType.read(IniFile(globalFilePath()));
    s.rules = readCalendarRules(s.calendarType, year);
    return s;
}

} // namespace velorim::settings
