// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the fuzz targets: a private working folder and a way to stop with
// a crash when a property of the code under test does not hold.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace velorim::fuzz {

// A temporary folder made the working directory once per process; in memory
// where the system has /dev/shm, so the many file replacements stay cheap.
// FuzzSupport.cpp makes the paths on the command line absolute beforehand.
inline const QString& workFolder() {
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/velorim-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/velorim-fuzz-XXXXXX"));
    static const bool entered = QDir::setCurrent(dir.path());
    (void)entered;
    static const QString path = dir.path();
    return path;
}

// Aborts (a finding for the fuzzer) when `ok` is false.
inline void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

} // namespace velorim::fuzz
