// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanCodes.h"

#include "calendar/Catalogue.h"
#include "rescue/RescueOverlay.h"

#include <cmath>

namespace velorim::vacation {

namespace {

// DK joins the part day with the sliding rest on one day: only a short rest
// fits beside half a shift.
constexpr int LargestRestBesidePartDay = 5;

} // namespace

// A function-local static, built on first call and shared by every caller. The array order is the
// team overview's counting order, while listPlace orders the planner's list (DO 1, KV 2, Do 3, Kv
// 4, DK 5, NV 6). The rescue mark has listPlace 0 and stored false, so it is never offered and
// never saved.
const std::array<PlanCode, PlannedCodeCount>& planCodes() {
    using V = VacationCost;
    using S = SlidingCost;
    static const std::array<PlanCode, PlannedCodeCount> codes{{
        {.code = QStringLiteral("DO"),
         .vacation = V::Day,
         .freeOnHoliday = true,
         .listPlace = 1,
         .morningCrew = true,
         .fontColor = colors::Black},
        {.code = QStringLiteral("Do"),
         .vacation = V::PartDay,
         .listPlace = 3,
         .fontColor = colors::Black},
        {.code = QStringLiteral("KV"),
         .sliding = S::Day,
         .listPlace = 2,
         .fontColor = colors::Black},
        {.code = QStringLiteral("Kv"),
         .sliding = S::Rest,
         .listPlace = 4,
         .largestSlidingRest = calendar::SlidingDayHours,
         .fontColor = colors::Black},
        {.code = QStringLiteral("DK"),
         .vacation = V::PartDay,
         .sliding = S::Rest,
         .listPlace = 5,
         .largestSlidingRest = LargestRestBesidePartDay,
         .fontColor = colors::Black},
        {.code = QStringLiteral("NV"),
         .substituteDays = 1,
         .listPlace = 6,
         .morningCrew = true,
         .fontColor = Color::hex(0x008000)},
        {.code = rescue::RescueMark, .stored = false, .fontColor = colors::Blue},
    }};
    return codes;
}

const PlanCode* findPlanCode(const QString& code) {
    // A linear search over the codes; the returned pointer points into the static array and stays
    // valid while the program runs.
    for (const PlanCode& c : planCodes())
        if (c.code == code) return &c;
    return nullptr;
}

const QStringList& plannedCodes() {
    // Built once from planCodes(), so the names keep that order.
    static const QStringList names = [] {
        QStringList list;
        for (const PlanCode& c : planCodes())
            list << c.code;
        return list;
    }();
    return names;
}

bool isStoredCode(const QString& code) {
    const PlanCode* c = findPlanCode(code);
    return c && c->stored;
}

// Example: DK with partDayWorth 0.5 and slidingRest 3 costs 0.5 vacation days and 3 sliding hours.
// KV always costs a whole sliding day. Substitute days are taken from the code as they stand.
Remaining costOf(const PlanCode& code, double partDayWorth, int slidingRest) {
    Remaining cost;
    switch (code.vacation) {
    case VacationCost::None:
        break;
    case VacationCost::Day:
        cost.vacationDays = 1;
        break;
    case VacationCost::PartDay:
        cost.vacationDays = partDayWorth;
        break;
    }
    switch (code.sliding) {
    case SlidingCost::None:
        break;
    case SlidingCost::Day:
        cost.slidingHours = calendar::SlidingDayHours;
        break;
    case SlidingCost::Rest:
        cost.slidingHours = slidingRest;
        break;
    }
    cost.substituteDays = code.substituteDays;
    return cost;
}

bool takesNothingOn(const PlanCode& code, const Color& background) {
    // The red background is how the planner marks a public holiday in an entry cell; of the codes,
    // only DO has freeOnHoliday.
    return code.freeOnHoliday && background == colors::Red;
}

bool isOffered(const PlanCode& code, bool morningCrew, const Remaining& left) {
    // Codes with listPlace 0, and codes the morning crew may not choose, never reach the fund
    // checks.
    if (code.listPlace == 0 || (morningCrew && !code.morningCrew)) return false;
    // dayRest is the part day left after whole days, and slidingRest the hours left after whole
    // sliding days. Example: 2.5 days left gives dayRest 0.5, so Do and DK pass the part-day test;
    // DK also needs a sliding rest.
    const double dayRest = left.vacationDays - std::trunc(left.vacationDays);
    const int slidingRest = left.slidingHours % calendar::SlidingDayHours;
    switch (code.vacation) {
    case VacationCost::None:
        break;
    case VacationCost::Day:
        // The morning crew plans no part day: what is left of the fund goes
        // as a whole day.
        if (!(left.vacationDays > (morningCrew ? 0.0 : 0.9))) return false;
        break;
    case VacationCost::PartDay:
        // A fractional part of 0.1 or less, or 0.9 or more, offers no part day.
        if (!(dayRest > 0.1 && dayRest < 0.9)) return false;
        break;
    }
    switch (code.sliding) {
    case SlidingCost::None:
        break;
    case SlidingCost::Day:
        // At least one whole sliding day must be left.
        if (!(left.slidingHours - slidingRest > 0)) return false;
        break;
    case SlidingCost::Rest:
        // Kv passes with a rest of up to a whole sliding day's hours, DK only with a rest of up to
        // 5.
        if (!(slidingRest > 0 && slidingRest <= code.largestSlidingRest)) return false;
        break;
    }
    // Only NV takes substitute days, so only NV needs one left.
    return code.substituteDays == 0 || left.substituteDays > 0;
}

CodeLook plannedCodeLook(const QString& code, const Color& background) {
    const PlanCode* c = findPlanCode(code);
    // Any text that is no plan code, such as "SV" or the two-space choice, is drawn plain.
    if (!c) return {FontStyle::Normal, colors::Black};
    // This keeps the drawing in step with takesNothingOn: a code that costs nothing on the red
    // holiday shows white on it.
    if (c->freeOnHoliday && background == colors::Red) return {FontStyle::Bold, colors::White};
    return {FontStyle::Bold, c->fontColor};
}

} // namespace velorim::vacation
