// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"
#include "vacation/TeamOverview.h"

#include <QJsonObject>
#include <QString>

namespace velorim::cli {

// `velorim team --slozka FOLDER --rok YEAR [--limit N] [--json] [--pdf]
// [--xlsx]`: reads the send files of the year in the folder as the window
// "Přehled týmu" does and prints the overview, as a table or as one JSON
// object; writes the PDF and the workbook into the folders the settings name
// when asked. The files read are never written.
// A file with problems (the rest is still printed) or a failed export ends it
// with status 1. `velorim tym` is the same command.
extern const Command teamCommand;

// The object `--json` prints: rok, limit, pracovnici, pocty, nad_limitem, problemy.
QJsonObject teamJson(const vacation::TeamOverview& overview, int limit);
// The plain text table printed by default.
QString teamTable(const vacation::TeamOverview& overview, int limit);

} // namespace velorim::cli
