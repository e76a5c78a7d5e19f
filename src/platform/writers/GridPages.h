// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridSource.h"

#include <QList>
#include <vector>

class QPainter;

namespace velorim::output {

// The columns and rows one page shows, in order.
struct GridPage {
    QList<int> cols;
    QList<int> rows;
};

// Cuts a grid into pages and draws them, for the PDF, the printer and the
// preview alike. Everything is measured in the grid's own units (the pixels
// of its column widths and row heights); the caller scales the painter.
// Hidden rows are left out. A grid wider than the page is cut into bands of
// columns, each band after the first starting with the fixed column again
// when asked; a grid taller than the page goes on in bands of rows, each
// starting with the first `titleRows` rows.
class GridPages {
public:
    GridPages(const Grid& grid, double pageWidth, double pageHeight, bool repeatFixedColumn,
              int titleRows = 0);

    const std::vector<GridPage>& pages() const { return pages_; }

    // Width of all columns, and height of the rows that are not hidden.
    static int gridWidth(const Grid& grid);
    static int visibleHeight(const Grid& grid);

    // Draws the cells of one page with its top-left corner at (0, 0). A merged
    // block is drawn once, over the part of it the page shows. The texts are
    // shaped anew, or kept in `shapes` from page to page.
    static void paint(QPainter& painter, const GridSource& source, const GridPage& page,
                      ShapedTexts* shapes = nullptr);
    // paint in two steps: the page made ready without a painter, on any
    // thread (`cells` is room for its placed cells), then drawn.
    static void prepare(const GridSource& source, const GridPage& page,
                        std::vector<PlacedCell>& cells, PreparedCells& out);
    static void draw(QPainter& painter, const PreparedCells& page, ShapedTexts* shapes);

private:
    std::vector<GridPage> pages_;
};

} // namespace velorim::output
