// SPDX-License-Identifier: GPL-3.0-or-later
#include "HomeFolders.h"

#include "TestEnvironment.h"

#include <QDir>

namespace velorim::test {

// The folder lies under the test home below testRoot().
QString desktop() {
    return testRoot() + QStringLiteral("/home/Desktop");
}

QString documents() {
    return testRoot() + QStringLiteral("/home/Documents");
}

void removeUserFolders() {
    // Each folder goes with everything in it; a folder that is already missing is no error.
    QDir(desktop()).removeRecursively();
    QDir(documents()).removeRecursively();
}

void emptyUserFolders() {
    removeUserFolders();
    // Only the desktop comes back, with any missing parents; documents stays absent.
    QDir().mkpath(desktop());
}

} // namespace velorim::test
