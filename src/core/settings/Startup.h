// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorim::settings {

// What the calendar settings file of a type and year says about how the
// sheet is computed and shown.
struct CalendarRules {
    QString crew;                     // crew at start-up
    bool computeSlidingDays = false;  // compute the sliding days off
    bool computeVacationFund = false; // compute the vacation entitlement
    QString settingsFirmName;         // firm name replacing the rota's own
    bool colorQuarters = false;       // colour the quarters
};
CalendarRules readCalendarRules(const QString& calendarType, int year);

// What the main window reads when it starts or restarts: the calendar type
// from "Nastaveni.dat", the rest from that type's file of the given year.
struct StartupSettings {
    QString calendarType;
    CalendarRules rules;
};
StartupSettings readStartupSettings(int year);

} // namespace velorim::settings
