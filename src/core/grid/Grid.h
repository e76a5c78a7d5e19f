// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Color.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace velorim {

enum class FontStyle : unsigned char { Normal, Bold };

struct Balloon {
    QString title;
    QString text;
    friend bool operator==(const Balloon&, const Balloon&) = default;
};

// The text from character `from` on drawn in `color` (a cell in two colours).
struct TextAccent {
    int from = 0;
    Color color;
    friend bool operator==(const TextAccent&, const TextAccent&) = default;
};

struct Cell {
    QString text;
    Color color;     // background, or the start of its gradient
    Color colorTo;   // end of the background gradient; none: plain background
    Color fontColor; // none: the grid's font colour
    FontStyle style = FontStyle::Normal;
    int fontSize = 0;                       // points; 0: the grid's font size
    std::optional<Qt::Alignment> alignment; // unset: centred
    std::optional<Balloon> balloon;
    std::optional<TextAccent> accent; // unset: the whole text in the font colour
};

struct MergedRange {
    int col = 0;
    int row = 0;
    int cols = 1;
    int rows = 1;
    bool contains(int c, int r) const {
        return c >= col && c < col + cols && r >= row && r < row + rows;
    }
    friend bool operator==(const MergedRange&, const MergedRange&) = default;
};

// The table every sheet of the program is made of. Reading or writing a cell
// inside a merged block reaches the block's top-left cell. A value read back
// is exactly the one last written; a cell never written reads as empty text
// and no colour. Addressing is (column, row), as on the sheets.
class Grid {
public:
    Grid() = default;
    Grid(int cols, int rows);

    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }
    void SetColCount(int cols);
    void SetRowCount(int rows);
    bool IsValid(int c, int r) const { return c >= 0 && r >= 0 && c < cols_ && r < rows_; }

    // Clears every cell: text, colours, styles, balloons and merges. Sizes of
    // rows and columns and the row flags stay.
    void ClearAll();

    QString& Cells(int c, int r) { return cell(c, r).text; }
    const QString& Cells(int c, int r) const { return cell(c, r).text; }
    Color& Colors(int c, int r) { return cell(c, r).color; }
    const Color& Colors(int c, int r) const { return cell(c, r).color; }
    Color& ColorsTo(int c, int r) { return cell(c, r).colorTo; }
    const Color& ColorsTo(int c, int r) const { return cell(c, r).colorTo; }
    Color& FontColors(int c, int r) { return cell(c, r).fontColor; }
    const Color& FontColors(int c, int r) const { return cell(c, r).fontColor; }
    FontStyle& FontStyles(int c, int r) { return cell(c, r).style; }
    FontStyle FontStyles(int c, int r) const { return cell(c, r).style; }
    bool IsBold(int c, int r) const { return cell(c, r).style == FontStyle::Bold; }
    int& FontSizes(int c, int r) { return cell(c, r).fontSize; }
    int FontSizes(int c, int r) const { return cell(c, r).fontSize; }
    std::optional<Qt::Alignment>& Alignments(int c, int r) { return cell(c, r).alignment; }
    Qt::Alignment AlignmentAt(int c, int r) const;
    std::optional<TextAccent>& Accents(int c, int r) { return cell(c, r).accent; }
    const std::optional<TextAccent>& Accents(int c, int r) const { return cell(c, r).accent; }

    void AddBalloon(int c, int r, const QString& title, const QString& text);
    void RemoveBalloon(int c, int r) { cell(c, r).balloon.reset(); }
    const std::optional<Balloon>& BalloonAt(int c, int r) const { return cell(c, r).balloon; }
    bool BalloonsEnabled() const { return balloonsEnabled_; }
    void SetBalloonsEnabled(bool on) { balloonsEnabled_ = on; }

    // Merges cols x rows cells from (c, r); earlier blocks that overlap it go.
    void MergeCells(int c, int r, int cols, int rows);
    void SplitCells(int c, int r);
    const std::vector<MergedRange>& MergedRanges() const { return merges_; }
    // The block the cell belongs to (a 1 x 1 range for a plain cell).
    MergedRange CellSpan(int c, int r) const;
    bool IsMergedAnchor(int c, int r) const;
    bool IsCoveredByMerge(int c, int r) const; // inside a block but not its anchor

    const Cell& CellAt(int c, int r) const { return cell(c, r); }

    int& ColWidths(int c);
    int ColWidths(int c) const;
    int& FixedColWidth() { return ColWidths(0); }
    int FixedColWidth() const { return ColWidths(0); }
    int FixedCols() const { return 1; }
    int& RowHeights(int r);
    int RowHeights(int r) const;
    void SetAllRowHeights(int h);

    // Disabled rows are shown but take no input.
    bool RowEnabled(int r) const;
    void SetRowEnabled(int r, bool enabled);
    void HideRow(int r);
    void UnHideRow(int r);
    bool IsHiddenRow(int r) const;

    int FontSize() const { return fontSize_; }
    void SetFontSize(int pt) { fontSize_ = pt; }
    int FixedFontSize() const { return fixedFontSize_; }
    void SetFixedFontSize(int pt) { fixedFontSize_ = pt; }
    QString fontFamily() const { return fontFamily_; }
    void setFontFamily(const QString& f) { fontFamily_ = f; }

    const QString& PrintTitle() const { return printTitle_; }
    void SetPrintTitle(const QString& t) { printTitle_ = t; }

    static constexpr int DefaultColWidth = 64;
    static constexpr int DefaultRowHeight = 22;

private:
    Cell& cell(int c, int r);
    const Cell& cell(int c, int r) const;
    int anchorIndex(int c, int r) const;
    void rebuildAnchors();
    void resize(int cols, int rows);

    int cols_ = 0;
    int rows_ = 0;
    std::vector<Cell> cells_;
    std::vector<int> anchor_; // per cell: index of the cell its data lives in
    std::vector<MergedRange> merges_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    std::vector<bool> rowEnabled_;
    std::vector<bool> rowHidden_;
    bool balloonsEnabled_ = false;
    int fontSize_ = 8;
    int fixedFontSize_ = 8;
    QString fontFamily_ = QStringLiteral("Tahoma");
    QString printTitle_;
};

} // namespace velorim
