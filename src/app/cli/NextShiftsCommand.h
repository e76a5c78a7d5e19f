// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

namespace velorim::cli {

// `velorim next [--dny N] [--kalendar NAME --smena CREW] [--od DATE] [--json]`:
// the shifts of the next days as the year sheets show them. `velorim dalsi`
// is the same command.
extern const Command nextShiftsCommand;

} // namespace velorim::cli
