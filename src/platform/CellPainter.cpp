// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellPainter.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QRect>
#include <algorithm>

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

CellBorders gridLines(const Grid& grid, int col, int row, const QColor& color) {
    const BorderLine line{color, 1};
    const MergedRange span = grid.CellSpan(col, row);
    CellBorders b;
    b.left = line;
    b.bottom = line;
    if (span.row == 0) b.top = line;
    if (span.col + span.cols == grid.ColCount()) b.right = line;
    return b;
}

CellBorders blockBorders(const Grid& grid, int col, int row, const QColor& color,
                         const std::function<CellBorders(int col, int row)>& own) {
    const CellBorders plain = gridLines(grid, col, row, color);
    if (!own) return plain;
    const MergedRange s = grid.CellSpan(col, row);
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

QFont CellPainter::font(const Grid& grid, int col, int row) {
    QFont f(grid.fontFamily());
    int size = grid.FontSizes(col, row);
    if (size <= 0) size = col < grid.FixedCols() ? grid.FixedFontSize() : grid.FontSize();
    f.setPointSize(std::max(size, 1));
    f.setBold(grid.IsBold(col, row));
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

void CellPainter::paint(QPainter& painter, const QRect& rect, const Grid& grid, int col, int row,
                        const CellBorders& borders) const {
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);

    // Background.
    QColor from = resolveColor(grid.Colors(col, row), palette_);
    if (!from.isValid()) from = col < grid.FixedCols() ? fixedBackground() : defaultBackground();
    const QColor to = resolveColor(grid.ColorsTo(col, row), palette_);
    if (to.isValid()) {
        // Ends at the centres of the first and last pixel rows, so that those
        // rows show the two colours themselves.
        QLinearGradient g(0, rect.top() + 0.5, 0, rect.bottom() + 0.5);
        g.setColorAt(0, from);
        g.setColorAt(1, to);
        painter.fillRect(rect, g);
    } else {
        painter.fillRect(rect, from);
    }

    // Text.
    const QString& text = grid.Cells(col, row);
    if (!text.isEmpty()) {
        Qt::Alignment align = grid.AlignmentAt(col, row);
        if (!(align & Qt::AlignVertical_Mask)) align |= Qt::AlignVCenter;
        if (!(align & Qt::AlignHorizontal_Mask)) align |= Qt::AlignHCenter;
        const QColor fontColor = resolveColor(grid.FontColors(col, row), palette_);
        painter.setPen(fontColor.isValid() ? fontColor : QColor(Qt::black));
        painter.setFont(font(grid, col, row));
        const QRect box = rect.adjusted(TextMargin, 0, -TextMargin, 0);
        if (text.contains(QLatin1Char('\n'))) {
            painter.drawText(box, int(align), text);
        } else {
            // One line: placed by its metrics, which skips the full text layout
            // and keeps painting a whole sheet cheap.
            const QFontMetrics fm = painter.fontMetrics();
            const int width = fm.horizontalAdvance(text);
            int x = box.left();
            if (align & Qt::AlignHCenter)
                x = box.left() + (box.width() - width) / 2;
            else if (align & Qt::AlignRight)
                x = box.right() + 1 - width;
            int y = box.top() + (box.height() + fm.ascent() - fm.descent()) / 2;
            if (align & Qt::AlignTop)
                y = box.top() + fm.ascent();
            else if (align & Qt::AlignBottom)
                y = box.bottom() + 1 - fm.descent();
            const auto& accent = grid.Accents(col, row);
            if (accent && accent->from >= 0 && accent->from < text.size()) {
                // Two colours: the part before the accent in the font colour.
                const QString head = text.left(accent->from);
                painter.drawText(QPoint(x, y), head);
                const QColor accentColor = resolveColor(accent->color, palette_);
                if (accentColor.isValid()) painter.setPen(accentColor);
                painter.drawText(QPoint(x + fm.horizontalAdvance(head), y), text.mid(accent->from));
            } else {
                painter.drawText(QPoint(x, y), text);
            }
        }
    }

    // Lines: the vertical edges first, so that a horizontal line runs through.
    const auto edge = [&](const std::optional<BorderLine>& line, const QRect& strip) {
        if (line && line->width > 0) painter.fillRect(strip, line->color);
    };
    const auto w = [](const std::optional<BorderLine>& line) { return line ? line->width : 0; };
    edge(borders.left, QRect(rect.left(), rect.top(), w(borders.left), rect.height()));
    edge(borders.right,
         QRect(rect.right() - w(borders.right) + 1, rect.top(), w(borders.right), rect.height()));
    edge(borders.top, QRect(rect.left(), rect.top(), rect.width(), w(borders.top)));
    edge(borders.bottom, QRect(rect.left(), rect.bottom() - w(borders.bottom) + 1, rect.width(),
                               w(borders.bottom)));

    painter.restore();
}

} // namespace velorim
