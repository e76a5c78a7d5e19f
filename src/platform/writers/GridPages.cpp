// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridPages.h"

#include <QHash>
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
    double leadSize = 0;
    for (const int l : lead)
        leadSize += std::max(size(l), 0);
    QList<QList<int>> out;
    QList<int> band = lead;
    double used = leadSize;
    int own = 0;
    for (const int item : items) {
        const int s = std::max(size(item), 0);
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
    for (int r = 0; r < grid.rowCount(); ++r)
        if (!grid.isRowHidden(r)) (r < titleRows ? titles : rows) << r;
    if (rows.isEmpty()) std::swap(rows, titles);
    if (cols.isEmpty() || rows.isEmpty()) return;

    const auto width = [&](int c) { return grid.colWidth(c); };
    const auto height = [&](int r) { return grid.rowHeight(r); };
    const bool repeat = repeatFixedColumn && cols.size() > 1;
    const QList<QList<int>> columnBands =
        repeat ? bands(cols.mid(1), width, pageWidth, {0}) : bands(cols, width, pageWidth, {});
    for (const QList<int>& rowBand : bands(rows, height, pageHeight, titles))
        for (const QList<int>& colBand : columnBands)
            pages_.push_back(GridPage{colBand, rowBand});
}

int GridPages::gridWidth(const Grid& grid) {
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

void GridPages::paint(QPainter& painter, const GridSource& source, const GridPage& page,
                      ShapedTexts* shapes) {
    const Grid& grid = source.grid;
    QHash<int, QPair<int, int>> colSpan; // column -> left, right edge on the page
    int x = 0;
    for (const int c : page.cols) {
        const int w = std::max(grid.colWidth(c), 0);
        colSpan.insert(c, {x, x + w});
        x += w;
    }
    QHash<int, QPair<int, int>> rowSpan;
    int y = 0;
    for (const int r : page.rows) {
        const int h = std::max(grid.rowHeight(r), 0);
        rowSpan.insert(r, {y, y + h});
        y += h;
    }

    const auto shown = [](const QHash<int, QPair<int, int>>& edges) -> ShownEdges {
        return [&edges](int i) -> std::optional<std::pair<int, int>> {
            const auto it = edges.constFind(i);
            if (it == edges.cend()) return std::nullopt;
            return std::pair(it->first, it->second);
        };
    };
    const std::vector<PlacedCell> cells =
        placeCells(grid, page.cols, page.rows, shown(colSpan), shown(rowSpan),
                   [&source](int col, int row) { return source.bordersAt(col, row); });
    (shapes ? CellPainter(shapes) : CellPainter()).paintCells(painter, grid, cells);
}

} // namespace velorim::output
