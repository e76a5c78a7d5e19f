// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

namespace velorim::cli {

// `velorim leave [--smen K] [--pocet N] [--rok ROK] [--kalendar NÁZEV --smena SMĚNA]
// [--slozka SLOŽKA [--limit L]] [--json]`: where K vacation shifts buy the
// longest stretches off in the crew's plan of the year. `velorim volno` is the
// same command.
extern const Command leaveAdviceCommand;

} // namespace velorim::cli
