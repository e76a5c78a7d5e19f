// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

namespace velorim::output {

// How a grid goes onto paper. The PDF is laid out by it, and a workbook
// carries it as its page set-up, so that a spreadsheet program prints the
// sheet on the pages of the PDF.
struct PageSetup {
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins; // points; the grid stays inside them
    // Scales the grid to the width inside the margins; otherwise a grid pixel
    // is 0.75 point, as on a 96 dpi screen.
    bool fitToPageWidth = false;
    // Each band of columns after the first starts with the first column again.
    bool repeatFirstColumn = true;
    // Rows from the top (the headings) that start each band of rows again.
    int titleRows = 0;
};

} // namespace velorim::output
