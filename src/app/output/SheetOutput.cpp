// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetOutput.h"

#include "CellPainter.h"
#include "Clock.h"
#include "Messages.h"
#include "UserError.h"
#include "calendar/YearSheet.h"
#include "calendar/YearSheetDocument.h"
#include "output/OutputNames.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "widgets/LongWork.h"
#include "writers/ExportSteps.h"
#include "writers/IcsWriter.h"
#include "writers/PrintPreviewWindow.h"
#include "writers/PrinterAccess.h"
#include "writers/SpreadsheetWriter.h"
#include "writers/UserFolders.h"

#include <QPrinter>

namespace velorim::output {

// A cell can get both lines: a 1-pixel blue line on its left when weekLineLeftOf(col) holds, and a
// 1-pixel black line at its bottom when monthLineBelow(row) holds; otherwise it keeps the default,
// empty CellBorders.
CellBorders yearSheetBorders(int col, int row) {
    CellBorders b;
    if (calendar::weekLineLeftOf(col)) b.left = BorderLine{QColor(0x00, 0x00, 0xFF), 1};
    if (calendar::monthLineBelow(row)) b.bottom = BorderLine{QColor(0x00, 0x00, 0x00), 1};
    return b;
}

// Adds blockBorders in tableLineColor() on top of the week and month lines; the lambda holds
// `sheet` by reference, so that Grid must outlive the returned function. The exports below pass
// the grid of a SheetCopy that lives through the whole write.
CellBorderFunction yearSheetLines(const Grid& sheet) {
    return [&sheet](int col, int row) {
        return blockBorders(sheet, col, row, tableLineColor(), yearSheetBorders);
    };
}

namespace {

namespace keys = settings::global;

using Document = calendar::YearSheetDocument;

} // namespace

// Page setup shared by the PDF and the workbook: C4 portrait, margins of 20 left, 50 top, 20 right
// and 20 bottom (QMarginsF order), with the sheet scaled to the page width.
PageSetup yearSheetPageSetup() {
    PageSetup s;
    s.pageSize = QPageSize(QPageSize::EnvelopeC4); // C4, 229 x 324 mm
    s.orientation = QPageLayout::Portrait;
    s.margins = QMarginsF(20, 50, 20, 20);
    s.fitToPageWidth = true;
    return s;
}

// A PDF gets the year sheet's page setup, a title band built from the firm, year and crew, and the
// program's document info.
PdfSettings yearSheetPdfSettings(const QString& firmName, int year, const QString& crew) {
    PdfSettings s(yearSheetPageSetup());
    s.header = pdfTitleBand(yearSheetPdfHeader(firmName, year, crew));
    s.info = velorimPdfInfo();
    return s;
}

PageBand pdfTitleBand(const QString& text) {
    PageBand band;
    band.text = text;
    band.font = QFont(QStringLiteral("Arial"));
    band.font.setPointSize(13);
    band.height = 50;
    band.margins = QMarginsF(5, 5, 5, 5);
    band.alignment = Qt::AlignHCenter;
    return band;
}

// The creation time comes from the program's clock each time this is called, and the producer
// names the Qt runtime version given by qVersion().
PdfDocumentInfo velorimPdfInfo() {
    PdfDocumentInfo info;
    info.title = QStringLiteral("Velorim");
    info.subject = QStringLiteral("Velorim");
    info.creator = QStringLiteral("program Velorim v.3");
    info.author = QStringLiteral("Velorim");
    info.producer = QStringLiteral("Qt ") + QString::fromLatin1(qVersion());
    info.created = currentDateTime();
    return info;
}

// Printing is landscape, unlike the portrait PDF; the title comes from the grid's own printTitle,
// and the fixed column repeats on every page.
PrintSettings yearSheetPrintSettings(const Grid& sheet) {
    PrintSettings s;
    s.orientation = QPageLayout::Landscape;
    s.leftMargin = 200;
    s.rightMargin = 200;
    s.headerSize = 100;
    s.footerSize = 100;
    s.title = sheet.printTitle();
    s.titleAlignment = Qt::AlignHCenter;
    s.titleFontFamily = QStringLiteral("Tahoma");
    s.titleFontPixels = 16;
    s.cellFontFamily = QStringLiteral("Tahoma");
    s.cellFontPixels = 11;
    s.repeatFixedColumn = true;
    return s;
}

// The row YearSheetPdfHiddenRow is left out of the PDF. The file name also depends on
// vacationShown, so a sheet with the vacation overlay is written under its own name; the path is
// returned for the message.
QString writeYearSheetPdf(const Grid& sheet, const CellBorderFunction& borders,
                          const QString& firmName, int year, const QString& crew,
                          bool vacationShown, SpecialFolder folder) {
    PdfSettings settings = yearSheetPdfSettings(firmName, year, crew);
    settings.rowsLeftOut = {YearSheetPdfHiddenRow};
    const QString directory = specialFolderPath(folder);
    const QString path = pathInFolder(directory, yearSheetPdfName(year, crew, vacationShown));
    writeGridPdf(path, GridSource{sheet, borders}, settings);
    return path;
}

// The worksheet is named after the crew; unlike the PDF, no row is left out.
QString writeYearSheetWorkbook(const Grid& sheet, const CellBorderFunction& borders, int year,
                               const QString& crew, SpecialFolder folder) {
    const QString path = pathInFolder(specialFolderPath(folder), yearSheetWorkbookName(year, crew));
    writeGridWorkbook(path, crew, GridSource{sheet, borders}, yearSheetPageSetup());
    return path;
}

// Shift hours are read from the calendar settings file of this type and year, then turned into
// events together with the sheet.
QList<ShiftEvent> yearSheetCalendarEvents(const Grid& sheet, const QString& type,
                                          const QString& crew, int year) {
    const calendar::ShiftHours hours =
        calendar::readShiftHours(IniFile(settings::calendarFilePath(type, year)));
    return yearSheetEvents(sheet, year, type, crew, hours);
}

// The two years name the file and the empty-calendar message; exportIcs passes the same year for
// both.
QString writeYearSheetCalendar(const QList<ShiftEvent>& events, int fromYear, int toYear,
                               const QString& crew, SpecialFolder folder) {
    // A calendar needs at least one event; an empty file would not import.
    if (events.isEmpty()) throw UserError(yearSheetCalendarEmptyMessage(fromYear, toYear, crew));
    const QString path =
        pathInFolder(specialFolderPath(folder), yearSheetCalendarName(fromYear, toYear, crew));
    writeShiftCalendar(path, ShiftCalendar{shiftCalendarName(crew), events}, currentDateTime());
    return path;
}

// `path` starts empty and is set only when `write` returns inside the long work; checkCancelled
// runs before the write, so a cancel raised by then stops it before any file is written.
QString writeInBackground(QWidget* window, const std::function<QString()>& write) {
    QString path;
    runLongWork(window, QStringLiteral("Probíhá export…"), [&](const WorkProgress& progress) {
        progress.checkCancelled();
        path = write();
    });
    return path;
}

bool printInBackground(QWidget* window, const PrintSettings& settings,
                       const std::function<void(QPrinter&, const PageStep&)>& print) {
    // The printer is prepared from the settings before the long work starts; the page callback
    // reports page of pages and checks for a cancel after each page.
    const std::unique_ptr<QPrinter> printer = preparedPrinter(settings);
    return runLongWork(window, QStringLiteral("Probíhá tisk…"), [&](const WorkProgress& progress) {
        print(*printer, [&progress](int page, int pages) {
            progress.report(page, pages);
            progress.checkCancelled();
        });
    });
}

namespace {

// What an export of the document's sheet needs, copied: the work reads it on
// its own thread while the window goes on.
struct SheetCopy {
    Grid grid;
    QString firmName, calendarType, crew;
    int year;
    bool vacationShown;
    // Every field is copied at construction, so a document changed while an export runs does not
    // reach the file being written.
    explicit SheetCopy(const Document& d)
        : grid(d.grid()), firmName(d.firmName()), calendarType(d.calendarType()), crew(d.crew()),
          year(d.year()), vacationShown(d.vacationShown()) {}
};

// An export of the document's sheet: the folder asked as the settings say,
// the file written from a copy of the sheet behind the progress window, and
// the message that names it.
void exportSheet(Document& d, QWidget* window, settings::ExportChoices (*readChoices)(),
                 const std::function<QString(const SheetCopy&, SpecialFolder)>& write,
                 const std::function<QString(const SheetCopy&, const QString&)>& message) {
    runGuarded(window, [&] {
        // One copy serves both the write and the message, so the message names the same year and
        // crew as the file.
        const SheetCopy s(d);
        // exportFile gets the choices read from the settings, a writer that runs the write for the
        // chosen folder behind the progress window, and a builder for the message that names the
        // path.
        exportFile(
            readChoices(),
            [&](SpecialFolder folder) {
                return writeInBackground(window, [&] { return write(s, folder); });
            },
            [&](const QString& path) { return message(s, path); });
    });
}

} // namespace

void exportPdf(Document& d, QWidget* window) {
    exportSheet(
        d, window, &settings::readPdfExportChoices,
        [](const SheetCopy& s, SpecialFolder folder) {
            return writeYearSheetPdf(s.grid, yearSheetLines(s.grid), s.firmName, s.year, s.crew,
                                     s.vacationShown, folder);
        },
        [](const SheetCopy& s, const QString& path) {
            return yearSheetPdfMessage(s.year, s.crew, path);
        });
}

void exportXls(Document& d, QWidget* window) {
    exportSheet(
        d, window, &settings::readSpreadsheetExportChoices,
        [](const SheetCopy& s, SpecialFolder folder) {
            return writeYearSheetWorkbook(s.grid, yearSheetLines(s.grid), s.year, s.crew, folder);
        },
        [](const SheetCopy& s, const QString& path) {
            return yearSheetWorkbookMessage(s.year, s.crew, path);
        });
}

void exportIcs(Document& d, QWidget* window) {
    // The calendar export reads the spreadsheet export choices, not the PDF ones.
    exportSheet(
        d, window, &settings::readSpreadsheetExportChoices,
        [](const SheetCopy& s, SpecialFolder folder) {
            const QList<ShiftEvent> events =
                yearSheetCalendarEvents(s.grid, s.calendarType, s.crew, s.year);
            return writeYearSheetCalendar(events, s.year, s.year, s.crew, folder);
        },
        [](const SheetCopy& s, const QString& path) {
            return yearSheetCalendarMessage(s.year, s.crew, path);
        });
}

void showPrintPreview(Document& d, QWidget* window) {
    runGuarded(window, [&d, window] {
        // The preview reads the document's grid in place, without a copy, and the preview window
        // only lives inside this lambda.
        const Grid& sheet = d.grid();
        PrintPreviewWindow preview(GridSource{sheet, yearSheetLines(sheet)},
                                   yearSheetPrintSettings(sheet), PreviewCaptions{}, window);
        showPreview(preview);
    });
}

void printSheet(Document& d, QWidget* window) {
    runGuarded(window, [&d, window] {
        // The confirmation setting is read before printing; a value of 1 shows the message, but
        // only after printInBackground returned true.
        const int confirm = keys::printMessage.read(IniFile(settings::globalFilePath()));
        const SheetCopy s(d);
        const Grid& sheet = s.grid;
        // The same settings prepare the printer and paint each page, so the two agree on
        // orientation, margins and fonts.
        const PrintSettings settings = yearSheetPrintSettings(sheet);
        if (!printInBackground(window, settings, [&](QPrinter& printer, const PageStep& step) {
                paintGridOnPrinter(printer, GridSource{sheet, yearSheetLines(sheet)}, settings,
                                   step);
            }))
            return;
        if (confirm == 1) showMessage(yearSheetPrintMessage(s.year, s.crew));
    });
}

} // namespace velorim::output
