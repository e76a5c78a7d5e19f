// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorim::cli {

// `velorim rota add|list|remove ...`: the custom rotas of "Turnusy.dat" in the
// current folder. `add` stores one rota after the checks the editor makes,
// `list [--json]` prints them, `remove NAME` takes one out and leaves its
// data files in place. A file with damaged entries is never rewritten, since
// writing would drop them.
// Returns the process exit status: 0 done, 1 the file is damaged or cannot be
// read or written, 2 bad arguments, a refused rota or an unknown one
// (nothing written).
int runRotaCommand(int argc, char** argv);
// `velorim rota --help`: the usage lines, what each subcommand does, its
// options and exit statuses.
QString rotaHelp();

} // namespace velorim::cli
