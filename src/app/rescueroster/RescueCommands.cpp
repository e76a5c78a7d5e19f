// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu "Záchranka": the rescue duty roster and its marks on
// the year sheet.
#include "RescueCommands.h"

#include "Messages.h"
#include "RescueRosterDialog.h"
#include "mainwindow/MainWindow.h"
#include "rescue/RescueFile.h"
#include "rescue/RescueOverlay.h"

#include <QScopeGuard>

namespace velorim {

void MainWindow::loadRescueDuties() {
    runGuarded(this, [this] {
        const QStringList turns = rescue::readTurns(year, crew);
        if (turns.value(0).isEmpty()) showMessage(NoRescueDutyMessage);
        // Marks written before a bad start date stay, and are shown.
        const auto shown = qScopeGuard([this] { sheetView->refresh(); });
        rescue::markRescueTurns(sheetView->grid(), year, turns);
    });
}

void MainWindow::planRescueRoster() {
    RescueRosterDialog roster(sheetView->grid(), year, crew, this);
    roster.exec();
}

} // namespace velorim
