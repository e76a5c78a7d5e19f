// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeamSheet.h"

#include "calendar/Holidays.h"
#include "vacation/PlanCodes.h"

#include <algorithm>
#include <array>

namespace velorim::vacation {

namespace {

const std::array<QString, 12> monthNames{
    QStringLiteral("Leden"),    QStringLiteral("Únor"),     QStringLiteral("Březen"),
    QStringLiteral("Duben"),    QStringLiteral("Květen"),   QStringLiteral("Červen"),
    QStringLiteral("Červenec"), QStringLiteral("Srpen"),    QStringLiteral("Září"),
    QStringLiteral("Říjen"),    QStringLiteral("Listopad"), QStringLiteral("Prosinec")};

enum class DayKind { Working, Weekend, Holiday };

// The days of the range as the year sheet shades them.
std::vector<DayKind> dayKinds(const TeamOverview& overview, const TeamSheetRange& range) {
    std::vector<DayKind> kinds(std::size_t(range.dayCount), DayKind::Working);
    for (int i = 0; i < range.dayCount; ++i)
        if (overview.dateOf(range.firstDay + i).dayOfWeek() >= 6)
            kinds[std::size_t(i)] = DayKind::Weekend;
    for (const calendar::Holiday& h : calendar::publicHolidays(overview.year)) {
        const int i = int(QDate(overview.year, 1, 1).daysTo(h.date)) - range.firstDay;
        if (i >= 0 && i < range.dayCount) kinds[std::size_t(i)] = DayKind::Holiday;
    }
    return kinds;
}

void fillHeading(Grid& g, const TeamOverview& overview, const TeamSheetRange& range,
                 const std::vector<DayKind>& kinds) {
    g.Cells(0, TeamMonthRow) = QString::number(overview.year);
    g.Cells(0, TeamDayRow) = QStringLiteral("Pracovník");
    g.Cells(TeamCrewCol, TeamDayRow) = QStringLiteral("Směna");
    const std::vector<calendar::Holiday> holidays = calendar::publicHolidays(overview.year);
    int monthStart = 0;
    for (int i = 0; i < range.dayCount; ++i) {
        const QDate date = overview.dateOf(range.firstDay + i);
        const int c = TeamFirstDayCol + i;
        g.Cells(c, TeamDayRow) = QString::number(date.day());
        switch (kinds[std::size_t(i)]) {
        case DayKind::Working:
            g.Colors(c, TeamDayRow) = colors::Yellow;
            break;
        case DayKind::Weekend:
            g.Colors(c, TeamDayRow) = colors::WeekendBlue;
            break;
        case DayKind::Holiday:
            g.Colors(c, TeamDayRow) = colors::Red;
            g.FontColors(c, TeamDayRow) = colors::White;
            g.FontStyles(c, TeamDayRow) = FontStyle::Bold;
            for (const calendar::Holiday& h : holidays)
                if (h.date == date) g.AddBalloon(c, TeamDayRow, h.title, h.text);
            break;
        }
        // Each month's name over its days, as far as the range shows them.
        const bool monthEnds = i + 1 == range.dayCount || date.addDays(1).day() == 1;
        if (monthEnds) {
            const int first = TeamFirstDayCol + monthStart;
            g.Cells(first, TeamMonthRow) = monthNames[std::size_t(date.month() - 1)];
            g.FontStyles(first, TeamMonthRow) = FontStyle::Bold;
            if (i > monthStart) g.MergeCells(first, TeamMonthRow, i - monthStart + 1, 1);
            monthStart = i + 1;
        }
    }
    const int totals = teamFirstTotalCol(range);
    for (int k = 0; k < plannedCodes().size(); ++k) {
        g.Cells(totals + k, TeamDayRow) = plannedCodes()[k];
        g.FontStyles(totals + k, TeamDayRow) = FontStyle::Bold;
    }
    g.Cells(totals, TeamMonthRow) = QStringLiteral("Celkem");
    g.FontStyles(totals, TeamMonthRow) = FontStyle::Bold;
    g.MergeCells(totals, TeamMonthRow, int(plannedCodes().size()), 1);
}

void fillWorker(Grid& g, const TeamSheetRange& range, const std::vector<DayKind>& kinds,
                const TeamWorker& w, int row) {
    QString& name = g.Cells(0, row);
    name = shownName(w);
    QString balloon =
        QStringLiteral("Soubor %1, řádek %2").arg(w.fileName, QString::number(w.line));
    if (w.repeated) {
        name += QStringLiteral(" – ") + w.fileName;
        g.FontColors(0, row) = colors::Red;
        g.FontStyles(0, row) = FontStyle::Bold;
        balloon += QStringLiteral("\nPracovník je v přehledu víckrát.");
    }
    g.AddBalloon(0, row, shownName(w), balloon);
    g.Alignments(0, row) = Qt::AlignLeft | Qt::AlignVCenter;
    g.Cells(TeamCrewCol, row) = w.crew;
    for (int i = 0; i < range.dayCount; ++i) {
        const DayKind kind = kinds[std::size_t(i)];
        if (kind != DayKind::Working)
            g.Colors(TeamFirstDayCol + i, row) =
                kind == DayKind::Weekend ? colors::WeekendBlue : colors::Red;
    }
    for (const PlannedDay& d : w.days) {
        const int i = d.day - range.firstDay;
        if (i < 0 || i >= range.dayCount) continue;
        const int c = TeamFirstDayCol + i;
        Color& background = g.Colors(c, row);
        if (background != colors::Red) background = colors::Yellow;
        const CodeLook look = plannedCodeLook(d.code, background);
        g.Cells(c, row) = d.code;
        g.FontStyles(c, row) = look.style;
        g.FontColors(c, row) = look.fontColor;
    }
    for (int k = 0; k < PlannedCodeCount; ++k)
        if (const int total = w.totals[std::size_t(k)]; total > 0)
            g.Cells(teamFirstTotalCol(range) + k, row) = QString::number(total);
}

void fillCounts(Grid& g, const TeamOverview& overview, int limit, const TeamSheetRange& range) {
    const int row = teamCountRow(range);
    g.Cells(0, row) = QStringLiteral("Nepřítomných");
    g.FontStyles(0, row) = FontStyle::Bold;
    g.Alignments(0, row) = Qt::AlignLeft | Qt::AlignVCenter;
    for (int i = 0; i < range.dayCount; ++i) {
        const int count = overview.offCounts[std::size_t(range.firstDay + i)];
        const int c = TeamFirstDayCol + i;
        if (count == 0) continue;
        g.Cells(c, row) = QString::number(count);
        g.FontStyles(c, row) = FontStyle::Bold;
        if (count > limit) {
            g.Colors(c, row) = colors::Red;
            g.FontColors(c, row) = colors::White;
        }
    }
    for (int k = 0; k < PlannedCodeCount; ++k) {
        g.Cells(teamFirstTotalCol(range) + k, row) =
            QString::number(overview.codeSums[std::size_t(k)]);
        g.FontStyles(teamFirstTotalCol(range) + k, row) = FontStyle::Bold;
    }
}

} // namespace

TeamSheetRange wholeTeam(const TeamOverview& overview) {
    return TeamSheetRange{0, int(overview.workers.size()), 0, overview.dayCount()};
}

void fillTeamSheet(Grid& g, const TeamOverview& overview, int limit, const TeamSheetRange& range) {
    g.ClearAll();
    const int totals = teamFirstTotalCol(range);
    g.SetColCount(totals + int(plannedCodes().size()));
    g.SetRowCount(teamCountRow(range) + 1);
    g.SetBalloonsEnabled(true);
    g.SetAllRowHeights(Grid::DefaultRowHeight);
    g.FixedColWidth() = TeamNameWidth;
    g.ColWidths(TeamCrewCol) = TeamCrewWidth;
    for (int c = TeamFirstDayCol; c < totals; ++c)
        g.ColWidths(c) = TeamDayWidth;
    for (int c = totals; c < g.ColCount(); ++c)
        g.ColWidths(c) = TeamTotalWidth;
    g.SetPrintTitle(teamTitle(overview.year));

    const std::vector<DayKind> kinds = dayKinds(overview, range);
    fillHeading(g, overview, range, kinds);
    for (int n = 0; n < range.workerCount; ++n)
        fillWorker(g, range, kinds, overview.workers[std::size_t(range.firstWorker + n)],
                   TeamFirstWorkerRow + n);
    fillCounts(g, overview, limit, range);
}

void fillTeamSheetForOutput(Grid& g, const TeamOverview& overview, int limit) {
    const TeamSheetRange range = wholeTeam(overview);
    fillTeamSheet(g, overview, limit, range);
    QStringList lines{overLimitText(overview, limit)};
    const std::size_t listed = std::min(overview.problems.size(), std::size_t(TeamListedProblems));
    for (std::size_t i = 0; i < listed; ++i)
        lines << problemText(overview.problems[i]);
    if (listed < overview.problems.size())
        lines << QStringLiteral("… a další problémy: %1").arg(overview.problems.size() - listed);
    int row = g.RowCount();
    g.SetRowCount(row + int(lines.size()));
    for (const QString& line : lines) {
        g.RowHeights(row) = Grid::DefaultRowHeight;
        g.MergeCells(0, row, g.ColCount(), 1);
        g.Cells(0, row) = line;
        g.Alignments(0, row) = Qt::AlignLeft | Qt::AlignVCenter;
        ++row;
    }
}

QString teamTitle(int year) {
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
