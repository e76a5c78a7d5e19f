// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridSource.h"
#include "PageSetup.h"
#include "output/PdfDocumentInfo.h"

#include <QFont>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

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

// A PDF written page by page, for a grid too large to hold at once, as
// writeGridPdfInParts hands it to its caller: the grid comes in parts of the
// same columns, each with the title rows first, and each part is cut into
// pages and drawn as gridPdf cuts and draws a grid. A grid given in parts of
// one band of rows each (titles and as many rows as fit into pageHeight())
// gives the pages gridPdf gives for the whole grid.
class GridPdfStream {
public:
    ~GridPdfStream();
    GridPdfStream(const GridPdfStream&) = delete;
    GridPdfStream& operator=(const GridPdfStream&) = delete;

    // The height in grid units a page has for rows, the title rows included.
    double pageHeight() const;
    // Cuts one part into pages and makes them ready; they are drawn on the
    // thread that called writeGridPdfInParts.
    void addPart(const GridSource& part);

private:
    // Starts the document on `device`, open for writing, for grids
    // `gridWidth` units wide.
    GridPdfStream(QIODevice& device, const PdfSettings& settings, int gridWidth);
    // Runs `addParts` on a thread of its own, its pages made ready there and
    // drawn here as they come. What `addParts` raises is raised here.
    void drawParts(const std::function<void(GridPdfStream&)>& addParts);
    // Ends the document; a document without parts has one page with its
    // header and footer.
    void finish();
    friend void writeGridPdfInParts(const QString&, const PdfSettings&, int,
                                    const std::function<void(GridPdfStream&)>&);

    struct Private;
    std::unique_ptr<Private> d;
};

// Writes a PDF of a grid in parts to `path`, replacing a file of that name in
// one step: `addParts` adds them, on a thread of its own (the pages are
// drawn on the caller's meanwhile). Whatever `addParts` raises (a refused write
// as writeGridPdf raises it, or the user's cancelling) leaves neither the file
// nor a temporary one behind.
void writeGridPdfInParts(const QString& path, const PdfSettings& settings, int gridWidth,
                         const std::function<void(GridPdfStream&)>& addParts);

} // namespace velorim::output
