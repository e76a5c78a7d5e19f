// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

namespace velorim::calendar {

// Items of the "Směny" menu, in menu order (separators apart).
enum class CrewMenuItem {
    Ranni,
    RanniSemitsky,
    DenniA,
    DenniB,
    SmenaA,
    SmenaB,
    SmenaC,
    SmenaD,
    SmenaE,
};
inline constexpr int CrewMenuItemCount = 9;

// Which crews a calendar type offers: the morning crew always, and the crews
// the type has a rota for. "Ranní semitský" shows its one crew (tab 1,
// "Denní A") under its own name.
struct CrewOffer {
    std::array<bool, 8> tabVisible{}; // crew tabs 0 to 7
    std::array<bool, CrewMenuItemCount> menuVisible{};
    bool separatorAfterRanniVisible = false;  // before "Denní A", "Denní B"
    bool separatorBeforeCrewsVisible = false; // before "Směna A" to "Směna E"
    bool semitsky = false;                    // tab 1 captioned "Ranní semitský"
};

CrewOffer crewOffer(const QString& calendarType);

// Tab position of a crew name (0 to 7), -1 when unknown.
int crewTabIndex(const QString& crew);

} // namespace velorim::calendar
