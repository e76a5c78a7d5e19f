// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Grid.h"
#include "vacation/Funds.h"

#include <QString>

namespace velorim::vacation {

// The compact sheet of a crew's saved vacation plan: one row per month with
// the planned days and their codes, the month totals, the year totals, a
// legend of the codes and the state of the funds. The crew "Ranní" has its
// own variant of 17 columns; every other crew has 12.

inline constexpr int ExportSheetRows = 16;
inline constexpr int ExportSheetColumnsRanni = 17;
inline constexpr int ExportSheetColumns = 12;
// Entry columns shown per month; later entries of a month still count.
inline constexpr int ExportEntriesRanni = 15;
inline constexpr int ExportEntries = 9;

// The calendar settings the sheet needs.
struct ExportSheetSettings {
    QString fund = QStringLiteral("225"); // "Dovolená" / crew, in hours: "225", "225,5"
    QString workerName;                   // "Dovolená" / "Jméno-<crew>"
    int slidingHours = 0;                 // "Klouzavé Volno" / crew
    calendar::ShiftHours hours;           // less the unpaid breaks
};

// Reads the settings from the calendar settings file of the type and year
// (defaults when missing).
ExportSheetSettings readExportSheetSettings(const QString& calendarType, int year,
                                            const QString& crew);

// A decimal number as the settings store it, with a comma or a point. Text
// that is no number raises UserError(notANumberText(<text>)).
double decimalValue(const QString& text);

// The empty sheet of the crew's variant: sizes, merges, title, headings,
// month names, "Celkem: ", colours. Replaces whatever the grid held.
void layoutExportSheet(Grid& grid, const QString& crew, int year, const QString& workerName);

// Writes the entries of the plan text into a sheet laid out as above, with
// the month and year totals, the legend and the funds text. An empty plan
// leaves the sheet as it is. Each entry goes into the row of its own month,
// after the entries of that month already placed, so a hand-edited plan out
// of month order loses nothing. A shift length of 0 and entries whose day or
// month is no number and a fund that is no number raise UserError; what was
// written before stays.
void fillExportSheet(Grid& grid, const QString& calendarType, const QString& crew,
                     const ExportSheetSettings& settings, const QString& plan);

// The whole sheet from the files: settings, layout, then the saved plan of
// the crew. Returns the worker's name. Raises as the steps above; the sheet
// keeps what was built before the error.
QString buildExportSheet(Grid& grid, const QString& calendarType, int year, const QString& crew);

// The legend of the codes (all crews but "Ranní"), with a line break.
QString exportLegend();

} // namespace velorim::vacation
