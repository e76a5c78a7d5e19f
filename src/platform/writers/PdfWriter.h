// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridSource.h"
#include "PageSetup.h"
#include "output/PdfDocumentInfo.h"

#include <QFont>
#include <optional>

namespace velorim::output {

// A line or lines of text at the top or the bottom of every page.
struct PageBand {
    QString text; // lines split at CR or LF
    QFont font;
    double height = 0; // points
    // Points. The text sits in the band less its margins, counted from the
    // page's edges; when that leaves too little room, the text keeps the top
    // margin (header) or the bottom margin (footer).
    QMarginsF margins;
    Qt::Alignment alignment = Qt::AlignHCenter;
};

// The page set-up, which the workbook of the same grid carries too, and what
// only the PDF has.
struct PdfSettings : PageSetup {
    PdfSettings() = default;
    explicit PdfSettings(const PageSetup& page) : PageSetup(page) {}

    std::optional<PageBand> header;
    std::optional<PageBand> footer;
    PdfDocumentInfo info;
    // Rows of the grid left out of the document besides its hidden ones.
    QList<int> rowsLeftOut;
};

// The grid as a PDF document: cells drawn by the cell painter, hidden rows
// and the rows the settings leave out left out, fonts embedded, the document information as set.
QByteArray gridPdf(const GridSource& source, const PdfSettings& settings);

// Writes gridPdf to `path`, replacing a file of that name in one step. A
// refused write raises UserError("Soubor <path> nelze uložit: <reason>") and leaves no
// file behind.
void writeGridPdf(const QString& path, const GridSource& source, const PdfSettings& settings);

} // namespace velorim::output
