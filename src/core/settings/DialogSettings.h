// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Color.h"
#include "output/OutputNames.h"

#include <QString>
#include <QStringList>
#include <array>

namespace velorim::settings {

// What the settings dialog loads and saves. Every read names the key's
// default, so a missing file reads as the defaults; the writers store the
// keys in the dialog's order and raise "Soubor <path> nelze uložit: <reason>"
// at the first refused write, leaving the keys written before it.

// An option the dialog offers as "Ano" or "Ne". The files keep the position of
// the answer, 0 "Ano" and 1 "Ne"; any other number is neither answer and is
// stored back as -1.
enum class YesNo { Yes, No, Neither };

// "Nastaveni.dat": where the exports go and what follows them.
struct ExportOptions {
    // [Ulož PDF] "cesta": 5 the documents, any other number the desktop (stored as 0).
    output::SpecialFolder pdfFolder = output::SpecialFolder::Desktop;
    output::SpecialFolder xlsFolder = output::SpecialFolder::Desktop; // [Ulož XLS] "cesta"
    // The flags are on for any number but 0 and stored as 1 or 0.
    bool openPdf = false;      // open the PDF after an export
    bool openXls = false;      // open the XLS after an export
    bool pdfMessage = false;   // message after a PDF export
    bool xlsMessage = false;   // message after an XLS export
    bool printMessage = false; // message after printing
};

// "Nastaveni.dat" as the dialog edits it.
struct ProgramOptions {
    ExportOptions exports;
    // The calendar type at start-up. The file keeps its position in the list
    // of types, read back (a position no type has stands for the first type),
    // and its name beside it.
    QString calendarType;
};
ProgramOptions readProgramOptions();
void writeProgramOptions(const ProgramOptions& o);

// The crews with a vacation fund field, then the all-day fund.
const QStringList& fundKeys();
// The crews with a sliding-day field.
const QStringList& slidingDayCrews();

// The working hours, vacation and sliding-day figures of a calendar settings
// file with the options that go with them, as the texts the dialog shows.
struct CalendarFigures {
    std::array<QString, 6> shiftHours; // Ranní, Odpolední, Noční1, Denní, Noční2, Celodenní
    YesNo paidBreaks = YesNo::Yes;
    QString vacationWeeks;
    YesNo computeVacation = YesNo::Yes;
    std::array<QString, 9> funds; // in the order of fundKeys()
    YesNo computeSliding = YesNo::Yes;
    YesNo useSliding = YesNo::Yes;        // the sliding days off count in planning
    std::array<QString, 6> slidingHours;  // in the order of slidingDayCrews()
    YesNo highlightQuarters = YesNo::Yes; // [Kvartal] "Barva": the month names by quarter
    YesNo copyToNewYear = YesNo::Yes;
};

// The calendar settings file of a type and year.
struct CalendarOptions : CalendarFigures {
    QString crew;                              // crew at start-up
    QString workerName;                        // [Dovolená] "Jméno-" + crew
    std::array<bool, 4> defaultQuarterColor{}; // quarter N uses its default colour
    std::array<QString, 4> quarterColors;      // [Barvy] "Kvartál-N" as text
};
CalendarOptions readCalendarOptions(const QString& calendarType, int year);
// The [Klouzavé Volno] keys are written only for a sliding-day type. The firm
// name goes under the [Podnik] key `firmKey`.
void writeCalendarOptions(const QString& calendarType, int year, const CalendarOptions& o,
                          const QString& firmKey, const QString& firmName);

// The shift lengths, entitlement and funds as a fresh file has them.
CalendarOptions defaultFigures();

// [Podnik] `key` of the calendar settings file of a type and year.
QString readFirmName(const QString& calendarType, int year, const QString& key);

// The built-in colour of quarter 1 to 4.
Color defaultQuarterColor(int quarter);
// [Barvy] "Kvartál-N" := the colour's text, at once.
void writeQuarterColor(const QString& calendarType, int year, int quarter, Color color);

} // namespace velorim::settings
