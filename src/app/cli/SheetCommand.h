// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

namespace velorim::cli {

// `velorim sheet --kalendar NAME --smena CREW --rok YEAR [--json]`: computes
// the year sheet the way the main window does and prints it.
extern const Command sheetCommand;

} // namespace velorim::cli
