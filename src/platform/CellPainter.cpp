// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellPainter.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QRawFont>
#include <QRect>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace velorim {

namespace {

QColor fromValue(const Color& c) {
    return QColor(c.red(), c.green(), c.blue());
}

// Padding between the text and a left or right edge.
constexpr int TextMargin = 2;

} // namespace

CellBorders CellBorders::overlaidBy(const CellBorders& over) const {
    CellBorders b = *this;
    if (over.left) b.left = over.left;
    if (over.top) b.top = over.top;
    if (over.right) b.right = over.right;
    if (over.bottom) b.bottom = over.bottom;
    return b;
}

namespace {

CellBorders gridLinesOf(const Grid& grid, const MergedRange& span, const QColor& color) {
    const BorderLine line{color, 1};
    CellBorders b;
    b.left = line;
    b.bottom = line;
    if (span.row == 0) b.top = line;
    if (span.col + span.cols == grid.colCount()) b.right = line;
    return b;
}

} // namespace

CellBorders gridLines(const Grid& grid, int col, int row, const QColor& color) {
    return gridLinesOf(grid, grid.cellSpan(col, row), color);
}

CellBorders blockBorders(const Grid& grid, int col, int row, const QColor& color,
                         const std::function<CellBorders(int col, int row)>& own) {
    const MergedRange s = grid.cellSpan(col, row);
    const CellBorders plain = gridLinesOf(grid, s, color);
    if (!own) return plain;
    CellBorders lines = own(s.col, s.row);
    if (s.rows > 1) lines.bottom = own(s.col, s.row + s.rows - 1).bottom;
    if (s.cols > 1) lines.right = own(s.col + s.cols - 1, s.row).right;
    return plain.overlaidBy(lines);
}

QColor resolveColor(const Color& color, const QPalette& palette) {
    if (color.isNone()) return QColor();
    if (color.isRgb()) return fromValue(color);
    switch (color.systemColor()) {
    case SystemColor::MenuHilight:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case SystemColor::InfoBk:
        return palette.color(QPalette::Active, QPalette::ToolTipBase);
    case SystemColor::ThreeDLight:
        return palette.color(QPalette::Active, QPalette::Light);
    // The caption gradients and the inactive border have no palette role.
    case SystemColor::GradientActiveCaption:
    case SystemColor::GradientInactiveCaption:
    case SystemColor::InactiveBorder:
        break;
    }
    return fromValue(Color::classicDefault(color.systemColor()));
}

int CellPainter::pointSize(const Grid& grid, int col, int row) {
    int size = grid.cellFontSize(col, row);
    if (size <= 0) size = col < grid.fixedCols() ? grid.fixedFontSize() : grid.fontSize();
    return std::max(size, 1);
}

QFont CellPainter::font(const Grid& grid, int col, int row) {
    return font(grid.fontFamily(), pointSize(grid, col, row), grid.isBold(col, row));
}

QFont CellPainter::font(const QString& family, int pointSize, bool bold) {
    QFont f(family);
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

void CellPainter::paintMark(QPainter& painter, const QRect& rect) const {
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    const int w = MarkWidth;
    const QColor color = markColor();
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), w), color);
    painter.fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), color);
    painter.fillRect(QRect(rect.left(), rect.top(), w, rect.height()), color);
    painter.fillRect(QRect(rect.right() - w + 1, rect.top(), w, rect.height()), color);
    painter.restore();
}

namespace {

template <typename Edges>
void placeCellsInto(const Grid& grid, const QList<int>& cols, const QList<int>& rows,
                    const Edges& colEdges, const Edges& rowEdges,
                    const std::function<CellBorders(int col, int row)>& borders,
                    std::vector<PlacedCell>& cells) {
    const auto within = [](int i, int first, int count) { return i >= first && i < first + count; };
    cells.clear();
    cells.reserve(std::size_t(cols.size()) * std::size_t(rows.size()));
    for (qsizetype ri = 0; ri < rows.size(); ++ri) {
        for (qsizetype ci = 0; ci < cols.size(); ++ci) {
            const MergedRange span = grid.cellSpan(cols[ci], rows[ri]);
            // Reached before: the previous column or row listed is in the block.
            if (ci > 0 && within(cols[ci - 1], span.col, span.cols)) continue;
            if (ri > 0 && within(rows[ri - 1], span.row, span.rows)) continue;
            int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
            for (int c = span.col; c < span.col + span.cols; ++c) {
                if (const auto edges = colEdges(c)) {
                    left = std::min(left, edges->first);
                    right = std::max(right, edges->second);
                }
            }
            for (int r = span.row; r < span.row + span.rows; ++r) {
                if (const auto edges = rowEdges(r)) {
                    top = std::min(top, edges->first);
                    bottom = std::max(bottom, edges->second);
                }
            }
            if (right <= left || bottom <= top) continue;
            cells.push_back(PlacedCell{QRect(left, top, right - left, bottom - top), span.col,
                                       span.row, borders(span.col, span.row), false});
        }
    }
}

} // namespace

std::vector<PlacedCell> placeCells(const Grid& grid, const QList<int>& cols, const QList<int>& rows,
                                   const ShownEdges& colEdges, const ShownEdges& rowEdges,
                                   const std::function<CellBorders(int col, int row)>& borders) {
    std::vector<PlacedCell> cells;
    placeCellsInto(grid, cols, rows, colEdges, rowEdges, borders, cells);
    return cells;
}

void placeCells(const Grid& grid, const QList<int>& cols, const QList<int>& rows,
                const EdgeTable& colEdges, const EdgeTable& rowEdges,
                const std::function<CellBorders(int col, int row)>& borders,
                std::vector<PlacedCell>& cells) {
    placeCellsInto(grid, cols, rows, colEdges, rowEdges, borders, cells);
}

void CellPainter::paint(QPainter& painter, const QRect& rect, const Grid& grid, int col, int row,
                        const CellBorders& borders) const {
    paintCells(painter, grid, {PlacedCell{rect, col, row, borders, false}});
}

namespace {

// A signed coordinate as an unsigned one of the same order.
std::uint64_t ordered(int v) {
    return std::uint32_t(v) ^ 0x80000000u;
}

// Numbers for keys, given in the order the keys first come: an open table
// emptied for each use by a new stamp, so that it keeps its room.
class KeyNumbers {
public:
    // Empties the table for up to `count` keys.
    void reset(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        if (++stamp_ == 0 || slots_.size() < size) {
            slots_.assign(std::max(size, slots_.size()), Slot{});
            stamp_ = 1;
        }
        int bits = 0;
        while ((std::size_t(1) << bits) < slots_.size())
            ++bits;
        shift_ = 64 - bits;
        next_ = 0;
    }

    // The key's number, and whether it came now for the first time.
    std::pair<std::uint32_t, bool> number(std::uint64_t key) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> shift_;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.stamp != stamp_) {
                slot = Slot{key, next_, stamp_};
                return {next_++, true};
            }
            if (slot.key == key) return {slot.number, false};
        }
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t number = 0;
        std::uint32_t stamp = 0;
    };
    std::vector<Slot> slots_;
    std::uint32_t stamp_ = 0;
    int shift_ = 60;
    std::uint32_t next_ = 0;
};

// The room rectangles are ordered and joined in, kept from one call to the
// next so that a page after page drawing does not ask for it again.
struct RectRoom {
    std::vector<std::uint32_t> groupOf;
    KeyNumbers groups;
    std::vector<std::uint64_t> groupKeys;
    std::vector<std::uint32_t> byKey;
    std::vector<std::size_t> start;
    std::vector<std::size_t> count;
    std::vector<std::size_t> next;
    std::vector<QRect> ordered;
    std::vector<QRect> columns;
    std::vector<QRect> joined;
};

// Puts the rectangles in the order of (a, b, c) of each, ties in the order
// they came, into `out`: gathered by (a, b) first, which keeps the order they
// came in, usually already that of c. Many thousands of cells of a page are
// ordered so in a few passes instead of a sort of them all.
template <typename Key>
void orderRects(const std::vector<QRect>& rects, Key key, RectRoom& room, std::vector<QRect>& out) {
    const std::size_t n = rects.size();
    room.groupOf.resize(n);
    room.groups.reset(n);
    room.groupKeys.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const auto [a, b, c] = key(rects[i]);
        const std::uint64_t k = ordered(a) << 32 | ordered(b);
        const auto [group, added] = room.groups.number(k);
        if (added) room.groupKeys.push_back(k);
        room.groupOf[i] = group;
    }
    // The groups in order, and where each starts.
    const std::size_t groups = room.groupKeys.size();
    room.byKey.resize(groups);
    for (std::uint32_t g = 0; g < groups; ++g)
        room.byKey[g] = g;
    std::sort(room.byKey.begin(), room.byKey.end(), [&](std::uint32_t x, std::uint32_t y) {
        return room.groupKeys[x] < room.groupKeys[y];
    });
    room.start.assign(groups, 0);
    room.count.assign(groups, 0);
    for (std::size_t i = 0; i < n; ++i)
        ++room.count[room.groupOf[i]];
    std::size_t at = 0;
    for (const std::uint32_t g : room.byKey) {
        room.start[g] = at;
        at += room.count[g];
    }
    out.resize(n);
    room.next = room.start;
    for (std::size_t i = 0; i < n; ++i)
        out[room.next[room.groupOf[i]]++] = rects[i];
    // Within a group, by c; a stable sort only where the order came otherwise.
    for (const std::uint32_t g : room.byKey) {
        const auto first = out.begin() + std::ptrdiff_t(room.start[g]);
        const auto last = first + std::ptrdiff_t(room.count[g]);
        const auto byC = [&key](const QRect& x, const QRect& y) {
            return std::get<2>(key(x)) < std::get<2>(key(y));
        };
        if (!std::is_sorted(first, last, byC)) std::stable_sort(first, last, byC);
    }
}

// Joins rectangles that meet along a whole side: first those one above the
// other with the same left and width, then those side by side with the same
// top and height. The result lives in `room` until its next use.
const std::vector<QRect>& joinRects(const std::vector<QRect>& rects, RectRoom& room) {
    const auto join = [&room](const std::vector<QRect>& in, bool down, std::vector<QRect>& out) {
        if (down)
            orderRects(
                in, [](const QRect& r) { return std::tuple(r.x(), r.width(), r.y()); }, room,
                room.ordered);
        else
            orderRects(
                in, [](const QRect& r) { return std::tuple(r.y(), r.height(), r.x()); }, room,
                room.ordered);
        out.clear();
        for (const QRect& r : room.ordered) {
            if (!out.empty()) {
                QRect& last = out.back();
                if (down && last.x() == r.x() && last.width() == r.width() &&
                    last.y() + last.height() == r.y()) {
                    last.setHeight(last.height() + r.height());
                    continue;
                }
                if (!down && last.y() == r.y() && last.height() == r.height() &&
                    last.x() + last.width() == r.x()) {
                    last.setWidth(last.width() + r.width());
                    continue;
                }
            }
            out.push_back(r);
        }
    };
    join(rects, true, room.columns);
    join(room.columns, false, room.joined);
    return room.joined;
}

// Rectangles gathered by colour, in the order the colours first came. Cleared
// between uses, it keeps the room of its lists.
class FillsByColor {
public:
    void clear() {
        index_.clear();
        used_ = 0;
    }

    void add(const QColor& color, const QRect& rect) {
        if (rect.isEmpty()) return;
        const QRgb key = color.rgba();
        // Neighbouring cells mostly share their colour.
        if (used_ == 0 || key != lastKey_) {
            const auto [it, added] = index_.try_emplace(key, used_);
            if (added) {
                if (used_ == fills_.size()) fills_.emplace_back();
                fills_[used_].color = color;
                fills_[used_].rects.clear();
                ++used_;
            }
            last_ = it->second;
            lastKey_ = key;
        }
        fills_[last_].rects.push_back(rect);
    }

    // Opaque rectangles of one colour that meet along a whole side become
    // one: a column of cells, a line along a row of them. They cover what
    // they covered, with a fraction of the drawing commands a page of the
    // PDF has to carry and compress.
    void join(RectRoom& room) {
        for (std::size_t i = 0; i < used_; ++i) {
            Fill& fill = fills_[i];
            if (fill.color.alpha() != 255) continue;
            const std::vector<QRect>& joined = joinRects(fill.rects, room);
            fill.rects.assign(joined.begin(), joined.end());
        }
    }

    // One call per colour; the painter has no pen.
    void draw(QPainter& painter) const {
        for (std::size_t i = 0; i < used_; ++i) {
            const Fill& fill = fills_[i];
            painter.setBrush(fill.color);
            painter.drawRects(fill.rects.data(), int(fill.rects.size()));
        }
    }

private:
    struct Fill {
        QColor color;
        std::vector<QRect> rects;
    };
    std::unordered_map<QRgb, std::size_t> index_;
    std::vector<Fill> fills_; // the first used_ of them in use
    std::size_t used_ = 0;
    std::size_t last_ = 0;
    QRgb lastKey_ = 0;
};

// Cells filled with one vertical gradient: the same colours over the same rows.
struct GradientFill {
    QColor from;
    QColor to;
    int top = 0;
    int bottom = 0;
    std::vector<QRect> rects;
};

// A one-line text shaped once: its advance, the rectangle that holds every
// pixel it covers, and its glyphs, all for the baseline at the origin.
struct ShapedText {
    int advance = 0;
    QRect ink;
    QList<QGlyphRun> runs; // one per font the text needs
};

ShapedText shapeText(const QString& text, const QFont& font, QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedText shaped;
    shaped.advance = qRound(line.horizontalAdvance());
    const QPointF baseline(0, line.ascent());
    QRectF ink;
    for (QGlyphRun run : line.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        const QList<quint32> indexes = run.glyphIndexes();
        const QRawFont raw = run.rawFont();
        for (qsizetype i = 0; i < positions.size(); ++i) {
            positions[i] -= baseline;
            ink |= raw.boundingRect(indexes[i]).translated(positions[i]);
        }
        run.setPositions(positions);
        shaped.runs.push_back(run);
    }
    shaped.ink = ink.toAlignedRect();
    return shaped;
}

// One text to draw in its cell, with the look it is drawn in.
struct TextCell {
    QRect rect;
    QString text;
    Qt::Alignment align; // both directions set
    QColor color;
    int size = 1; // points
    bool bold = false;
    // The text from this character on is drawn in accentColor; -1 for none.
    int accentFrom = -1;
    QColor accentColor;
};

} // namespace

struct PreparedCells::Private {
    FillsByColor backgrounds;
    std::vector<GradientFill> gradients;
    QString family;
    std::vector<TextCell> texts;
    // The lines of the left, right, top and bottom edges, in that order.
    std::array<FillsByColor, 4> lines;
    std::vector<QRect> marks;
    RectRoom room; // where the rectangles are joined
};

PreparedCells::PreparedCells() : d(std::make_unique<Private>()) {}
PreparedCells::~PreparedCells() = default;

struct ShapedTexts::Private {
    // By font and device, then by text. The texts of a font stay where they
    // are while others are added; all go when too many are kept, between
    // drawings only.
    std::unordered_map<QString, QHash<QString, ShapedText>> byFont;
    qsizetype count = 0;
    static constexpr qsizetype MaxTexts = 4096;
    // The room of the cells drawn last, for the next drawing.
    PreparedCells prepared;

    QHash<QString, ShapedText>& of(const QFont& font, const QPaintDevice* device) {
        const QString key = font.key() + u'|' + QString::number(device->devType()) + u'|' +
                            QString::number(device->logicalDpiX()) + u'|' +
                            QString::number(device->logicalDpiY()) + u'|' +
                            QString::number(device->devicePixelRatio());
        return byFont[key];
    }
};

ShapedTexts::ShapedTexts() : d(std::make_unique<Private>()) {}
ShapedTexts::~ShapedTexts() = default;

namespace {

// The glyphs of many cells gathered by font and colour, to be drawn at the
// end in one call each instead of one text at a time.
class GlyphsByLook {
public:
    void add(const QGlyphRun& run, const QPoint& origin, const QColor& color) {
        const QRawFont font = run.rawFont();
        // Mostly the group of the text before.
        const auto same = [&](const Group& g) { return g.color == color && g.font == font; };
        if (last_ >= groups_.size() || !same(groups_[last_])) {
            const auto it = std::find_if(groups_.begin(), groups_.end(), same);
            last_ = std::size_t(it - groups_.begin());
            if (it == groups_.end()) groups_.push_back(Group{font, color, {}, {}});
        }
        Group& g = groups_[last_];
        g.glyphs.append(run.glyphIndexes());
        for (const QPointF& p : run.positions())
            g.positions.push_back(p + origin);
    }

    void draw(QPainter& painter) const {
        for (const Group& g : groups_) {
            QGlyphRun run;
            run.setRawFont(g.font);
            run.setGlyphIndexes(g.glyphs);
            run.setPositions(g.positions);
            painter.setPen(g.color);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
    }

private:
    struct Group {
        QRawFont font;
        QColor color;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Group> groups_;
    std::size_t last_ = 0;
};

} // namespace

namespace {

// The colour a cell colour stands for, kept while the next cell asks for the same.
class ResolvedColor {
public:
    explicit ResolvedColor(const QPalette& palette) : palette_(palette) {}
    const QColor& operator()(const Color& color) {
        if (!known_ || !(color == color_)) {
            color_ = color;
            resolved_ = resolveColor(color, palette_);
            known_ = true;
        }
        return resolved_;
    }

private:
    const QPalette& palette_;
    Color color_;
    QColor resolved_;
    bool known_ = false;
};

} // namespace

void CellPainter::paintCells(QPainter& painter, const Grid& grid,
                             const std::vector<PlacedCell>& cells) const {
    if (cells.empty()) return;
    PreparedCells own;
    PreparedCells& prepared = shapes_ ? shapes_->d->prepared : own;
    prepareCells(grid, cells, prepared);
    drawPrepared(painter, prepared);
}

void CellPainter::prepareCells(const Grid& grid, const std::vector<PlacedCell>& cells,
                               PreparedCells& out) const {
    PreparedCells::Private& p = *out.d;
    p.backgrounds.clear();
    p.gradients.clear();
    p.texts.clear();
    p.marks.clear();
    p.family = grid.fontFamily();

    // Backgrounds. A vertical gradient depends only on its colours and on
    // the top and bottom of the cell, so the cells of a row that share them
    // share one gradient.
    ResolvedColor background(palette_), backgroundTo(palette_), textColor(palette_);
    for (const PlacedCell& cell : cells) {
        const Cell& data = grid.cellAt(cell.col, cell.row);
        const QColor& from = background(data.color);
        const QColor& base = from.isValid()                ? from
                             : cell.col < grid.fixedCols() ? fixedBackground()
                                                           : defaultBackground();
        const QColor& to = backgroundTo(data.colorTo);
        if (!to.isValid()) {
            p.backgrounds.add(base, cell.rect);
            continue;
        }
        const QRect& r = cell.rect;
        auto it = std::find_if(p.gradients.begin(), p.gradients.end(), [&](const GradientFill& g) {
            return g.from == base && g.to == to && g.top == r.top() && g.bottom == r.bottom();
        });
        if (it == p.gradients.end())
            it = p.gradients.insert(p.gradients.end(),
                                    GradientFill{base, to, r.top(), r.bottom(), {}});
        it->rects.push_back(r);
    }
    p.backgrounds.join(p.room);

    // Texts, with the look each is drawn in.
    for (const PlacedCell& cell : cells) {
        const Cell& data = grid.cellAt(cell.col, cell.row);
        if (data.text.isEmpty()) continue;
        TextCell& t = p.texts.emplace_back();
        t.rect = cell.rect;
        t.text = data.text;
        t.align = data.alignment.value_or(Qt::AlignCenter);
        if (!(t.align & Qt::AlignVertical_Mask)) t.align |= Qt::AlignVCenter;
        if (!(t.align & Qt::AlignHorizontal_Mask)) t.align |= Qt::AlignHCenter;
        const QColor& resolved = textColor(data.fontColor);
        t.color = resolved.isValid() ? resolved : QColor(Qt::black);
        // As font() makes it.
        t.size = pointSize(grid, cell.col, cell.row);
        t.bold = data.style == FontStyle::Bold;
        const auto& accent = data.accent;
        if (accent && accent->from >= 0 && accent->from < data.text.size()) {
            t.accentFrom = accent->from;
            t.accentColor = resolveColor(accent->color, palette_);
        }
    }

    // Lines, edge by edge as a single cell draws them. Each stays inside its cell.
    const auto edges = [&](FillsByColor& lines, auto line, auto strip) {
        lines.clear();
        for (const PlacedCell& cell : cells) {
            const std::optional<BorderLine>& l = line(cell.borders);
            if (!l || l->width <= 0) continue;
            const QRect& r = cell.rect;
            const QRect s = strip(r, l->width);
            // Mostly inside the cell already.
            const bool inside = !s.isEmpty() && s.left() >= r.left() && s.right() <= r.right() &&
                                s.top() >= r.top() && s.bottom() <= r.bottom();
            lines.add(l->color, inside ? s : s & r);
        }
        lines.join(p.room);
    };
    edges(
        p.lines[0], [](const CellBorders& b) -> const auto& { return b.left; },
        [](const QRect& r, int w) { return QRect(r.left(), r.top(), w, r.height()); });
    edges(
        p.lines[1], [](const CellBorders& b) -> const auto& { return b.right; },
        [](const QRect& r, int w) { return QRect(r.right() - w + 1, r.top(), w, r.height()); });
    edges(
        p.lines[2], [](const CellBorders& b) -> const auto& { return b.top; },
        [](const QRect& r, int w) { return QRect(r.left(), r.top(), r.width(), w); });
    edges(
        p.lines[3], [](const CellBorders& b) -> const auto& { return b.bottom; },
        [](const QRect& r, int w) { return QRect(r.left(), r.bottom() - w + 1, r.width(), w); });

    for (const PlacedCell& cell : cells)
        if (cell.marked) p.marks.push_back(cell.rect);
}

void CellPainter::drawPrepared(QPainter& painter, const PreparedCells& prepared) const {
    const PreparedCells::Private& p = *prepared.d;
    painter.save();
    painter.setPen(Qt::NoPen);
    p.backgrounds.draw(painter);
    for (const GradientFill& fill : p.gradients) {
        // Ends at the centres of the first and last pixel rows, so that those
        // rows show the two colours themselves.
        QLinearGradient g(0, fill.top + 0.5, 0, fill.bottom + 0.5);
        g.setColorAt(0, fill.from);
        g.setColorAt(1, fill.to);
        painter.setBrush(g);
        painter.drawRects(fill.rects.data(), int(fill.rects.size()));
    }

    // Texts. A sheet repeats few texts in few fonts: each is shaped once, and
    // those that stay inside their cells are drawn together at the end.
    ShapedTexts own;
    ShapedTexts::Private& kept = *(shapes_ ? shapes_ : &own)->d;
    if (kept.count > ShapedTexts::Private::MaxTexts) {
        kept.byFont.clear();
        kept.count = 0;
    }
    GlyphsByLook glyphs;
    // Each font used here with its metrics and its shaped texts, and the
    // one of the text before.
    struct FontUse {
        QFont font;
        QFontMetrics metrics;
        QHash<QString, ShapedText>* known = nullptr;
    };
    std::unordered_map<int, FontUse> fonts;
    int fontKey = -1;
    FontUse* use = nullptr;
    QColor pen;
    for (const TextCell& cell : p.texts) {
        const QString& text = cell.text;
        const QRect& rect = cell.rect;
        const Qt::Alignment align = cell.align;
        if (cell.color != pen) painter.setPen(pen = cell.color);
        // Told apart by size and weight.
        const int key = cell.size * 2 + (cell.bold ? 1 : 0);
        if (key != fontKey) {
            auto it = fonts.find(key);
            if (it == fonts.end()) {
                const QFont f = font(p.family, cell.size, cell.bold);
                painter.setFont(f);
                it = fonts.emplace(key, FontUse{f, painter.fontMetrics()}).first;
            } else {
                painter.setFont(it->second.font);
            }
            use = &it->second;
            fontKey = key;
        }
        const QFontMetrics& fm = use->metrics;
        const QRect box = rect.adjusted(TextMargin, 0, -TextMargin, 0);
        if (text.contains(QLatin1Char('\n'))) {
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            painter.drawText(box, int(align), text);
            painter.restore();
            continue;
        }
        // One line: placed by its metrics.
        QHash<QString, ShapedText>*& known = use->known;
        if (!known) known = &kept.of(use->font, painter.device());
        auto found = known->constFind(text);
        if (found == known->cend()) {
            found = known->insert(text, shapeText(text, use->font, painter.device()));
            ++kept.count;
        }
        const ShapedText& extent = *found;
        int x = box.left();
        if (align & Qt::AlignHCenter)
            x = box.left() + (box.width() - extent.advance) / 2;
        else if (align & Qt::AlignRight)
            x = box.right() + 1 - extent.advance;
        int y = box.top() + (box.height() + fm.ascent() - fm.descent()) / 2;
        if (align & Qt::AlignTop)
            y = box.top() + fm.ascent();
        else if (align & Qt::AlignBottom)
            y = box.bottom() + 1 - fm.descent();
        const bool twoColours = cell.accentFrom >= 0;
        // A pixel of room around the glyphs for smoothing and hinting.
        const bool clip =
            twoColours || !rect.contains(extent.ink.translated(x, y).adjusted(-1, -1, 1, 1));
        if (!clip) {
            for (const QGlyphRun& run : extent.runs)
                glyphs.add(run, QPoint(x, y), cell.color);
            continue;
        }
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        if (twoColours) {
            // The part before the accent in the font colour.
            const QString head = text.left(cell.accentFrom);
            painter.drawText(QPoint(x, y), head);
            if (cell.accentColor.isValid()) painter.setPen(cell.accentColor);
            painter.drawText(QPoint(x + fm.horizontalAdvance(head), y), text.mid(cell.accentFrom));
        } else {
            painter.drawText(QPoint(x, y), text);
        }
        painter.restore();
    }
    glyphs.draw(painter);

    // The vertical edges first, so that a horizontal line runs through.
    painter.setPen(Qt::NoPen);
    for (const FillsByColor& lines : p.lines)
        lines.draw(painter);

    for (const QRect& rect : p.marks)
        paintMark(painter, rect);
    painter.restore();
}

} // namespace velorim
