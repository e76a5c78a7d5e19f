// SPDX-License-Identifier: GPL-3.0-or-later
#include "VacationExportPreview.h"

#include "output/SheetOutput.h"

#include "GridView.h"
#include "Messages.h"
#include "output/OutputNames.h"
#include "vacation/ExportSheet.h"
#include "vacation/PlanFile.h"
#include "widgets/WindowPlacement.h"
#include "writers/ExportSteps.h"
#include "writers/GridSource.h"
#include "writers/PdfWriter.h"
#include "writers/SpreadsheetWriter.h"
#include "writers/UserFolders.h"

#include <QFrame>
#include <QPushButton>

namespace velorim {

namespace {

// One presenter for the whole program, built on first use; until one is set it is empty and the
// window is shown modally.
ExportWindowPresenter& presenter() {
    static ExportWindowPresenter p;
    return p;
}

// A4 landscape, no header or footer; the workbook takes its page set-up.
output::PdfSettings exportPdfSettings() {
    output::PdfSettings s;
    s.pageSize = QPageSize(QPageSize::A4);
    s.orientation = QPageLayout::Landscape;
    s.margins = QMarginsF(20, 50, 20, 20);
    s.fitToPageWidth = true;
    s.info = output::velorimPdfInfo();
    return s;
}

} // namespace

VacationExportPreview::VacationExportPreview(const vacation::PlannerInfo& info,
                                             vacation::ExportFormat format, QWidget* parent)
    : QDialog(parent), format(format), info_(info) {
    setObjectName(QStringLiteral("VacationExportPreview"));
    setWindowTitle(QStringLiteral("Export dovolené - Náhled"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The window is fixed at its design size and the frame covers it whole; the grid view sits
    // inside the frame's edge.
    placeFixed(this, DesignWidth, DesignHeight);

    sheetFrame = new QFrame(this);
    sheetFrame->setObjectName(QStringLiteral("sheetFrame"));
    sheetFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    sheetFrame->setGeometry(0, 0, DesignWidth, DesignHeight);

    sheetView = new GridView(this);
    sheetView->setObjectName(QStringLiteral("sheetView"));
    sheetView->setAccessibleName(QStringLiteral("Plán dovolené"));
    sheetView->setGeometry(3, 2, 826, 500);

    exportButton = new QPushButton(QStringLiteral("Exportovat"), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setGeometry(680, 505, 145, 25);
    exportButton->setAutoDefault(false);
    connect(exportButton, &QPushButton::clicked, this, [this] { computeSheet(); });

    // Built last, once the view it fills exists.
    buildSheet();
}

void VacationExportPreview::buildSheet() {
    Grid& sheet = sheetView->ownGrid();
    runGuarded(this, [&] {
        // The settings are read for the calendar type, year and crew; a failure shows the error
        // box and leaves the sheet as far as it got.
        const vacation::ExportSheetSettings settings =
            vacation::readExportSheetSettings(info_.calendarType, info_.year, info_.crew);
        // Kept for the file name; it stays empty when the settings could not be read.
        workerName = settings.workerName;
        vacation::layoutExportSheet(sheet, info_.crew, info_.year, workerName);
        vacation::fillExportSheet(sheet, info_.calendarType, info_.crew, settings,
                                  vacation::readPlan(info_.calendarType, info_.year, info_.crew));
    });
    // Refreshed outside the guard, so the view shows the sheet even after a failure.
    sheetView->refresh();
}

QString VacationExportPreview::computeSheet() {
    // Stays empty when the guard catches a failure, so the caller then gets an empty path.
    QString written;
    runGuarded(this, [&] {
        const bool pdf = format == vacation::ExportFormat::Pdf;
        // The name is built once and used for both the path and the message; the last argument
        // asks for the workbook's name.
        const QString name = output::vacationExportName(info_.year, workerName, !pdf);
        // Whatever the settings say: the desktop and a message, and the PDF
        // opened with its program.
        const settings::ExportChoices choices{output::SpecialFolder::Desktop, pdf, true};
        written = output::exportFile(
            choices,
            [&](output::SpecialFolder folder) {
                const QString path = output::pathInFolder(output::specialFolderPath(folder), name);
                // What the view shows is written, not the plan read again.
                const output::GridSource source = output::gridSourceOf(*sheetView);
                if (pdf)
                    output::writeGridPdf(path, source, exportPdfSettings());
                else
                    output::writeGridWorkbook(path, output::vacationExportSheetName(info_.year),
                                              source, exportPdfSettings());
                return path;
            },
            [&](const QString&) { return output::vacationExportMessage(name); });
    });
    return written;
}

void setExportWindowPresenter(ExportWindowPresenter p) {
    // Replaces the presenter for every later showExportWindow.
    presenter() = std::move(p);
}

void showExportWindow(VacationExportPreview& window) {
    // A set presenter takes over the showing entirely; without one the window is centred and run
    // modally.
    if (presenter()) {
        presenter()(window);
        return;
    }
    centreOnScreen(&window);
    window.exec();
}

} // namespace velorim
