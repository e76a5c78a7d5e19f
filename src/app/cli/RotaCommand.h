// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

namespace velorim::cli {

// `velorim rota add|list|remove ...`: the custom rotas of "Turnusy.dat" in the
// current folder. `add` stores one rota after the checks the editor makes,
// `list [--json]` prints them, `remove NAME` takes one out and leaves its
// data files in place. A file with damaged entries is never rewritten, since
// writing would drop them.
// A damaged file, or one that cannot be read or written, ends it with status
// 1; bad arguments, a refused rota or an unknown one with status 2 (nothing
// written).
extern const Command rotaCommand;

} // namespace velorim::cli
