// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace velorim::output {

// Opens a file with the program the desktop associates with it, without
// waiting for it. Tests hand in a recorder in place of the desktop; an empty
// function brings the desktop back.
using FileOpener = std::function<void(const QString& path)>;
void setFileOpener(FileOpener opener);
void openWithProgram(const QString& path);

} // namespace velorim::output
