// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeamOutput.h"

#include "CellPainter.h"
#include "Messages.h"
#include "SheetOutput.h"
#include "settings/ExportChoices.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "widgets/LongWork.h"
#include "writers/ExportSteps.h"
#include "writers/GridPages.h"
#include "writers/PrintPreviewWindow.h"
#include "writers/PrinterAccess.h"
#include "writers/SpreadsheetWriter.h"
#include "writers/UserFolders.h"

#include <QPrinter>

namespace velorim::vacation {

using namespace velorim::output;

// Month starts are read from the sheet: a day column whose cell in TeamDayRow reads "1". Row lines
// box the count row: with a count row of 40, rows 39 and 40 both get a bottom line, closing row 40
// above and below.
CellBorders teamSheetBorders(const Grid& sheet, const TeamSheetRange& range, int col, int row) {
    const BorderLine black{QColor(0x00, 0x00, 0x00), 1};
    CellBorders b;
    const int totals = teamFirstTotalCol(range);
    // The first day column is lined anyway, and a "1" from the totals onward never starts a month.
    const bool monthStart =
        col > TeamFirstDayCol && col < totals && sheet.text(col, TeamDayRow) == QLatin1String("1");
    if (col == TeamFirstDayCol || col == totals || monthStart) b.left = black;
    const int countRow = teamCountRow(range);
    if (row == TeamDayRow || row == countRow - 1 || row == countRow) b.bottom = black;
    return b;
}

namespace {

// A part of the overview from row `first` of the whole, with the lines the
// screen draws on it.
GridSource partSource(const Grid& grid, const TeamSheetRange& range, int first) {
    // The GridSource keeps `grid` by reference, so the grid must outlive it. Rows of the part are
    // mapped to rows of the whole with wholeRow, so the day row and the count rows get their lines
    // wherever the band lies.
    return GridSource{grid, [&grid, range, first](int col, int row) {
                          const auto own = [&](int c, int r) {
                              return teamSheetBorders(grid, range, c,
                                                      TeamOutputRows::wholeRow(first, r));
                          };
                          // Handed on by reference: no copy of it made for each cell.
                          return blockBorders(grid, col, row, tableLineColor(), std::cref(own));
                      }};
}

// The whole overview with the lines the screen draws on it.
struct OutputSheet {
    Grid grid;
    TeamSheetRange range;
    // Copying is deleted because source() hands out references to `grid`, so the object must stay
    // where it was built while they are used.
    OutputSheet(const TeamOverview& overview, int limit) : range(wholeTeam(overview)) {
        fillTeamSheetForOutput(grid, overview, limit);
    }
    OutputSheet(const OutputSheet&) = delete;
    OutputSheet& operator=(const OutputSheet&) = delete;
    // The whole grid is handed on as the part that starts at TeamFirstWorkerRow, the same start
    // the part-wise writers give their first band.
    GridSource source() const { return partSource(grid, range, TeamFirstWorkerRow); }
};

// Without a flag, as in the default progress, nothing is ever cancelled.
void checkCancelled(const TeamExportProgress& progress) {
    if (progress.cancelled && progress.cancelled->load()) throw TeamExportCancelled{};
}

void report(const TeamExportProgress& progress, int done, int total) {
    if (progress.report) progress.report(done, total);
}

} // namespace

PdfSettings teamPdfSettings(int year) {
    PdfSettings s;
    s.pageSize = QPageSize(QPageSize::A3);
    s.orientation = QPageLayout::Landscape;
    s.margins = QMarginsF(20, 50, 20, 20);
    s.titleRows = TeamFirstWorkerRow; // the months and the days
    s.header = pdfTitleBand(teamTitle(year));
    s.info = velorimPdfInfo();
    return s;
}

PrintSettings teamPrintSettings(int year) {
    PrintSettings s;
    s.orientation = QPageLayout::Landscape;
    s.title = teamTitle(year);
    s.repeatFixedColumn = true;
    return s;
}

QString writeTeamPdf(const TeamOverview& overview, int limit, SpecialFolder folder,
                     const TeamExportProgress& progress) {
    const QString path = pathInFolder(specialFolderPath(folder), teamPdfName(overview.year));
    const TeamOutputRows rows(overview, limit);
    const int total = rows.rowCount();
    Grid grid;
    rows.fill(grid, TeamFirstWorkerRow, 1);
    // One row is filled first only to measure the width, which every part of the PDF is then
    // written with.
    const int width = GridPages::gridWidth(grid);
    writeGridPdfInParts(path, teamPdfSettings(overview.year), width, [&](GridPdfStream& pdf) {
        // Each part is one band of rows: the titles and as many rows as the
        // page holds under them (every row has the same height), so the pages
        // are those of the whole grid.
        const double room = pdf.pageHeight();
        constexpr int height = Grid::DefaultRowHeight;
        int first = TeamFirstWorkerRow;
        while (first < total) {
            checkCancelled(progress);
            int count = 1;
            // The used room starts with the title rows and the band's first row, then rows are
            // added while one more fits and rows remain. With three title rows and a page ten rows
            // high, used starts at 4 and count reaches 7, so the page holds 3 + 7 rows. A band has
            // at least one row even on a shorter page, so the loop always advances.
            for (double used = (TeamFirstWorkerRow + 1) * height;
                 first + count < total && used + height <= room; used += height)
                ++count;
            // The one grid is refilled for each band.
            rows.fill(grid, first, count);
            pdf.addPart(partSource(grid, rows.range(), first));
            first += count;
            report(progress, first, total);
        }
        // Checked again after the last band, so a cancel that came during it still throws.
        checkCancelled(progress);
    });
    return path;
}

QString writeTeamWorkbook(const TeamOverview& overview, int limit, SpecialFolder folder,
                          const TeamExportProgress& progress) {
    const QString path = pathInFolder(specialFolderPath(folder), teamWorkbookName(overview.year));
    checkCancelled(progress);
    const TeamOutputRows rows(overview, limit);
    const int total = rows.rowCount();
    // The workbook is written a hundred rows at a time; the callback reports the rows done before
    // its band, then fills it.
    constexpr int bandRows = 100;
    Grid grid;
    const GridBands bands{total, TeamFirstWorkerRow, bandRows, [&](int first, int count) {
                              checkCancelled(progress);
                              report(progress, first, total);
                              rows.fill(grid, first, count);
                              return partSource(grid, rows.range(), first);
                          }};
    writeGridWorkbook(path, teamTitle(overview.year), bands, teamPdfSettings(overview.year));
    // The bands only report their starts, so the end is reported here.
    report(progress, total, total);
    return path;
}

void previewTeam(const TeamOverview& overview, int limit, QWidget* window) {
    runGuarded(window, [&] {
        const PrintSettings settings = teamPrintSettings(overview.year);
        const QSizeF paper = previewPaper(settings);
        // The whole overview is laid out on its own thread; the window then
        // paints only the page it shows.
        std::unique_ptr<const OutputSheet> sheet;
        std::shared_ptr<const PrintedPages> pages;
        // A cancelled layout returns false and no preview opens.
        if (!runLongWork(
                window, QStringLiteral("Připravuje se náhled…"), [&](const WorkProgress& progress) {
                    progress.checkCancelled();
                    sheet = std::make_unique<const OutputSheet>(overview, limit);
                    progress.report(1, 2); // then the pages
                    progress.checkCancelled();
                    pages = std::make_shared<const PrintedPages>(sheet->source(), settings, paper);
                }))
            return;
        // Printed from the preview as the print command prints, without its message.
        PrintPreviewWindow preview(
            pages, paper,
            [&](QWidget* previewWindow) {
                // The sheet laid out for the preview is used here by reference; it lives in the
                // enclosing scope, which lasts as long as the preview, so printing does not lay
                // the overview out again.
                runGuarded(previewWindow, [&] {
                    printInBackground(
                        previewWindow, settings, [&](QPrinter& printer, const PageStep& step) {
                            paintGridOnPrinter(printer, sheet->source(), settings, step);
                        });
                });
            },
            PreviewCaptions{}, window);
        showPreview(preview);
    });
}

void printTeam(const TeamOverview& overview, int limit, QWidget* window) {
    runGuarded(window, [&] {
        // The setting is read before printing; the message shows only when the print ended with no
        // cancel and no error.
        const int confirm =
            settings::global::printMessage.read(IniFile(settings::globalFilePath()));
        const PrintSettings settings = teamPrintSettings(overview.year);
        if (!printInBackground(window, settings, [&](QPrinter& printer, const PageStep& step) {
                // The overview is laid out inside the print callback, and so on the print thread.
                const OutputSheet sheet(overview, limit);
                paintGridOnPrinter(printer, sheet.source(), settings, step);
            }))
            return;
        if (confirm == 1) showMessage(teamPrintMessage(overview.year));
    });
}

} // namespace velorim::vacation
