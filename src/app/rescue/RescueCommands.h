#pragma once

#include <QString>

namespace velorim {

// The main window's menu "Záchranka" lives in MainWindow::Nacist2Click ("Načíst",
// the turns marked on the year sheet) and MainWindow::Planovat2Click ("Plánovat",
// the roster window), both in RescueCommands.cpp.

// Shown by "Načíst" when the crew's first turn is empty.
inline const QString NoRescueDutyMessage =
    QStringLiteral("Pro vybranou směnu není služba na záchrance zapsána.");

} // namespace velorim
