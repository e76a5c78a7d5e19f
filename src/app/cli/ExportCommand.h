#pragma once

namespace velorim::cli {

// `velorim export --pdf|--xlsx --kalendar NAME (--smena CREW ... | --vsechny-smeny)
// --rok YEAR`: computes the year sheet of each crew as `velorim sheet` does and
// writes the files the main window's "Export do PDF" and "Export do XLS"
// write, into the folders the settings name; prints each file's path.
// Returns the process exit status: 0 done, 1 a file could not be written or a
// computation failed, 2 bad arguments (nothing written).
int runExportCommand(int argc, char** argv);

} // namespace velorim::cli
