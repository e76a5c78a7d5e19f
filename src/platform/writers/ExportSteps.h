// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ExportChoices.h"

#include <QString>
#include <functional>

namespace velorim::output {

// Writes a file into a special folder and returns the file's path, or an
// empty one when the user cancelled the write and no file was written.
using ExportWriter = std::function<QString(SpecialFolder folder)>;
// The confirmation of a written file, from its path.
using ExportMessage = std::function<QString(const QString& path)>;

// The steps every export command takes: writes the file into the folder of
// the choices, opens it with its program when they say so, then shows the
// confirmation when they say so. A write that fails raises its error before
// anything is opened or shown; a cancelled one opens and shows nothing.
// Returns the file's path.
QString exportFile(const settings::ExportChoices& choices, const ExportWriter& write,
                   const ExportMessage& message);

} // namespace velorim::output
