// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A year sheet laid out like the computed one, for tests of what reads or
// marks it: for month m the day numbers in row 2m-1 start in the column of
// the first day's weekday (Monday column 1), each day's shift below it.

#include "calendar/YearSheet.h"
#include "grid/Grid.h"

#include <QDate>
#include <QStringList>

namespace velorim::test {

inline Grid yearSheet(int year, const QString& shift = QStringLiteral("V")) {
    Grid g(43, 28);
    for (int m = 1; m <= 12; ++m) {
        const QDate first(year, m, 1);
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            const int col = first.dayOfWeek() - 1 + d;
            g.text(col, 2 * m - 1) = QString::number(d);
            g.text(col, 2 * m) = shift;
        }
    }
    return g;
}

// The sheet as the main window computes it from the settings files of the
// working directory (none: the defaults).
inline Grid computedYearSheet(const QString& type, const QString& crew, int year) {
    Grid g;
    calendar::SheetRequest r;
    r.calendarType = type;
    r.crew = crew;
    r.year = year;
    calendar::computeYearSheet(g, r);
    return g;
}

inline int columnOf(const Grid& g, int day, int month) {
    for (int c = 1; c <= 37; ++c)
        if (g.text(c, 2 * month - 1) == QString::number(day)) return c;
    return -1;
}

inline void setShift(Grid& g, int day, int month, const QString& shift) {
    g.text(columnOf(g, day, month), 2 * month) = shift;
}

// The days marked "ZS", as "d.m" with a "*" when not bold.
inline QStringList rescueMarks(const Grid& g) {
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        for (int c = 1; c <= 37; ++c)
            if (g.text(c, 2 * m) == QLatin1String("ZS"))
                out << g.text(c, 2 * m - 1) + u'.' + QString::number(m) +
                           (g.isBold(c, 2 * m) ? QString() : QStringLiteral("*"));
    return out;
}

} // namespace velorim::test
