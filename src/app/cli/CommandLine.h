// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace velorim::cli {

// The program's command line, read before any application object exists:
// `velorim` starts the window in the current folder and `velorim FOLDER` in
// FOLDER (made the working directory); `velorim COMMAND ...` runs one of the
// commands (sheet, export, rota, team or tym, next or dalsi) under the
// application object it needs, never one with widgets; `--help` and
// `--version` print and end, as does `COMMAND --help`. Anything else prints
// the usage to standard error and ends with status 2.
// Returns the process exit status, or nothing when the window is to start.
std::optional<int> runCommandLine(int argc, char** argv);

} // namespace velorim::cli
