// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace velorim::output {

// The files of a ZIP archive, read and written in memory.
struct ZipEntry {
    QString name;
    QByteArray data;
};

// Every file of the archive in its order (folder entries left out). Raises
// std::runtime_error for bytes that are no ZIP archive or that would unpack
// to more than maxTotalSize bytes.
std::vector<ZipEntry> readZip(const QByteArray& archive, qint64 maxTotalSize = 256 << 20);

// An archive of the entries, compressed, in the order given.
QByteArray writeZip(const std::vector<ZipEntry>& entries);

} // namespace velorim::output
