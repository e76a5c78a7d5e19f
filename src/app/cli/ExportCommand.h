// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

namespace velorim::cli {

// `velorim export --pdf|--xlsx|--ics --kalendar NAME (--smena CREW ... |
// --vsechny-smeny) --rok YEAR[-YEAR]`: computes the year sheet of each crew and
// year as `velorim sheet` does and writes the files the main window's
// "Export do PDF", "Export do XLS" and "Export do kalendáře (ICS)" write, into
// the folders the settings name; prints each file's path. PDF and workbook
// come one per year; the calendar holds the whole range of years.
// A file that cannot be written or a computation that fails ends it with
// status 1; bad arguments with status 2, nothing written.
extern const Command exportCommand;

} // namespace velorim::cli
