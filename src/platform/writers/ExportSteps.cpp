// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportSteps.h"

#include "Messages.h"
#include "writers/OpenWithProgram.h"

namespace velorim::output {

QString exportFile(const settings::ExportChoices& choices, const ExportWriter& write,
                   const ExportMessage& message) {
    const QString path = write(choices.folder);
    if (path.isEmpty()) return path; // the user cancelled the write
    // The file is opened in its program before the confirmation is shown. A write that throws
    // skips both steps, because the exception leaves before this line.
    if (choices.openAfter) openWithProgram(path);
    if (choices.confirm) showMessage(message(path));
    return path;
}

} // namespace velorim::output
