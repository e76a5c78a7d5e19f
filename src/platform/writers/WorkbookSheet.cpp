// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkbookSheet.h"

#include "WorksheetXml.h"

#include <QFont>
#include <QPalette>
#include <memory>
#include <unordered_map>

namespace velorim::output {

namespace {

// An edge gets a border only when the line has a positive width and a valid colour; any other
// line, or none, leaves that edge without one.
std::optional<SheetBorder> sheetBorder(const std::optional<BorderLine>& line) {
    if (!line || line->width <= 0 || !line->color.isValid()) return std::nullopt;
    return SheetBorder{line->color.rgb(), line->width};
}

// Hashes every field that SheetStyle's operator== compares, so equal styles always land in the
// same bucket of `index_`; styles that merely share a hash are still told apart by ==.
struct StyleHash {
    std::size_t operator()(const SheetStyle& s) const {
        std::size_t h = qHash(s.fontName);
        const auto mix = [&h](std::size_t v) {
            // Each call folds one value into `h`, so the same values in another order give another
            // hash.
            h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        };
        mix(s.fill ? *s.fill : 1);
        mix(s.fillTo ? *s.fillTo : 1);
        mix(std::size_t(s.fontSize));
        mix(s.fontColor);
        // Alignment, bold and wrap packed into one value: alignment from bit 2 up, bold at bit 1,
        // wrap at bit 0. For example, Qt::AlignCenter (0x84) with bold and no wrap gives 0x210 |
        // 0x2 = 0x212.
        mix(std::size_t(s.alignment.toInt()) << 2 | std::size_t(s.bold) << 1 | std::size_t(s.wrap));
        for (const std::optional<SheetBorder>* b : {&s.left, &s.top, &s.right, &s.bottom})
            mix(*b ? (*b)->color ^ std::size_t((*b)->width) << 32 : 1);
        return h;
    }
};

// A colour as a 64-bit key: 0 for none, a tag in the high word (1 for RGB, 2 for a system colour)
// above the colour's own bits. The tag keeps an RGB colour and a system colour with the same low
// bits apart.
std::uint64_t packed(const Color& c) {
    if (c.isNone()) return 0;
    return c.isRgb() ? 1ULL << 32 | c.bgr() : 2ULL << 32 | std::uint32_t(c.systemColor());
}

// What a cell's style is made of, as the grid has it: cells that look the
// same have the same style, found without working it out again.
struct CellLook {
    // The cell's raw values, before any colour is resolved or font size defaulted, so two cells
    // compare equal without calling styleOf.
    std::uint64_t color = 0, colorTo = 0, fontColor = 0;
    int fontSize = 0;
    int alignment = 0;
    // `fixed` is part of the look because styleOf gives fixed columns another default fill and
    // font size.
    bool fixed = false, bold = false, wrap = false;
    std::optional<SheetBorder> left, top, right, bottom;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// Like StyleHash: font size in the high 32 bits, alignment from bit 3, then the fixed, bold and
// wrap flags in bits 2, 1 and 0.
struct LookHash {
    std::size_t operator()(const CellLook& k) const {
        std::size_t h = 0;
        const auto mix = [&h](std::size_t v) {
            h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        };
        mix(k.color);
        mix(k.colorTo);
        mix(k.fontColor);
        mix(std::size_t(k.fontSize) << 32 | std::size_t(k.alignment) << 3 |
            std::size_t(k.fixed) << 2 | std::size_t(k.bold) << 1 | std::size_t(k.wrap));
        for (const std::optional<SheetBorder>* b : {&k.left, &k.top, &k.right, &k.bottom})
            mix(*b ? (*b)->color ^ std::size_t((*b)->width) << 32 : 1);
        return h;
    }
};

// The cells of the bands of a grid as a sheet's cells: the look of each
// turned into a style, the styles counted in the order they first show.
class SheetCells {
public:
    // The index of a style in this vector is what styleAt returns and what RowWriter maps to a
    // cell format.
    const std::vector<SheetStyle>& styles() const { return styles_; }

    // Called before the cells of each band.
    void startBand(const Grid& g) {
        // Same grid family as the last band and already resolved: the look caches still hold. The
        // isNull test makes the first band always resolve the family.
        if (g.fontFamily() == gridFamily_ && !fontFamily_.isNull()) return;
        // Another font: the same look may be another style.
        gridFamily_ = g.fontFamily();
        // The family as QFont reports it for the grid's family name; every style made from now on
        // takes this name.
        fontFamily_ = QFont(gridFamily_).family();
        // CellLook carries no font name, so a look seen under the old family may now be another
        // style. Only the look caches are dropped; `styles_` and `index_` stay, so indices already
        // handed out keep their meaning.
        looks_.clear();
        last_.reset();
    }

    // The style of the cell; new styles are added.
    int styleAt(const GridSource& source, int col, int row) {
        const Grid& g = source.grid;
        const MergedRange span = g.cellSpan(col, row);
        const int ac = span.col, ar = span.row;
        // Colours, font and text come from the block's anchor cell, whichever cell of the block is
        // asked for.
        const Cell& cell = g.cellAt(ac, ar);
        CellLook look;
        look.color = packed(cell.color);
        look.colorTo = packed(cell.colorTo);
        look.fontColor = packed(cell.fontColor);
        look.fixed = ac < g.fixedCols();
        look.fontSize = cell.fontSize > 0 ? cell.fontSize
                        : look.fixed      ? g.fixedFontSize()
                                          : g.fontSize();
        look.bold = cell.style == FontStyle::Bold;
        look.alignment = int(cell.alignment.value_or(Qt::AlignCenter).toInt());
        look.wrap = cell.text.contains(QLatin1Char('\n')) || cell.text.contains(QLatin1Char('\r'));
        const CellBorders lines = source.bordersAt(ac, ar);
        // A cell keeps only the lines on the block's edges it lies on. For a block at column 2,
        // three columns wide, column 2 takes the left line, column 4 the right, column 3 neither.
        if (col == span.col) look.left = sheetBorder(lines.left);
        if (col == span.col + span.cols - 1) look.right = sheetBorder(lines.right);
        if (row == span.row) look.top = sheetBorder(lines.top);
        if (row == span.row + span.rows - 1) look.bottom = sheetBorder(lines.bottom);
        // Next to each other, cells mostly look alike.
        if (last_ && last_->first == look) return last_->second;
        if (const auto known = looks_.find(look); known != looks_.end()) {
            last_ = *known;
            return known->second;
        }

        // A new look still may resolve to a known style (two packed colours can resolve to the
        // same RGB), so `index_` decides whether a style is added.
        const SheetStyle style = styleOf(source, col, row);
        // try_emplace keeps the existing index when the style is already there; only a new style
        // is appended, at the index it was given.
        const auto [it, added] = index_.try_emplace(style, int(styles_.size()));
        if (added) styles_.push_back(style);
        looks_.emplace(look, it->second);
        last_.emplace(look, it->second);
        return it->second;
    }

    // The band's row `row` as cells.
    void rowOf(const GridSource& source, int row, std::vector<SheetCell>& cells) {
        const Grid& g = source.grid;
        // The vector is reused from row to row; resize keeps its capacity.
        cells.resize(std::size_t(g.colCount()));
        for (int c = 0; c < g.colCount(); ++c) {
            SheetCell& cell = cells[std::size_t(c)];
            cell.style = styleAt(source, c, row);
            // A merged block shows its text in its first cell.
            if (g.isCoveredByMerge(c, row)) {
                cell.text.clear();
                continue;
            }
            cell.text = g.text(c, row);
            if (cell.text.contains(QLatin1Char('\r'))) {
                // CR LF is replaced first, so that it becomes one LF rather than two; any lone CR
                // left then becomes LF.
                cell.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                cell.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            }
        }
    }

private:
    SheetStyle styleOf(const GridSource& source, int c, int r) const {
        const Grid& g = source.grid;
        // A merged block shows its first cell's colours and font over all
        // its cells; its lines go to the cells along its edges.
        const MergedRange span = g.cellSpan(c, r);
        const int ac = span.col, ar = span.row;
        SheetStyle style;
        // `palette_` is a default QPalette, so palette-relative colours resolve against the
        // application's defaults.
        QColor fill = resolveColor(g.color(ac, ar), palette_);
        // Fixed columns without a colour of their own get the fixed background, as on the screen.
        if (!fill.isValid() && ac < g.fixedCols()) fill = CellPainter::fixedBackground();
        if (fill.isValid()) style.fill = fill.rgb();
        const QColor fillTo = resolveColor(g.colorTo(ac, ar), palette_);
        if (fillTo.isValid()) {
            // A gradient needs a start colour; a cell with only an end colour starts from the
            // default background.
            if (!style.fill) style.fill = CellPainter::defaultBackground().rgb();
            style.fillTo = fillTo.rgb();
        }
        // As CellPainter::font gives it, without a font for each cell.
        style.fontName = fontFamily_;
        int size = g.cellFontSize(ac, ar);
        if (size <= 0) size = ac < g.fixedCols() ? g.fixedFontSize() : g.fontSize();
        // The size is clamped to at least 1 point, so a grid size of 0 or less still gives a
        // usable font.
        style.fontSize = std::max(size, 1);
        style.bold = g.isBold(ac, ar);
        const QColor fontColor = resolveColor(g.fontColor(ac, ar), palette_);
        if (fontColor.isValid()) style.fontColor = fontColor.rgb();
        style.alignment = g.alignmentAt(ac, ar);
        const QString& text = g.text(ac, ar);
        style.wrap = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));

        const CellBorders lines = source.bordersAt(ac, ar);
        if (c == span.col) style.left = sheetBorder(lines.left);
        if (c == span.col + span.cols - 1) style.right = sheetBorder(lines.right);
        if (r == span.row) style.top = sheetBorder(lines.top);
        if (r == span.row + span.rows - 1) style.bottom = sheetBorder(lines.bottom);
        return style;
    }

    const QPalette palette_;
    QString gridFamily_, fontFamily_;
    std::vector<SheetStyle> styles_;
    std::unordered_map<SheetStyle, int, StyleHash> index_;
    std::unordered_map<CellLook, int, LookHash> looks_;
    std::optional<std::pair<CellLook, int>> last_;
};

// The rows of the sheet written a band at a time, the first band asked for
// when the sheet is made.
struct RowWriter {
    // Held by reference: the bands passed to workbookSheetOf have to outlive the writing.
    const GridBands& bands;
    // Set by workbookSheetOf and used up by the first write.
    std::optional<GridSource> firstBand;
    SheetCells cells;
    // Grows in step with `cells.styles()`, so each style's format is asked for once, in the order
    // the styles first show.
    std::vector<int> formats; // of each style of `cells`
    std::vector<MergedRange> merges;
    int next = -1; // the first row of the next band; -1 before the first
    std::vector<SheetCell> row;

    // Rows of the whole to take from `first`: `bandRows` (at least 1), cut to what remains, never
    // negative. With 100 rows, `bandRows` 30 and `first` 90: min(30, 10) = 10.
    int count(int first) const {
        return std::max(std::min(std::max(bands.bandRows, 1), bands.rowCount - first), 0);
    }

    std::string write(const CellFormatOf& formatOf) {
        // Once past the last row every call returns an empty string, which tells the caller the
        // rows are done.
        if (next >= bands.rowCount && next >= 0) return {};
        const bool isFirst = next < 0;
        // The first band starts right under the title rows.
        const int first = isFirst ? bands.titleRows : next;
        const int rows = count(first);
        const GridSource band = isFirst ? *firstBand : bands.band(first, rows);
        firstBand.reset();
        const Grid& g = band.grid;
        cells.startBand(g);
        const WorksheetRows xml(g.colCount());
        std::string out;
        // The first band writes its title rows too; later bands skip them, as they repeat rows
        // already written. The grid's own row count also bounds the loop.
        for (int r = isFirst ? 0 : bands.titleRows; r < bands.titleRows + rows && r < g.rowCount();
             ++r) {
            // Title rows keep their numbers; band rows are moved to their place in the whole. With
            // 2 title rows and `first` 32, band row 2 is row 32 of the whole and band row 5 is row
            // 35.
            const int whole = r < bands.titleRows ? r : first + r - bands.titleRows;
            if (whole >= bands.rowCount) break;
            cells.rowOf(band, r, row);
            for (SheetCell& cell : row) {
                // Style indices are handed out in order, so a new one is always the next unmapped
                // index and `formats` fills without gaps.
                while (formats.size() <= std::size_t(cell.style))
                    formats.push_back(formatOf(cells.styles()[formats.size()]));
                // The style index is overwritten with the cell format, in the reused row.
                cell.style = formats[std::size_t(cell.style)];
            }
            xml.append(out, whole, g.rowHeight(r), g.isRowHidden(r), row);
        }
        for (MergedRange m : g.mergedRanges()) {
            // Merges in the title rows are in every band but are kept only once, from the first;
            // the others are moved to rows of the whole like the cells.
            if (m.row < bands.titleRows) {
                if (!isFirst) continue;
            } else {
                m.row += first - bands.titleRows;
            }
            merges.push_back(m);
        }
        next = std::min(first + rows, bands.rowCount);
        return out;
    }
};

} // namespace

// Each forbidden or control character becomes '_', so "Q1/Q2" gives "Q1_Q2". Leading quotes go
// before the cut to 31 characters and trailing ones after it, so no cut leaves a quote at the end.
// A name left empty, quotes only for one, becomes "List1".
QString validSheetName(const QString& name) {
    QString s = name;
    for (QChar& c : s)
        if (QStringLiteral(":\\/?*[]").contains(c) || c.unicode() < 0x20) c = u'_';
    while (s.startsWith(QLatin1Char('\'')))
        s.remove(0, 1);
    s = s.left(31);
    while (s.endsWith(QLatin1Char('\'')))
        s.chop(1);
    return s.isEmpty() ? QStringLiteral("List1") : s;
}

GridBands singleBand(const GridSource& source) {
    // `bandRows` is at least 1 so `count` can take rows; the band function ignores its arguments
    // and hands back a copy of the source.
    return GridBands{source.grid.rowCount(), 0, std::max(source.grid.rowCount(), 1),
                     [source](int, int) { return source; }};
}

WorkbookSheet workbookSheetOf(const GridBands& bands, const QString& name, const PageSetup& page) {
    WorkbookSheet sheet;
    sheet.name = validSheetName(name);
    sheet.page = page;
    sheet.rows = std::max(bands.rowCount, 0);
    // Shared, so both lambdas and every copy of the sheet drive the same writer and see the same
    // merges.
    auto writer = std::make_shared<RowWriter>(RowWriter{bands, {}, {}, {}, {}, -1, {}});
    // The columns, which go before the rows, are those of the first band.
    writer->firstBand.emplace(bands.band(bands.titleRows, writer->count(bands.titleRows)));
    const Grid& g = writer->firstBand->grid;
    sheet.cols = g.colCount();
    for (int c = 0; c < g.colCount(); ++c)
        sheet.colWidths.push_back(g.colWidth(c));
    sheet.rowsXml = [writer](const CellFormatOf& formatOf) { return writer->write(formatOf); };
    // Returns a copy of the merges gathered so far; all of them only once `rowsXml` has returned
    // empty.
    sheet.merges = [writer] { return writer->merges; };
    return sheet;
}

} // namespace velorim::output
