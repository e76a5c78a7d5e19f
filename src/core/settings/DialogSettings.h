#pragma once

#include "grid/Color.h"

#include <QString>
#include <QStringList>
#include <array>

namespace velorim::settings {

// What the settings dialog loads and saves, as the texts and positions its
// controls show them. Every read names the key's default, so a missing file
// reads as the defaults; the writers store the keys in the dialog's order and
// raise "Soubor <path> nelze uložit: <reason>" at the first refused write, leaving the
// keys written before it.

// "Nastaveni.dat". The readers below fill in the defaults.
struct ProgramOptions {
    int pdfFolder = 0;    // [Ulož PDF] "cesta": 0 desktop, 5 documents
    int xlsFolder = 0;    // [Ulož XLS] "cesta"
    int openPdf = 0;      // open the PDF after an export
    int openXls = 0;      // open the XLS after an export
    int pdfMessage = 0;   // message after a PDF export
    int xlsMessage = 0;   // message after an XLS export
    int printMessage = 0; // message after printing
    int typePosition = 0; // position of the start-up calendar type
};
ProgramOptions readProgramOptions();
// The calendar type is stored by its name and by the position in `o`.
void writeProgramOptions(const ProgramOptions& o, const QString& calendarType);

// The crews with a vacation fund field, then the all-day fund.
const QStringList& fundKeys();
// The crews with a sliding-day field.
const QStringList& slidingDayCrews();

// The calendar settings file of a type and year.
struct CalendarOptions {
    QString crew;                      // crew at start-up
    QString workerName;                // [Dovolená] "Jméno-" + crew
    std::array<QString, 6> shiftHours; // Ranní, Odpolední, Noční1, Denní, Noční2, Celodenní
    int paidBreaks = 0;
    QString vacationWeeks;
    int computeVacation = 0;
    std::array<QString, 9> funds; // in the order of fundKeys()
    int computeSliding = 0;       // -1: neither item chosen
    int useSliding = 0;
    std::array<QString, 6> slidingHours; // in the order of slidingDayCrews()
    int builtInQuarterColors = 0;
    std::array<bool, 4> defaultQuarterColor{}; // quarter N uses its default colour
    std::array<QString, 4> quarterColors;      // [Barvy] "Kvartál-N" as text
    int copyToNewYear = 0;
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
