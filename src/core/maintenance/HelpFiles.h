// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace velorim::maintenance {

// The two forms of the help: a page any web browser shows, and the same
// text as a PDF document.
QString helpPageName(); // "Velorim.html"
QString helpPdfName();  // "Velorim.pdf"

// The help file `name` to open: the one in the working directory first (so a
// folder can carry its own), then the first of the installed help folders
// that holds it; names are matched ignoring case. Empty when none has it.
QString findHelpFile(const QString& name, const QString& workingDirectory,
                     const QStringList& installedFolders);

} // namespace velorim::maintenance
