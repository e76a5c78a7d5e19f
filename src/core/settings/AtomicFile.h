// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace velorim::settings {

// Replaces a file with new bytes in one step: a crash or a full disk leaves
// the old file or the new one. A read-only file, a missing folder or any other
// refusal raises UserError("Soubor <path> nelze uložit: <reason>") and leaves
// it as it was.
void writeFileAtomically(const QString& path, const QByteArray& bytes);
// The same for a file written a block at a time: `fill` hands each block to
// the function it is given. Whatever `fill` raises leaves the old file as it
// was and no temporary file behind.
using BlockWriter = std::function<void(const char* data, qint64 size)>;
void writeFileAtomically(const QString& path, const std::function<void(const BlockWriter&)>& fill);
// The same for a writer that goes back over what it wrote (an archive fills
// in the sizes in front of its files once it has written them): `seek` moves
// where the next block goes, from the start of the file.
struct SeekableWriter {
    BlockWriter write;
    std::function<void(qint64 position)> seek;
};
void writeFileAtomically(const QString& path,
                         const std::function<void(const SeekableWriter&)>& fill);

// A byte-for-byte copy of `source` that replaces `target` atomically.
// A source that cannot be read raises a Czech message; a refused target the
// one of writeFileAtomically.
void copyFileReplacing(const QString& source, const QString& target);

} // namespace velorim::settings
