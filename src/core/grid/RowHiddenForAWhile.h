// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Grid.h"

namespace velorim {

// Hides a row of a grid for as long as it lives and shows it again when the
// scope ends, however it ends (an output left out of a file, say).
class RowHiddenForAWhile {
public:
    RowHiddenForAWhile(Grid& grid, int row) : grid_(grid), row_(row) {
        if (grid_.isValid(0, row_)) grid_.hideRow(row_);
    }
    ~RowHiddenForAWhile() {
        if (grid_.isValid(0, row_)) grid_.showRow(row_);
    }
    RowHiddenForAWhile(const RowHiddenForAWhile&) = delete;
    RowHiddenForAWhile& operator=(const RowHiddenForAWhile&) = delete;

private:
    Grid& grid_;
    int row_;
};

} // namespace velorim
