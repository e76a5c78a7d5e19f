// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Grid.h"
#include "vacation/PlannerSheet.h"

#include <QString>

namespace velorim::vacation {

// What the planner opens from: the main window's choices and its year sheet
// as they are at that moment.
struct PlannerInput {
    QString calendarType;
    QString crew;
    int year = 0;
    QString firmName;
    bool colorQuarters = false; // the month names are coloured by quarter
    Grid yearSheet;
};

// The planner as it opens, before any plan is loaded into it.
struct Planner {
    Grid sheet;           // title, layout and planning days, counted
    PlannerLayout layout; // where days and summaries stand
    PlannerFunds funds;   // days, hours and the worker's name the plan draws on
    QString heading;      // the HTML heading of the top panel
    Remaining remaining;  // what the funds leave after the count
};

// Opens the planner: reads the funds (a shift length of 0 hours or less raises
// UserError before anything else is done), titles the sheet with the worker's
// name, lays it out, takes the planning days over from the year sheet and
// counts it. The saved plan is not loaded: that is a command of its own.
Planner openPlanner(const PlannerInput& input);

} // namespace velorim::vacation
