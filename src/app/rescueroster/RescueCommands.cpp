// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu "Záchranka": the rescue duty roster and its marks on
// the year sheet.
#include "RescueCommands.h"

#include "Messages.h"
#include "RescueRosterDialog.h"
#include "calendar/YearSheetDocument.h"
#include "rescue/RescueFile.h"
#include "rescue/RescueOverlay.h"

namespace velorim {

void loadRescueDuties(calendar::YearSheetDocument& sheet, QWidget* window) {
    runGuarded(window, [&sheet] {
        const QStringList turns = rescue::readTurns(sheet.year(), sheet.crew());
        if (turns.value(0).isEmpty()) showMessage(NoRescueDutyMessage);
        // Marks written before a bad start date stay, and are shown.
        const int year = sheet.year();
        sheet.editGrid([year, &turns](Grid& g) { rescue::markRescueTurns(g, year, turns); });
    });
}

void planRescueRoster(calendar::YearSheetDocument& sheet, QWidget* window) {
    RescueRosterDialog roster(sheet.grid(), sheet.year(), sheet.crew(), window);
    roster.exec();
}

} // namespace velorim
