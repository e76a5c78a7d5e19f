// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace velorim::sync {

// What the last synchronisation left on the server, as far as Velorim knows:
// each resource of the calendar with the ETag it had and what it held. A
// resource whose ETag is still the same need not be read again.
struct KnownResource {
    QString etag;
    QString uid;           // empty: not an event
    QByteArray contentKey; // eventContentKey of what it holds
};

struct SyncState {
    QString calendarUrl;
    QHash<QString, KnownResource> resources; // by the resource's path
};

inline const QString SyncStateFileName = QStringLiteral("Synchronizace-stav.dat");
QString syncStateFilePath();

// Far more than a hundred years of one crew's events.
inline constexpr qint64 MaxSyncStateBytes = 16 * 1024 * 1024;

// The state as text: a heading line, the calendar, one resource a line with
// tab-separated fields, UTF-8.
QByteArray syncStateText(const SyncState& state);
// The state the text holds. The file is outside input: lines that are not
// understood are left out, and an unknown heading gives an empty state (the
// next synchronisation then reads the server again, which is slower but
// loses nothing).
SyncState parseSyncState(const QByteArray& text);

// The state of the working directory; empty when missing, unreadable, not a
// regular file or larger than the cap.
SyncState readSyncState();
// Replaces the file in one step.
void writeSyncState(const SyncState& state);

} // namespace velorim::sync
