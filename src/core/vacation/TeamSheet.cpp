// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeamSheet.h"

#include "calendar/Holidays.h"
#include "calendar/YearSheet.h"
#include "vacation/PlanCodes.h"

#include <algorithm>
#include <array>

namespace velorim::vacation {

namespace {

enum class DayKind { Working, Weekend, Holiday };

// The days of the range as the year sheet shades them.
std::vector<DayKind> dayKinds(const TeamOverview& overview, const TeamSheetRange& range) {
    // Every day starts as Working; the weekend pass and then the holiday pass overwrite it, so a
    // public holiday that falls on a Saturday ends up as Holiday.
    std::vector<DayKind> kinds(std::size_t(range.dayCount), DayKind::Working);
    // QDate numbers Monday as 1, so 6 and 7 are Saturday and Sunday.
    for (int i = 0; i < range.dayCount; ++i)
        if (overview.dateOf(range.firstDay + i).dayOfWeek() >= 6)
            kinds[std::size_t(i)] = DayKind::Weekend;
    for (const calendar::Holiday& h : calendar::publicHolidays(overview.year)) {
        // The holiday's day of the year counted from 1 January, less firstDay, is its index in the
        // range. For example, 6 January is day 5, which is index 5 in a range that starts at day
        // 0. Holidays outside the range fail the check below and are skipped.
        const int i = int(QDate(overview.year, 1, 1).daysTo(h.date)) - range.firstDay;
        if (i >= 0 && i < range.dayCount) kinds[std::size_t(i)] = DayKind::Holiday;
    }
    return kinds;
}

// Writes the two heading rows: the year and column labels, each day number shaded by its kind,
// each month name merged over its visible days, and one heading per planned code under a merged
// "Celkem".
void fillHeading(Grid& g, const TeamOverview& overview, const TeamSheetRange& range,
                 const std::vector<DayKind>& kinds) {
    g.text(0, TeamMonthRow) = QString::number(overview.year);
    g.text(0, TeamDayRow) = QStringLiteral("Pracovník");
    g.text(TeamCrewCol, TeamDayRow) = QStringLiteral("Směna");
    // Fetched again because kinds only records that a day is a holiday, while the balloon needs
    // its title and text.
    const std::vector<calendar::Holiday> holidays = calendar::publicHolidays(overview.year);
    // Range index of the first day of the month being walked; it moves on each time a month
    // closes.
    int monthStart = 0;
    for (int i = 0; i < range.dayCount; ++i) {
        const QDate date = overview.dateOf(range.firstDay + i);
        const int c = TeamFirstDayCol + i;
        g.text(c, TeamDayRow) = QString::number(date.day());
        switch (kinds[std::size_t(i)]) {
        case DayKind::Working:
            g.color(c, TeamDayRow) = colors::Yellow;
            break;
        case DayKind::Weekend:
            g.color(c, TeamDayRow) = colors::WeekendBlue;
            break;
        case DayKind::Holiday:
            g.color(c, TeamDayRow) = colors::Red;
            g.fontColor(c, TeamDayRow) = colors::White;
            g.fontStyle(c, TeamDayRow) = FontStyle::Bold;
            for (const calendar::Holiday& h : holidays)
                if (h.date == date) g.addBalloon(c, TeamDayRow, h.title, h.text);
            break;
        }
        // Each month's name over its days, as far as the range shows them.
        const bool monthEnds = i + 1 == range.dayCount || date.addDays(1).day() == 1;
        if (monthEnds) {
            const int first = TeamFirstDayCol + monthStart;
            g.text(first, TeamMonthRow) = calendar::monthName(date.month());
            g.fontStyle(first, TeamMonthRow) = FontStyle::Bold;
            // A month that shows a single day keeps its one cell unmerged.
            if (i > monthStart) g.mergeCells(first, TeamMonthRow, i - monthStart + 1, 1);
            monthStart = i + 1;
        }
    }
    // The total columns follow right after the last day column, one per planned code, in the order
    // of plannedCodes().
    const int totals = teamFirstTotalCol(range);
    for (int k = 0; k < plannedCodes().size(); ++k) {
        g.text(totals + k, TeamDayRow) = plannedCodes()[k];
        g.fontStyle(totals + k, TeamDayRow) = FontStyle::Bold;
    }
    g.text(totals, TeamMonthRow) = QStringLiteral("Celkem");
    g.fontStyle(totals, TeamMonthRow) = FontStyle::Bold;
    g.mergeCells(totals, TeamMonthRow, int(plannedCodes().size()), 1);
}

void fillWorker(Grid& g, const TeamSheetRange& range, const std::vector<DayKind>& kinds,
                const TeamWorker& w, int row) {
    // A reference into the grid cell, so the file name appended below changes the cell itself.
    QString& name = g.text(0, row);
    name = shownName(w);
    QString balloon =
        QStringLiteral("Soubor %1, řádek %2").arg(w.fileName, QString::number(w.line));
    // For a worker who appears more than once, the source file is added after the name in bold
    // red, and the balloon says so. The balloon title below uses shownName(w) without the file.
    if (w.repeated) {
        name += QStringLiteral(" – ") + w.fileName;
        g.fontColor(0, row) = colors::Red;
        g.fontStyle(0, row) = FontStyle::Bold;
        balloon += QStringLiteral("\nPracovník je v přehledu víckrát.");
    }
    g.addBalloon(0, row, shownName(w), balloon);
    g.alignment(0, row) = Qt::AlignLeft | Qt::AlignVCenter;
    g.text(TeamCrewCol, row) = w.crew;
    // Weekend and holiday columns are shaded as in the heading; working days keep the grid's
    // default until a plan marks them.
    for (int i = 0; i < range.dayCount; ++i) {
        const DayKind kind = kinds[std::size_t(i)];
        if (kind != DayKind::Working)
            g.color(TeamFirstDayCol + i, row) =
                kind == DayKind::Weekend ? colors::WeekendBlue : colors::Red;
    }
    for (const PlannedDay& d : w.days) {
        // Planned days outside the range are skipped; the index is the day of the year less
        // firstDay.
        const int i = d.day - range.firstDay;
        if (i < 0 || i >= range.dayCount) continue;
        const int c = TeamFirstDayCol + i;
        Color& background = g.color(c, row);
        // A planned holiday keeps its red; any other planned day turns yellow. plannedCodeLook
        // then picks the code's style and font colour against that final background.
        if (background != colors::Red) background = colors::Yellow;
        const CodeLook look = plannedCodeLook(d.code, background);
        g.text(c, row) = d.code;
        g.fontStyle(c, row) = look.style;
        g.fontColor(c, row) = look.fontColor;
    }
    // A zero total leaves its cell blank.
    for (int k = 0; k < PlannedCodeCount; ++k)
        if (const int total = w.totals[std::size_t(k)]; total > 0)
            g.text(teamFirstTotalCol(range) + k, row) = QString::number(total);
}

// The row under the workers. offCounts is indexed by day of the year, so each range index is
// shifted by firstDay. Days with nobody off stay blank, and a count above limit is white on red.
void fillCounts(Grid& g, const TeamOverview& overview, int limit, const TeamSheetRange& range,
                int row) {
    g.text(0, row) = QStringLiteral("Nepřítomných");
    g.fontStyle(0, row) = FontStyle::Bold;
    g.alignment(0, row) = Qt::AlignLeft | Qt::AlignVCenter;
    for (int i = 0; i < range.dayCount; ++i) {
        const int count = overview.offCounts[std::size_t(range.firstDay + i)];
        const int c = TeamFirstDayCol + i;
        if (count == 0) continue;
        g.text(c, row) = QString::number(count);
        g.fontStyle(c, row) = FontStyle::Bold;
        if (count > limit) {
            g.color(c, row) = colors::Red;
            g.fontColor(c, row) = colors::White;
        }
    }
    // The code sums are written even when they are zero, unlike a worker's totals.
    for (int k = 0; k < PlannedCodeCount; ++k) {
        g.text(teamFirstTotalCol(range) + k, row) =
            QString::number(overview.codeSums[std::size_t(k)]);
        g.fontStyle(teamFirstTotalCol(range) + k, row) = FontStyle::Bold;
    }
}

} // namespace

TeamSheetRange wholeTeam(const TeamOverview& overview) {
    // Every worker and every day of the overview.
    return TeamSheetRange{0, int(overview.workers.size()), 0, overview.dayCount()};
}

namespace {

// The columns, the sizes and the months and days of a grid of `rows` rows.
std::vector<DayKind> startTeamSheet(Grid& g, const TeamOverview& overview,
                                    const TeamSheetRange& range, int rows) {
    // Clears the grid, sets its size and column widths, then shades the days and fills the
    // heading. The kinds are returned so that the rows filled afterwards use the same shading.
    g.clearAll();
    const int totals = teamFirstTotalCol(range);
    // Name column, crew column, dayCount day columns, then one column per planned code.
    g.setColCount(totals + int(plannedCodes().size()));
    g.setRowCount(rows);
    g.setBalloonsEnabled(true);
    g.setAllRowHeights(Grid::DefaultRowHeight);
    g.fixedColWidth() = TeamNameWidth;
    g.colWidth(TeamCrewCol) = TeamCrewWidth;
    for (int c = TeamFirstDayCol; c < totals; ++c)
        g.colWidth(c) = TeamDayWidth;
    for (int c = totals; c < g.colCount(); ++c)
        g.colWidth(c) = TeamTotalWidth;
    g.setPrintTitle(teamTitle(overview.year));

    std::vector<DayKind> kinds = dayKinds(overview, range);
    fillHeading(g, overview, range, kinds);
    return kinds;
}

// A line under the overview, over the whole width.
void fillLine(Grid& g, int row, const QString& line) {
    g.rowHeight(row) = Grid::DefaultRowHeight;
    // Merged across every column, so this runs only after startTeamSheet has set the column count.
    g.mergeCells(0, row, g.colCount(), 1);
    g.text(0, row) = line;
    g.alignment(0, row) = Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

void fillTeamSheet(Grid& g, const TeamOverview& overview, int limit, const TeamSheetRange& range) {
    // Two heading rows, one row per worker in the range, and the count row.
    const std::vector<DayKind> kinds = startTeamSheet(g, overview, range, teamCountRow(range) + 1);
    for (int n = 0; n < range.workerCount; ++n)
        fillWorker(g, range, kinds, overview.workers[std::size_t(range.firstWorker + n)],
                   TeamFirstWorkerRow + n);
    fillCounts(g, overview, limit, range, teamCountRow(range));
}

TeamOutputRows::TeamOutputRows(const TeamOverview& overview, int limit)
    : overview_(overview), limit_(limit), range_(wholeTeam(overview)) {
    // lines_ holds the over-limit line, then at most TeamListedProblems problems, then a remainder
    // line. With 250 problems, 200 are listed and the last line reads "… a další problémy: 50".
    // overview_ is only a reference, so the overview must outlive this object.
    lines_ << overLimitText(overview, limit);
    const std::size_t listed = std::min(overview.problems.size(), std::size_t(TeamListedProblems));
    for (std::size_t i = 0; i < listed; ++i)
        lines_ << problemText(overview.problems[i]);
    if (listed < overview.problems.size())
        lines_ << QStringLiteral("… a další problémy: %1").arg(overview.problems.size() - listed);
}

void TeamOutputRows::fill(Grid& g, int first, int count) const {
    // Every band repeats the month and day headings; its own rows start under them at
    // TeamFirstWorkerRow.
    const std::vector<DayKind> kinds =
        startTeamSheet(g, overview_, range_, TeamFirstWorkerRow + count);
    const int countRow = teamCountRow(range_);
    for (int n = 0; n < count; ++n) {
        // whole is the row in the full grid. With 10 workers, countRow is 12, so whole 13 shows
        // lines_[0]. first + count must not pass rowCount().
        const int whole = first + n, row = TeamFirstWorkerRow + n;
        if (whole < countRow)
            fillWorker(g, range_, kinds, overview_.workers[std::size_t(whole - TeamFirstWorkerRow)],
                       row);
        else if (whole == countRow)
            fillCounts(g, overview_, limit_, range_, row);
        else
            fillLine(g, row, lines_[whole - countRow - 1]);
    }
}

void fillTeamSheetForOutput(Grid& g, const TeamOverview& overview, int limit) {
    const TeamOutputRows rows(overview, limit);
    // Everything in one grid: every row after the headings, starting with the first worker.
    rows.fill(g, TeamFirstWorkerRow, rows.rowCount() - TeamFirstWorkerRow);
}

QString teamTitle(int year) {
    // Used as the print title and as the base of every export name and message below.
    return QStringLiteral("Přehled dovolené ") + QString::number(year);
}

QString teamPdfName(int year) {
    return teamTitle(year) + QStringLiteral(".pdf");
}

QString teamWorkbookName(int year) {
    return teamTitle(year) + QStringLiteral(".xlsx");
}

QString teamPdfMessage(int year, const QString& path) {
    return teamTitle(year) +
           QStringLiteral(".\nByl vyexportován ve formátu PDF, do adresáře: \n\n") + path;
}

QString teamWorkbookMessage(int year, const QString& path) {
    return teamTitle(year) +
           QStringLiteral(".\nByl vyexportován ve formátu XLS do adresáře: \n\n") + path;
}

QString teamPrintMessage(int year) {
    return teamTitle(year) + QStringLiteral(".\n\nByl odeslán na tiskárnu");
}

} // namespace velorim::vacation
