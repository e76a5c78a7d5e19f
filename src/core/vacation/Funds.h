// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/YearSheet.h"

#include <QString>

namespace velorim::vacation {

// How the planner lays out a crew's year: which days it offers and how many
// day columns a month has.
enum class PlannerGroup { Morning, EightHour, Shop, TwelveHour };

PlannerGroup plannerGroup(const QString& calendarType, const QString& crew);
// Day columns of a month: 24, 24, 26 or 18.
int dayColumns(PlannerGroup group);

// The length of one shift in hours for the type and crew, breaks taken off
// when they are not paid.
double shiftLength(const QString& calendarType, const QString& crew,
                   const calendar::ShiftHours& hours);

// The vacation fund in days: `days` = fund ÷ shift length and `rest` its
// fractional part, both rounded to two decimals. A shift length of 0 or less
// raises UserError with a Czech message naming the settings to correct.
struct VacationDays {
    double days = 0;
    double rest = 0;
};
VacationDays vacationDays(double fundHours, double shiftHours);

// x rounded to two decimals with halves to the even neighbour; values whose
// hundredfold reaches 2^52 are left as they are.
double roundTo2(double x);

// The settings the planner reads for a crew from the calendar settings file
// of the type and year (defaults when missing).
struct PlannerSettings {
    int fundHours = 225;        // "Dovolená" / crew
    QString workerName;         // "Dovolená" / "Jméno-<crew>"
    calendar::ShiftHours hours; // less the unpaid breaks
    int slidingHours = 0;       // "Klouzavé Volno" / crew
    int slidingOff = 1;         // "Klouzavé Volno" / "Použij": 0 the sliding hours are planned
};
PlannerSettings readPlannerSettings(const QString& calendarType, int year, const QString& crew);

} // namespace velorim::vacation
