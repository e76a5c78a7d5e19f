// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/Catalogue.h"
#include "grid/Grid.h"
#include "settings/IniFile.h"

#include <QDate>
#include <QString>
#include <optional>

namespace velorim {
class IniFile;
}

namespace velorim::calendar {

// Layout of the year sheet: 43 columns, 28 rows.
inline constexpr int SheetCols = 43;
inline constexpr int SheetRows = 28;
inline constexpr int OverviewRow = 26;
// The day columns 1 to 37: a month of 31 days starting on a Sunday ends in
// column 37.
inline constexpr int SheetDayCols = 37;

// Row of the day numbers / of the shifts of month m (1..12).
constexpr int dayRow(int month) {
    return 2 * month - 1;
}
constexpr int shiftRow(int month) {
    return 2 * month;
}
// The name of month m (1..12) as the sheets head its rows: "Leden" to "Prosinec".
const QString& monthName(int month);

// Column of a date on the sheet of its year: the months start under their
// first weekday, Monday in column 1.
inline int dayColumn(const QDate& date) {
    return QDate(date.year(), date.month(), 1).dayOfWeek() - 1 + date.day();
}

// The lines drawn on the year sheet: left of the first column of each week
// (columns 1, 8, ..., 36) and under each month's shift row and the overview
// line (even rows 2 to 26).
constexpr bool weekLineLeftOf(int col) {
    return col >= 1 && col <= 36 && (col - 1) % 7 == 0;
}
constexpr bool monthLineBelow(int row) {
    return row >= 2 && row <= 26 && row % 2 == 0;
}

// What one computation of the sheet needs from the main window.
struct SheetRequest {
    QString calendarType = QString::fromUtf8(catalogue().front().name); // the first type
    QString crew = crewNames().front();                                 // the first crew
    int year = 0;                                                       // year, 1..9999
    QString yearText;                 // the year as the year box shows it; empty: year in digits
    QString settingsFirmName;         // firm name from the settings; empty: the rota's own
    bool computeSlidingDays = false;  // compute the sliding days off
    bool computeVacationFund = false; // compute the vacation entitlement
    bool colorQuarters = false;       // colour the month names by quarter
};

// What rotaInfo sets besides the rota: the data the window's texts are
// built from (the caption, the status bar, the top panel).
struct RotaInfo {
    std::optional<Rota> rota; // none: the type has no pattern for the crew
    QString firmName;         // firm name shown
    QString sidebarCaption;   // caption of the menu side bar
    QString crew;             // crew, as asked for
    QString yearText;         // the year as the year box shows it
};

struct YearTotals {
    int shifts = 0;
    int paidHolidays = 0;
    int morningShifts = 0;
    int afternoonShifts = 0;
    int dayShifts = 0;
    int nightShifts = 0;
    int shortNightShifts = 0;
    int holidaysOff = 0;
    double hours = 0;
    double weekHours = 37.5;
    double shiftLength = 0;
    double vacationHours = 0; // vacation entitlement, hours
    int slidingHours = 0;     // sliding days off, hours
};

// The funds a computation worked out because the request asked for them;
// storeFunds keeps them in the calendar settings file.
struct ComputedFunds {
    std::optional<int> slidingHours;  // sliding days off, hours
    std::optional<int> vacationHours; // vacation entitlement, whole hours
};

struct SheetResult {
    RotaInfo rotaInfo;
    YearTotals totals;
    ComputedFunds funds;
    QString overview;   // the line under the sheet
    QString printTitle; // title of the printed sheet
};

// Hours one shift of each kind counts: the working time of the calendar
// settings file, less the break when breaks are unpaid.
struct ShiftHours {
    double morning = 8;    // R
    double afternoon = 8;  // O
    double shortNight = 8; // n, the short night
    double day = 12;       // D
    double night = 12;     // N
    double allDay = 24;    // A, B, C
};
// The hours less the unpaid breaks: half an hour of an eight-hour shift, an
// hour of a twelve-hour one, two of an all-day one.
ShiftHours lessUnpaidBreaks(ShiftHours hours);
// The working time of the calendar settings file ("Pracovní doba"), less the
// breaks when they are not paid. The one reader of these keys.
ShiftHours readShiftHours(const IniFile& calendarFile);

// The hours the sheet counts for a day with this text in its shift row: a
// shift letter, or "SV", a paid holiday counted as a morning shift. None for
// any other text (a free day, a planning code).
std::optional<double> hoursOfShift(const ShiftHours& hours, const QString& text);

// Parses the text of the year box. A text that is not a whole number raises
// notAnIntegerText(<text>); a year outside 1 to 9999 raises a
// Czech message. Nothing is touched before this check.
int parseYear(const QString& text);

// The colour of the month names of a quarter (1 to 4) from the calendar
// settings file: the built-in colour or the one stored for the quarter.
Color quarterColor(const IniFile& ini, int quarter);

// Writes a pattern character into the shift cell (c, r) and gives the cell
// the look of its shift, as the year sheet shows it.
void writeShift(Grid& grid, int c, int r, QChar patternChar);

// The steps of one recomputation; computeYearSheet runs them all in order.
void layOutSheet(Grid& grid, const QString& calendarType, int year, bool colorQuarters);
void fillDays(Grid& grid, int year);
RotaInfo rotaInfo(const QString& calendarType, const QString& crew, const QString& settingsFirmName,
                  const QString& yearText);
SheetResult fillShifts(Grid& grid, const SheetRequest& request);

// The one recomputation of the year sheet: checks the year, lays out the
// sheet, marks days and holidays, fills shifts and totals. Reads the calendar
// settings file of the working directory and writes no file: the funds the
// request asks to compute come back in the result.
SheetResult computeYearSheet(Grid& grid, const SheetRequest& request);

// Stores the computed funds in the calendar settings file of the request's
// type and year, the sliding days off first, each in a write of its own.
// Raises "Soubor <path> nelze uložit: <reason>" when a write is refused.
void storeFunds(const SheetRequest& request, const ComputedFunds& funds);

// The recomputation as the window and the commands run it: computes, stores
// the funds the request asks for, and only then puts the sheet in `grid`, so a
// refused write leaves the grid as it was.
SheetResult computeYearSheetAndStoreFunds(Grid& grid, const SheetRequest& request);

} // namespace velorim::calendar
