// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velorim::rescue {

// The mine-rescue duty file of a year: "zachranka<year>.dat" in the working
// directory, one section "Směna-<crew>" per saved crew with the start dates of
// up to twelve one-week turns ("Turnus-1" to "Turnus-12") and the substitute
// days off they earn ("NV").
inline constexpr int TurnCount = 12;

QString rescueFilePath(int year);
QString rescueSection(const QString& crew);
QString turnKey(int n); // n from 1 to 12
inline const QString NvKey = QStringLiteral("NV");

// The twelve turn texts of a crew, missing ones empty.
QStringList readTurns(int year, const QString& crew);
// "NV" of the crew, 0 when missing.
int readSubstituteDays(int year, const QString& crew);
// Writes all twelve turn keys (empty ones too) and "NV" in one replacement of
// the file; other crews' sections stay as they are.
void writeRoster(int year, const QString& crew, const QStringList& turns, int substituteDays);

struct DayMonth {
    int day = 0;
    int month = 0;
    friend bool operator==(const DayMonth&, const DayMonth&) = default;
};

// Day from characters 1-2 and month from characters 4-5 of a stored start
// date ("01.07.2021"); the year in the text is not used. Characters that are
// no number raise UserError(notAnIntegerText(<chars>)).
DayMonth turnStart(const QString& text);

// The days of the seven-day turn starting at `start`, walking into the next
// month when the month ends (leap years of `year` counted) and stopping after
// 31 December. A start month outside 1 to 12 gives no days.
QList<DayMonth> turnDays(DayMonth start, int year);

} // namespace velorim::rescue
