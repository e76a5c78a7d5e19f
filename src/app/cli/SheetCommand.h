// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace velorim::cli {

// `velorim sheet --kalendar NAME --smena CREW --rok YEAR [--json]`: computes
// the year sheet the way the main window does and prints it. Returns the
// process exit status (2 for bad arguments).
int runSheetCommand(int argc, char** argv);
// The same with the program's arguments as a list ("velorim", "sheet", ...),
// inside an existing application object.
int runSheetCommand(const QStringList& arguments);
// `velorim sheet --help`: the usage line, what the command does, its options
// and exit statuses.
QString sheetHelp();

} // namespace velorim::cli
