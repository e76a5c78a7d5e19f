// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/DavResponse.h"
#include "sync/SyncState.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velorim::sync {

// An event the sheet wants in the calendar.
struct WantedEvent {
    QString uid;
    QByteArray contentKey; // eventContentKey of its day, summary and description
    QByteArray body;       // the calendar object to store: one VCALENDAR with the event
};

// A resource of the calendar with what it holds.
struct RemoteEvent {
    QString path; // the resource's path, percent-decoded
    QString etag;
    QString uid;
    QByteArray contentKey;
};

// The events Velorim looks after in one synchronisation: those of its UID
// form for one type and crew, on days of the synchronised years. Everything
// else in the calendar is someone else's.
struct SyncScope {
    QString uidSuffix; // "-<16 hex digits>@velorim"
    int fromYear = 0;
    int toYear = 0;
    bool owns(const QString& uid) const;
};
SyncScope syncScope(const QString& calendarType, const QString& crew, int fromYear, int toYear);

// The calendar's resources from a listing (path and ETag) and the state of
// the last synchronisation: those whose ETag is unchanged are known, the
// others must be read.
struct ResolvedListing {
    QList<RemoteEvent> known;
    QStringList unknownPaths;
};
struct ListedResource {
    QString path;
    QString etag;
};
ResolvedListing resolveListing(const QList<ListedResource>& listing, const SyncState& state);

struct PlannedPut {
    qsizetype wanted = 0; // index into the wanted events
    QString path;
    QString etag; // empty: a new resource (If-None-Match: *)
};
struct SyncPlan {
    QList<PlannedPut> creates;
    QList<PlannedPut> changes;
    QList<RemoteEvent> deletes;
    int unchanged = 0;
};

// What to send so that the calendar holds the wanted events: a wanted event
// missing from the calendar is created at `calendarPath` + its UID + ".ics",
// one that differs is replaced where it is, and an event of the scope no
// longer wanted is deleted. Resources outside the scope are never touched.
SyncPlan planSync(const QList<WantedEvent>& wanted, const QList<RemoteEvent>& remote,
                  const SyncScope& scope, const QString& calendarPath);

} // namespace velorim::sync
