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

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    void setColCount(int cols);
    void setRowCount(int rows);
    bool isValid(int c, int r) const { return c >= 0 && r >= 0 && c < cols_ && r < rows_; }

    // Clears every cell: text, colours, styles, balloons and merges. Sizes of
    // rows and columns and the row flags stay.
    void clearAll();

    QString& text(int c, int r) { return cell(c, r).text; }
    const QString& text(int c, int r) const { return cell(c, r).text; }
    Color& color(int c, int r) { return cell(c, r).color; }
    const Color& color(int c, int r) const { return cell(c, r).color; }
    Color& colorTo(int c, int r) { return cell(c, r).colorTo; }
    const Color& colorTo(int c, int r) const { return cell(c, r).colorTo; }
    Color& fontColor(int c, int r) { return cell(c, r).fontColor; }
    const Color& fontColor(int c, int r) const { return cell(c, r).fontColor; }
    FontStyle& fontStyle(int c, int r) { return cell(c, r).style; }
    FontStyle fontStyle(int c, int r) const { return cell(c, r).style; }
    bool isBold(int c, int r) const { return cell(c, r).style == FontStyle::Bold; }
    int& cellFontSize(int c, int r) { return cell(c, r).fontSize; }
    int cellFontSize(int c, int r) const { return cell(c, r).fontSize; }
    std::optional<Qt::Alignment>& alignment(int c, int r) { return cell(c, r).alignment; }
    Qt::Alignment alignmentAt(int c, int r) const;
    std::optional<TextAccent>& accent(int c, int r) { return cell(c, r).accent; }
    const std::optional<TextAccent>& accent(int c, int r) const { return cell(c, r).accent; }

    void addBalloon(int c, int r, const QString& title, const QString& text);
    void removeBalloon(int c, int r) { cell(c, r).balloon.reset(); }
    const std::optional<Balloon>& balloonAt(int c, int r) const { return cell(c, r).balloon; }
    bool balloonsEnabled() const { return balloonsEnabled_; }
    void setBalloonsEnabled(bool on) { balloonsEnabled_ = on; }

    // Merges cols x rows cells from (c, r); earlier blocks that overlap it go.
    void mergeCells(int c, int r, int cols, int rows);
    void splitCells(int c, int r);
    const std::vector<MergedRange>& mergedRanges() const { return merges_; }
    // The block the cell belongs to (a 1 x 1 range for a plain cell).
    MergedRange cellSpan(int c, int r) const;
    bool isMergedAnchor(int c, int r) const;
    bool isCoveredByMerge(int c, int r) const; // inside a block but not its anchor

    const Cell& cellAt(int c, int r) const { return cell(c, r); }

    int& colWidth(int c);
    int colWidth(int c) const;
    int& fixedColWidth() { return colWidth(0); }
    int fixedColWidth() const { return colWidth(0); }
    int fixedCols() const { return 1; }
    int& rowHeight(int r);
    int rowHeight(int r) const;
    void setAllRowHeights(int h);

    // Disabled rows are shown but take no input.
    bool isRowEnabled(int r) const;
    void setRowEnabled(int r, bool enabled);
    void hideRow(int r);
    void showRow(int r);
    bool isRowHidden(int r) const;

    int fontSize() const { return fontSize_; }
    void setFontSize(int pt) { fontSize_ = pt; }
    int fixedFontSize() const { return fixedFontSize_; }
    void setFixedFontSize(int pt) { fixedFontSize_ = pt; }
    QString fontFamily() const { return fontFamily_; }
    void setFontFamily(const QString& f) { fontFamily_ = f; }

    const QString& printTitle() const { return printTitle_; }
    void setPrintTitle(const QString& t) { printTitle_ = t; }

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
