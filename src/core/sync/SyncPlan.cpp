// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncPlan.h"

#include "output/ShiftCalendar.h"

#include <QHash>
#include <QSet>

namespace velorim::sync {

// A UID is owned when it is the eight date digits followed by exactly the suffix and the date lies
// in the years. "20240131" + suffix with years 2024 to 2025 passes; "20240231" fails isValid.
bool SyncScope::owns(const QString& uid) const {
    // "<yyyymmdd><suffix>"
    if (uid.size() != 8 + uidSuffix.size() || !uid.endsWith(uidSuffix)) return false;
    const QDate date = QDate::fromString(uid.left(8), QStringLiteral("yyyyMMdd"));
    return date.isValid() && date.year() >= fromYear && date.year() <= toYear;
}

SyncScope syncScope(const QString& calendarType, const QString& crew, int fromYear, int toYear) {
    // The date is arbitrary; only the part after the first eight characters, the date digits, is
    // kept as the suffix that owns() checks.
    const QString sample = output::shiftEventUid(QDate(2000, 1, 1), calendarType, crew);
    return SyncScope{sample.mid(8), fromYear, toYear};
}

ResolvedListing resolveListing(const QList<ListedResource>& listing, const SyncState& state) {
    ResolvedListing out;
    for (const ListedResource& r : listing) {
        const auto known = state.resources.constFind(r.path);
        // A resource counts as known only when its non-empty ETag equals the stored one; an empty
        // ETag proves nothing, so that resource is read again.
        if (known != state.resources.cend() && known->etag == r.etag && !r.etag.isEmpty())
            out.known << RemoteEvent{r.path, r.etag, known->uid, known->contentKey};
        else
            out.unknownPaths << r.path;
    }
    return out;
}

SyncPlan planSync(const QList<WantedEvent>& wanted, const QList<RemoteEvent>& remote,
                  const SyncScope& scope, const QString& calendarPath) {
    SyncPlan plan;
    // Velorim's own events on the server, by UID; a second copy of one UID
    // (left by another program) is surplus and goes.
    QHash<QString, const RemoteEvent*> own;
    // The pointers point into `remote`, which is not changed while planSync runs.
    for (const RemoteEvent& r : remote) {
        if (!scope.owns(r.uid)) continue;
        // The first copy of a UID in listing order is kept and each later copy is deleted.
        if (own.contains(r.uid))
            plan.deletes << r;
        else
            own.insert(r.uid, &r);
    }
    QSet<QString> wantedUids;
    // "/cal" becomes "/cal/", so a new event goes to "/cal/<uid>.ics".
    const QString base = calendarPath.endsWith(u'/') ? calendarPath : calendarPath + u'/';
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const WantedEvent& w = wanted[i];
        wantedUids.insert(w.uid);
        const RemoteEvent* there = own.value(w.uid);
        if (!there)
            plan.creates << PlannedPut{i, base + w.uid + QStringLiteral(".ics"), QString()};
        else if (there->contentKey != w.contentKey)
            plan.changes << PlannedPut{i, there->path, there->etag};
        else
            ++plan.unchanged;
    }
    // Owned events whose UID no wanted event has are deleted; resources outside the scope never
    // entered `own` and are left alone.
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        if (!wantedUids.contains(it.key())) plan.deletes << **it;
    return plan;
}

} // namespace velorim::sync
