// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorim {

// The main window's menu "Záchranka" lives in MainWindow::loadRescueDuties ("Načíst",
// the turns marked on the year sheet) and MainWindow::planRescueRoster ("Plánovat",
// the roster window), both in RescueCommands.cpp.

// Shown by "Načíst" when the crew's first turn is empty.
inline const QString NoRescueDutyMessage =
    QStringLiteral("Pro vybranou směnu není služba na záchrance zapsána.");

} // namespace velorim
