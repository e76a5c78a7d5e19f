// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CellPainter.h"
#include "grid/Grid.h"

#include <functional>

namespace velorim {
class GridView;
}

namespace velorim::output {

// The lines around a cell, or around the merged block it anchors, as the
// screen draws them.
using CellBorderFunction = std::function<CellBorders(int col, int row)>;

// A grid as the PDF, spreadsheet and print pieces take it: its cells and its
// lines. Every grid of the program goes out through this one shape.
struct GridSource {
    const Grid& grid;
    CellBorderFunction borders; // empty: no lines

    CellBorders bordersAt(int col, int row) const {
        return borders ? borders(col, row) : CellBorders();
    }
};

// The grid a view shows, with the lines the view draws.
GridSource gridSourceOf(const GridView& view);

} // namespace velorim::output
