// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportSheet.h"

#include "ErrorTexts.h"
#include "UserError.h"
#include "calendar/Catalogue.h"
#include "grid/NumberText.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "vacation/PlanCodes.h"
#include "vacation/PlanFile.h"

#include <array>
#include <cmath>

namespace velorim::vacation {

namespace {

// The colour of the totals row, from the "Celkem" label to the last column.
constexpr Color TotalYellow = Color::hex(0xFFFF80);

// Indexed by month minus one, so January is element 0 and is written to row 2.
const std::array<QString, 12> MonthNames = {
    QStringLiteral("Leden"),    QStringLiteral("Únor"),     QStringLiteral("Březen"),
    QStringLiteral("Duben"),    QStringLiteral("Květen"),   QStringLiteral("Červen"),
    QStringLiteral("Červenec"), QStringLiteral("Srpen"),    QStringLiteral("Září"),
    QStringLiteral("Říjen"),    QStringLiteral("Listopad"), QStringLiteral("Prosinec")};

// Where the variant of a crew puts things.
struct Variant {
    bool morningCrew;
    int columns;
    // Entry columns start at 1 because column 0 holds the month name.
    int entries;     // entry columns 1 .. entries
    // Also the column of the year total in row 14; the "Celkem" merge spans columns 0 to
    // vacationCol - 1.
    int vacationCol; // month vacation
    int slidingCol;  // month sliding time off; -1: none
    int entryWidth;
};

// "Ranní"-type crews get 17 columns with 15 entries and totals in column 16. Others get 12 columns
// with 9 entries, vacation in column 10 and sliding hours in column 11.
Variant variantOf(const QString& crew) {
    if (calendar::isMorningCrew(crew))
        return Variant{true, ExportSheetColumnsRanni, ExportEntriesRanni, 16, -1, 46};
    return Variant{false, ExportSheetColumns, ExportEntries, 10, 11, 70};
}

// A month cell as written below: empty counts 0.
double cellValue(const QString& text) {
    // Reads back what fillExportSheet wrote into a month cell, where a month with no vacation was
    // left empty.
    return text.isEmpty() ? 0.0 : decimalValue(text);
}

// Planned is derived as fund minus remaining. For example, days 28.12 and remaining 20.12 give
// "Naplánováno - 8".
QString fundsLine(double days, double remaining, bool roundRemaining) {
    return QStringLiteral("Fond dovolené - ") + numberText(days) +
           QStringLiteral(" dne.   Naplánováno - ") + numberText(days - remaining) +
           QStringLiteral(".   Zbývá - ") +
           numberText(roundRemaining ? roundTo2(remaining) : remaining);
}

} // namespace

double decimalValue(const QString& text) {
    QString t = text.trimmed();
    // A comma decimal such as "225,5" becomes "225.5" before parsing.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Non-finite results such as NaN or infinity are refused as well as text that does not parse.
    if (!ok || !std::isfinite(v)) throw UserError(notANumberText(text));
    return v;
}

QString exportLegend() {
    return QStringLiteral("DO - dovolená, KV - klouzavé volno, NV - náhradní volno, "
                          "ZS - služba na záchrance\n"
                          "Do - půl dne dovolené, Kv - zbytek KV, "
                          "DK - půl dne dovolené + zbytek KV");
}

ExportSheetSettings readExportSheetSettings(const QString& calendarType, int year,
                                            const QString& crew) {
    namespace cal = settings::cal;
    const IniFile ini(settings::calendarFilePath(calendarType, year));
    ExportSheetSettings s;
    // Read as text with the same "225" default as the struct, so a comma decimal survives until
    // decimalValue parses it.
    s.fund = ini.readString(cal::vacationSection, crew, QStringLiteral("225"));
    s.workerName = cal::workerName(crew).read(ini);
    s.slidingHours = cal::slidingHours(crew).read(ini);
    s.hours = calendar::readShiftHours(ini);
    return s;
}

void layoutExportSheet(Grid& grid, const QString& crew, int year, const QString& workerName) {
    const Variant v = variantOf(crew);
    // Assigning a new grid drops every earlier cell, merge and size; the rest of the function only
    // builds on this empty one.
    grid = Grid(v.columns, ExportSheetRows);
    grid.setFontFamily(QStringLiteral("Tahoma"));
    grid.setFontSize(8);
    grid.setFixedFontSize(8);
    grid.setAllRowHeights(32);
    // Row 0 is the title and row 14 the totals; every other row keeps the height of 32.
    grid.rowHeight(0) = 26;
    grid.rowHeight(14) = 22;
    for (int c = 1; c <= v.entries; ++c)
        grid.colWidth(c) = v.entryWidth;

    // The sheet has no fixed column: column 0 is painted like the others.
    for (int r = 0; r < ExportSheetRows; ++r)
        grid.color(0, r) = colors::White;

    // Title.
    grid.mergeCells(0, 0, v.columns, 1);
    grid.text(0, 0) =
        workerName + QStringLiteral(" - plán dovolené na rok ") + QString::number(year);
    grid.fontStyle(0, 0) = FontStyle::Bold;
    grid.cellFontSize(0, 0) = 10;

    // Headings.
    grid.text(0, 1) = QStringLiteral("Měsíc");
    // Row 1's heading spans the entry columns 1 to entries.
    grid.mergeCells(1, 1, v.entries, 1);
    if (v.morningCrew) {
        grid.text(1, 1) = QStringLiteral("Dovolená");
        // Column 16 is the morning variant's vacationCol.
        grid.text(16, 1) = QStringLiteral("Dovolená");
    } else {
        grid.text(1, 1) = QStringLiteral("Dovolená + klouzavé volno");
        grid.text(10, 1) = QStringLiteral("Dovolená");
        grid.text(11, 1) = QStringLiteral("KV - hod.");
    }
    for (int c = 0; c < v.columns; ++c)
        grid.fontStyle(c, 1) = FontStyle::Bold;
    grid.cellFontSize(1, 1) = 9;

    // Months, stripes on the even months.
    for (int m = 1; m <= 12; ++m) {
        const int r = m + 1;
        grid.text(0, r) = MonthNames[std::size_t(m - 1)];
        // Even months are shaded: the month name and entry columns in one colour, the total
        // columns in another.
        if (m % 2 == 0) {
            for (int c = 0; c <= v.entries; ++c)
                grid.color(c, r) = colors::GradientInactiveCaption;
            for (int c = v.entries + 1; c < v.columns; ++c)
                grid.color(c, r) = colors::ThreeDLight;
        }
    }
    for (int r = 2; r <= 14; ++r)
        grid.fontStyle(0, r) = FontStyle::Bold;

    // Totals.
    grid.mergeCells(0, 14, v.vacationCol, 1);
    // The label's merge ends just before vacationCol, so it sits right-aligned against the first
    // total.
    grid.text(0, 14) = QStringLiteral("Celkem: ");
    grid.alignment(0, 14) = Qt::AlignRight | Qt::AlignVCenter;
    grid.color(0, 14) = TotalYellow;
    for (int c = v.vacationCol; c < v.columns; ++c) {
        grid.fontStyle(c, 14) = FontStyle::Bold;
        grid.color(c, 14) = TotalYellow;
    }

    // Legend and funds.
    if (v.morningCrew) {
        // The morning variant has no legend, so row 15 is one merged cell for the funds line.
        grid.mergeCells(0, 15, v.columns, 1);
    } else {
        // Columns 0–5 take the legend and columns 6–11 the funds text; the two merges of six cover
        // all 12 columns.
        grid.mergeCells(0, 15, 6, 1);
        grid.mergeCells(6, 15, 6, 1);
    }
}

void fillExportSheet(Grid& grid, const QString& calendarType, const QString& crew,
                     const ExportSheetSettings& settings, const QString& plan) {
    const Variant layout = variantOf(crew);
    // Both throws here, a fund that is no number and a shift length of 0, happen before the
    // empty-plan return, so an empty plan still raises them.
    const double fund = decimalValue(settings.fund);
    const VacationDays funds = vacationDays(fund, shiftLength(calendarType, crew, settings.hours));
    const int sliding = settings.slidingHours;
    // The sliding hours that do not fill a whole SlidingDayHours day; costOf receives this
    // remainder with each code.
    const int slidingRest = sliding % calendar::SlidingDayHours;
    double freeDays = funds.days;
    int freeHours = sliding;
    if (plan.isEmpty()) return;

    // Per month: entries seen, vacation and sliding hours counted.
    std::array<int, 13> placed{};
    std::array<double, 13> monthDays{};
    std::array<int, 13> monthHours{};
    for (int i = 0; i < entryCount(plan); ++i) {
        const PlanEntry entry = entryAt(plan, i);
        const int m = entry.month;
        // An entry with a month outside 1–12 is neither shown nor counted.
        if (m < 1 || m > 12) continue;
        const int row = m + 1;
        // Counts every entry of the month, but only the first `entries` are shown. For example, a
        // tenth entry in a 12-column sheet is counted but gets no cell.
        const int e = ++placed[std::size_t(m)];
        if (e <= layout.entries)
            grid.text(e, row) = QString::number(entry.day) + QStringLiteral(". ") +
                                QString::number(m) + QStringLiteral(".\n") + entry.code;

        double& v = monthDays[std::size_t(m)];
        int& k = monthHours[std::size_t(m)];
        // The sheet sees no public holidays: a vacation day on one counts
        // here, where the planner counts it as the holiday.
        if (const PlanCode* planned = findPlanCode(entry.code)) {
            const Remaining cost = costOf(*planned, funds.rest, slidingRest);
            freeDays -= cost.vacationDays;
            v += cost.vacationDays;
            freeHours -= cost.slidingHours;
            k += cost.slidingHours;
        }
        // The month totals are rewritten after each entry, so they are current even if a later
        // entry throws. A zero total is shown as an empty cell.
        grid.text(layout.vacationCol, row) = v == 0 ? QString() : numberText(v);
        if (layout.slidingCol >= 0)
            grid.text(layout.slidingCol, row) = k == 0 ? QString() : QString::number(k);
    }

    double yearDays = 0;
    // The year total re-reads the month cells, so it is the sum of the shown month values.
    for (int r = 2; r <= 13; ++r)
        yearDays += cellValue(grid.text(layout.vacationCol, r));
    grid.text(layout.vacationCol, 14) = numberText(yearDays);
    if (layout.morningCrew) {
        // The morning variant shows the remaining days unrounded and has no sliding line.
        grid.text(0, 15) = fundsLine(funds.days, freeDays, false);
        return;
    }
    int yearHours = 0;
    for (int r = 2; r <= 13; ++r) {
        const QString& t = grid.text(layout.slidingCol, r);
        // A month cell that does not parse as an integer adds 0.
        if (!t.isEmpty()) yearHours += IniFile::parseInteger(t).value_or(0);
    }
    grid.text(layout.slidingCol, 14) = QString::number(yearHours);
    grid.text(0, 15) = exportLegend();
    // Other crews show the remaining days rounded to two decimals. The sliding line gives the
    // planned hours as the fund minus what is left.
    grid.text(6, 15) = fundsLine(funds.days, freeDays, true) +
                       QStringLiteral("\nFond klouzavého volna - ") + QString::number(sliding) +
                       QStringLiteral(" hodin.   Naplánováno - ") +
                       QString::number(sliding - freeHours) + QStringLiteral(".   Zbývá - ") +
                       QString::number(freeHours);
}

QString buildExportSheet(Grid& grid, const QString& calendarType, int year, const QString& crew) {
    const ExportSheetSettings settings = readExportSheetSettings(calendarType, year, crew);
    // The layout comes before the fill, so a throw while filling leaves a laid-out sheet with its
    // title.
    layoutExportSheet(grid, crew, year, settings.workerName);
    fillExportSheet(grid, calendarType, crew, settings, readPlan(calendarType, year, crew));
    return settings.workerName;
}

} // namespace velorim::vacation
