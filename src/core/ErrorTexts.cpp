// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorTexts.h"
#include "UserError.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace velorim {

QString quotedText(const QString& text) {
    return QStringLiteral("„") + text + QStringLiteral("“");
}

QString notAnIntegerText(const QString& text) {
    return QStringLiteral("„%1“ není platné celé číslo.").arg(text);
}

QString notANumberText(const QString& text) {
    return QStringLiteral("„%1“ není platné číslo.").arg(text);
}

QString notADateText(const QString& text) {
    return QStringLiteral("„%1“ není platné datum.").arg(text);
}

QString systemReasonText(int errnum) {
    switch (errnum) {
    // 0 stands for no error number; writeRefusedText then ends its head with a full stop instead
    // of a reason.
    case 0:
        return QString();
    case EACCES:
    case EPERM:
        return QStringLiteral("Přístup odepřen");
    case ENOSPC:
        return QStringLiteral("Na disku není místo");
    case EDQUOT:
        return QStringLiteral("Byla překročena kvóta disku");
    case EFBIG:
        return QStringLiteral("Soubor by byl větší, než systém dovoluje");
    case EISDIR:
        return QStringLiteral("Na místě souboru je složka");
    case ENOENT:
        return QStringLiteral("Složka neexistuje");
    case ENOTDIR:
        return QStringLiteral("Část cesty není složka");
    case EROFS:
        return QStringLiteral("Disk je jen pro čtení");
    case ENAMETOOLONG:
        return QStringLiteral("Název je příliš dlouhý");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Soubor je používán");
    case EIO:
        return QStringLiteral("Chyba při zápisu na disk");
    // Unlisted numbers still get a reason: the number itself and the C library's strerror text,
    // decoded from the local 8-bit encoding.
    default:
        return QStringLiteral("Chyba systému %1 (%2)")
            .arg(QString::number(errnum), QString::fromLocal8Bit(std::strerror(errnum)));
    }
}

namespace {

// The reason a write to `path` is refused, read off the file system.
int reasonOfPath(const QString& path) {
    const QFileInfo file(path);
    if (file.isDir()) return EISDIR;
    // The checks run in order: a folder in the file's place comes before permissions. An existing
    // file without the owner's write bit, or one that cannot be read, counts as denied access
    // before the folder is looked at.
    if (file.exists() && !(file.permissions() & QFileDevice::WriteOwner)) return EACCES;
    if (file.exists() && !file.isReadable()) return EACCES;
    const QFileInfo folder(file.absolutePath());
    // The loop climbs from the folder's parent towards the root, and the first existing level
    // decides. For /a/b/c/f where /a is a file, /a/b is missing and /a is not a folder, so the
    // result is ENOTDIR.
    if (!folder.exists()) {
        // Somewhere up the path a file stands where a folder should be.
        for (QFileInfo up(folder.absolutePath()); !up.isRoot(); up = QFileInfo(up.absolutePath()))
            if (up.exists()) return up.isDir() ? ENOENT : ENOTDIR;
        // Reached when no level below the root exists; the root itself is never examined.
        return ENOENT;
    }
    if (!folder.isDir()) return ENOTDIR;
    if (!folder.isWritable()) return EACCES;
    return 0;
}

} // namespace

QString writeRefusedText(const QString& path, int errnum) {
    // A caller's error number wins. Only 0 makes the path be examined, and it is examined as it
    // stands at the time of this call.
    const QString reason = systemReasonText(errnum != 0 ? errnum : reasonOfPath(path));
    const QString head = QStringLiteral("Soubor %1 nelze uložit").arg(path);
    if (reason.isEmpty()) return head + u'.';
    return head + QStringLiteral(": ") + reason;
}

// The thrown text is exactly writeRefusedText's, so the user sees the same message either way.
void throwWriteRefused(const QString& path, int errnum) {
    throw UserError(writeRefusedText(path, errnum));
}

} // namespace velorim
