// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorim::cli {

// `velorim export --pdf|--xlsx|--ics --kalendar NAME (--smena CREW ... |
// --vsechny-smeny) --rok YEAR[-YEAR]`: computes the year sheet of each crew and
// year as `velorim sheet` does and writes the files the main window's
// "Export do PDF", "Export do XLS" and "Export do kalendáře (ICS)" write, into
// the folders the settings name; prints each file's path. PDF and workbook
// come one per year; the calendar holds the whole range of years.
// Returns the process exit status: 0 done, 1 a file could not be written or a
// computation failed, 2 bad arguments (nothing written).
int runExportCommand(int argc, char** argv);
// `velorim export --help`: the usage line, what the command does, its options
// and exit statuses.
QString exportHelp();

} // namespace velorim::cli
