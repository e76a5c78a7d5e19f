// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkbookSheet.h"

#include <QRegularExpression>

namespace velorim::output {

namespace {

std::optional<SheetBorder> sheetBorder(const std::optional<BorderLine>& line) {
    if (!line || line->width <= 0 || !line->color.isValid()) return std::nullopt;
    return SheetBorder{line->color.rgb(), line->width};
}

} // namespace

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

WorkbookSheet workbookSheetOf(const GridSource& source, const QString& name,
                              const PageSetup& page) {
    const Grid& g = source.grid;
    const QPalette palette;
    WorkbookSheet sheet;
    sheet.name = validSheetName(name);
    sheet.page = page;
    sheet.cols = g.colCount();
    sheet.rows = g.rowCount();
    for (int c = 0; c < g.colCount(); ++c)
        sheet.colWidths.push_back(g.colWidth(c));
    for (int r = 0; r < g.rowCount(); ++r) {
        sheet.rowHeights.push_back(g.rowHeight(r));
        sheet.hiddenRows.push_back(g.isRowHidden(r));
    }
    sheet.merges = g.mergedRanges();

    const auto styleIndex = [&](const SheetStyle& style) {
        for (std::size_t i = 0; i < sheet.styles.size(); ++i)
            if (sheet.styles[i] == style) return int(i);
        sheet.styles.push_back(style);
        return int(sheet.styles.size() - 1);
    };

    sheet.cells.reserve(std::size_t(g.colCount() * g.rowCount()));
    for (int r = 0; r < g.rowCount(); ++r) {
        for (int c = 0; c < g.colCount(); ++c) {
            // A merged block shows its first cell's text, colours and font over
            // all its cells; its lines go to the cells along its edges.
            const MergedRange span = g.cellSpan(c, r);
            const int ac = span.col, ar = span.row;
            SheetStyle style;
            QColor fill = resolveColor(g.color(ac, ar), palette);
            if (!fill.isValid() && ac < g.fixedCols()) fill = CellPainter::fixedBackground();
            if (fill.isValid()) style.fill = fill.rgb();
            const QColor fillTo = resolveColor(g.colorTo(ac, ar), palette);
            if (fillTo.isValid()) {
                if (!style.fill) style.fill = CellPainter::defaultBackground().rgb();
                style.fillTo = fillTo.rgb();
            }
            const QFont font = CellPainter::font(g, ac, ar);
            style.fontName = font.family();
            style.fontSize = font.pointSize();
            style.bold = font.bold();
            const QColor fontColor = resolveColor(g.fontColor(ac, ar), palette);
            if (fontColor.isValid()) style.fontColor = fontColor.rgb();
            style.alignment = g.alignmentAt(ac, ar);
            QString text = g.text(ac, ar);
            if (text.contains(QLatin1Char('\r')))
                text.replace(QRegularExpression(QStringLiteral("\r\n|\r")), QStringLiteral("\n"));
            style.wrap = text.contains(QLatin1Char('\n'));

            const CellBorders lines = source.bordersAt(ac, ar);
            if (c == span.col) style.left = sheetBorder(lines.left);
            if (c == span.col + span.cols - 1) style.right = sheetBorder(lines.right);
            if (r == span.row) style.top = sheetBorder(lines.top);
            if (r == span.row + span.rows - 1) style.bottom = sheetBorder(lines.bottom);

            const bool anchor = c == ac && r == ar;
            sheet.cells.push_back(SheetCell{anchor ? text : QString(), styleIndex(style)});
        }
    }
    return sheet;
}

} // namespace velorim::output
