// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WorkbookSheet.h"

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

namespace velorim::output {

// The XML of the spreadsheet format (Office Open XML, transitional) for one
// sheet and for the pieces of its cell formats.

// "A" for column 0, "AQ" for column 42.
QString columnName(int col);

// The format's code of a paper size; none for a size it has no code for.
std::optional<int> paperSizeCode(const QPageSize& size);

// The rows and the column repeated on each printed page, as the formula of
// the sheet's defined name _xlnm.Print_Titles; empty when there are none.
QString printTitles(const WorkbookSheet& sheet);

// The worksheet part around its rows, with those merged blocks: what comes
// before the first and after the last. `selected` marks the sheet as the one
// the workbook opens on.
struct WorksheetFrame {
    QByteArray head, tail;
};
WorksheetFrame worksheetFrame(const WorkbookSheet& sheet, const std::vector<MergedRange>& merges,
                              bool selected);

// The <row> elements of a sheet's rows. The cells' style is the number of
// their cell format. Cells whose text is a plain whole number are written as
// numbers, other texts as inline strings.
class WorksheetRows {
public:
    explicit WorksheetRows(int cols);
    // Appends row `row` (from 0) of that height in pixels, its cells given
    // column by column.
    void append(std::string& out, int row, int height, bool hidden,
                const std::vector<SheetCell>& cells) const;

private:
    std::vector<std::string> colNames_;
};

// The <font>, <fill> and <border> elements of a style (fillXml gives an empty
// string for a cell without fill) and the <xf> that joins them.
std::string fontXml(const SheetStyle& style);
std::string fillXml(const SheetStyle& style);
std::string borderXml(const SheetStyle& style);
std::string xfXml(const SheetStyle& style, int fontId, int fillId, int borderId);

// Column width in the format's character units for a width in pixels, and
// row height in points for pixels (both at 96 dpi).
double columnWidthUnits(int pixels);
double rowHeightPoints(int pixels);

} // namespace velorim::output
