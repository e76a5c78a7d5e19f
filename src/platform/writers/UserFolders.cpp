// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace velorim::output {

QString specialFolderPath(SpecialFolder folder) {
    // Any folder other than Documents means the desktop.
    const QStandardPaths::StandardLocation location = folder == SpecialFolder::Documents
                                                          ? QStandardPaths::DocumentsLocation
                                                          : QStandardPaths::DesktopLocation;
    QString path = QStandardPaths::writableLocation(location);
    // An empty writable location falls back to the home folder.
    if (path.isEmpty()) path = QDir::homePath();
    // Trailing slashes go, but a lone "/" stays; "/home/u//" becomes "/home/u".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // A failure to create the folder is not reported here.
    QDir().mkpath(path);
    return path;
}

} // namespace velorim::output
