// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/YearSheet.h"
#include "grid/Grid.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace velorim::output {

// One all-day event of the calendar export: a day whose shift row on the year
// sheet carries a shift or a planning code.
struct ShiftEvent {
    QDate date;
    QString code;        // the text of the sheet's cell, spaces trimmed
    QString summary;     // "Noční (N)"
    QString description; // the shift's hours, the calendar type and crew
    QString uid;         // the same for the same date, type and crew
};

// The events of one or more year sheets of one type and crew, in date order.
struct ShiftCalendar {
    QString name; // "Velorim - <crew>"
    QList<ShiftEvent> events;
};

// The Czech name of a shift letter or planning code ("N" -> "Noční"); empty
// for any other text.
QString shiftCodeName(const QString& code);

// "Noční (N)"; a text that is neither a shift nor a code stands as it is.
QString shiftEventSummary(const QString& code);

// What the year sheet says about one day: the one rule that turns a shift
// cell into words and hours, for the calendar export, `velorim dalsi` and the
// status bar alike.
struct DayShift {
    QDate date;
    QString weekday;             // the sheet's heading over the day: "Po" to "Ne"
    QString code;                // the text of the shift cell, spaces trimmed; empty: a day off
    std::optional<double> hours; // as the sheet counts them; none for a day off or a code

    bool isDayOff() const { return code.isEmpty(); }
    // "Noční"; "volno" for a day off; a text that is no code stands as it is.
    QString name() const;
    // "Noční (N)"; "volno" for a day off.
    QString summary() const;
};

// The day `date` on the computed year sheet of its year, with the hours of the
// type's calendar settings; none when the sheet shows no such day.
std::optional<DayShift> sheetDayShift(const Grid& sheet, const QDate& date,
                                      const calendar::ShiftHours& hours);

// "<yyyymmdd>-<16 hex digits>@velorim": the digits are a hash of the type and
// crew, so the same day of the same crew keeps its identity from one export
// to the next while every crew of every type has its own. ASCII only.
QString shiftEventUid(const QDate& date, const QString& type, const QString& crew);

QString shiftCalendarName(const QString& crew);

// The events of the year sheet `sheet` of year `rok`, as the sheet shows them
// (overlays included): one for every day whose shift cell has text other than
// spaces. A shift's description names its hours as the sheet counts them.
QList<ShiftEvent> yearSheetEvents(const Grid& sheet, int year, const QString& type,
                                  const QString& crew, const calendar::ShiftHours& hours);

} // namespace velorim::output
