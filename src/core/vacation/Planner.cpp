// SPDX-License-Identifier: GPL-3.0-or-later
#include "Planner.h"

namespace velorim::vacation {

Planner openPlanner(const PlannerInput& input) {
    // The order matters. Funds are read first, so their UserError comes before any sheet work. The
    // layout needs the year sheet's planning days. layOutPlanner sizes the 1×1 titled sheet.
    // fillPlannerDays copies the days and merges the title row. countPlan then styles the entry
    // cells, fills the summaries and yields what the funds leave.
    Planner p;
    p.funds = readPlannerFunds(input.calendarType, input.year, input.crew);
    p.sheet = Grid(1, 1);
    p.sheet.text(0, 0) = plannerTitle(p.funds.workerName, input.year);
    p.layout = plannerLayout(plannerGroup(input.calendarType, input.crew), input.yearSheet);
    layOutPlanner(p.sheet, p.layout, p.funds.planSliding, input.colorQuarters, input.calendarType,
                  input.year);
    p.heading =
        fillPlannerDays(input.yearSheet, p.sheet, p.layout, input.firmName, input.crew, input.year);
    p.remaining = countPlan(p.sheet, p.layout, p.funds);
    return p;
}

} // namespace velorim::vacation
