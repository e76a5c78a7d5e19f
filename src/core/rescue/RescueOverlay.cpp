// SPDX-License-Identifier: GPL-3.0-or-later
#include "RescueOverlay.h"

#include "RescueFile.h"
#include "calendar/YearSheet.h"

namespace velorim::rescue {

namespace {

// Each month uses two sheet rows: day numbers in row 2*month-1 and the crew's shifts in row
// 2*month (July: rows 13 and 14). The column is found by matching the printed day number, and the
// scan stops at the first column the grid lacks.
void markDay(Grid& sheet, DayMonth day) {
    const int dayRow = 2 * day.month - 1;
    const int shiftRow = 2 * day.month;
    const QString number = QString::number(day.day);
    for (int col = 1; col <= calendar::SheetDayCols; ++col) {
        if (!sheet.isValid(col, shiftRow)) break;
        if (sheet.text(col, dayRow) != number) continue;
        sheet.text(col, shiftRow) = RescueMark;
        sheet.fontStyle(col, shiftRow) = FontStyle::Bold;
    }
}

} // namespace

// Turns are applied in list order and each cell is simply overwritten, so a day shared by two
// turns ends up with the same mark.
void markRescueTurns(Grid& yearSheet, int year, const QStringList& turns) {
    for (const QString& text : turns) {
        if (text.isEmpty()) continue;
        for (const DayMonth day : turnDays(turnStart(text), year))
            markDay(yearSheet, day);
    }
}

} // namespace velorim::rescue
