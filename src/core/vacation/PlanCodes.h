// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Grid.h"

#include <QString>
#include <QStringList>
#include <array>

// The codes a worker puts on a day of his vacation plan: what each takes from
// the funds, how it is drawn, whether the planner's list offers it. The
// planner, the vacation export and the team overview all read them here.
namespace velorim::vacation {

// What a code takes from the vacation fund: nothing, a whole day, or the
// part day (the fractional part of the fund in days).
enum class VacationCost { None, Day, PartDay };
// What a code takes from the sliding hours: nothing, a whole sliding day
// (calendar::SlidingDayHours), or the rest the fund leaves after whole days.
enum class SlidingCost { None, Day, Rest };

struct PlanCode {
    QString code;
    VacationCost vacation = VacationCost::None;
    SlidingCost sliding = SlidingCost::None;
    int substituteDays = 0; // substitute days off it takes
    // On a public holiday it takes nothing: the planner counts the day as
    // the holiday and draws the code white on the red day.
    bool freeOnHoliday = false;
    // A saved plan holds it; the rescue duty comes from the roster instead.
    bool stored = true;
    // Its place in the planner's list, from 1; 0: never offered.
    int listPlace = 0;
    bool morningCrew = false; // the morning crew may choose it too
    // The largest sliding rest it is offered with (a rest is always less).
    int largestSlidingRest = 0;
    Color fontColor; // drawn bold in this colour
};

// Every code, in the order the team overview counts them.
inline constexpr int PlannedCodeCount = 7;
const std::array<PlanCode, PlannedCodeCount>& planCodes();
// The code of that name, nullptr for any other text.
const PlanCode* findPlanCode(const QString& code);
// The names of the codes, in the order of planCodes().
const QStringList& plannedCodes();
// Whether a saved plan holds the code (every code but the rescue duty).
bool isStoredCode(const QString& code);

// Days, hours and days as the funds count them: what is still free, or what a
// code takes.
struct Remaining {
    double vacationDays = 0;
    int slidingHours = 0;
    int substituteDays = 0;
};

// What planning the code takes: `partDayWorth` is the worth of a part day,
// `slidingRest` the sliding hours of the fund left after whole sliding days.
Remaining costOf(const PlanCode& code, double partDayWorth, int slidingRest);

// Whether the code takes nothing in an entry cell of this background: a code
// free on a public holiday, on the red holiday.
bool takesNothingOn(const PlanCode& code, const Color& background);

// Whether the planner's list offers the code with these funds left.
bool isOffered(const PlanCode& code, bool morningCrew, const Remaining& left);

// How a planned code is drawn in an entry cell with the given background:
// the codes bold in their colour, white where they are free on the red
// holiday, any other text plain black.
struct CodeLook {
    FontStyle style = FontStyle::Normal;
    Color fontColor;
};
CodeLook plannedCodeLook(const QString& code, const Color& background);

} // namespace velorim::vacation
