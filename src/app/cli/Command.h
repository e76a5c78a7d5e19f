// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace velorim::cli {

// How a command ends: the process exit status.
enum class ExitStatus {
    Done = 0,
    Failed = 1,       // a file or a computation failed; the message says which
    BadArguments = 2, // nothing was done
};

// The application object a command runs under. None has widgets.
enum class Application {
    Core,        // text and data files
    Gui,         // files drawn with fonts (PDF, workbook), on the offscreen platform
    GuiForFiles, // Core, or Gui when --pdf or --xlsx asks for such files
};

// Arguments the command cannot take: it ends with the message, its usage and
// status 2.
struct ArgumentError {
    QString message;
};

// One command of the program: `velorim NAME ...`.
struct Command {
    const char* name;    // English
    const char* alias;   // the Czech name scripts already use, or nullptr
    const char* summary; // what it does, on its line of `velorim --help`
    // The usage after "velorim NAME ", ending with a line break; further
    // lines are printed as they stand.
    const char* usage;
    // Its line in the program's usage, after "velorim NAME "; nullptr for the
    // first line of `usage`.
    const char* synopsis;
    QString (*help)(); // what `velorim NAME --help` prints under the usage
    Application application;
    // Raises ArgumentError for arguments it cannot take and UserError for a
    // step that failed; a run that is done in part returns Failed itself.
    ExitStatus (*run)(const QStringList& arguments);
};

// "Použití: velorim NAME ..." with the name the command was called by.
QString usageText(const Command& command, const QString& calledName);

// Prints the message and the usage on standard error; returns status 2.
int fail(const QString& message, const QString& usage);

// Runs the command inside the application object that exists, with the
// program's arguments ("velorim", NAME, options...), and turns how it ended
// into the exit status: an ArgumentError prints its message and the usage
// (2), a UserError its message alone (1).
int runCommand(const Command& command, const QStringList& arguments);

} // namespace velorim::cli
