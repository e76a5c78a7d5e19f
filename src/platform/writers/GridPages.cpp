// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridPages.h"

#include <QHash>
#include <QPainter>
#include <QRect>
#include <QSet>
#include <algorithm>
#include <climits>
#include <functional>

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

GridPages::GridPages(const Grid& grid, double pageWidth, double pageHeight,
                     bool repeatFixedColumn) {
    QList<int> cols;
    for (int c = 0; c < grid.ColCount(); ++c)
        cols << c;
    QList<int> rows;
    for (int r = 0; r < grid.RowCount(); ++r)
        if (!grid.IsHiddenRow(r)) rows << r;
    if (cols.isEmpty() || rows.isEmpty()) return;

    const auto width = [&](int c) { return grid.ColWidths(c); };
    const auto height = [&](int r) { return grid.RowHeights(r); };
    const bool repeat = repeatFixedColumn && cols.size() > 1;
    const QList<QList<int>> columnBands =
        repeat ? bands(cols.mid(1), width, pageWidth, {0}) : bands(cols, width, pageWidth, {});
    for (const QList<int>& rowBand : bands(rows, height, pageHeight, {}))
        for (const QList<int>& colBand : columnBands)
            pages_.push_back(GridPage{colBand, rowBand});
}

int GridPages::gridWidth(const Grid& grid) {
    int w = 0;
    for (int c = 0; c < grid.ColCount(); ++c)
        w += std::max(grid.ColWidths(c), 0);
    return w;
}

int GridPages::visibleHeight(const Grid& grid) {
    int h = 0;
    for (int r = 0; r < grid.RowCount(); ++r)
        if (!grid.IsHiddenRow(r)) h += std::max(grid.RowHeights(r), 0);
    return h;
}

void GridPages::paint(QPainter& painter, const GridSource& source, const GridPage& page) {
    const Grid& grid = source.grid;
    QHash<int, QPair<int, int>> colSpan; // column -> left, right edge on the page
    int x = 0;
    for (const int c : page.cols) {
        const int w = std::max(grid.ColWidths(c), 0);
        colSpan.insert(c, {x, x + w});
        x += w;
    }
    QHash<int, QPair<int, int>> rowSpan;
    int y = 0;
    for (const int r : page.rows) {
        const int h = std::max(grid.RowHeights(r), 0);
        rowSpan.insert(r, {y, y + h});
        y += h;
    }

    std::vector<PlacedCell> cells;
    cells.reserve(std::size_t(page.rows.size()) * std::size_t(page.cols.size()));
    QSet<QPair<int, int>> drawn;
    for (const int r : page.rows) {
        for (const int c : page.cols) {
            const MergedRange span = grid.CellSpan(c, r);
            if (drawn.contains({span.col, span.row})) continue;
            drawn.insert({span.col, span.row});
            // The part of the block this page shows.
            int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
            for (int cc = span.col; cc < span.col + span.cols; ++cc) {
                if (!colSpan.contains(cc)) continue;
                left = std::min(left, colSpan[cc].first);
                right = std::max(right, colSpan[cc].second);
            }
            for (int rr = span.row; rr < span.row + span.rows; ++rr) {
                if (!rowSpan.contains(rr)) continue;
                top = std::min(top, rowSpan[rr].first);
                bottom = std::max(bottom, rowSpan[rr].second);
            }
            if (right <= left || bottom <= top) continue;
            cells.push_back(PlacedCell{QRect(left, top, right - left, bottom - top), span.col,
                                       span.row, source.bordersAt(span.col, span.row), false});
        }
    }
    CellPainter().paintCells(painter, grid, cells);
}

} // namespace velorim::output
