// SPDX-License-Identifier: GPL-3.0-or-later
#include "Grid.h"

#include <stdexcept>

namespace velorim {

// cols_ and rows_ start at 0, so any non-zero size goes through the full rebuild in resize.
Grid::Grid(int cols, int rows) {
    resize(cols, rows);
}

void Grid::setColCount(int cols) {
    resize(cols, rows_);
}
void Grid::setRowCount(int rows) {
    resize(cols_, rows);
}

void Grid::resize(int cols, int rows) {
    // Negative counts clamp to 0, and an unchanged size returns before anything is rebuilt.
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols == cols_ && rows == rows_) return;
    std::vector<Cell> cells(std::size_t(cols) * std::size_t(rows));
    // Only the overlapping top-left block is kept, moved from its old row-major index to the new
    // one: shrinking 3 x 2 to 2 x 2 moves (1, 1) from index 4 to 3.
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            cells[std::size_t(r) * cols + c] = std::move(cells_[std::size_t(r) * cols_ + c]);
    cells_ = std::move(cells);
    // Existing columns and rows keep their sizes and flags; added ones get the defaults, enabled
    // and shown.
    colWidths_.resize(std::size_t(cols), DefaultColWidth);
    rowHeights_.resize(std::size_t(rows), DefaultRowHeight);
    rowEnabled_.resize(std::size_t(rows), true);
    rowHidden_.resize(std::size_t(rows), false);
    cols_ = cols;
    rows_ = rows;
    // Runs after cols_ and rows_ are updated; a block that no longer fits whole is dropped, not
    // clipped.
    std::erase_if(merges_, [&](const MergedRange& m) {
        return m.col + m.cols > cols_ || m.row + m.rows > rows_;
    });
    // Anchors depend on the final size and merges, so they are rebuilt last.
    rebuildAnchors();
}

void Grid::clearAll() {
    for (Cell& c : cells_)
        c = Cell();
    merges_.clear();
    // Merges are gone, so every cell must point at itself again.
    rebuildAnchors();
}

void Grid::rebuildAnchors() {
    anchor_.resize(cells_.size());
    for (std::size_t i = 0; i < anchor_.size(); ++i)
        anchor_[i] = int(i);
    // Each block's cells then point at its top-left: a 2 x 2 block at (1, 0) in a 4-column grid
    // gives anchor 1 to indices 1, 2, 5 and 6.
    for (const MergedRange& m : merges_)
        for (int r = m.row; r < m.row + m.rows; ++r)
            for (int c = m.col; c < m.col + m.cols; ++c)
                anchor_[std::size_t(r) * cols_ + c] = m.row * cols_ + m.col;
}

int Grid::anchorIndex(int c, int r) const {
    // Every cell accessor passes through here, so any out-of-grid read or write throws
    // std::out_of_range.
    if (!isValid(c, r))
        throw std::out_of_range("Grid cell (" + std::to_string(c) + ", " + std::to_string(r) +
                                ") is outside the grid");
    return anchor_[std::size_t(r) * cols_ + c];
}

Cell& Grid::cell(int c, int r) {
    return cells_[std::size_t(anchorIndex(c, r))];
}
const Cell& Grid::cell(int c, int r) const {
    return cells_[std::size_t(anchorIndex(c, r))];
}

Qt::Alignment Grid::alignmentAt(int c, int r) const {
    return cell(c, r).alignment.value_or(Qt::AlignCenter);
}

void Grid::addBalloon(int c, int r, const QString& title, const QString& text) {
    cell(c, r).balloon = Balloon{title, text};
}

void Grid::mergeCells(int c, int r, int cols, int rows) {
    const MergedRange m{c, r, cols, rows};
    // Checking the two opposite corners is enough to keep the whole block inside the grid.
    if (cols < 1 || rows < 1 || !isValid(c, r) || !isValid(c + cols - 1, r + rows - 1))
        throw std::out_of_range("Merged range is outside the grid");
    // Two blocks overlap when their column spans and their row spans both intersect.
    std::erase_if(merges_, [&](const MergedRange& o) {
        return o.col < m.col + m.cols && m.col < o.col + o.cols && o.row < m.row + m.rows &&
               m.row < o.row + o.rows;
    });
    // A 1 x 1 merge only removes the blocks it overlaps, acting as a split.
    if (cols == 1 && rows == 1) {
        rebuildAnchors();
        return;
    }
    merges_.push_back(m);
    rebuildAnchors();
}

void Grid::splitCells(int c, int r) {
    // Removes every block containing the cell; a cell outside the grid or in no block changes
    // nothing and does not throw.
    std::erase_if(merges_, [&](const MergedRange& m) { return m.contains(c, r); });
    rebuildAnchors();
}

MergedRange Grid::cellSpan(int c, int r) const {
    // A plain cell is its own anchor, and anchors neither the cell to its
    // right nor the one below it: no block to look for.
    if (isValid(c, r)) {
        const std::size_t i = std::size_t(r) * cols_ + c;
        const int self = int(i);
        if (anchor_[i] == self && (c + 1 == cols_ || anchor_[i + 1] != self) &&
            (r + 1 == rows_ || anchor_[i + std::size_t(cols_)] != self))
            return MergedRange{c, r, 1, 1};
    }
    // Reached for a cell outside the grid or in a block; a cell outside the grid gets a 1 x 1
    // range at itself instead of throwing.
    for (const MergedRange& m : merges_)
        if (m.contains(c, r)) return m;
    return MergedRange{c, r, 1, 1};
}

bool Grid::isMergedAnchor(int c, int r) const {
    // True only at the exact top-left of a listed block, never for a plain cell.
    for (const MergedRange& m : merges_)
        if (m.col == c && m.row == r) return true;
    return false;
}

bool Grid::isCoveredByMerge(int c, int r) const {
    // Throws for a cell outside the grid, like every cell accessor.
    return anchorIndex(c, r) != r * cols_ + c;
}

int& Grid::colWidth(int c) {
    // at() makes a bad column index throw std::out_of_range, as do the row accessors below.
    return colWidths_.at(std::size_t(c));
}
int Grid::colWidth(int c) const {
    return colWidths_.at(std::size_t(c));
}
int& Grid::rowHeight(int r) {
    return rowHeights_.at(std::size_t(r));
}
int Grid::rowHeight(int r) const {
    return rowHeights_.at(std::size_t(r));
}

void Grid::setAllRowHeights(int h) {
    // Rows added later by a resize still get DefaultRowHeight, not h.
    for (int& v : rowHeights_)
        v = h;
}

bool Grid::isRowEnabled(int r) const {
    return rowEnabled_.at(std::size_t(r));
}
void Grid::setRowEnabled(int r, bool enabled) {
    rowEnabled_.at(std::size_t(r)) = enabled;
}
void Grid::hideRow(int r) {
    rowHidden_.at(std::size_t(r)) = true;
}
void Grid::showRow(int r) {
    rowHidden_.at(std::size_t(r)) = false;
}
bool Grid::isRowHidden(int r) const {
    return rowHidden_.at(std::size_t(r));
}

} // namespace velorim
