// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace velorim::calendar {
class YearSheetDocument;
}

namespace velorim {

// The main window's menu "Záchranka".

// "Načíst": the rescue turns of the sheet's crew and year marked on the sheet.
void loadRescueDuties(calendar::YearSheetDocument& sheet, QWidget* window);
// "Plánovat": the roster window over `window`, from the sheet as it is now.
void planRescueRoster(calendar::YearSheetDocument& sheet, QWidget* window);

// Shown by "Načíst" when the crew's first turn is empty.
inline const QString NoRescueDutyMessage =
    QStringLiteral("Pro vybranou směnu není služba na záchrance zapsána.");

} // namespace velorim
