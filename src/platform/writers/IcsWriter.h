// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/ShiftCalendar.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace velorim::output {

// libical writes no date after this year (it puts zeros in its place).
inline constexpr int LastCalendarYear = 3000;

// The shift calendar as an iCalendar file (RFC 5545), built with libical:
// one all-day event per day, text escaped and lines folded at 75 octets,
// CR LF line ends, UTF-8. `stamp` becomes every event's DTSTAMP (in UTC).
// An event after LastCalendarYear raises a Czech message.
QByteArray shiftCalendarIcs(const ShiftCalendar& calendar, const QDateTime& stamp);

// One event alone as a calendar object, as a CalDAV server stores it: the
// heading of the file above and the event as the file writes it.
QByteArray shiftEventIcs(const ShiftEvent& event, const QDateTime& stamp);

// Writes the calendar to `path`, replacing the file in one step. A refused
// write raises "Soubor <path> nelze uložit: <reason>".
void writeShiftCalendar(const QString& path, const ShiftCalendar& calendar, const QDateTime& stamp);

} // namespace velorim::output
