#include "AtomicFile.h"

#include "UserError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velorim::settings {

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    const auto refuse = [&] { throw UserError(QStringLiteral("Unable to write to %1").arg(path)); };
    // A file without its write permission counts as read-only even for root.
    if (QFileInfo::exists(path) && !(QFile::permissions(path) & QFileDevice::WriteOwner)) refuse();
    QSaveFile f(path);
    // Unbuffered, so that a full disk or a file size limit shows as a short
    // write here: through the buffer the shortfall was lost and a cut-off file
    // replaced the old one as if all had gone well.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) refuse();
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        refuse();
    }
    if (!f.commit()) refuse();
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
