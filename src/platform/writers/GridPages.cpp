// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridPages.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <functional>
#include <utility>

namespace velorim::output {

namespace {

// Cuts items into bands that fit `room`. Every band starts with `lead` and
// takes at least one item of its own, even one too large for the room.
QList<QList<int>> bands(const QList<int>& items, const std::function<int(int)>& size, double room,
                        const QList<int>& lead) {
    // Every band begins with a copy of the lead, so the lead's size counts against each band's
    // room. Negative sizes count as zero here and in the loop.
    double leadSize = 0;
    for (const int l : lead)
        leadSize += std::max(size(l), 0);
    QList<QList<int>> out;
    QList<int> band = lead;
    double used = leadSize;
    int own = 0;
    for (const int item : items) {
        const int s = std::max(size(item), 0);
        // `own > 0` makes each band take at least one item even when that item alone overflows.
        // With room 100, lead 30 and items 50, 40, 80, the bands are lead+50 (80), then lead+40
        // (70), then lead+80 (110, over the room but taken anyway).
        if (own > 0 && used + s > room) {
            out << band;
            band = lead;
            used = leadSize;
            own = 0;
        }
        band << item;
        used += s;
        ++own;
    }
    // A band holding only the lead is never emitted, so an empty item list gives no bands.
    if (own > 0) out << band;
    return out;
}

} // namespace

GridPages::GridPages(const Grid& grid, double pageWidth, double pageHeight, bool repeatFixedColumn,
                     int titleRows) {
    QList<int> cols;
    for (int c = 0; c < grid.colCount(); ++c)
        cols << c;
    QList<int> titles, rows;
    // Visible rows below index `titleRows` become the title lead of each row band, and the other
    // visible rows are cut into bands.
    for (int r = 0; r < grid.rowCount(); ++r)
        if (!grid.isRowHidden(r)) (r < titleRows ? titles : rows) << r;
    // When every visible row is a title row, those rows are laid out as ordinary rows with an
    // empty lead, instead of giving no pages.
    if (rows.isEmpty()) std::swap(rows, titles);
    // Without columns or visible rows, `pages_` stays empty.
    if (cols.isEmpty() || rows.isEmpty()) return;

    const auto width = [&](int c) { return grid.colWidth(c); };
    const auto height = [&](int r) { return grid.rowHeight(r); };
    // Column 0 repeats only when another column follows it. Bands of columns 1 onward each start
    // with column 0, whose width is taken from every band's room.
    const bool repeat = repeatFixedColumn && cols.size() > 1;
    const QList<QList<int>> columnBands =
        repeat ? bands(cols.mid(1), width, pageWidth, {0}) : bands(cols, width, pageWidth, {});
    // Pages go row band by row band, and across all column bands within each one. A wide grid
    // therefore prints every column of the top rows before it moves down.
    for (const QList<int>& rowBand : bands(rows, height, pageHeight, titles))
        for (const QList<int>& colBand : columnBands)
            pages_.push_back(GridPage{colBand, rowBand});
}

int GridPages::gridWidth(const Grid& grid) {
    // Every column is counted, hidden rows or not, as the constructor keeps them all. Negative
    // widths count as zero.
    int w = 0;
    for (int c = 0; c < grid.colCount(); ++c)
        w += std::max(grid.colWidth(c), 0);
    return w;
}

int GridPages::visibleHeight(const Grid& grid) {
    int h = 0;
    for (int r = 0; r < grid.rowCount(); ++r)
        if (!grid.isRowHidden(r)) h += std::max(grid.rowHeight(r), 0);
    return h;
}

namespace {

// The cells of a page placed where the page shows them.
void placePage(const GridSource& source, const GridPage& page, std::vector<PlacedCell>& cells) {
    const Grid& grid = source.grid;
    // Where each column and row of the page lies on it, looked up by index.
    const auto edges = [](const QList<int>& items, const auto& size) {
        // The table is indexed from the page's smallest index. For columns 0, 5 and 6 it has slots
        // 0 to 6, and positions grow in the page's order: column 0 at (0, w0), then column 5 at
        // (w0, w0+w5). Slots 1 to 4 stay unset.
        EdgeTable table;
        if (items.isEmpty()) return table;
        const auto [low, high] = std::minmax_element(items.begin(), items.end());
        table.first = *low;
        table.edges.resize(std::size_t(*high - *low) + 1);
        int at = 0;
        for (const int i : items) {
            const int s = std::max(size(i), 0);
            table.edges[std::size_t(i - table.first)] = std::pair(at, at + s);
            at += s;
        }
        return table;
    };
    const EdgeTable colEdges = edges(page.cols, [&grid](int c) { return grid.colWidth(c); });
    const EdgeTable rowEdges = edges(page.rows, [&grid](int r) { return grid.rowHeight(r); });
    // A source without a border function gets one returning empty borders for every cell, so
    // placeCells always receives a callable function.
    static const CellBorderFunction noLines = [](int, int) { return CellBorders(); };
    placeCells(grid, page.cols, page.rows, colEdges, rowEdges,
               source.borders ? source.borders : noLines, cells);
}

} // namespace

void GridPages::paint(QPainter& painter, const GridSource& source, const GridPage& page,
                      ShapedTexts* shapes) {
    std::vector<PlacedCell> own;
    // With `shapes`, the placed cells go into its own vector next to the shaped texts. Otherwise
    // they go into a local vector that ends with the call.
    std::vector<PlacedCell>& cells = shapes ? shapes->cells : own;
    placePage(source, page, cells);
    (shapes ? CellPainter(shapes) : CellPainter()).paintCells(painter, source.grid, cells);
}

void GridPages::prepare(const GridSource& source, const GridPage& page,
                        std::vector<PlacedCell>& cells, PreparedCells& out) {
    // Only placing and preparing happen here, without a painter. `draw` later paints `out`.
    placePage(source, page, cells);
    CellPainter().prepareCells(source.grid, cells, out);
}

void GridPages::draw(QPainter& painter, const PreparedCells& page, ShapedTexts* shapes) {
    (shapes ? CellPainter(shapes) : CellPainter()).drawPrepared(painter, page);
}

} // namespace velorim::output
