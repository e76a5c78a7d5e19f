// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

namespace velorim::cli {

// `velorim sync [--url URL] [--uzivatel USER] [--kalendar TYPE --smena CREW]
// [--rok YEAR[-YEAR]] [--json] [--heslo-stdin]`: brings a CalDAV calendar in
// step with the shifts `velorim export --ics` writes; `velorim sync
// --kalendare` lists the calendars the server offers.
extern const Command syncCommand;

} // namespace velorim::cli
