// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncState.h"

#include "settings/AtomicFile.h"
#include "settings/DataFileAccess.h"
#include "settings/IniFile.h"

#include <QList>
#include <algorithm>

namespace velorim::sync {

namespace {

// parseSyncState compares the trimmed first line with this heading and returns an empty state for
// any other text. Changing it makes every stored state read as empty once.
const QByteArray heading = "Velorim synchronizace 1";
const QByteArray calendarField = "kalendar";

// A field holds no control character: tabs and line breaks part the fields
// and lines, and nothing a server names needs the others.
bool fitsOneField(const QString& text) {
    // Tests UTF-16 code units below 0x20, so tab, CR and LF are all refused; DEL and everything
    // above pass.
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

QString syncStateFilePath() {
    return dataFilePath(SyncStateFileName);
}

QByteArray syncStateText(const SyncState& state) {
    QByteArray out = heading + '\n';
    // A calendar URL with a control character is left out instead of breaking the line structure,
    // so it reads back as empty.
    if (fitsOneField(state.calendarUrl))
        out += calendarField + '\t' + state.calendarUrl.toUtf8() + '\n';
    // Sorted, so that the same state is the same file.
    QStringList paths = state.resources.keys();
    std::sort(paths.begin(), paths.end());
    for (const QString& path : paths) {
        const KnownResource& r = state.resources[path];
        // These are the same field checks parseSyncState makes on reading; a resource that fails
        // them is left out of the file instead of being written.
        if (!path.startsWith(u'/') || !fitsOneField(path) || !fitsOneField(r.etag) ||
            !fitsOneField(r.uid) || !fitsOneField(QString::fromLatin1(r.contentKey)))
            continue;
        out += path.toUtf8() + '\t' + r.etag.toUtf8() + '\t' + r.uid.toUtf8() + '\t' +
               r.contentKey + '\n';
    }
    return out;
}

SyncState parseSyncState(const QByteArray& text) {
    SyncState state;
    QList<QByteArray> lines = text.split('\n');
    // An empty text still splits into one empty line, and that line fails the heading test.
    if (lines.isEmpty() || lines.front().trimmed() != heading) return state;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // Stripping a trailing CR lets files with CRLF line endings parse the same as LF files.
        if (line.endsWith('\r')) line.chop(1);
        const QList<QByteArray> fields = line.split('\t');
        // Any other field count is ignored. A repeated calendar line, or a repeated path, replaces
        // the earlier one, because the assignment and QHash::insert keep the last.
        if (fields.size() == 2 && fields[0] == calendarField) {
            state.calendarUrl = QString::fromUtf8(fields[1]);
        } else if (fields.size() == 4 && fields[0].startsWith('/') && !fields[1].isEmpty()) {
            const QString path = QString::fromUtf8(fields[0]);
            const KnownResource r{QString::fromUtf8(fields[1]), QString::fromUtf8(fields[2]),
                                  fields[3]};
            if (fitsOneField(path) && fitsOneField(r.etag) && fitsOneField(r.uid) &&
                fitsOneField(QString::fromLatin1(r.contentKey)))
                state.resources.insert(path, r);
        }
    }
    return state;
}

SyncState readSyncState() {
    const settings::DataFileContents file =
        settings::readDataFile(syncStateFilePath(), MaxSyncStateBytes);
    // Every failure gives an empty state instead of an error: the next synchronisation then reads
    // the whole server again.
    if (!file.exists || file.kind != settings::DataFileContents::Problem::None) return {};
    return parseSyncState(file.bytes);
}

void writeSyncState(const SyncState& state) {
    settings::writeFileAtomically(syncStateFilePath(), syncStateText(state));
}

} // namespace velorim::sync
