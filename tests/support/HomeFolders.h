// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user folders of the test home (see TestEnvironment.h) the exports
// write into.

#include <QString>

namespace velorim::test {

QString desktop();
QString documents();

// Both folders gone, as in a home that never had them.
void removeUserFolders();
// Both folders gone but an empty desktop, as on a desktop.
void emptyUserFolders();

} // namespace velorim::test
