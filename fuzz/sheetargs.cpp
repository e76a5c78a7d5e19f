// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of `velorim sheet`: arguments separated by NUL bytes.
// Bad arguments end with a status, never a crash.
#include "FuzzSupport.h"
#include "cli/SheetCommand.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "velorim";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    velorim::fuzz::workFolder();
    QStringList args{QStringLiteral("velorim"), QStringLiteral("sheet")};
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& part : bytes.split('\0'))
        args << QString::fromUtf8(part);
    const int status = velorim::cli::runCommand(velorim::cli::sheetCommand, args);
    velorim::fuzz::require(status >= 0 && status <= 2, "exit status 0, 1 or 2");
    return 0;
}
