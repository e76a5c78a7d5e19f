// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrewOffer.h"

#include "calendar/Catalogue.h"
#include "calendar/CustomRotas.h"

namespace velorim::calendar {

int crewTabIndex(const QString& crew) {
    return int(crewNames().indexOf(crew));
}

CrewOffer crewOffer(const QString& calendarType) {
    CrewOffer offer;
    offer.tabVisible[0] = true;
    offer.menuVisible[std::size_t(CrewMenuItem::Ranni)] = true;
    offer.semitsky = namesItsCrew(calendarType);
    // The crews with a pattern: those of the catalogue, or a custom rota's own.
    QStringList crews;
    if (const CalendarType* type = findCalendarType(calendarType)) {
        for (const CrewPattern& p : type->crews)
            crews << QString::fromUtf8(p.crew);
    } else if (const CustomRota* custom = findCustomRota(calendarType)) {
        for (const auto& [crew, pattern] : custom->patterns)
            crews << crew;
    }
    for (const QString& crew : std::as_const(crews)) {
        const int tab = crewTabIndex(crew);
        if (tab <= 0) continue;
        offer.tabVisible[std::size_t(tab)] = true;
        // the menu lists tab 1 as "Ranní semitský" for that type, as "Denní A" otherwise
        const int item = tab == 1 && offer.semitsky ? int(CrewMenuItem::RanniSemitsky) : tab + 1;
        offer.menuVisible[std::size_t(item)] = true;
    }
    const auto shown = [&](CrewMenuItem i) { return offer.menuVisible[std::size_t(i)]; };
    offer.separatorAfterRanniVisible = shown(CrewMenuItem::DenniA) || shown(CrewMenuItem::DenniB);
    offer.separatorBeforeCrewsVisible =
        shown(CrewMenuItem::SmenaA) || shown(CrewMenuItem::SmenaB) || shown(CrewMenuItem::SmenaC) ||
        shown(CrewMenuItem::SmenaD) || shown(CrewMenuItem::SmenaE);
    return offer;
}

} // namespace velorim::calendar
