// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFileAccess.h"

#include "ErrorTexts.h"
#include "UserError.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velorim::settings {

namespace {

// The Czech message of every refused read: path, then the reason.
QString readRefused(const QString& path, const QString& reason) {
    return QStringLiteral("Soubor %1 nelze přečíst: %2").arg(path, reason);
}

// Anything that is not a folder is described as a device, pipe or socket.
QString notRegularReason(const QFileInfo& info) {
    return info.isDir() ? QStringLiteral("je to složka.")
                        : QStringLiteral("není to obyčejný soubor (je to zařízení, roura nebo "
                                         "soket).");
}

// "4,1 MB": megabytes with one decimal, rounded up so that a file just over
// the limit does not read as the limit itself.
QString megabytesText(qint64 bytes) {
    // A file of 4 246 733 bytes is 40.5 tenths of a megabyte, rounded up to 41, printed "4,1" with
    // a decimal comma.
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
    // With no text for the error number the number itself is given: "chyba systému 5.".
    return reason.isEmpty() ? QStringLiteral("chyba systému %1.").arg(errnum) : reason + u'.';
}

} // namespace

RegularFileBytes readRegularFile(const QString& path, qint64 limit, bool followLinks) {
    RegularFileBytes file;
    const auto tooLarge = [&](qint64 size) {
        file.outcome = RegularFileBytes::Outcome::TooLarge;
        file.size = size;
        return file;
    };
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from waiting on a pipe; without followLinks, O_NOFOLLOW makes a
    // symbolic link fail with ELOOP, which is reported as NotRegular.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(native.constData(), flags);
    if (fd < 0) {
        file.error = errno;
        if (!followLinks && file.error == ELOOP)
            file.outcome = RegularFileBytes::Outcome::NotRegular;
        return file;
    }
    struct stat st {};
    // The type and size come from fstat on the open descriptor, so the file checked is the file
    // read.
    if (::fstat(fd, &st) != 0) {
        file.error = errno;
        ::close(fd);
        return file;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        file.outcome = RegularFileBytes::Outcome::NotRegular;
        return file;
    }
    if (st.st_size > limit) {
        ::close(fd);
        return tooLarge(st.st_size);
    }
    // Room for the size seen and one byte more, which tells a file that grew
    // since it was measured.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        // When the buffer is full, reading continues into a buffer of limit + 1 bytes; filling
        // that as well means the file passed the limit. With a limit of 100 and a file seen at 50
        // bytes that grew to 60, the first buffer of 51 fills, it grows to 101, and reading stops
        // at 60 bytes or at 101.
        if (total == bytes.size()) {
            if (total > limit) break;
            bytes.resize(qsizetype(limit) + 1);
        }
        const ssize_t got = ::read(fd, bytes.data() + total, std::size_t(bytes.size() - total));
        // A read cut short by a signal is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            file.error = errno;
            ::close(fd);
            return file;
        }
        if (got == 0) break;
        total += got;
    }
    if (total > limit) {
        // The size reported is the larger of a fresh fstat and the bytes read, since the file may
        // still be growing.
        const qint64 size = ::fstat(fd, &st) == 0 ? st.st_size : total;
        ::close(fd);
        return tooLarge(std::max(size, total));
    }
    ::close(fd);
    // Drops the spare byte and anything unused of the enlarged buffer.
    bytes.truncate(qsizetype(total));
    file.outcome = RegularFileBytes::Outcome::Read;
    file.bytes = std::move(bytes);
    return file;
}

DataFileContents readDataFile(const QString& path, qint64 limit) {
    DataFileContents contents;
    const QFileInfo info(path);
    // A missing file is no problem: `exists` stays false and there are no bytes.
    if (!info.exists()) return contents;
    contents.exists = true;
    const auto refuse = [&](DataFileContents::Problem kind, const QString& reason) {
        contents.kind = kind;
        contents.problem = readRefused(path, reason);
        return contents;
    };
    // Checked before opening, for the reason that names a folder.
    if (!info.isFile())
        return refuse(info.isDir() ? DataFileContents::Problem::Folder
                                   : DataFileContents::Problem::NotRegular,
                      notRegularReason(info));
    // The type is checked again on the open descriptor, since the path may change after the
    // QFileInfo check.
    RegularFileBytes file = readRegularFile(path, limit, true);
    switch (file.outcome) {
    case RegularFileBytes::Outcome::Read:
        contents.bytes = std::move(file.bytes);
        return contents;
    case RegularFileBytes::Outcome::NotRegular:
        return refuse(DataFileContents::Problem::NotRegular, notRegularReason(QFileInfo(path)));
    case RegularFileBytes::Outcome::TooLarge:
        return refuse(DataFileContents::Problem::TooLarge, tooLargeReason(file.size, limit));
    // An unreadable file leaves the switch and is refused below with the system's reason.
    case RegularFileBytes::Outcome::Unreadable:
        break;
    }
    return refuse(DataFileContents::Problem::Unreadable, systemReason(file.error));
}

// ---- The lock ----------------------------------------------------------------

namespace {
// A change of a data file takes milliseconds; a lock this old belongs to a
// program that hangs, and waiting this long for another writer is enough.
constexpr int StaleLockMs = 5000;
constexpr int WaitForLockMs = 10000;
} // namespace

// The lock is the file path with ".lock" added; tryLock waits up to WaitForLockMs, and a lock
// older than StaleLockMs may be taken over. Another holder gives the Czech retry message, a
// permission error the EACCES reason, any other failure a refusal without an error number.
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
