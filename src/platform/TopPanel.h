// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorim {

// The rich text of the main window's top panel: the crew and the year
// ("Směna A, rok - 2024"), centred.
inline QString topPanelHtml(const QString& crewYear) {
    return QStringLiteral("<P align=\"center\">") + crewYear + QStringLiteral("</P>");
}

} // namespace velorim
