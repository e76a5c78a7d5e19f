// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFileAccess.h"

#include "ErrorTexts.h"
#include "UserError.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velorim::settings {

namespace {

QString readRefused(const QString& path, const QString& reason) {
    return QStringLiteral("Soubor %1 nelze přečíst: %2").arg(path, reason);
}

QString notRegularReason(const QFileInfo& info) {
    return info.isDir() ? QStringLiteral("je to složka.")
                        : QStringLiteral("není to obyčejný soubor (je to zařízení, roura nebo "
                                         "soket).");
}

// "4,1 MB": megabytes with one decimal, rounded up so that a file just over
// the limit does not read as the limit itself.
QString megabytesText(qint64 bytes) {
    const double tenths = std::ceil(double(bytes) * 10 / (1024.0 * 1024.0));
    return QString::number(tenths / 10, 'f', 1).replace(u'.', u',');
}

QString tooLargeReason(qint64 size, qint64 limit) {
    return QStringLiteral("je příliš velký (%1 MB); datový soubor programu Velorim má nejvýše "
                          "%2 MB.")
        .arg(megabytesText(size), QString::number(limit / (1024 * 1024)));
}

QString systemReason(int errnum) {
    const QString reason = systemReasonText(errnum);
    return reason.isEmpty() ? QStringLiteral("chyba systému %1.").arg(errnum) : reason + u'.';
}

} // namespace

DataFileContents readDataFile(const QString& path, qint64 limit) {
    DataFileContents contents;
    const QFileInfo info(path);
    if (!info.exists()) return contents;
    contents.exists = true;
    // Checked before opening: opening a FIFO would wait for a writer.
    if (!info.isFile()) {
        contents.kind = info.isDir() ? DataFileContents::Problem::Folder
                                     : DataFileContents::Problem::NotRegular;
        contents.problem = readRefused(path, notRegularReason(info));
        return contents;
    }
    if (info.size() > limit) {
        contents.kind = DataFileContents::Problem::TooLarge;
        contents.problem = readRefused(path, tooLargeReason(info.size(), limit));
        return contents;
    }
    // Opened without waiting and checked again, in case something else has
    // taken the file's place since.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        contents.kind = DataFileContents::Problem::Unreadable;
        contents.problem = readRefused(path, systemReason(errno));
        return contents;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        contents.kind = DataFileContents::Problem::NotRegular;
        contents.problem = readRefused(path, notRegularReason(QFileInfo(path)));
        return contents;
    }
    if (st.st_size > limit) {
        ::close(fd);
        contents.kind = DataFileContents::Problem::TooLarge;
        contents.problem = readRefused(path, tooLargeReason(st.st_size, limit));
        return contents;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            contents.kind = DataFileContents::Problem::Unreadable;
            contents.problem = readRefused(path, systemReason(error));
            return contents;
        }
        if (n == 0) break;
        bytes.append(chunk, qsizetype(n));
        if (bytes.size() > limit) { // it grew since it was measured
            ::close(fd);
            contents.kind = DataFileContents::Problem::TooLarge;
            contents.problem = readRefused(path, tooLargeReason(bytes.size(), limit));
            return contents;
        }
    }
    ::close(fd);
    contents.bytes = std::move(bytes);
    return contents;
}

// ---- The lock ----------------------------------------------------------------

namespace {
// A change of a data file takes milliseconds; a lock this old belongs to a
// program that hangs, and waiting this long for another writer is enough.
constexpr int StaleLockMs = 5000;
constexpr int WaitForLockMs = 10000;
} // namespace

DataFileLock::DataFileLock(const QString& path)
    : lock_(std::make_unique<QLockFile>(path + QStringLiteral(".lock"))) {
    lock_->setStaleLockTime(StaleLockMs);
    if (lock_->tryLock(WaitForLockMs)) return;
    switch (lock_->error()) {
    case QLockFile::LockFailedError:
        throw UserError(QStringLiteral("Soubor %1 právě mění jiný program nebo okno Velorim "
                                       "(zámek %2). Zkuste to prosím znovu.")
                            .arg(path, lock_->fileName()));
    case QLockFile::PermissionError:
        throwWriteRefused(path, EACCES);
    default:
        throwWriteRefused(path);
    }
}

DataFileLock::~DataFileLock() = default; // QLockFile lets go and removes the lock file

} // namespace velorim::settings
