// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "writers/GridPrinter.h"
#include "writers/PdfWriter.h"
#include "writers/PrintPreviewWindow.h"

#include <QString>

class QWidget;

namespace velorim {
class GridView;
}

namespace velorim::vacation {

// What the planner's outputs need to know of the sheet they write.
struct PlannerInfo {
    QString calendarType;
    QString firmName; // the firm's long name
    int year = 0;
    QString crew;
};

// Each command reads the output settings of "Nastaveni.dat" afresh and runs
// inside the window's error guard: a failure shows the error box and nothing
// is confirmed.

// "Export" › "Kalendář": the planner sheet as it is on the screen.
void exportPlannerPdf(const GridView& sheet, const PlannerInfo& info, QWidget* window);
void exportPlannerWorkbook(const GridView& sheet, const PlannerInfo& info, QWidget* window);
// "Tisk" › "Náhled" and "Vytisknout".
void previewPlanner(const GridView& sheet, QWidget* window);
void printPlanner(const GridView& sheet, QWidget* window);
// The file the vacation export writes.
enum class ExportFormat { Pdf, Workbook };

// "Export" › "Dovolená": opens the export preview built from the saved plan,
// modal.
void openVacationExport(const PlannerInfo& info, ExportFormat format, QWidget* window);

// ---- settings of the outputs -------------------------------------------------

// The empty row under the summary line, left out of the PDF.
inline constexpr int PlannerPdfHiddenRow = 26;

// C4 portrait, the firm and "Velorim <year> <crew>" at the top, the program's
// line at the bottom right.
output::PdfSettings plannerPdfSettings(const PlannerInfo& info);
// Printing and the preview of the planner sheet.
output::PrintSettings plannerPrintSettings();
output::PreviewCaptions plannerPreviewCaptions();

} // namespace velorim::vacation
