// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/OutputNames.h"
#include "vacation/TeamOverview.h"
#include "vacation/TeamSheet.h"
#include "writers/GridPrinter.h"
#include "writers/GridSource.h"
#include "writers/PdfWriter.h"

#include <QString>
#include <atomic>
#include <functional>

class QWidget;

// The team overview on paper: PDF, workbook and printer, for the window and
// the command line alike. Each writes the whole overview, whatever part the
// window shows.
namespace velorim::vacation {

// The lines of the overview on the screen and in the exports: black left of
// the days, of each month and of the totals, under the day numbers and
// around the counts.
CellBorders teamSheetBorders(const Grid& sheet, const TeamSheetRange& range, int col, int row);

// A3 landscape, the title at the top; the days run on over further pages,
// each starting with the names again, and a long list of workers goes on
// under the months and days again. The workbook takes this page set-up.
output::PdfSettings teamPdfSettings(int year);
output::PrintSettings teamPrintSettings(int year);

// How far a long export has got (`report` is called on the writing thread),
// and the user's wish to stop it.
struct TeamExportProgress {
    std::function<void(int done, int total)> report;
    const std::atomic<bool>* cancelled = nullptr;
};
// Raised by a write that was cancelled; no file and no temporary file stay.
struct TeamExportCancelled {};

// Writes "Přehled dovolené <year>.pdf" (or the workbook ".xlsx", sheet named
// after the title) into the special folder and returns its path. The PDF is
// written a page's rows at a time, never holding the whole overview as a grid.
QString writeTeamPdf(const TeamOverview& overview, int limit, output::SpecialFolder folder,
                     const TeamExportProgress& progress = {});
QString writeTeamWorkbook(const TeamOverview& overview, int limit, output::SpecialFolder folder,
                          const TeamExportProgress& progress = {});

// The window's commands: they read the output settings of "Nastaveni.dat"
// afresh and run inside the window's error guard.
void previewTeam(const TeamOverview& overview, int limit, QWidget* window);
void printTeam(const TeamOverview& overview, int limit, QWidget* window);

} // namespace velorim::vacation
