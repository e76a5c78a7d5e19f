// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarSync.h"

#include "UserError.h"
#include "sync/DavResponse.h"
#include "sync/SyncState.h"
#include "writers/IcsWriter.h"

#include <QHash>
#include <QUuid>

namespace velorim::caldav {

namespace {

using sync::DavResource;

// Every request body in this file starts with this XML declaration: the PROPFINDs, the MKCALENDAR
// and the calendar-multiget.
const QByteArray xmlHeading = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// `properties` must use the D: (DAV:) and C: (CalDAV) prefixes declared here. Depth 0 asks about
// the resource itself, and depth 1 also asks about its direct members.
DavRequest propfind(const QUrl& url, int depth, const QByteArray& properties) {
    return DavRequest{"PROPFIND",
                      url,
                      xmlHeading +
                          "<D:propfind xmlns:D=\"DAV:\" "
                          "xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><D:prop>" +
                          properties + "</D:prop></D:propfind>",
                      {{"Depth", QByteArray::number(depth)}}};
}

// The resources of a multistatus answer; UserError for any other answer.
QList<DavResource> multistatus(CalDavClient& client, const DavRequest& request) {
    // Only 207 Multi-Status is accepted, and any other status becomes the client's problem text. A
    // 207 body that parseMultistatus cannot read throws with server, method and path, so a caller
    // never gets a partial list.
    const DavReply reply = client.send(request);
    if (reply.status != 207) throw UserError(client.problemText(request, reply));
    std::optional<QList<DavResource>> resources = sync::parseMultistatus(reply.body);
    if (!resources)
        throw UserError(QStringLiteral("Server %1 poslal odpověď, které nelze rozumět (%2 %3).")
                            .arg(CalDavClient::serverName(request.url),
                                 QString::fromLatin1(request.method), request.url.path()));
    return *resources;
}

QUrl resolved(const QUrl& base, const QString& href) {
    return base.resolved(QUrl(href));
}

// The path a resource is known by, whatever escaping the server chose.
QString pathOf(const QUrl& base, const QString& href) {
    return resolved(base, href).path(QUrl::FullyDecoded);
}

// Keeps the scheme, user info, host and port of `base` but takes the decoded path given, without
// query or fragment. A path obtained from pathOf turns back into a request URL this way.
QUrl urlOfPath(const QUrl& base, const QString& path) {
    QUrl url = base;
    url.setPath(path, QUrl::DecodedMode);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

// toHtmlEscaped escapes &, <, > and ", which covers text placed inside XML elements here (display
// names, hrefs).
QString xmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Asks the start address first, then /.well-known/caldav on the same host. A calendar-home-set in
// an answer ends the search at once. Otherwise the first principal seen is followed with a second
// PROPFIND. Only the first UserError is kept: when neither address names a principal, that earlier
// reason is shown rather than the later one.
QUrl calendarHome(CalDavClient& client, const QUrl& start) {
    const QByteArray asked = "<D:current-user-principal/><C:calendar-home-set/>";
    QUrl principal;
    std::optional<UserError> firstProblem;
    for (const QUrl& url : {start, start.resolved(QUrl(QStringLiteral("/.well-known/caldav")))}) {
        try {
            const QList<DavResource> found = multistatus(client, propfind(url, 0, asked));
            for (const DavResource& r : found) {
                if (!r.calendarHomeHref.isEmpty()) return resolved(url, r.calendarHomeHref);
                if (!r.principalHref.isEmpty() && principal.isEmpty())
                    principal = resolved(url, r.principalHref);
            }
        } catch (const UserError& e) {
            if (!firstProblem) firstProblem = e;
        }
        // The second address is tried only when the first gave no principal, whether it failed or
        // answered without one.
        if (!principal.isEmpty()) break;
    }
    // With no principal and no error, both servers answered but named nothing usable, hence the
    // generic message.
    if (principal.isEmpty()) {
        if (firstProblem) throw *firstProblem;
        throw UserError(QStringLiteral("Server %1 neuvádí kalendáře uživatele (CalDAV).")
                            .arg(CalDavClient::serverName(start)));
    }
    // The home href is resolved against the principal's URL, the address that reported it.
    for (const DavResource& r :
         multistatus(client, propfind(principal, 0, "<C:calendar-home-set/>")))
        if (!r.calendarHomeHref.isEmpty()) return resolved(principal, r.calendarHomeHref);
    throw UserError(QStringLiteral("Server %1 neuvádí kalendáře uživatele (CalDAV).")
                        .arg(CalDavClient::serverName(start)));
}

QString reasonOf(const CalDavClient& client, const DavRequest& request, const DavReply& reply) {
    return client.problemText(request, reply);
}

} // namespace

// The content key is made from the date as yyyyMMdd, the summary and the description.
// synchronizeCalendar builds the same kind of key from each event it reads back from the server.
sync::WantedEvent wantedEvent(const output::ShiftEvent& e, const QDateTime& stamp) {
    return sync::WantedEvent{e.uid,
                             sync::eventContentKey(e.date.toString(QStringLiteral("yyyyMMdd")),
                                                   e.summary, e.description),
                             output::shiftEventIcs(e, stamp)};
}

// The returned URL is the one asked, not the server's href, paired with the server's display name.
// A resource that is not a calendar gives nullopt, while a refused request throws through
// multistatus.
std::optional<CalendarInfo> calendarAt(CalDavClient& client, const QUrl& url) {
    for (const DavResource& r :
         multistatus(client, propfind(url, 0, "<D:resourcetype/><D:displayname/>")))
        if (r.isCalendar) return CalendarInfo{url, r.displayName};
    return std::nullopt;
}

// When the start address is itself a calendar, only it is returned and no home lookup is made.
// Otherwise the Depth-1 listing of the home is filtered to calendar resources. The home's own
// entry is dropped unless it is a calendar, and the list is empty if it holds none.
QList<CalendarInfo> findCalendars(CalDavClient& client, const QUrl& start) {
    if (std::optional<CalendarInfo> itself = calendarAt(client, start)) return {*itself};
    const QUrl home = calendarHome(client, start);
    QList<CalendarInfo> calendars;
    for (const DavResource& r :
         multistatus(client, propfind(home, 1, "<D:resourcetype/><D:displayname/>")))
        if (r.isCalendar) calendars << CalendarInfo{resolved(home, r.href), r.displayName};
    return calendars;
}

CalendarInfo makeCalendar(CalDavClient& client, const QUrl& start, const QString& name) {
    QUrl home = calendarHome(client, start);
    if (!home.path().endsWith(u'/')) home.setPath(home.path() + u'/');
    // Each new collection gets a random UUID segment, so two calendars with the same display name
    // never share a path.
    const QUrl url = home.resolved(QUrl(QUuid::createUuid().toString(QUuid::WithoutBraces) + u'/'));
    const DavRequest request{"MKCALENDAR",
                             url,
                             xmlHeading +
                                 "<C:mkcalendar xmlns:D=\"DAV:\" "
                                 "xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><D:set><D:prop>"
                                 "<D:displayname>" +
                                 xmlEscaped(name).toUtf8() +
                                 "</D:displayname><C:supported-calendar-component-set>"
                                 "<C:comp name=\"VEVENT\"/></C:supported-calendar-component-set>"
                                 "</D:prop></D:set></C:mkcalendar>",
                             {}};
    const DavReply reply = client.send(request);
    // Only 201 Created counts as success. The name returned is the one asked for, not read back
    // from the server.
    if (reply.status != 201) throw UserError(client.problemText(request, reply));
    return CalendarInfo{url, name};
}

SyncResult synchronizeCalendar(CalDavClient& client, const QUrl& calendarUrl,
                               const QList<sync::WantedEvent>& wanted, const sync::SyncScope& scope,
                               const std::function<void(int done, int total)>& progress) {
    QUrl calendar = calendarUrl;
    // A trailing slash is forced so that the collection path compares equal to the path the
    // listing reports for it, and so member URLs resolve inside it.
    if (!calendar.path().endsWith(u'/')) calendar.setPath(calendar.path() + u'/');
    const QString calendarPath = calendar.path(QUrl::FullyDecoded);

    // What the calendar holds now: paths and ETags in one request.
    QList<sync::ListedResource> listing;
    for (const DavResource& r :
         multistatus(client, propfind(calendar, 1, "<D:getetag/><D:resourcetype/>"))) {
        const QString path = pathOf(calendar, r.href);
        // Skipped entries are subcollections, the calendar's own entry, and any whose status is
        // not 200.
        if (r.isCollection || path == calendarPath || r.status != 200) continue;
        listing << sync::ListedResource{path, r.etag};
    }

    sync::SyncState state = sync::readSyncState();
    // State saved for another calendar URL is discarded whole, so its ETags and keys never apply
    // here. The comparison uses the slash-normalized URL string.
    if (state.calendarUrl != calendar.toString()) state = sync::SyncState{calendar.toString(), {}};
    // The known entries come back ready to use; only the unknown paths need their calendar data
    // fetched.
    const sync::ResolvedListing resolvedListing = sync::resolveListing(listing, state);
    QList<sync::RemoteEvent> remote = resolvedListing.known;

    // What is not known from the last run is read, all of it in one request.
    if (!resolvedListing.unknownPaths.isEmpty()) {
        // Each path is re-encoded from its decoded form and then XML-escaped, so a path containing
        // "&" still forms a valid href element.
        QByteArray hrefs;
        for (const QString& path : resolvedListing.unknownPaths)
            hrefs += "<D:href>" +
                     xmlEscaped(urlOfPath(calendar, path).path(QUrl::FullyEncoded)).toUtf8() +
                     "</D:href>";
        const DavRequest multiget{
            "REPORT",
            calendar,
            xmlHeading +
                "<C:calendar-multiget xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
                "<D:prop><D:getetag/><C:calendar-data/></D:prop>" +
                hrefs + "</C:calendar-multiget>",
            {{"Depth", "1"}}};
        for (const DavResource& r : multistatus(client, multiget)) {
            // A member the server does not return with 200 stays out of `remote`, and therefore
            // out of the saved state. The next run lists it as unknown again.
            if (r.status != 200) continue;
            const sync::EventFields f = sync::eventFields(r.calendarData);
            remote << sync::RemoteEvent{pathOf(calendar, r.href), r.etag, f.uid,
                                        sync::eventContentKey(f.start, f.summary, f.description)};
        }
    }
    // The state is rebuilt from what the server holds now, so paths that vanished since the last
    // run are forgotten.
    state.resources.clear();
    for (const sync::RemoteEvent& r : remote)
        state.resources.insert(r.path, sync::KnownResource{r.etag, r.uid, r.contentKey});

    const sync::SyncPlan plan = sync::planSync(wanted, remote, scope, calendarPath);
    SyncResult result;
    result.unchanged = plan.unchanged;

    // Each Step describes the request at the same index. Steps and requests are appended together,
    // and later replies are matched to them by position.
    enum class Kind { Create, Change, Delete };
    struct Step {
        Kind kind;
        qsizetype wanted;
        QString path;
    };
    QList<Step> steps;
    QList<DavRequest> requests;
    const auto put = [&](const sync::PlannedPut& p, Kind kind) {
        QList<std::pair<QByteArray, QByteArray>> headers{
            {"Content-Type", "text/calendar; charset=utf-8"}};
        // An empty ETag marks a create: If-None-Match * makes the PUT fail with 412 if something
        // already exists there. Otherwise If-Match lets it overwrite only the version that was
        // listed. The condition is always the last header, which the 412 handling below relies on.
        if (p.etag.isEmpty())
            headers.emplaceBack("If-None-Match", "*");
        else
            headers.emplaceBack("If-Match", p.etag.toUtf8());
        requests << DavRequest{"PUT", urlOfPath(calendar, p.path), wanted[p.wanted].body, headers};
        steps << Step{kind, p.wanted, p.path};
    };
    for (const sync::PlannedPut& p : plan.creates)
        put(p, Kind::Create);
    for (const sync::PlannedPut& p : plan.changes)
        put(p, Kind::Change);
    // Deletes are conditional on the listed ETag and carry -1 as wanted index, since no wanted
    // event belongs to them.
    for (const sync::RemoteEvent& r : plan.deletes) {
        requests << DavRequest{
            "DELETE", urlOfPath(calendar, r.path), {}, {{"If-Match", r.etag.toUtf8()}}};
        steps << Step{Kind::Delete, -1, r.path};
    }

    QList<DavReply> replies = client.sendAll(requests, progress);

    // A delete drops its path from the state. A PUT counts as create or change and records the
    // reply's ETag with the wanted event's uid and content key.
    const auto succeeded = [&](const Step& s, const DavReply& reply) {
        if (s.kind == Kind::Delete) {
            ++result.deleted;
            state.resources.remove(s.path);
            return;
        }
        s.kind == Kind::Create ? ++result.created : ++result.changed;
        const sync::WantedEvent& w = wanted[s.wanted];
        // Without an ETag the next run reads the resource again.
        if (reply.etag.isEmpty())
            state.resources.remove(s.path);
        else
            state.resources.insert(s.path, sync::KnownResource{reply.etag, w.uid, w.contentKey});
    };

    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        DavRequest request = requests[i];
        DavReply reply = replies[i];
        // 412 means the If-Match or If-None-Match condition failed. No re-read is attempted once
        // the client has been cancelled.
        if (reply.status == 412 && !client.isCancelled()) {
            // Changed or made on the server since it was listed: read it again,
            // and where it is still Velorim's own event, the sheet wins.
            const DavRequest get{"GET", request.url, {}, {}};
            const DavReply current = client.send(get);
            const QString uid = sync::eventFields(current.body).uid;
            // A resource gone by now counts as deleted for a delete. For a PUT, the condition is
            // swapped to If-None-Match * and the PUT is sent as a create.
            if (current.status == 404) {
                if (s.kind == Kind::Delete) {
                    succeeded(s, current);
                    continue;
                }
                request.headers.removeLast();
                request.headers.emplaceBack("If-None-Match", "*");
            } else if (current.status == 200 && scope.owns(uid)) {
                request.headers.removeLast();
                request.headers.emplaceBack("If-Match", current.etag.toUtf8());
            } else {
                // Anything else is a failure without retry. A foreign event that changed gets its
                // own message; any other status reports why the GET failed.
                ++result.failed;
                result.errors << (current.status == 200
                                      ? QStringLiteral("Událost %1 na serveru se změnila a už "
                                                       "nepatří Velorimu; zůstala, jak je.")
                                            .arg(request.url.path())
                                      : reasonOf(client, get, current));
                continue;
            }
            // There is one retry only. If it fails too, the general failure branch below reports
            // the retry's reply.
            reply = client.send(request);
            // The note names the event by uid when the re-read body had one, otherwise by path.
            if (reply.status >= 200 && reply.status < 300)
                result.notes << QStringLiteral("Událost %1 se na serveru mezitím změnila; "
                                               "zapsána znovu podle listu.")
                                    .arg(uid.isEmpty() ? request.url.path() : uid);
        }
        if (reply.status >= 200 && reply.status < 300)
            succeeded(s, reply);
        else {
            ++result.failed;
            result.errors << reasonOf(client, request, reply);
        }
    }
    // A server gone in the middle refuses every request the same way.
    result.errors.removeDuplicates();
    result.cancelled = client.isCancelled();
    // The state is written even after failures or cancellation, since each successful step has
    // already updated it and failed ones were left as listed.
    sync::writeSyncState(state);
    return result;
}

} // namespace velorim::caldav
