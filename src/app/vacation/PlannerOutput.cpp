/*
 * Empty bodies for the planner's output commands: each accepts its arguments and returns at once
 * without doing anything.
 */
#include "PlannerOutput.h"

namespace velorim::vacation {

void exportPlannerPdf(GridView&, const PlannerInfo&, QWidget*) {}
void exportPlannerWorkbook(GridView&, const PlannerInfo&, QWidget*) {}
void previewPlanner(GridView&, QWidget*) {}
void printPlanner(GridView&, QWidget*) {}
void openVacationExport(const PlannerInfo&, int, QWidget*) {}

} // namespace velorim::vacation
