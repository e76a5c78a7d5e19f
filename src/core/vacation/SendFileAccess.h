// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Opening a send file found in a folder that other people write to: only a
// regular file is read, never a FIFO or a device (nothing blocks on open),
// no link is followed out of the folder, and the size is capped.
namespace velorim::vacation {

// A send file holds a few hundred bytes per worker; anything larger is no
// send file and is not read.
inline constexpr qint64 MaxSendFileBytes = 1024 * 1024;

struct SendFileBytes {
    enum class Outcome {
        Read,    // `bytes` holds the file
        Skipped, // a folder named like a send file: not a file at all
        Refused, // `reason` says why the file is not read
    };
    Outcome outcome = Outcome::Refused;
    QByteArray bytes;
    QString reason;
};

// The bytes of `name` in `folder`. A link is followed only when its target is
// a regular file inside the folder (`canonicalFolder`, links resolved); the
// reason of a refused link never names its target.
SendFileBytes readSendFileBytes(const QString& folder, const QString& canonicalFolder,
                                const QString& name);

// The folder with every link resolved; empty when it cannot be resolved.
QString canonicalFolderPath(const QString& folder);

} // namespace velorim::vacation
