#include "Startup.h"

#include "settings/SettingsKeys.h"

namespace velorim::settings {

CalendarRules readCalendarRules(const QString& calendarType, int year) {
    const IniFile ini(calendarFilePath(calendarType, year));
    CalendarRules r;
    r.vybranaSmena = cal::Smena.read(ini);
    r.vypocetKV = cal::KlouzaveVypocti.read(ini);
    r.vypocetDov = cal::DovolenaVypocti.read(ini);
    r.podnik1 = cal::podnik(calendarType).read(ini);
    r.kvartaly = cal::KvartalBarva.read(ini);
    return r;
}

StartupSettings readStartupSettings(int year) {
    StartupSettings s;
    s.kalendarPro = global::ProPodnik.read(IniFile(globalFilePath()));
    s.rules = readCalendarRules(s.kalendarPro, year);
    return s;
}

} // namespace velorim::settings
