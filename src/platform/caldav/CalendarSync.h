// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "caldav/CalDavClient.h"
#include "output/ShiftCalendar.h"
#include "sync/SyncPlan.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace velorim::caldav {

// A calendar the server offers.
struct CalendarInfo {
    QUrl url;
    QString name;
};

// The calendars of the user on the server, found the standard way: the
// address itself when it is a calendar; otherwise its principal (or that of
// /.well-known/caldav), the principal's calendar home, and the calendars in
// it. Raises UserError with the reason when the server refuses or answers
// nothing usable.
QList<CalendarInfo> findCalendars(CalDavClient& client, const QUrl& start);
// The calendar at `url`, or nothing when the address is no calendar.
std::optional<CalendarInfo> calendarAt(CalDavClient& client, const QUrl& url);
// Makes a calendar named `name` in the user's calendar home (MKCALENDAR).
CalendarInfo makeCalendar(CalDavClient& client, const QUrl& start, const QString& name);

// An event of the calendar export as it goes to the server: its calendar
// object (written by the iCalendar writer) and what it shows.
sync::WantedEvent wantedEvent(const output::ShiftEvent& event, const QDateTime& stamp);

struct SyncResult {
    int created = 0;
    int changed = 0;
    int deleted = 0;
    int unchanged = 0;
    int failed = 0;     // events the server refused or did not answer for
    QStringList errors; // each kind of refusal once, with its HTTP status and reason
    QStringList notes;  // events changed on the server meanwhile and written again
    bool cancelled = false;
};

// Brings the calendar at `calendarUrl` in step with the wanted events of the
// scope: one listing, the resources not known from the last run read at once,
// then the creates, changes and deletes sent in parallel. The state of the
// working directory is read first and written at the end, whatever happened
// on the way, so that a run cut off resumes with nothing doubled or lost.
// Raises UserError when the calendar cannot be listed.
SyncResult synchronizeCalendar(CalDavClient& client, const QUrl& calendarUrl,
                               const QList<sync::WantedEvent>& wanted, const sync::SyncScope& scope,
                               const std::function<void(int done, int total)>& progress = {});

} // namespace velorim::caldav
