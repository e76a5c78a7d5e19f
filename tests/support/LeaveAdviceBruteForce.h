// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The leave advice by brute force, written apart from the code it checks.
#include "YearSheetFixture.h"
#include "calendar/Holidays.h"
#include "vacation/LeaveAdvice.h"

#include <QList>
#include <QSet>
#include <algorithm>
#include <vector>

namespace velorim::test {

// It reads the computed sheets of the year and of both neighbours cell by
// cell and the planner's entry cells by their day numbers, tries every window
// of days and keeps those whose workdays (all taken: the choice of workdays
// in a window is forced) are at most k, all free for "DO", and that end at a
// workday on both sides; then ranks and drops overlaps by its own loop.

struct BruteDay {
    QDate date;
    bool free = false;
    bool offered = false;
    double hours = 0;
};

inline std::vector<BruteDay> bruteDays(const QString& type, const QString& crew, int year,
                                       const Grid& planner, double shiftHours,
                                       bool holidaysCostNothing) {
    std::vector<BruteDay> days;
    for (int y = year - 1; y <= year + 1; ++y) {
        const Grid sheet = test::computedYearSheet(type, crew, y);
        QSet<QDate> holidays;
        for (const calendar::Holiday& h : calendar::publicHolidays(y))
            holidays.insert(h.date);
        for (QDate d(y, 1, 1); d.year() == y; d = d.addDays(1)) {
            const int col = test::columnOf(sheet, d.day(), d.month());
            const QString code = sheet.text(col, 2 * d.month()).trimmed();
            BruteDay b{d, code.isEmpty() || code == QLatin1String("SV")};
            if (y == year && !b.free) {
                // The planner's entry cell under the day's number.
                for (int c = 1; c < planner.colCount() - 2; ++c) {
                    if (planner.text(c, 2 * d.month() - 1) != QString::number(d.day())) continue;
                    const QString entry = planner.text(c, 2 * d.month()).trimmed();
                    if (entry.isEmpty()) {
                        b.offered = true;
                        b.hours = holidaysCostNothing && holidays.contains(d) ? 0 : shiftHours;
                    } else if (entry != QLatin1String("ZS")) {
                        b.free = true; // planned already
                    }
                    break;
                }
            }
            days.push_back(b);
        }
    }
    return days;
}

inline QList<vacation::LeaveProposal> bruteAdvice(const std::vector<BruteDay>& days, int k) {
    const int n = int(days.size());
    QList<vacation::LeaveProposal> all;
    for (int from = 0; from < n; ++from) {
        if (from > 0 && days[std::size_t(from - 1)].free) continue; // not as long as it can be
        vacation::LeaveProposal p;
        for (int to = from; to < n; ++to) {
            const BruteDay& d = days[std::size_t(to)];
            if (!d.free) {
                if (!d.offered || p.vacation.size() == k) break;
                p.vacation << d.date;
                p.hours += d.hours;
            }
            const bool endsAtWorkday = to + 1 == n || !days[std::size_t(to + 1)].free;
            if (!p.vacation.isEmpty() && endsAtWorkday) {
                p.from = days[std::size_t(from)].date;
                p.to = d.date;
                p.length = to - from + 1;
                all << p;
            }
        }
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const vacation::LeaveProposal& a, const vacation::LeaveProposal& b) {
                         if (a.length != b.length) return a.length > b.length;
                         if (a.hours != b.hours) return a.hours < b.hours;
                         return a.from < b.from;
                     });
    QList<vacation::LeaveProposal> kept;
    for (const vacation::LeaveProposal& p : all) {
        const bool overlaps =
            std::any_of(kept.begin(), kept.end(), [&](const vacation::LeaveProposal& q) {
                return p.from <= q.to && q.from <= p.to;
            });
        if (!overlaps) kept << p;
    }
    return kept;
}

} // namespace velorim::test
