// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace velorim::sync {

// One <response> of a WebDAV multistatus answer, with the properties a
// calendar client asks for. Properties the server could not give stay empty.
struct DavResource {
    QString href;   // as the server wrote it
    int status = 0; // the response's own status, or that of its found properties
    QString etag;   // with its quotes, as it goes back in If-Match
    QString displayName;
    bool isCollection = false;
    bool isCalendar = false;
    QString principalHref;    // current-user-principal
    QString calendarHomeHref; // calendar-home-set
    QByteArray calendarData;  // the iCalendar text of a calendar object
};

// Limits on what one answer may hold: a server's answer is outside input.
inline constexpr int MaxDavResources = 200000;
inline constexpr int MaxDavTextBytes = 1024 * 1024;

// The resources of a multistatus answer (RFC 4918, 13). Nothing when the text
// is no multistatus, is not well-formed, or passes the limits above.
std::optional<QList<DavResource>> parseMultistatus(const QByteArray& xml);

// What a calendar object says about its first event, unfolded and unescaped.
struct EventFields {
    QString uid;
    QString start; // DTSTART's value: "20240131"
    QString summary;
    QString description;
};
EventFields eventFields(const QByteArray& ics);

// A short fingerprint of what an event shows (day, summary, description), to
// tell whether the server holds what the sheet says.
QByteArray eventContentKey(const QString& start, const QString& summary,
                           const QString& description);

} // namespace velorim::sync
