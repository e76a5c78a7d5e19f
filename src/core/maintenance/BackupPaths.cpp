// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackupPaths.h"

#include "ErrorTexts.h"
#include "UserError.h"
#include "settings/AtomicFile.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace velorim::maintenance {

namespace {

// One path level from a name typed by the user.
QString level(const QString& name) {
    const QString part = safeFileNamePart(name.trimmed());
    // A part that comes out as "." becomes empty, which join then skips as adding no level.
    return part == u"." ? QString() : part;
}

QString join(const QString& dir, const QString& name) {
    // An empty level returns dir as it is, with no separator added.
    if (name.isEmpty()) return dir;
    // A root that already ends in a slash gets none added: "/mnt/" and "Orvik" give "/mnt/Orvik".
    if (dir.endsWith(u'/')) return dir + name;
    return dir + u'/' + name;
}

} // namespace

QString defaultBackupFolderName() {
    return QStringLiteral("Orvik");
}

QString backupSubfolderName(const QDate& day) {
    return QStringLiteral("Zaloha-") + day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString BackupTarget::path() const {
    QString p = root;
    if (useFolder) p = join(p, level(folder));
    if (useSubfolder) p = join(p, level(subfolder));
    return p;
}

QString makeBackupFolder(const BackupTarget& target) {
    const QString p = target.path();
    // mkpath runs relative to an existing root folder, so a missing root is never created.
    if (!target.root.isEmpty() && QFileInfo(target.root).isDir()) {
        QDir root(target.root);
        root.mkpath(root.relativeFilePath(p));
    }
    return p;
}

void copyDataFile(const QString& source, const QString& folder, const QString& name) {
    // QFileInfo(name).fileName() catches a name with a folder part, but ".." passes that test
    // unchanged, so it is refused explicitly; both raise through throwWriteRefused.
    if (name.isEmpty() || QFileInfo(name).fileName() != name || name == u"..")
        throwWriteRefused(join(folder, name));
    settings::copyFileReplacing(source, resolvePath(folder, name));
}

} // namespace velorim::maintenance
