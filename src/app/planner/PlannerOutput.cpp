// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerOutput.h"

#include "output/SheetOutput.h"

#include "Clock.h"
#include "GridView.h"
#include "Messages.h"
#include "VacationExportPreview.h"
#include "output/OutputNames.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "writers/ExportSteps.h"
#include "writers/GridPrinter.h"
#include "writers/GridSource.h"
#include "writers/PdfWriter.h"
#include "writers/PrintPreviewWindow.h"
#include "writers/PrinterAccess.h"
#include "writers/SpreadsheetWriter.h"
#include "writers/UserFolders.h"

namespace velorim::vacation {

namespace keys = settings::global;
using namespace velorim::output;

namespace {

// The font by family name and point size; the footer below takes it.
QFont arial(int points) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    return f;
}

} // namespace

// The year sheet's PDF settings with the planner's footer.
PdfSettings plannerPdfSettings(const PlannerInfo& info) {
    // The year sheet's settings are kept whole; only the footer is set over them.
    PdfSettings s = yearSheetPdfSettings(info.firmName, info.year, info.crew);
    PageBand footer;
    footer.text = PlannerPdfFooter;
    footer.font = arial(8);
    footer.height = 20;
    // QMarginsF lists left, top, right, bottom.
    footer.margins = QMarginsF(5, 5, 30, 62);
    footer.alignment = Qt::AlignRight;
    s.footer = footer;
    return s;
}

PrintSettings plannerPrintSettings() {
    PrintSettings s;
    s.orientation = QPageLayout::Landscape;
    s.leftMargin = 400;
    s.rightMargin = 400;
    s.headerSize = 150;
    s.footerSize = 200;
    s.title = QString(); // the title band stays empty
    s.titleAlignment = Qt::AlignHCenter;
    s.titleFontFamily = QStringLiteral("Tahoma");
    s.titleFontPixels = 11;
    s.cellFontFamily = QStringLiteral("Tahoma");
    s.cellFontPixels = 12;
    s.repeatFixedColumn = true;
    s.fitToPageWidth = false;
    return s;
}

PreviewCaptions plannerPreviewCaptions() {
    PreviewCaptions c;
    c.window = QStringLiteral("Náhled tisku");
    c.previous = QStringLiteral("Předešlý");
    c.next = QStringLiteral("Další");
    c.print = QStringLiteral("Vytisknout");
    c.close = QStringLiteral("Zavřít");
    return c;
}

void exportPlannerPdf(const GridView& sheet, const PlannerInfo& info, QWidget* window) {
    runGuarded(window, [&] {
        // The PDF choices are read afresh on each export; exportFile picks the folder from them,
        // runs the writer and shows the message built from the written path.
        const settings::ExportChoices choices = settings::readPdfExportChoices();
        PdfSettings pdf = plannerPdfSettings(info);
        // The hidden row is set on this copy only, so the workbook, which takes plannerPdfSettings
        // as its page set-up, keeps that row.
        pdf.rowsLeftOut = {PlannerPdfHiddenRow};
        exportFile(
            choices,
            [&](SpecialFolder folder) {
                const QString path =
                    pathInFolder(specialFolderPath(folder), plannerPdfName(info.year, info.crew));
                // The sheet is written as the view holds it.
                writeGridPdf(path, gridSourceOf(sheet), pdf);
                return path;
            },
            [&](const QString& path) { return plannerPdfMessage(info.year, info.crew, path); });
    });
}

void exportPlannerWorkbook(const GridView& sheet, const PlannerInfo& info, QWidget* window) {
    runGuarded(window, [&] {
        exportFile(
            settings::readSpreadsheetExportChoices(),
            [&](SpecialFolder folder) {
                const QString path = pathInFolder(specialFolderPath(folder),
                                                  plannerWorkbookName(info.year, info.crew));
                // The workbook's sheet is named after the crew and takes the PDF's page set-up,
                // footer included.
                writeGridWorkbook(path, info.crew, gridSourceOf(sheet), plannerPdfSettings(info));
                return path;
            },
            [&](const QString& path) {
                return plannerWorkbookMessage(info.year, info.crew, path);
            });
    });
}

void previewPlanner(const GridView& sheet, QWidget* window) {
    runGuarded(window, [&] {
        // The pages come straight from the view's grid with the print settings, so the preview
        // matches what printPlanner prints.
        PrintPreviewWindow preview(gridSourceOf(sheet), plannerPrintSettings(),
                                   plannerPreviewCaptions(), window);
        showPreview(preview);
    });
}

void printPlanner(const GridView& sheet, QWidget* window) {
    runGuarded(window, [&] {
        // Read before printing, so the message follows the setting as it stood when the command
        // began; it shows only when printGrid returned without throwing.
        const int confirm = keys::printMessage.read(IniFile(settings::globalFilePath()));
        printGrid(gridSourceOf(sheet), plannerPrintSettings());
        if (confirm == 1) showMessage(plannerPrintMessage());
    });
}

void openVacationExport(const PlannerInfo& info, ExportFormat format, QWidget* window) {
    runGuarded(window, [&] {
        // The form lives only in this scope, so showExportWindow must be done with it before it
        // returns.
        VacationExportPreview form(info, format, window);
        showExportWindow(form);
    });
}

} // namespace velorim::vacation
