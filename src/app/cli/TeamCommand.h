// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vacation/TeamOverview.h"

#include <QJsonObject>
#include <QString>

namespace velorim::cli {

// `velorim tym --slozka FOLDER --rok YEAR [--limit N] [--json] [--pdf]
// [--xlsx]`: reads the send files of the year in the folder as the window
// "Přehled týmu" does and prints the overview, as a table or as one JSON
// object; writes the PDF and the workbook into the folders the settings name
// when asked. The files read are never written.
// Returns the process exit status: 0 done, 1 a file had problems (the rest is
// still printed) or an export failed, 2 bad arguments.
int runTeamCommand(int argc, char** argv);
// `velorim tym --help`.
QString teamHelp();

// The object `--json` prints: rok, limit, pracovnici, pocty, nad_limitem, problemy.
QJsonObject teamJson(const vacation::TeamOverview& overview, int limit);
// The plain text table printed by default.
QString teamTable(const vacation::TeamOverview& overview, int limit);

} // namespace velorim::cli
