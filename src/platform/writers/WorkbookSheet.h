// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridSource.h"
#include "PageSetup.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <string>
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

// A grid too large to hold at once, handed over a band of rows at a time.
// Each band is a grid of the whole one's columns: its first `titleRows` rows
// are the first rows of the whole, the rows under them `count` rows of the
// whole from row `first` (never less than `titleRows`), at most `bandRows`.
// The bands are asked for in order, from the top. Each stays valid until
// the next is asked for.
struct GridBands {
    int rowCount = 0; // of the whole grid
    int titleRows = 0;
    int bandRows = 1;
    std::function<GridSource(int first, int count)> band;
};

// The whole grid as a single band.
GridBands singleBand(const GridSource& source);

// The cell format of a style: asked for once for each style, in the order
// the styles first show in the rows.
using CellFormatOf = std::function<int(const SheetStyle& style)>;
// The rows of a sheet as the XML of the worksheet part, a band at a time:
// each call gives the next rows; empty after the last.
using SheetRowsXml = std::function<std::string(const CellFormatOf& formatOf)>;

// A sheet as the workbook takes it: what goes before its rows, the rows to
// be written as they come and what they bring for after them.
struct WorkbookSheet {
    QString name;
    int cols = 0;
    int rows = 0;
    std::vector<int> colWidths; // pixels
    PageSetup page;
    SheetRowsXml rowsXml;
    // The merged blocks of the rows written so far: all of them once the
    // rows are.
    std::function<std::vector<MergedRange>()> merges;
};

// The grid as a sheet of that name, to be printed as `page` says. The first
// band is asked for here, for the columns; the rest as the rows are written,
// once, their styles and merged blocks gathered as they come. `bands` has to
// outlive the sheet's writing.
WorkbookSheet workbookSheetOf(const GridBands& bands, const QString& name, const PageSetup& page);

// A name a spreadsheet takes for a sheet: at most 31 characters, none of
// : \ / ? * [ ], not empty.
QString validSheetName(const QString& name);

} // namespace velorim::output
