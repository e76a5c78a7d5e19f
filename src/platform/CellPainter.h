// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Color.h"
#include "grid/Grid.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace velorim {

// One line along an edge of a cell, drawn inside the cell's rectangle.
struct BorderLine {
    QColor color;
    int width = 1;
    friend bool operator==(const BorderLine&, const BorderLine&) = default;
};

// The lines drawn around one cell; an unset edge gets no line.
struct CellBorders {
    std::optional<BorderLine> left;
    std::optional<BorderLine> top;
    std::optional<BorderLine> right;
    std::optional<BorderLine> bottom;

    // These lines with the edges `over` sets replaced by its lines.
    CellBorders overlaidBy(const CellBorders& over) const;
    friend bool operator==(const CellBorders&, const CellBorders&) = default;
};

// The plain table lines of a grid: each cell draws its left and bottom edge,
// the first row also its top and the last column its right edge, so that
// neighbours never draw the same line twice.
CellBorders gridLines(const Grid& grid, int col, int row, const QColor& color);

// The colour of those lines on the screen and in the exports.
inline QColor tableLineColor() {
    return QColor(0xC0, 0xC0, 0xC0);
}

// The lines drawn around a cell, or around the merged block it anchors: the
// plain table lines in `color`, overlaid by the lines `own` gives the block.
// A block takes its left and top lines from its first cell, its bottom line
// from its last row and its right line from its last column, so that lines
// running along the sheet pass the block too.
CellBorders blockBorders(const Grid& grid, int col, int row, const QColor& color,
                         const std::function<CellBorders(int col, int row)>& own);

// The colour a cell colour stands for. A system colour comes from the palette
// where a role clearly matches, otherwise from the classic desktop value; an
// empty colour gives an invalid QColor.
QColor resolveColor(const Color& color, const QPalette& palette);

// One cell to draw: the cell, or the top-left cell of a merged block, with
// the rectangle it covers in device coordinates (for a block, the part of it
// shown), its lines, and whether the screen frames it (see paintMark).
struct PlacedCell {
    QRect rect;
    int col = 0;
    int row = 0;
    CellBorders borders;
    bool marked = false;
};

// The edges (first, one past the last) of a column or row where it is shown,
// or none where it is not.
using ShownEdges = std::function<std::optional<std::pair<int, int>>(int index)>;

// The cells at the columns `cols` and rows `rows`, each list in order, placed
// where `colEdges` and `rowEdges` show them, with their lines from `borders`.
// A merged block comes once, at the first of its cells the lists reach, over
// the part of it that is shown, its other columns and rows included. A block
// that shows no area is left out.
std::vector<PlacedCell> placeCells(const Grid& grid, const QList<int>& cols, const QList<int>& rows,
                                   const ShownEdges& colEdges, const ShownEdges& rowEdges,
                                   const std::function<CellBorders(int col, int row)>& borders);

// The edges of the columns or rows from `first` on, one entry each, none
// where one is not shown; an index outside the table is not shown.
struct EdgeTable {
    int first = 0;
    std::vector<std::optional<std::pair<int, int>>> edges;

    std::optional<std::pair<int, int>> operator()(int index) const {
        const auto at = std::size_t(index - first);
        return index >= first && at < edges.size() ? edges[at] : std::nullopt;
    }
};

// The same cells with the edges from tables, put into `cells` (cleared
// first, its room kept): what a writer drawing page after page uses.
void placeCells(const Grid& grid, const QList<int>& cols, const QList<int>& rows,
                const EdgeTable& colEdges, const EdgeTable& rowEdges,
                const std::function<CellBorders(int col, int row)>& borders,
                std::vector<PlacedCell>& cells);

// Texts shaped for drawing, kept by whoever draws many pages in the same
// fonts on one device: the pages of a long sheet repeat their headings, codes
// and names. It keeps a bounded number of them, and the room the drawing of
// a page needs, so that the next page reuses it instead of asking for it anew.
class ShapedTexts {
public:
    ShapedTexts();
    ~ShapedTexts();

    // The cells of the page being drawn.
    std::vector<PlacedCell> cells;

private:
    friend class CellPainter;
    struct Private;
    std::unique_ptr<Private> d;
};

// Cells made ready for drawing: the backgrounds and the lines gathered by
// colour and joined, the texts listed with their looks. It keeps the room it
// needs from one use to the next.
class PreparedCells {
public:
    PreparedCells();
    ~PreparedCells();
    PreparedCells(const PreparedCells&) = delete;
    PreparedCells& operator=(const PreparedCells&) = delete;

private:
    friend class CellPainter;
    struct Private;
    std::unique_ptr<Private> d;
};

// Draws the cells of a grid. Screen, printer and PDF use the same painter, so
// that an export looks like the sheet on screen. It knows no widget: it takes
// the device, the cell's rectangle in device coordinates and the grid.
class CellPainter {
public:
    explicit CellPainter(const QPalette& palette = QPalette()) : palette_(palette) {}
    // Keeps the texts it shapes in `shapes`, and uses those kept there.
    explicit CellPainter(ShapedTexts* shapes) : shapes_(shapes) {}

    // Background of a cell that has no colour of its own.
    static QColor defaultBackground() { return QColor(0xFF, 0xFF, 0xFF); }
    static QColor fixedBackground() { return QColor(0xF0, 0xF0, 0xF0); }

    // The font of a cell: the grid's family, the cell's size or the grid's
    // (the fixed column has its own), bold as the cell says.
    static QFont font(const Grid& grid, int col, int row);
    static QFont font(const QString& family, int pointSize, bool bold);
    // The point size of that font.
    static int pointSize(const Grid& grid, int col, int row);

    // Draws the cell (col, row) into rect: background or vertical gradient
    // (top color, bottom colorTo), text, then the border lines. For a merged
    // block pass its top-left cell and the rectangle of the whole block.
    void paint(QPainter& painter, const QRect& rect, const Grid& grid, int col, int row,
               const CellBorders& borders) const;

    // Draws many cells of one grid, each as paint() draws it, in layers: the
    // backgrounds, the texts, the lines edge by edge, the marks. The cells
    // must not overlap, so the layers give the same picture as drawing the
    // cells one after another, with far fewer painter calls: the fills and
    // the lines of one colour go in one call each, and a text is clipped to
    // its cell only where its glyphs could reach out of it. That is what
    // keeps a whole sheet cheap on the screen and small in a PDF.
    void paintCells(QPainter& painter, const Grid& grid,
                    const std::vector<PlacedCell>& cells) const;

    // paintCells in two steps: the cells made ready without a painter, on
    // any thread, then drawn on the painter's. A writer prepares the next
    // page while the last one is drawn.
    void prepareCells(const Grid& grid, const std::vector<PlacedCell>& cells,
                      PreparedCells& out) const;
    void drawPrepared(QPainter& painter, const PreparedCells& prepared) const;

    // The frame that marks a cell on the screen only (today on the year
    // sheet), drawn inside rect over the painted cell. No writer draws it.
    static QColor markColor() { return QColor(0xC0, 0x00, 0xC0); }
    static constexpr int MarkWidth = 2;
    void paintMark(QPainter& painter, const QRect& rect) const;

private:
    QPalette palette_;
    ShapedTexts* shapes_ = nullptr;
};

} // namespace velorim
