#include "CommandSheet.h"

#include "settings/Startup.h"

namespace velorim::cli {

calendar::SheetRequest requestFromSettings(const QString& type, const QString& crew, int year) {
    const settings::CalendarRules rules = settings::readCalendarRules(type, year);
    calendar::SheetRequest req;
    req.kalendarPro = type;
    req.vybranaSmena = crew;
    req.rok = year;
    req.rokText = QString::number(year);
    req.podnik1 = rules.podnik1;
    req.vypocetKV = rules.vypocetKV;
    req.vypocetDov = rules.vypocetDov;
    req.kvartaly = rules.kvartaly;
    return req;
}

} // namespace velorim::cli
