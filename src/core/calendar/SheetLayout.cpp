// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the empty year sheet and the day numbers, weekends and holidays.
#include "YearSheet.h"

#include "calendar/Holidays.h"
#include "settings/ColorText.h"
#include "settings/SettingsKeys.h"

#include <array>

namespace velorim::calendar {

namespace {

// Czech weekday abbreviations from Monday. headingRow picks name (c - 1) % 7, so columns 1, 8, 15,
// … are Mondays, and columns 36 and 37 repeat Monday and Tuesday.
const std::array<QString, 7> weekdayNames{
    QStringLiteral("Po"), QStringLiteral("Út"), QStringLiteral("St"), QStringLiteral("Čt"),
    QStringLiteral("Pá"), QStringLiteral("So"), QStringLiteral("Ne")};

// The Saturday and Sunday columns of the five heading weeks: (6 - 1) % 7 = 5 names Saturday and (7
// - 1) % 7 = 6 names Sunday, and the pair recurs every seven columns.
constexpr std::array<int, 10> weekendHeadingCols{6, 7, 13, 14, 20, 21, 27, 28, 34, 35};

void headingRow(Grid& g, int row) {
    for (int c = 1; c <= SheetDayCols; ++c)
        g.text(c, row) = weekdayNames[std::size_t((c - 1) % 7)];
    // Columns 38 to 41 share one heading cell, and column 42 keeps its own.
    g.mergeCells(38, row, 4, 1);
    g.text(38, row) = QStringLiteral("Směny");
    g.text(42, row) = QStringLiteral("SV");
}

} // namespace

const QString& monthName(int month) {
    static const std::array<QString, 12> names{
        QStringLiteral("Leden"),    QStringLiteral("Únor"),     QStringLiteral("Březen"),
        QStringLiteral("Duben"),    QStringLiteral("Květen"),   QStringLiteral("Červen"),
        QStringLiteral("Červenec"), QStringLiteral("Srpen"),    QStringLiteral("Září"),
        QStringLiteral("Říjen"),    QStringLiteral("Listopad"), QStringLiteral("Prosinec")};
    // at() throws std::out_of_range for a month outside 1 to 12 rather than reading past the
    // table.
    return names.at(std::size_t(month - 1));
}

Color quarterColor(const IniFile& ini, int quarter) {
    static constexpr std::array<Color, 4> builtIn{Color::hex(0xE5FFFF), Color::hex(0xB9FFA8),
                                                  Color::hex(0xFFFF80), Color::hex(0xDFD184)};
    // Any nonzero flag picks the built-in colour. The quarter must be 1 to 4, because the table is
    // indexed without a check.
    if (settings::cal::builtInQuarterColor(quarter).read(ini) != 0)
        return builtIn[std::size_t(quarter - 1)];
    return stringToColor(settings::cal::ownQuarterColor(quarter).read(ini));
}

void layOutSheet(Grid& g, const QString& calendarType, int year, bool colorQuarters) {
    g.clearAll();
    g.setColCount(SheetCols);
    g.setRowCount(SheetRows);
    // Row 25 repeats the heading under December. Rows 26 and 27 span the whole width, and row 26
    // takes the overview line that fillShifts writes.
    g.setRowEnabled(25, false);
    g.mergeCells(0, 26, SheetCols, 1);
    g.mergeCells(0, 27, SheetCols, 1);
    for (int c = 1; c <= SheetDayCols; ++c)
        g.colWidth(c) = 21;

    headingRow(g, 0);
    headingRow(g, 25);
    g.colWidth(38) = 20;
    g.colWidth(39) = 20;
    g.colWidth(40) = 20;
    g.colWidth(41) = 30;
    g.colWidth(42) = 20;

    // Rows 1 to 24 are the day and shift rows of all twelve months: dayRow(1) is 1 and
    // shiftRow(12) is 24.
    for (int r = 1; r <= 24; ++r) {
        g.color(38, r) = colors::GradientInactiveCaption;
        g.color(39, r) = colors::InfoBk;
        g.color(40, r) = colors::ThreeDLight;
        g.color(41, r) = colors::GradientActiveCaption;
    }
    for (int m = 1; m <= 12; ++m) {
        const int r = dayRow(m);
        // Headings of the summary columns, bold on each day row; fillShifts may later replace or
        // clear the D, O and N.
        const QString heads[] = {QStringLiteral("D"), QStringLiteral("O"), QStringLiteral("N"),
                                 QStringLiteral("Ʃ")};
        for (int i = 0; i < 4; ++i) {
            g.text(38 + i, r) = heads[i];
            g.fontStyle(38 + i, r) = FontStyle::Bold;
        }
    }
    // The month-name cell spans its day row and shift row, so the quarter colour and the name set
    // on the day row cover both.
    for (int m = 1; m <= 12; ++m)
        g.mergeCells(0, dayRow(m), 1, 2);

    if (colorQuarters) {
        const IniFile ini(settings::calendarFilePath(calendarType, year));
        for (int q = 1; q <= 4; ++q) {
            const Color color = quarterColor(ini, q);
            // Months 3q - 2 to 3q: quarter 2 colours April to June.
            for (int m = 3 * q - 2; m <= 3 * q; ++m)
                g.color(0, dayRow(m)) = color;
        }
    }

    g.fixedColWidth() = 65;
    // Row 23 is December's day row, the last merged month-name cell.
    for (int r = 1; r <= 23; ++r) {
        g.fontStyle(0, r) = FontStyle::Bold;
        g.alignment(0, r) = Qt::AlignCenter;
    }
    for (int m = 1; m <= 12; ++m)
        g.text(0, dayRow(m)) = monthName(m);

    for (int c : weekendHeadingCols) {
        g.color(c, 0) = colors::Silver;
        g.colorTo(c, 0) = colors::White;
        g.color(c, 25) = colors::White;
        g.colorTo(c, 25) = colors::LightGrey;
    }
}

void fillDays(Grid& g, int year) {
    g.setBalloonsEnabled(true);
    const std::vector<Holiday> holidays = publicHolidays(year);
    for (int m = 1; m <= 12; ++m) {
        const QDate first(year, m, 1);
        // Monday gives 0, so day d sits in column column + d. A month starting on a Sunday has
        // column 6 and puts its 31st day in column 37.
        const int column = first.dayOfWeek() - 1;
        const int row = dayRow(m);
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            g.text(column + d, row) = QString::number(d);
            g.color(column + d, row) = colors::Yellow;
        }
        // These columns always hold a day: day 1 falls in columns 1 to 7 and every month has at
        // least 28 days. Columns 6, 34 and 35 hold a day only for some starts and lengths.
        for (int c : {7, 13, 14, 20, 21, 27, 28})
            g.color(c, row) = colors::WeekendBlue;
        for (int c : {6, 34, 35})
            if (!g.text(c, row).isEmpty()) g.color(c, row) = colors::WeekendBlue;
        // Holidays are marked last, so red wins over yellow and weekend blue. fillShifts finds
        // holidays by this red day cell.
        for (const Holiday& h : holidays) {
            if (h.date.month() != m) continue;
            const int c = column + h.date.day();
            g.color(c, row) = colors::Red;
            g.fontColor(c, row) = colors::White;
            g.fontStyle(c, row) = FontStyle::Bold;
            g.addBalloon(c, row, h.title, h.text);
        }
    }
}

} // namespace velorim::calendar
