// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeaveAdvice.h"

#include "grid/NumberText.h"
#include "output/SheetDays.h"
#include "rescue/RescueOverlay.h"

#include <algorithm>

namespace velorim::vacation {

namespace {

const PlanCode& dayOffCode() {
    // The lookup runs once, on first use, and every later call reuses the same reference.
    static const PlanCode& code = *findPlanCode(QStringLiteral("DO"));
    return code;
}

// Whether nobody works the day as the year sheet shows it, in `velorim dalsi`
// terms: no hours, or a paid holiday. A rescue duty counts no hours on the
// sheet but is worked.
bool restsOn(const output::DayShift& day) {
    // "SV" rests even when the sheet gives it hours; the rescue mark never rests, even with no
    // hours.
    if (day.code == QLatin1String("SV")) return true;
    return day.code != rescue::RescueMark && day.hours.value_or(0) == 0;
}

QString shownCode(const Grid* sheet, const QDate& date) {
    if (!sheet) return {};
    // Looks the date up on the shown sheet with default options; no sheet or no day gives an empty
    // code.
    const std::optional<output::DayShift> day = output::sheetDayShift(*sheet, date, {});
    return day ? day->code : QString();
}

AdviceDay plannedYearDay(output::SheetDays& sheets, const AdviceInput& in, const QDate& date) {
    AdviceDay out;
    out.date = date;
    const bool rests = restsOn(sheets.day(date));
    const bool rescueDuty = shownCode(in.shownSheet, date) == rescue::RescueMark;
    // Column 0 means no entry cell for the date, or no planner at all.
    const int col = in.planner ? entryColumn(*in.planner, in.layout, date) : 0;
    if (col == 0) {
        // No entry cell: the plan cannot change the day.
        const QString shown = shownCode(in.shownSheet, date);
        // Without an entry cell the day is free only if it is not a rescue duty and either rests
        // or shows a stored code.
        out.free = !rescueDuty && (rests || isStoredCode(shown));
        return out;
    }
    const int row = calendar::shiftRow(date.month());
    const QString entry = in.planner->text(col, row).trimmed();
    // A planned stored code or "SV" frees the day, whatever the sheet says.
    if (isStoredCode(entry) || entry == QLatin1String("SV")) {
        out.free = true;
    } else if (rescueDuty || entry == rescue::RescueMark) {
        // Worked, and the planner does not take vacation on it.
    } else if (rests) {
        out.free = true;
    } else {
        // teamFullDays is indexed from 0 by day of the year, so the first of January is 0.
        out.teamFull = in.teamFullDays.contains(date.dayOfYear() - 1);
        out.offered = !out.teamFull;
        // A day whose cell colour makes "DO" take nothing costs 0 hours. Otherwise it costs the
        // "DO" day cost, computed with no rest, times the shift hours.
        out.hours = takesNothingOn(dayOffCode(), in.planner->color(col, row))
                        ? 0
                        : costOf(dayOffCode(), 0, 0).vacationDays * in.shiftHours;
    }
    return out;
}

AdviceDay neighbourDay(output::SheetDays& sheets, const QDate& date) {
    AdviceDay out;
    out.date = date;
    // Days outside the year only rest or are worked. They are never offered, so they can bound a
    // stretch but never be taken.
    out.free = restsOn(sheets.day(date));
    return out;
}

struct Candidate {
    int from = 0, to = 0;    // indices into the days
    int first = 0, last = 0; // indices into the workdays
    double hours = 0;
};

QString dayMonth(const QDate& date) {
    return date.toString(QStringLiteral("d.M."));
}

// Czech count words: 1, then 2–4, then everything else, including 0 and 11.
QString dayCountWord(int n) {
    if (n == 1) return QStringLiteral("den");
    if (n >= 2 && n <= 4) return QStringLiteral("dny");
    return QStringLiteral("dní");
}

QString shiftCountWord(int n) {
    if (n == 1) return QStringLiteral("směnu");
    if (n >= 2 && n <= 4) return QStringLiteral("směny");
    return QStringLiteral("směn");
}

} // namespace

QList<LeaveProposal> adviseLeave(const std::vector<AdviceDay>& days, int shifts) {
    std::vector<int> work;
    // work holds the indices of the workdays in days, in date order.
    for (int i = 0; i < int(days.size()); ++i)
        if (!days[std::size_t(i)].free) work.push_back(i);
    const int workCount = int(work.size());
    const int last = int(days.size()) - 1;

    // Every run of consecutive workdays, each offered, of at most `shifts`:
    // taken, they join the free days around them up to the workdays beside.
    std::vector<Candidate> candidates;
    // A negative shifts reserves nothing.
    candidates.reserve(std::size_t(workCount) * std::size_t(std::max(shifts, 0)));
    for (int a = 0; a < workCount; ++a) {
        double hours = 0;
        for (int b = a; b < workCount && b - a < shifts; ++b) {
            const AdviceDay& day = days[std::size_t(work[std::size_t(b)])];
            // A run stops at the first workday not offered, so every candidate consists only of
            // offered days.
            if (!day.offered) break;
            hours += day.hours;
            // The stretch reaches from just after the previous workday (or the first day) to just
            // before the next workday (or the last day). For example, with free, work, work, free,
            // free, work, taking both workdays gives days 0 to 4, five days.
            candidates.push_back(Candidate{a == 0 ? 0 : work[std::size_t(a - 1)] + 1,
                                           b + 1 == workCount ? last : work[std::size_t(b + 1)] - 1,
                                           a, b, hours});
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        const int lx = x.to - x.from, ly = y.to - y.from;
        // Longest stretch first, then fewer vacation hours, then the earlier start.
        if (lx != ly) return lx > ly;
        if (x.hours != y.hours) return x.hours < y.hours;
        return x.from < y.from;
    });

    QList<LeaveProposal> out;
    std::vector<char> used(days.size(), 0);
    for (const Candidate& c : candidates) {
        // A better stretch is at least as long: one that shares a day with
        // this one holds one of its ends.
        if (used[std::size_t(c.from)] || used[std::size_t(c.to)]) continue;
        // Marks the whole accepted stretch, so any later candidate overlapping it finds one of its
        // ends used.
        std::fill(used.begin() + c.from, used.begin() + c.to + 1, 1);
        LeaveProposal p;
        p.from = days[std::size_t(c.from)].date;
        p.to = days[std::size_t(c.to)].date;
        p.length = c.to - c.from + 1;
        for (int w = c.first; w <= c.last; ++w)
            p.vacation << days[std::size_t(work[std::size_t(w)])].date;
        p.hours = c.hours;
        // Reports the workdays just outside the taken run, the ones that bound the stretch, when
        // the team is at its limit on them.
        for (const int w : {c.first - 1, c.last + 1})
            if (w >= 0 && w < workCount && days[std::size_t(work[std::size_t(w)])].teamFull)
                p.teamFull << days[std::size_t(work[std::size_t(w)])].date;
        out << p;
    }
    return out;
}

double plannerShiftHours(const QString& calendarType, int year, const QString& crew) {
    return shiftLength(calendarType, crew, readPlannerSettings(calendarType, year, crew).hours);
}

std::vector<AdviceDay> adviceDays(const AdviceInput& in) {
    calendar::SheetRequest request;
    request.calendarType = in.calendarType;
    request.crew = in.crew;
    output::SheetDays sheets(request);
    const QDate first(in.year, 1, 1);
    const QDate last(in.year, 12, 31);
    std::vector<AdviceDay> before;
    // Back into the previous year up to its last workday.
    for (QDate d = first.addDays(-1); d.year() == in.year - 1 && d.year() >= 1; d = d.addDays(-1)) {
        before.push_back(neighbourDay(sheets, d));
        if (!before.back().free) break;
    }
    // Reversed so the days run in date order.
    std::vector<AdviceDay> days(before.rbegin(), before.rend());
    for (QDate d = first; d <= last; d = d.addDays(1))
        days.push_back(plannedYearDay(sheets, in, d));
    // Forward into the next year until its first workday, or until year 9999 ends.
    for (QDate d = last.addDays(1); d.year() == in.year + 1 && d.year() <= 9999; d = d.addDays(1)) {
        days.push_back(neighbourDay(sheets, d));
        if (!days.back().free) break;
    }
    return days;
}

int affordableShifts(Remaining left, bool morningCrew) {
    int n = 0;
    // Counts "DO" days one at a time while "DO" is still offered for what is left, up to
    // MostAdvisedShifts.
    while (n < MostAdvisedShifts && isOffered(dayOffCode(), morningCrew, left)) {
        left.vacationDays -= costOf(dayOffCode(), 0, 0).vacationDays;
        ++n;
    }
    return n;
}

QSet<int> teamFullDays(const std::vector<int>& offCounts, int limit) {
    QSet<int> full;
    for (std::size_t d = 0; d < offCounts.size(); ++d)
        if (offCounts[d] >= limit) full.insert(int(d));
    return full;
}

QString proposalText(const LeaveProposal& p) {
    QStringList taken;
    for (const QDate& d : p.vacation)
        taken << dayMonth(d);
    // The number of shifts taken is the number of vacation dates.
    const qsizetype shifts = p.vacation.size();
    QString text =
        QStringLiteral("%1 – %2: %3 %4 volna za %5 %6 (%7), %8 h dovolené")
            .arg(p.from.toString(QStringLiteral("d.M.yyyy")),
                 p.to.toString(QStringLiteral("d.M.yyyy")), QString::number(p.length),
                 dayCountWord(p.length), QString::number(shifts), shiftCountWord(int(shifts)),
                 taken.join(QStringLiteral(", ")), numberText(p.hours));
    if (!p.teamFull.isEmpty()) {
        QStringList full;
        for (const QDate& d : p.teamFull)
            full << dayMonth(d);
        text += QStringLiteral("; tým na limitu ") + full.join(QStringLiteral(", "));
    }
    return text;
}

} // namespace velorim::vacation
