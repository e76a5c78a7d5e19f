// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace velorim::cli {

// `velorim dalsi [--dny N] [--kalendar NAME --smena CREW] [--od DATE] [--json]`:
// the shifts of the next days as the year sheets show them. Returns the
// process exit status (2 for bad arguments).
int runNextShiftsCommand(int argc, char** argv);
// The same with the program's arguments as a list ("velorim", "dalsi", ...),
// inside an existing application object.
int runNextShiftsCommand(const QStringList& arguments);
// `velorim dalsi --help`.
QString nextShiftsHelp();

} // namespace velorim::cli
