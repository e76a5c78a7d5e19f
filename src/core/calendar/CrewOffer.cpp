// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrewOffer.h"

#include "calendar/Catalogue.h"

namespace velorim::calendar {

int crewTabIndex(const QString& crew) {
    return int(crewNames().indexOf(crew));
}

CrewOffer crewOffer(const QString& calendarType) {
    CrewOffer offer;
    offer.tabVisible[0] = true;
    offer.menuVisible[std::size_t(CrewMenuItem::Ranni)] = true;
    offer.semitsky = calendarType == QStringLiteral("Ranní semitský");
    const CalendarType* type = findCalendarType(calendarType);
    if (!type) return offer;
    for (const CrewPattern& p : type->crews) {
        const int tab = crewTabIndex(QString::fromUtf8(p.crew));
        if (tab <= 0) continue;
        offer.tabVisible[std::size_t(tab)] = true;
        // the menu lists tab 1 as "Ranní semitský" for that type, as "Denní A" otherwise
        const int item = tab == 1 && offer.semitsky ? int(CrewMenuItem::RanniSemitsky) : tab + 1;
        offer.menuVisible[std::size_t(item)] = true;
    }
    const auto shown = [&](CrewMenuItem i) { return offer.menuVisible[std::size_t(i)]; };
    offer.separatorAfterRanniVisible = shown(CrewMenuItem::DenniA) || shown(CrewMenuItem::DenniB);
    offer.separatorBeforeSmenyVisible =
        shown(CrewMenuItem::SmenaA) || shown(CrewMenuItem::SmenaB) || shown(CrewMenuItem::SmenaC) ||
        shown(CrewMenuItem::SmenaD) || shown(CrewMenuItem::SmenaE);
    return offer;
}

} // namespace velorim::calendar
