// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/YearSheet.h"
#include "grid/Grid.h"
#include "output/ShiftCalendar.h"

#include <QDate>
#include <QList>
#include <map>

namespace velorim::output {

// The days of one calendar type and crew as their year sheets show them. A
// year's sheet is computed the way the window computes it when a day of it is
// first asked for, or is the sheet on the screen (overlays included) when one
// is given for that year. The hours come from the type's calendar settings of
// the year, as in the calendar export.
class SheetDays {
public:
    // Type, crew and rules of the sheets; the year is that of each day.
    // Computing a sheet here stores no funds, whatever the rules say: the
    // shift cells do not depend on them, and asking for a day writes nothing.
    explicit SheetDays(calendar::SheetRequest request);

    // Days of `year` are read from `sheet`, which must outlive this object.
    void useShownSheet(int year, const Grid& sheet);

    // The day as the sheet of its year shows it. Raises UserError where
    // computing the sheet does.
    DayShift day(const QDate& date);
    // `count` days from `from` on, in date order.
    QList<DayShift> days(const QDate& from, int count);

private:
    const Grid& sheetOf(int year);
    const calendar::ShiftHours& hoursOf(int year);

    calendar::SheetRequest request_;
    int shownYear_ = 0;
    const Grid* shownSheet_ = nullptr;
    std::map<int, Grid> computed_;
    std::map<int, calendar::ShiftHours> hours_;
};

} // namespace velorim::output
