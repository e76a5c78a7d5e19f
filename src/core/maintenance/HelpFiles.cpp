// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpFiles.h"

#include "settings/IniFile.h"

#include <QFileInfo>

namespace velorim::maintenance {

QString helpPageName() {
    return QStringLiteral("Velorim.html");
}

QString helpPdfName() {
    return QStringLiteral("Velorim.pdf");
}

QString findHelpFile(const QString& name, const QString& workingDirectory,
                     const QStringList& installedFolders) {
    // The working directory is searched before the installed folders, which keep their given
    // order; empty folder names are skipped.
    QStringList folders{workingDirectory};
    folders << installedFolders;
    for (const QString& folder : std::as_const(folders)) {
        if (folder.isEmpty()) continue;
        const QString path = resolvePath(folder, name);
        // Only a regular file counts, so a folder carrying the help's name is passed over.
        if (QFileInfo(path).isFile()) return path;
    }
    return QString();
}

} // namespace velorim::maintenance
