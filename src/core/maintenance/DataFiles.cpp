// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFiles.h"

#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace velorim::maintenance {

namespace {

bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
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
    return QFile::moveToTrash(path) || QFile::remove(path);
}

} // namespace velorim::maintenance
