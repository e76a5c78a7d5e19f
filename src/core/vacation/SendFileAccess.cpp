// SPDX-License-Identifier: GPL-3.0-or-later
#include "SendFileAccess.h"

#include "ErrorTexts.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velorim::vacation {

namespace {

// "1 048 577": the digits in groups of three, as Czech writes them.
QString groupedNumber(qint64 value) {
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
    if (errnum == ENOENT || errnum == ENOTDIR)
        return refused(QStringLiteral("Odkaz nevede na žádný soubor."));
    if (errnum == ELOOP) return refused(QStringLiteral("Odkaz vede v kruhu na sebe."));
    return refused(QStringLiteral("Odkaz nelze sledovat: %1.").arg(systemReasonText(errnum)));
}

// The file at `path`, which must be a regular file of at most the cap. It is
// opened without blocking and without following a link in its last part, and
// checked again once open, in case it was replaced since it was looked at.
SendFileBytes readRegularFile(const QByteArray& path) {
    const int fd =
        ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? notRegular() : unreadable(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return unreadable(error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return notRegular();
    }
    if (status.st_size > MaxSendFileBytes) {
        ::close(fd);
        return tooLarge(status.st_size);
    }
    // Room for the size seen and one byte more, which tells a file that grew
    // since; one that grew is read on up to one byte over the cap.
    QByteArray bytes(std::min<qint64>(status.st_size, MaxSendFileBytes) + 1, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > MaxSendFileBytes) break;
            bytes.resize(MaxSendFileBytes + 1);
        }
        const ssize_t got = ::read(fd, bytes.data() + total, std::size_t(bytes.size() - total));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return unreadable(error);
        }
        if (got == 0) break;
        total += got;
    }
    if (total > MaxSendFileBytes) {
        // It grew while read: its size as it is now.
        const qint64 size = ::fstat(fd, &status) == 0 ? status.st_size : total;
        ::close(fd);
        return tooLarge(std::max(size, total));
    }
    ::close(fd);
    bytes.truncate(total); // the bytes only pass through to the reader
    return SendFileBytes{SendFileBytes::Outcome::Read, bytes, QString()};
}

} // namespace

QString canonicalFolderPath(const QString& folder) {
    char* resolved = ::realpath(QFile::encodeName(folder).constData(), nullptr);
    if (!resolved) return QString();
    const QString path = QFile::decodeName(resolved);
    std::free(resolved);
    return path;
}

SendFileBytes readSendFileBytes(const QString& folder, const QString& canonicalFolder,
                                const QString& name) {
    const QByteArray path = QFile::encodeName(folder + u'/' + name);
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) return unreadable(errno);
    if (S_ISDIR(status.st_mode)) return SendFileBytes{SendFileBytes::Outcome::Skipped, {}, {}};
    if (S_ISREG(status.st_mode)) {
        if (status.st_size > MaxSendFileBytes) return tooLarge(status.st_size);
        return readRegularFile(path);
    }
    if (!S_ISLNK(status.st_mode)) return notRegular();

    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved) return brokenLink(errno);
    const QByteArray target(resolved);
    std::free(resolved);
    const QString targetPath = QFile::decodeName(target);
    const QString inside =
        canonicalFolder.endsWith(u'/') ? canonicalFolder : canonicalFolder + u'/';
    if (canonicalFolder.isEmpty() || !targetPath.startsWith(inside))
        return refused(QStringLiteral("Odkaz vede mimo složku; nečte se."));
    if (::stat(target.constData(), &status) != 0) return brokenLink(errno);
    if (!S_ISREG(status.st_mode))
        return refused(QStringLiteral("Odkaz nevede na obyčejný soubor; nečte se."));
    if (status.st_size > MaxSendFileBytes) return tooLarge(status.st_size);
    return readRegularFile(target);
}

} // namespace velorim::vacation
