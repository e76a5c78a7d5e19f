// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridSource.h"
#include "PageSetup.h"

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace velorim::output {

// A grid turned into what a spreadsheet cell can say: colours resolved, the
// lines of merged blocks given to the cells along their edges.
struct SheetBorder {
    QRgb color = 0;
    int width = 1;
    friend bool operator==(const SheetBorder&, const SheetBorder&) = default;
};

struct SheetStyle {
    std::optional<QRgb> fill;   // none: no fill
    std::optional<QRgb> fillTo; // a vertical gradient from fill to this colour
    QString fontName;
    int fontSize = 8; // points
    QRgb fontColor = 0xFF000000;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignCenter;
    bool wrap = false;
    std::optional<SheetBorder> left, top, right, bottom;
    friend bool operator==(const SheetStyle&, const SheetStyle&) = default;
};

struct SheetCell {
    QString text; // line breaks as LF
    int style = 0;
};

struct WorkbookSheet {
    QString name;
    int cols = 0;
    int rows = 0;
    std::vector<int> colWidths;  // pixels
    std::vector<int> rowHeights; // pixels
    std::vector<bool> hiddenRows;
    std::vector<SheetCell> cells;   // row after row
    std::vector<SheetStyle> styles; // each distinct style once
    std::vector<MergedRange> merges;
    PageSetup page;

    const SheetCell& at(int col, int row) const { return cells[std::size_t(row * cols + col)]; }
};

// The grid from row 0 and column 0 as a sheet of that name, to be printed as
// `page` says.
WorkbookSheet workbookSheetOf(const GridSource& source, const QString& name, const PageSetup& page);

// A name a spreadsheet takes for a sheet: at most 31 characters, none of
// : \ / ? * [ ], not empty.
QString validSheetName(const QString& name);

} // namespace velorim::output
