// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs another program as a test's witness or as the user runs ours: the
// program with its arguments in the current working directory, its exit
// status and what it wrote.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velorim::test {

struct ProgramRun {
    int status = -1; // the exit code; -1 when it did not start, crashed or ran out of time
    QString out;     // standard output, as UTF-8
    QString err;     // standard error, as UTF-8
};

ProgramRun runProgram(const QString& program, const QStringList& args, int timeoutMs = 60000);
// The same with `input` on its standard input, which is then closed.
ProgramRun runProgramWithInput(const QString& program, const QStringList& args,
                               const QByteArray& input, int timeoutMs = 60000);

// python3 running `script`, which gets `args` in sys.argv[1:].
ProgramRun runPython(const QString& script, const QStringList& args = {}, int timeoutMs = 60000);

#ifdef VELORIM_EXE
// The program itself, started from the command line as a user starts it.
inline ProgramRun runVelorim(const QStringList& args) {
    return runProgram(QStringLiteral(VELORIM_EXE), args);
}
inline ProgramRun runVelorimWithInput(const QStringList& args, const QByteArray& input) {
    return runProgramWithInput(QStringLiteral(VELORIM_EXE), args, input);
}
#endif

} // namespace velorim::test
