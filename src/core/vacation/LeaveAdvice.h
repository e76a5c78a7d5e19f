// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Grid.h"
#include "vacation/PlannerSheet.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <vector>

// Leave advice: where a few vacation shifts join free days of the rota,
// weekends, holidays and days already planned into the longest stretches off.
namespace velorim::vacation {

// The most vacation shifts one piece of advice is asked for.
inline constexpr int MostAdvisedShifts = 10;

// One day as the advice sees it.
struct AdviceDay {
    QDate date;
    bool free = false;     // nobody works it: a free day, a holiday, a planned code
    bool offered = false;  // a workday that "DO" may be proposed on
    bool teamFull = false; // a workday the team is already at its limit on
    double hours = 0;      // what "DO" on it takes from the fund, in hours
};

// A stretch of consecutive free days that taking `vacation` makes possible.
struct LeaveProposal {
    QDate from, to;
    int length = 0;
    QList<QDate> vacation; // the workdays to take, in date order
    double hours = 0;      // what they take from the fund
    // Workdays just outside the stretch that the team's limit kept from it.
    QList<QDate> teamFull;

    friend bool operator==(const LeaveProposal&, const LeaveProposal&) = default;
};

// Every stretch that taking at most `shifts` offered workdays makes possible,
// each as long as it can be (it ends only at a workday not taken, or at the
// end of `days`), with at least one workday taken; ranked by length, then by
// hours, then by date; a stretch sharing a day with a better one is left out.
// `days` are consecutive dates.
QList<LeaveProposal> adviseLeave(const std::vector<AdviceDay>& days, int shifts);

// What the advice of a planner is computed from.
struct AdviceInput {
    QString calendarType;
    QString crew;
    int year = 0;
    // The year sheet of `year` as the planner was opened from (overlays
    // included): its rescue duty marks are kept.
    const Grid* shownSheet = nullptr;
    // The planner's sheet as it stands, with its layout: its entry cells
    // decide which days are planned and which take "DO".
    const Grid* planner = nullptr;
    PlannerLayout layout;
    double shiftHours = 0;  // what "DO" takes: plannerShiftHours()
    QSet<int> teamFullDays; // days of the year (0 for 1 January) at the team's limit
};

// The shift length the planner of the type, year and crew deducts for "DO".
double plannerShiftHours(const QString& calendarType, int year, const QString& crew);

// The days of `input.year` and, over New Year, of the neighbouring years up
// to their first workday, as `velorim dalsi` computes them. A day is free
// when its shift cell is empty, a holiday ("SV"), a planned code, or counts
// no hours; in the planned year the planner's entry cells say what is
// planned. Only workdays of the planned year with an entry cell free for "DO"
// are offered. Raises UserError where computing a sheet does.
std::vector<AdviceDay> adviceDays(const AdviceInput& input);

// How many "DO" the remaining fund still pays for, as the planner's list
// offers it, at most MostAdvisedShifts.
int affordableShifts(Remaining left, bool morningCrew);

// The days over the team's limit: those with at least `limit` workers off.
QSet<int> teamFullDays(const std::vector<int>& offCounts, int limit);

// "23.12.2024 – 5.1.2025: 14 dní volna za 3 směny (24.12., 27.12., 30.12.), 36 h dovolené"
QString proposalText(const LeaveProposal& proposal);

} // namespace velorim::vacation
