// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFile.h"

#include "ErrorTexts.h"
#include "UserError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace velorim::settings {

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    writeFileAtomically(
        path, [&bytes](const BlockWriter& write) { write(bytes.constData(), bytes.size()); });
}

void writeFileAtomically(const QString& path, const std::function<void(const BlockWriter&)>& fill) {
    writeFileAtomically(path, [&fill](const SeekableWriter& writer) { fill(writer.write); });
}

void writeFileAtomically(const QString& path,
                         const std::function<void(const SeekableWriter&)>& fill) {
    // The system's error number right after the failing call gives the reason.
    const auto refuse = [&](int errnum) { throwWriteRefused(path, errnum); };
    // A file without its write permission counts as read-only even for root;
    // a folder in the file's place is never replaced.
    const QFileInfo info(path);
    if (info.isDir()) refuse(EISDIR);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)) refuse(EACCES);
    // Not committed, the file's destructor removes what was written so far.
    QSaveFile f(path);
    // Unbuffered, so that a full disk or a file size limit shows as a short
    // write here: through the buffer the shortfall was lost and a cut-off file
    // replaced the old one as if all had gone well.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) refuse(errno);
    const auto failed = [&] {
        const int error = errno;
        f.cancelWriting();
        refuse(error);
    };
    fill(SeekableWriter{[&](const char* data, qint64 size) {
                            errno = 0;
                            if (f.write(data, size) != size) failed();
                        },
                        [&](qint64 position) {
                            errno = 0;
                            if (!f.seek(position)) failed();
                        }});
    errno = 0;
    if (!f.commit()) refuse(errno);
}

void copyFileReplacing(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Soubor %1 nelze přečíst.").arg(source));
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw UserError(QStringLiteral("Soubor %1 nelze přečíst.").arg(source));
    writeFileAtomically(target, bytes);
}

} // namespace velorim::settings
