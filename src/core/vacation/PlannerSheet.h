// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Grid.h"
#include "vacation/Funds.h"
#include "vacation/PlanCodes.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The vacation planner sheet: for every month the crew's planning days, one
// column each, the day number above (row 2m - 1) and the entry cell below
// (row 2m); month figures in the summary columns and the funds in row 25.
namespace velorim::vacation {

inline constexpr int PlannerRows = 27;
inline constexpr int SummaryRow = 25;

// Where the parts of the sheet stand. The day columns are those of the group
// (24, 24, 26 or 18), more when a month of the year sheet has more planning
// days than that, so that no day is left out; the two summary columns follow
// the day columns.
struct PlannerLayout {
    PlannerGroup group = PlannerGroup::EightHour;
    int dayCols = 24;

    int colCount() const { return dayCols + 3; }
    // First summary column: the merged month figure, or "Dov" in the
    // twelve-hour group.
    int summaryCol() const { return dayCols + 1; }
    // The last column the count scans.
    int lastScanned() const { return group == PlannerGroup::TwelveHour ? dayCols : dayCols + 1; }
};

// The planner's layout for a group and the year sheet it takes its days from.
PlannerLayout plannerLayout(PlannerGroup group, const Grid& yearSheet);

// Planning days of month m (1 to 12) on the year sheet, by the group's rule.
int planningDayCount(const Grid& yearSheet, PlannerGroup group, int month);

// The funds as the planner reads them when it opens.
struct PlannerFunds {
    double vacationDays = 0;  // vacation fund in days, two decimals
    double partDayWorth = 0;  // its fractional part: the worth of "Do" and "DK"
    int slidingHours = 0;     // sliding time off, hours
    int substituteDays = 0;   // substitute days off of the rescue roster
    bool planSliding = false; // sliding time off is planned too
    QString workerName;       // the worker's name
};

// Reads the calendar settings file of the type and year and, for "Norvata",
// the rescue duty file. A shift length of 0 hours or less raises UserError.
PlannerFunds readPlannerFunds(const QString& calendarType, int year, const QString& crew);

// "<name>, plán dovolené na rok <year>"
QString plannerTitle(const QString& workerName, int year);

// The empty sheet: sizes, merges, month names, quarter colours (only when
// `colorQuarters` is set, from the calendar settings file of the type and year) and
// the headings of the summary columns. The title cell (0, 0) is kept.
void layOutPlanner(Grid& sheet, const PlannerLayout& layout, bool planSliding, bool colorQuarters,
                   const QString& calendarType, int year);

// Takes the planning days over from the year sheet and sets the final column
// count and the title merge. Returns the HTML heading of the top panel.
QString fillPlannerDays(const Grid& yearSheet, Grid& sheet, const PlannerLayout& layout,
                        const QString& firmName, const QString& crew, int year);

// Counts the plan: fonts of the entry cells (plannedCodeLook), the month
// figures and the summary line; returns what is still free. A month cell
// with holidays is drawn in two colours, its holiday count in red.
Remaining countPlan(Grid& sheet, const PlannerLayout& layout, const PlannerFunds& funds);

// The codes the drop-down list offers for an entry cell, in their list order,
// and the two spaces that clear the cell.
QStringList offeredCodes(bool morningCrew, const Remaining& left);

enum class EditorKind { None, CodeList, Text };
// The editor of a cell: the code list for an entry cell under a day number,
// nothing for day numbers and for entry cells without a day, plain text for
// the other rows. The fixed column 0 is never edited.
EditorKind editorKind(const Grid& sheet, const PlannerLayout& layout, bool morningCrew, int col,
                      int row);

// The column of the entry cell of `date` (its month's row), 0 when the month
// has no planning day of that date.
int entryColumn(const Grid& sheet, const PlannerLayout& layout, const QDate& date);

// The plan as stored: the entries of the entry cells in month and column
// order; "SV", cleared cells and cells without a day number are left out.
QString planText(const Grid& sheet, const PlannerLayout& layout);

// Writes the codes of a plan into the entry cells of their days. Entries that
// find no entry cell (days that are no planning day, months outside 1 to 12)
// are collected in `unplaced`, as plan text, so that a save can keep them. Day
// or month characters that are no number raise UserError, the entries before
// them staying written; `unplaced` then also holds that entry and every later
// one.
void loadPlan(Grid& sheet, const PlannerLayout& layout, const QString& plan, QString& unplaced);

// Marks the days of the rescue turns "ZS", bold and blue, where they are
// planning days. A start text that is no date raises UserError.
void markRescueDuties(Grid& sheet, const PlannerLayout& layout, const QStringList& turns, int year);

// The main window's overlay: each entry of the plan drawn in the shift row
// under its day number, white on blue. Months outside 1 to 12 and days that
// the month does not have draw nothing; day or month characters that are no
// number raise UserError, what was drawn before staying.
void drawVacationOverlay(Grid& yearSheet, const QString& plan);

} // namespace velorim::vacation
