// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Grid.h"
#include "output/OutputNames.h"
#include "output/ShiftCalendar.h"
#include "writers/GridPrinter.h"
#include "writers/GridSource.h"
#include "writers/PdfWriter.h"

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace velorim::calendar {
class YearSheetDocument;
}

namespace velorim::output {

// The year sheet's menu "Export" and menu "Tisk": PDF, workbook, calendar,
// preview and print of the document's sheet, with its lines. Each command
// reads the output settings of "Nastaveni.dat" afresh and runs inside the
// error guard of the window it opens over.
void exportPdf(calendar::YearSheetDocument& sheet, QWidget* window);
void exportXls(calendar::YearSheetDocument& sheet, QWidget* window);
// The shifts of the sheet as an iCalendar file; it follows the workbook's
// settings (folder, opening, confirmation).
void exportIcs(calendar::YearSheetDocument& sheet, QWidget* window);
void showPrintPreview(calendar::YearSheetDocument& sheet, QWidget* window);
void printSheet(calendar::YearSheetDocument& sheet, QWidget* window);

// ---- shared with the team overview --------------------------------------

// Runs `write` on a thread of its own while the window waits (runLongWork:
// a progress window with "Zrušit" when it takes long) and returns the path it
// wrote, or an empty one when the user cancelled before the file was written.
QString writeInBackground(QWidget* window, const std::function<QString()>& write);
// Prints on the default printer set up for `settings` (UserError without one,
// before anything runs): `print` paints on it on a thread of its own, calling
// the step before each page, which stops a print the user cancelled. False
// when the user cancelled.
bool printInBackground(QWidget* window, const PrintSettings& settings,
                       const std::function<void(QPrinter&, const PageStep&)>& print);

// ---- shared with the command line ------------------------------------------

// The lines of the year sheet on the screen and in the exports: blue left of
// each week, black under each month.
CellBorders yearSheetBorders(int col, int row);
// The lines of a year sheet as the screen draws them: the light table lines
// and the lines above.
CellBorderFunction yearSheetLines(const Grid& sheet);

// The last row of the year sheet, left out of the PDF.
inline constexpr int YearSheetPdfHiddenRow = 27;

// The year sheet on paper, for its PDF and its workbook alike: C4 portrait,
// fitted to the page width.
PageSetup yearSheetPageSetup();
PdfSettings yearSheetPdfSettings(const QString& firmName, int year, const QString& crew);
// The document information every PDF of the program carries.
// The title band at the top of a PDF page: Arial 13 pt, centred.
PageBand pdfTitleBand(const QString& text);
PdfDocumentInfo velorimPdfInfo();
PrintSettings yearSheetPrintSettings(const Grid& sheet);

// Writes the sheet as a PDF into the special folder and returns the file's
// path. The last row is left out of the PDF; the sheet itself is not touched.
QString writeYearSheetPdf(const Grid& sheet, const CellBorderFunction& borders,
                          const QString& firmName, int year, const QString& crew,
                          bool vacationShown, SpecialFolder folder);

// Writes the sheet into the workbook of the year and crew in the special
// folder, as the sheet named after the crew; returns the workbook's path.
QString writeYearSheetWorkbook(const Grid& sheet, const CellBorderFunction& borders, int year,
                               const QString& crew, SpecialFolder folder);

// The events of a computed year sheet of the type and crew, with the hours of
// the type's calendar settings file of that year.
QList<ShiftEvent> yearSheetCalendarEvents(const Grid& sheet, const QString& type,
                                          const QString& crew, int year);

// Writes the calendar of the crew, holding `events` of the years `fromYear`
// to `toYear`, into the special folder; returns its path. With no event
// nothing is written and a Czech message is raised.
QString writeYearSheetCalendar(const QList<ShiftEvent>& events, int fromYear, int toYear,
                               const QString& crew, SpecialFolder folder);

} // namespace velorim::output
