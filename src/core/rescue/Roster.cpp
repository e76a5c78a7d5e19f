// SPDX-License-Identifier: GPL-3.0-or-later
#include "Roster.h"

#include "ErrorTexts.h"
#include "UserError.h"
#include "calendar/YearSheet.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

namespace velorim::rescue {

// The dotted form fills capture groups 1 to 3, the eight-digit form groups 4 to 6, so `first`
// picks the day group and first+1, first+2 give month and year: "2.4.2021" becomes "02.04.2021".
// An impossible day such as "31.02.2021" fails date.isValid() and is returned as typed; a text of
// spaces only gives an empty text.
QString typedStartDate(const QString& text) {
    // With dots, or eight digits without them: day and month with their
    // zeros, then the year ("01072021"), as many users type a date.
    static const QRegularExpression form(QStringLiteral(
        "^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})$|^([0-9]{2})([0-9]{2})([0-9]{4})$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch m = form.match(trimmed);
    if (!m.hasMatch()) return trimmed.isEmpty() ? QString() : text;
    const int first = m.hasCaptured(1) ? 1 : 4;
    const QDate date(m.captured(first + 2).toInt(), m.captured(first + 1).toInt(),
                     m.captured(first).toInt());
    return date.isValid() ? date.toString(RosterDateFormat) : text;
}

// Returns the shift under the first column whose day number matches; rows are computed before the
// month check but are only used after it.
QString shiftOnSheet(const Grid& yearSheet, int day, int month) {
    const int dayRow = 2 * month - 1;
    const int shiftRow = 2 * month;
    if (month < 1 || month > 12) return QString();
    const QString number = QString::number(day);
    for (int col = 1; col <= calendar::SheetDayCols; ++col) {
        if (!yearSheet.isValid(col, shiftRow)) break;
        if (yearSheet.text(col, dayRow) == number) return yearSheet.text(col, shiftRow);
    }
    return QString();
}

// The match is exact, so "d" or " N" earns "1".
QString substituteDaysFor(const QString& shift) {
    return shift == QLatin1String("D") || shift == QLatin1String("N") ? QStringLiteral("2")
                                                                      : QStringLiteral("1");
}

void checkRosterTurns(RosterTable& table, const Grid& yearSheet,
                      const std::function<void(int row)>& notThursday) {
    for (int i = 0; i < int(table.size()); ++i) {
        RosterRow& row = table[i];
        if (row.start.isEmpty()) continue;
        const QDate date = QDate::fromString(row.start, RosterDateFormat);
        if (!date.isValid()) throw UserError(notADateText(row.start));
        // An end of start + 7 days falls on the following Thursday.
        if (date.dayOfWeek() == Qt::Thursday) {
            // The sheet shown is used whatever year the date names.
            row.days = substituteDaysFor(shiftOnSheet(yearSheet, date.day(), date.month()));
            row.end = date.addDays(7).toString(RosterDateFormat);
        } else {
            // The row is cleared before the callback runs, so the callback sees it empty.
            row = RosterRow{};
            if (notThursday) notThursday(i);
        }
    }
}

void deleteTurn(RosterTable& table, int k) {
    // qBound maps k of 0 or 1 to row 0 and any k above 12 to the last row, where the loop does
    // nothing and only row 12 is cleared.
    const int first = qBound(1, k, int(table.size())) - 1;
    for (int i = first; i + 1 < int(table.size()); ++i)
        table[i] = RosterRow{table[i + 1].start, QString(), QString()};
    table.back() = RosterRow{};
}

int substituteDaysTotal(const RosterTable& table) {
    int sum = 0;
    for (const RosterRow& row : table)
        if (!row.days.isEmpty()) sum += row.days.toInt();
    return sum;
}

QStringList turnStarts(const RosterTable& table) {
    QStringList out;
    for (const RosterRow& row : table)
        out << row.start;
    return out;
}

Grid rosterGrid(const RosterTable& table) {
    // Four columns and one row more than the table, for the heading row 0; column 0 holds the row
    // numbers.
    Grid g(4, int(table.size()) + 1);
    g.setFontSize(10);
    g.setFixedFontSize(10);
    for (int c = 0; c < 4; ++c) {
        g.colWidth(c) = RosterColWidths[c];
        g.text(c, 0) = RosterHeadings[c];
        g.color(c, 0) = RosterFixedColor;
    }
    g.setAllRowHeights(22);
    for (int i = 0; i < int(table.size()); ++i) {
        const int r = i + 1;
        g.text(0, r) = QString::number(r);
        g.text(1, r) = table[i].start;
        g.text(2, r) = table[i].end;
        g.text(3, r) = table[i].days;
        // Even rows 2, 4 … 12 are banded in columns 1 to 3 only; column 0 of the data rows gets no
        // colour here.
        if (r % 2 == 0)
            for (int c = 1; c < 4; ++c)
                g.color(c, r) = RosterBandColor;
    }
    return g;
}

} // namespace velorim::rescue
