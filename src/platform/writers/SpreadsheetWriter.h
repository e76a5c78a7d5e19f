// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridSource.h"
#include "PageSetup.h"
#include "WorkbookSheet.h"

#include <QString>

namespace velorim::output {

// Writes the grid, from row 0 and column 0, as the sheet `sheetName` of the
// workbook at `path` (Office Open XML). An existing workbook keeps its other
// sheets, their styles and names; its sheet of that name is replaced, or the
// sheet is added at the end; the workbook opens on it. The sheet carries
// `page` as its page set-up (paper, orientation, margins, fitting, the rows
// and the column repeated on each page), so that it prints as the PDF of the
// grid does; a replaced sheet's own print area and titles go with it. The
// file is replaced in one step. Raises UserError: "Soubor <path> nelze
// uložit: <reason>" when refused, and a Czech message naming the path when
// the existing file is no workbook (it then stays as it was).
void writeGridWorkbook(const QString& path, const QString& sheetName, const GridSource& source,
                       const PageSetup& page);
// The same for a grid too large to hold, a band of rows at a time. What the
// bands raise ends the writing and is raised again, leaving the file as it
// was and no temporary file.
void writeGridWorkbook(const QString& path, const QString& sheetName, const GridBands& bands,
                       const PageSetup& page);

} // namespace velorim::output
