// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridSource.h"

#include "GridView.h"

namespace velorim::output {

GridSource gridSourceOf(const GridView& view) {
    // The lambda holds the view by reference, so the returned source must not outlive the view it
    // came from.
    return GridSource{view.grid(), [&view](int col, int row) { return view.bordersAt(col, row); }};
}

} // namespace velorim::output
