// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramRun.h"

#include <QDir>
#include <QProcess>

namespace velorim::test {

ProgramRun runProgram(const QString& program, const QStringList& args, int timeoutMs) {
    // With an empty input, the program's standard input is closed at once, so a reader of stdin
    // sees end of file.
    return runProgramWithInput(program, args, QByteArray(), timeoutMs);
}

ProgramRun runProgramWithInput(const QString& program, const QStringList& args,
                               const QByteArray& input, int timeoutMs) {
    QProcess p;
    p.setWorkingDirectory(QDir::currentPath());
    p.start(program, args);
    // Input is written only once the program has started; closing the write channel lets a program
    // that reads stdin to its end finish.
    if (p.waitForStarted()) {
        p.write(input);
        p.closeWriteChannel();
    }
    ProgramRun r;
    // A program that never started or outran timeoutMs gives status -1 and empty outputs.
    if (!p.waitForFinished(timeoutMs)) return r;
    // A crash also gives -1, but its outputs are still read.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

ProgramRun runPython(const QString& script, const QStringList& args, int timeoutMs) {
    // With -c the interpreter runs script from its text, so args become sys.argv[1:].
    return runProgram(QStringLiteral(VELORIM_PYTHON),
                      QStringList{QStringLiteral("-c"), script} + args, timeoutMs);
}

} // namespace velorim::test
