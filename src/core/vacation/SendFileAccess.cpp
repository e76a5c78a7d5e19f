// SPDX-License-Identifier: GPL-3.0-or-later
#include "SendFileAccess.h"

#include "ErrorTexts.h"
#include "settings/DataFileAccess.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace velorim::vacation {

namespace {

// "1 048 577": the digits in groups of three, as Czech writes them.
QString groupedNumber(qint64 value) {
    // The digits are grouped from the right, and each space goes in before the previous ones, so
    // the earlier insertions never shift it. For 1048577 ("1048577", seven digits) a space goes in
    // at 4, giving "1048 577", then at 1, giving "1 048 577"; the next position, -2, ends the
    // loop.
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return digits;
}

SendFileBytes refused(const QString& reason) {
    return SendFileBytes{SendFileBytes::Outcome::Refused, QByteArray(), reason};
}

SendFileBytes unreadable(int errnum) {
    return refused(QStringLiteral("Soubor nelze přečíst: %1.").arg(systemReasonText(errnum)));
}

SendFileBytes tooLarge(qint64 size) {
    return refused(QStringLiteral("Soubor je příliš velký (%1 bajtů, nejvýš 1 MB); nečte se.")
                       .arg(groupedNumber(size)));
}

SendFileBytes notRegular() {
    return refused(QStringLiteral("Není to obyčejný soubor; nečte se."));
}

// Why a link cannot be followed: its target is missing, it runs in a circle,
// or the system refuses.
SendFileBytes brokenLink(int errnum) {
    // From realpath, ENOENT and ENOTDIR mean some part of the target path does not exist.
    if (errnum == ENOENT || errnum == ENOTDIR)
        return refused(QStringLiteral("Odkaz nevede na žádný soubor."));
    if (errnum == ELOOP) return refused(QStringLiteral("Odkaz vede v kruhu na sebe."));
    return refused(QStringLiteral("Odkaz nelze sledovat: %1.").arg(systemReasonText(errnum)));
}

// The file at `path`, which must be a regular file of at most the cap; a link
// in its last part is not followed.
SendFileBytes readRegularFile(const QByteArray& path) {
    settings::RegularFileBytes file =
        settings::readRegularFile(QFile::decodeName(path), MaxSendFileBytes, false);
    // The Unreadable case leaves the switch and shares the final return with any outcome not
    // listed.
    switch (file.outcome) {
    case settings::RegularFileBytes::Outcome::Read:
        return SendFileBytes{SendFileBytes::Outcome::Read, std::move(file.bytes), QString()};
    case settings::RegularFileBytes::Outcome::NotRegular:
        return notRegular();
    case settings::RegularFileBytes::Outcome::TooLarge:
        return tooLarge(file.size);
    case settings::RegularFileBytes::Outcome::Unreadable:
        break;
    }
    return unreadable(file.error);
}

} // namespace

QString canonicalFolderPath(const QString& folder) {
    // With a null buffer, realpath allocates the result with malloc; it is released with std::free
    // once it is copied into the QString.
    char* resolved = ::realpath(QFile::encodeName(folder).constData(), nullptr);
    // An empty result makes readSendFileBytes refuse every link, because no target can then be
    // shown to lie inside the folder.
    if (!resolved) return QString();
    const QString path = QFile::decodeName(resolved);
    std::free(resolved);
    return path;
}

SendFileBytes readSendFileBytes(const QString& folder, const QString& canonicalFolder,
                                const QString& name) {
    const QByteArray path = QFile::encodeName(folder + u'/' + name);
    struct stat status {};
    // lstat does not follow a link, so a link is classified as itself here, not as its target.
    if (::lstat(path.constData(), &status) != 0) return unreadable(errno);
    if (S_ISDIR(status.st_mode)) return SendFileBytes{SendFileBytes::Outcome::Skipped, {}, {}};
    if (S_ISREG(status.st_mode)) {
        // The size is checked before anything is opened, so a file above the cap is never read.
        if (status.st_size > MaxSendFileBytes) return tooLarge(status.st_size);
        return readRegularFile(path);
    }
    // FIFOs, devices and sockets are refused from their lstat type alone, without being opened.
    if (!S_ISLNK(status.st_mode)) return notRegular();

    // realpath resolves every link in the chain, so the prefix check below sees the final target.
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved) return brokenLink(errno);
    const QByteArray target(resolved);
    std::free(resolved);
    const QString targetPath = QFile::decodeName(target);
    // The trailing slash stops a sibling folder from passing. For the folder "/data/team", the
    // target "/data/team2/x" does not start with "/data/team/" and is refused. A folder of "/"
    // already ends with a slash.
    const QString inside =
        canonicalFolder.endsWith(u'/') ? canonicalFolder : canonicalFolder + u'/';
    if (canonicalFolder.isEmpty() || !targetPath.startsWith(inside))
        return refused(QStringLiteral("Odkaz vede mimo složku; nečte se."));
    // The resolved target is checked again with stat, because it must itself be a regular file
    // within the cap.
    if (::stat(target.constData(), &status) != 0) return brokenLink(errno);
    if (!S_ISREG(status.st_mode))
        return refused(QStringLiteral("Odkaz nevede na obyčejný soubor; nečte se."));
    if (status.st_size > MaxSendFileBytes) return tooLarge(status.st_size);
    return readRegularFile(target);
}

} // namespace velorim::vacation
