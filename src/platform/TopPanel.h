// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/YearSheet.h"

#include <QString>

namespace velorim {

// The texts around a year sheet, as the main window shows them and the
// command line prints them, built from what the computation returned.

// The crew and the year: "Směna A, rok - 2024".
inline QString crewYearText(const calendar::RotaInfo& info) {
    return info.crew + QStringLiteral(", rok - ") + info.yearText;
}

// The rich text of the main window's top panel: the crew and the year,
// centred.
inline QString topPanelHtml(const calendar::RotaInfo& info) {
    return QStringLiteral("<P align=\"center\">") + crewYearText(info) + QStringLiteral("</P>");
}

// The first panel of the status bar: "<firm> - Směna A, rok - 2024".
inline QString sheetStatusText(const calendar::RotaInfo& info) {
    return info.firmName + QStringLiteral(" - ") + crewYearText(info);
}

// The window caption: "Velorim - <firm>".
inline QString sheetCaption(const calendar::RotaInfo& info) {
    return QStringLiteral("Velorim - ") + info.firmName;
}

} // namespace velorim
