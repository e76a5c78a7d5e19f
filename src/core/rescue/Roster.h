// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Grid.h"

#include <QString>
#include <array>
#include <functional>

namespace velorim::rescue {

// One row of the roster table: the turn's start date as typed ("01.07.2021"),
// its end date and the substitute days off it earns ("1" or "2").
struct RosterRow {
    QString start;
    QString end;
    QString days;
    friend bool operator==(const RosterRow&, const RosterRow&) = default;
};

// The twelve turn rows of one crew, row 1 first.
using RosterTable = std::array<RosterRow, 12>;

// The date format of the roster: two-digit day and month, dots.
inline const QString RosterDateFormat = QStringLiteral("dd.MM.yyyy");

// A start date as the user types it into the table: "22.04.2021",
// "2.4.2021" or "22042021" (spaces around it ignored) gives that date in the
// roster's form;
// an empty text stays empty; any other text is returned as typed, so that the
// table's check names it instead of taking another date.
QString typedStartDate(const QString& text);

// The crew's shift on day/month of the year sheet (day numbers in row
// 2*month-1, the crew's shifts below them, columns 1 to 37). A day the sheet
// does not show gives an empty text.
QString shiftOnSheet(const Grid& yearSheet, int day, int month);

// Substitute days earned by a turn starting on a day with that shift: "2" for
// a day ("D") or night ("N") shift, "1" otherwise.
QString substituteDaysFor(const QString& shift);

// Checks and computes the table (checkRosterTurns): every row with a start date
// that is a Thursday gets its end date (start + 7 days) and its substitute
// days, looked up on the year sheet; a start on another weekday clears the
// row, and `notThursday` is called with the row's index (0-based) right after.
// A start text that is no date raises UserError(notADateText(<text>)); the rows before it are
// computed, the rows after it are left as they are.
void checkRosterTurns(RosterTable& table, const Grid& yearSheet,
                      const std::function<void(int row)>& notThursday);

// "Smaž turnus" with the spin box at `k` (0 and 1 both take the first row):
// clears row k, moves the start dates of the later rows up by one with their
// computed columns cleared, and leaves row 12 empty.
void deleteTurn(RosterTable& table, int k);

// "NV": the sum of the substitute days of the rows that have them.
int substituteDaysTotal(const RosterTable& table);

// The start dates of rows 1 to 12, as saved.
QStringList turnStarts(const RosterTable& table);

// The roster as a sheet, for output: the heading row, the fixed column with
// the row numbers "1" to "12", the columns 90, 121, 121 and 121 pixels wide,
// rows 22 pixels high and banded, every cell centred.
inline const QStringList RosterHeadings{QStringLiteral("Turnus"), QStringLiteral("Začátek turnusu"),
                                        QStringLiteral("Konec turnusu"),
                                        QStringLiteral("Náhradní volno")};
inline constexpr int RosterColWidths[4] = {90, 121, 121, 121};
inline const Color RosterFixedColor = Color::hex(0xF0F0F0);
inline const Color RosterBandColor = Color::hex(0xF2F6FC);
Grid rosterGrid(const RosterTable& table);

} // namespace velorim::rescue
