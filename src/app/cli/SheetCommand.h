#pragma once

namespace velorim::cli {

// `velorim sheet --kalendar NAME --smena CREW --rok YEAR [--json]`: computes
// the year sheet the way the main window does and prints it. Returns the
// process exit status (2 for bad arguments).
int runSheetCommand(int argc, char** argv);

} // namespace velorim::cli
