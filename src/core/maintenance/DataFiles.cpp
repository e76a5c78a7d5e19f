// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFiles.h"

#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>

#include <unistd.h>

namespace velorim::maintenance {

namespace {

bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
}

TrashMove& trashMove() {
    static TrashMove move;
    return move;
}

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The folder `path`, made with the folders above it that are missing, each
// for its owner alone, as the desktop's rules make their folders.
bool makeOwnFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return true;
    if (info.exists() || info.isSymLink()) return false;
    const QString above = info.absolutePath();
    if (above == info.absoluteFilePath() || !makeOwnFolder(above)) return false;
    return QDir().mkdir(info.absoluteFilePath(), OwnerOnly) || QFileInfo(path).isDir();
}

// The user's trash by the freedesktop.org rules, "$XDG_DATA_HOME/Trash" (the
// data folder defaulting to "~/.local/share") with its folders "files" and
// "info", made when missing: Qt moves a file there only when the trash can be
// found, and otherwise into folders "files" and "info" of the working
// directory; an "info" that is no folder makes it try for ever. Empty when
// the trash cannot be had.
QString homeTrash() {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome)) return QString();
    const QString trash = dataHome + QStringLiteral("/Trash");
    if (!makeOwnFolder(trash + QStringLiteral("/files")) ||
        !makeOwnFolder(trash + QStringLiteral("/info")))
        return QString();
    return QFileInfo(trash).canonicalFilePath();
}

// The trashes a file of `dir` may go to: the user's, and on another disk
// than the home the two the rules allow at the top of that disk.
QStringList trashesFor(const QString& dir, const QString& home) {
    QStringList trashes{home};
    const QString top = QStorageInfo(dir).rootPath();
    if (!top.isEmpty()) {
        const QString uid = QString::number(::getuid());
        const QStringList topTrashes{QDir(top).filePath(QStringLiteral(".Trash/") + uid),
                                     QDir(top).filePath(QStringLiteral(".Trash-") + uid)};
        for (const QString& t : topTrashes) {
            const QString canonical = QFileInfo(t).canonicalFilePath();
            if (!canonical.isEmpty()) trashes << canonical;
        }
    }
    return trashes;
}

// Moves the file `path` of the folder `dir` into a trash and says whether it
// is gone from `dir`. A move that did not end in a trash is undone: the file
// comes back and what the move made beside it goes again, so that the file
// can be deleted for good.
bool moveToTrash(const QString& path, const QString& dir) {
    const QString home = homeTrash();
    if (home.isEmpty()) return false;
    // Where Qt puts a file it finds no trash for: folders of the working
    // directory, which is the data folder. Those it makes go again.
    QStringList madeByTheMove;
    for (const QString& base : {QDir::currentPath(), QFileInfo(dir).absoluteFilePath()})
        for (const QString& name : {QStringLiteral("files"), QStringLiteral("info")}) {
            const QString folder = QDir(base).absoluteFilePath(name);
            if (!QFileInfo::exists(folder) && !madeByTheMove.contains(folder))
                madeByTheMove << folder;
        }
    const auto removeMadeFolders = [&] {
        for (const QString& folder : std::as_const(madeByTheMove))
            QDir().rmdir(folder); // only when empty
    };

    QString where;
    const bool movedAway =
        trashMove() ? trashMove()(path, &where) : QFile::moveToTrash(path, &where);
    if (!movedAway) {
        removeMadeFolders();
        return false;
    }
    const QFileInfo moved(where);
    const QString files = QFileInfo(moved.absolutePath()).canonicalFilePath();
    const QString trash = QFileInfo(QFileInfo(files).absolutePath()).canonicalFilePath();
    if (QFileInfo(files).fileName() == u"files" && trashesFor(dir, home).contains(trash))
        return true;

    // Not in a trash: back again, without the note written beside it.
    QFile::remove(QFileInfo(files).absolutePath() + QStringLiteral("/info/") + moved.fileName() +
                  QStringLiteral(".trashinfo"));
    if (!where.isEmpty() && !QFile::rename(moved.absoluteFilePath(), path))
        QFile::remove(moved.absoluteFilePath());
    removeMadeFolders();
    const QFileInfo left(path);
    return !left.exists() && !left.isSymLink();
}

QStringList sortedIgnoringCase(QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

} // namespace

QString allDataFilesMask() {
    return QStringLiteral("*.dat");
}

QString noFilesMask() {
    return QStringLiteral("*.xxx");
}

QString yearMask(int year) {
    return u'*' + QString::number(year) + QStringLiteral(".dat");
}

QStringList listFiles(const QString& dir, const QString& mask) {
    const QRegularExpression pattern = QRegularExpression::fromWildcard(mask, Qt::CaseInsensitive);
    QStringList names;
    const QFileInfoList entries = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& entry : entries)
        if (pattern.match(entry.fileName()).hasMatch()) names << entry.fileName();
    return sortedIgnoringCase(names);
}

QStringList listFolders(const QString& dir) {
    return sortedIgnoringCase(QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot));
}

bool isUninstallerFile(const QString& name) {
    return name.compare(QStringLiteral("unins000.dat"), Qt::CaseInsensitive) == 0;
}

QString selectableFileName(const QString& name) {
    return isUninstallerFile(name) ? QString() : name;
}

bool deleteDataFile(const QString& dir, const QString& name) {
    if (!isPlainName(name) || isUninstallerFile(name) ||
        !name.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
        return false;
    const QString path = resolvePath(dir, name);
    const QFileInfo info(path);
    // A link is removed as a link; a folder named like a data file stays.
    if (!info.isSymLink() && !info.isFile()) return false;
    // Into the desktop's trash, so that a file deleted by mistake can be
    // brought back; where there is no trash it goes for good.
    return moveToTrash(path, dir) || QFile::remove(path);
}

void setTrashMove(TrashMove move) {
    trashMove() = std::move(move);
}

} // namespace velorim::maintenance
