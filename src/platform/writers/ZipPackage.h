// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/AtomicFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace velorim::output {

// The files of a ZIP archive, read and written in memory. A file too large
// to hold comes as `pieces`, called for one piece after another as the
// archive is written: an empty piece ends it. A `late` file's pieces are
// asked for only after those of every other file, for what is known only
// once they are written; when one of those is too large to hold, the late
// files go at the end of the archive, else each in its place.
struct ZipEntry {
    QString name;
    QByteArray data;
    std::function<QByteArray()> pieces;
    bool late = false;
};

// Every file of the archive in its order (folder entries left out); a file
// too large to hold comes as pieces unpacked from `archive` when they are
// asked for, starting again after the last. Raises std::runtime_error for
// bytes that are no ZIP archive or that would unpack to more than
// maxTotalSize bytes, and from the pieces of a damaged file.
std::vector<ZipEntry> readZip(const QByteArray& archive, qint64 maxTotalSize = 256 << 20);

// An archive of the entries, compressed, in the order given.
QByteArray writeZip(const std::vector<ZipEntry>& entries);
// The same archive written through `target` as it is packed. Whatever
// `pieces` or `target` raises ends the writing and is raised again.
void writeZip(const std::vector<ZipEntry>& entries, const settings::SeekableWriter& target);

} // namespace velorim::output
