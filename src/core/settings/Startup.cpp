#include "Startup.h"

#include "settings/SettingsKeys.h"

namespace velorim::settings {

CalendarRules readCalendarRules(const QString& calendarType, int year) {
    const IniFile ini(calendarFilePath(calendarType, year));
    CalendarRules r;
    r.crew = cal::Smena.read(ini);
    r.computeSlidingDaysFlag = cal::KlouzaveVypocti.read(ini);
    r.computeVacationFundFlag = cal::DovolenaVypocti.read(ini);
    r.settingsFirmName = cal::podnik(calendarType).read(ini);
    r.colorQuartersFlag = cal::KvartalBarva.read(ini);
    return r;
}

StartupSettings readStartupSettings(int year) {
    StartupSettings s;
    s.calendarType = global::ProPodnik.read(IniFile(globalFilePath()));
    s.rules = readCalendarRules(s.calendarType, year);
    return s;
}

} // namespace velorim::settings
