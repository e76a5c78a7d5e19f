// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Grid.h"
#include "vacation/TeamOverview.h"

#include <QString>
#include <QStringList>

// The team overview as a grid: the month names and day numbers on top, a row
// per worker with the code of each planned day and his totals per code, and
// the number of workers off per day at the bottom.
namespace velorim::vacation {

inline constexpr int TeamMonthRow = 0;
inline constexpr int TeamDayRow = 1;
inline constexpr int TeamFirstWorkerRow = 2;
inline constexpr int TeamCrewCol = 1;
inline constexpr int TeamFirstDayCol = 2;

// Column widths in the grid's pixels.
inline constexpr int TeamNameWidth = 230;
inline constexpr int TeamCrewWidth = 56;
inline constexpr int TeamDayWidth = 22;
inline constexpr int TeamTotalWidth = 26;

// The part of the overview a grid shows: the window shows what fits, the
// exports everything.
struct TeamSheetRange {
    int firstWorker = 0;
    int workerCount = 0;
    int firstDay = 0; // day of the year, 0 for 1 January
    int dayCount = 0;
};
TeamSheetRange wholeTeam(const TeamOverview& overview);

// Column of the first total; row of the counts.
inline int teamFirstTotalCol(const TeamSheetRange& range) {
    return TeamFirstDayCol + range.dayCount;
}
inline int teamCountRow(const TeamSheetRange& range) {
    return TeamFirstWorkerRow + range.workerCount;
}

// Fills `sheet` with the part of the overview. Days are coloured as on the
// year sheet (working days yellow, weekends blue, public holidays red), the
// codes as the planner draws them on a yellow cell; a count over the limit is
// white on red. A worker found in several sources has his file after his
// name, in red.
void fillTeamSheet(Grid& sheet, const TeamOverview& overview, int limit,
                   const TeamSheetRange& range);

// The whole overview for the PDF, the workbook and the printer: the grid
// above with the line of the days over the limit and the problems under it,
// the first TeamListedProblems of them and then how many more there are.
inline constexpr int TeamListedProblems = 200;
void fillTeamSheetForOutput(Grid& sheet, const TeamOverview& overview, int limit);

// The same whole overview a band of rows at a time, for exports that never
// hold all its rows at once. Rows are counted as in the whole grid: the
// months and days first, then the workers, the counts and the lines under
// them.
class TeamOutputRows {
public:
    TeamOutputRows(const TeamOverview& overview, int limit);

    int rowCount() const {
        return TeamFirstWorkerRow + range_.workerCount + 1 + int(lines_.size());
    }
    const TeamSheetRange& range() const { return range_; }

    // Fills `sheet` with the months and days and under them `count` rows of
    // the whole grid from row `first` (at least TeamFirstWorkerRow), as
    // fillTeamSheetForOutput fills those rows.
    void fill(Grid& sheet, int first, int count) const;
    // The row of the whole grid that row `row` of a part from `first` shows.
    static int wholeRow(int first, int row) {
        return row < TeamFirstWorkerRow ? row : row - TeamFirstWorkerRow + first;
    }

private:
    const TeamOverview& overview_;
    int limit_;
    TeamSheetRange range_;
    QStringList lines_;
};

// "Přehled dovolené <year>": the title and the names of the exports.
QString teamTitle(int year);
QString teamPdfName(int year);
QString teamWorkbookName(int year);
QString teamPdfMessage(int year, const QString& path);
QString teamWorkbookMessage(int year, const QString& path);
QString teamPrintMessage(int year);

} // namespace velorim::vacation
