// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/OutputNames.h"

#include <QString>

namespace velorim::output {

// The path of a special folder, as the XDG user folders name it (so a Czech
// desktop gives ~/Plocha and ~/Dokumenty). The folder is created when missing;
// when it cannot be, the write into it reports the path. No trailing
// separator.
QString specialFolderPath(SpecialFolder folder);

} // namespace velorim::output
