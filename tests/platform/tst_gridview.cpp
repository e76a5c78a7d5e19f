// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestEnvironment.h"

#include "AppStyle.h"
#include "CellPainter.h"
#include "GridView.h"
#include "Messages.h"
#include "SideBarMenu.h"
#include "UserError.h"
#include "calendar/YearSheet.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <stdexcept>

using namespace velorim;

// Registers the grid's colour type with Qt's meta-type system, which QTest::addColumn<Color> and
// QFETCH in the data-driven tests below need.
Q_DECLARE_METATYPE(velorim::Color)

class TestGridView : public QObject {
    Q_OBJECT

private:
    // Paints one cell (col, row) of grid g with a default CellPainter into a fresh image of the
    // given size, filling the whole image as the cell's rectangle; the magenta fill beforehand
    // makes any pixel the painter leaves untouched stand out.
    static QImage paintCell(const Grid& g, int col, int row, const QSize& size,
                            const CellBorders& borders = CellBorders()) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        QPainter p(&img);
        CellPainter().paint(p, QRect(QPoint(0, 0), size), g, col, row, borders);
        return img;
    }
    // Wraps the raw QRgb in a QColor so pixels compare directly against the QColor values the
    // tests expect.
    static QColor pixel(const QImage& img, int x, int y) { return QColor(img.pixel(x, y)); }

    // Lines of several colours and widths, meeting at corners.
    static CellBorders mixedLines(int col, int row) {
        // Example: col 5, row 1 gets a 2-pixel green right line and a 3-pixel red bottom line,
        // meeting at its bottom-right corner; col 1, row 0 gets a 1-pixel blue left line and a
        // 2-pixel black top line.
        CellBorders b;
        if (col % 7 == 1) b.left = BorderLine{QColor(0, 0, 255), 1};
        if (col % 5 == 0) b.right = BorderLine{QColor(0, 128, 0), 2};
        if (row % 3 == 0) b.top = BorderLine{QColor(0, 0, 0), 2};
        if (row % 4 == 1) b.bottom = BorderLine{QColor(255, 0, 0), 3};
        return b;
    }

    // The view as drawing each cell alone, clipped to it, one after another
    // at the places Qt's table gives the cells, would show it.
    static QImage cellByCell(const GridView& view, const QImage& shown) {
        // Starts from the view's own picture, so pixels outside every painted cell rect (hidden
        // rows, empty space past the last column) are kept as shown and never count as
        // differences.
        QImage img = shown;
        QPainter p(&img);
        const Grid& g = view.grid();
        // Built with the view's palette so that colours given as palette roles resolve the same
        // way as in the view.
        const CellPainter cells(view.palette());
        for (int r = 0; r < g.rowCount(); ++r) {
            if (view.isRowHidden(r)) continue;
            for (int c = 0; c < g.colCount(); ++c) {
                const MergedRange span = g.cellSpan(c, r);
                // Only the anchor of a merged block is painted; covered cells are skipped, so the
                // block is drawn once over the rect Qt's table gives its anchor.
                if (span.col != c || span.row != r) continue;
                const QRect rect = view.visualRect(view.model()->index(r, c));
                // Zero-width columns give an empty rect and are skipped, so their text never
                // appears.
                if (rect.isEmpty()) continue;
                // Saving and restoring around each cell keeps the clip to that one cell, so no
                // cell can draw over its neighbours.
                p.save();
                p.setClipRect(rect);
                cells.paint(p, rect, g, c, r, view.bordersAt(c, r));
                // The mark is painted after the cell's content so its frame lies on top, as in the
                // view.
                if (view.markedCells().contains(QPoint(c, r))) cells.paintMark(p, rect);
                p.restore();
            }
        }
        return img;
    }

private slots:
    // Clears the recorder after each test; several tests install lambdas that capture a local list
    // by reference, and a later message must not reach a list that no longer exists.
    void cleanup() { setMessageRecorder({}); }

    void model_mergedCell_givesTextToEveryCoveredCellAndBalloonAsToolTip() {
        GridView view;
        Grid& g = view.ownGrid();
        g.setColCount(4);
        g.setRowCount(3);
        // Grid calls take (col, row), while model indexes take (row, col): this block is anchored
        // at column 1, row 0, covers columns 1–2 and rows 0–1, and is reached below as index(0, 1)
        // and index(1, 2).
        g.mergeCells(1, 0, 2, 2);
        g.text(1, 0) = QStringLiteral("Svátek");
        // The tooltip is built as the bold title with < and > escaped as HTML entities, a line
        // break, then the balloon's text.
        g.addBalloon(1, 0, QStringLiteral("Nový rok <1.1.>"), QStringLiteral("Den obnovy"));
        g.setBalloonsEnabled(true);
        view.refresh();

        const QAbstractItemModel* m = view.model();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->columnCount(), 4);
        // (col 2, row 1) lies inside the block and reads its text.
        for (const QModelIndex& i : {m->index(0, 1), m->index(1, 2)}) {
            QCOMPARE(i.data(Qt::DisplayRole).toString(), QStringLiteral("Svátek"));
            QCOMPARE(i.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Svátek"));
            QCOMPARE(i.data(Qt::ToolTipRole).toString(),
                     QStringLiteral("<b>Nový rok &lt;1.1.&gt;</b><br>Den obnovy"));
        }
        // Cell (col 3, row 2) lies outside the block: it gives empty display text and no tooltip
        // value at all.
        QCOMPARE(m->index(2, 3).data(Qt::DisplayRole).toString(), QString());
        QVERIFY(!m->index(2, 3).data(Qt::ToolTipRole).isValid());

        // Balloons take effect only through refresh; once disabled, the tooltip disappears even
        // from the block's anchor.
        g.setBalloonsEnabled(false);
        view.refresh();
        QVERIFY(!m->index(0, 1).data(Qt::ToolTipRole).isValid());
    }

    void accessibleTable_readsCellText() {
        GridView view;
        view.ownGrid().setColCount(3);
        view.ownGrid().setRowCount(2);
        view.ownGrid().text(2, 1) = QStringLiteral("Ʃ");
        view.refresh();
        view.show();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->tableInterface()->rowCount(), 2);
        QCOMPARE(table->tableInterface()->columnCount(), 3);
        // cellAt takes (row, column), so this is the grid's cell text(2, 1).
        QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 2);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Ʃ"));
    }

    // A marked cell: framed on the screen, its accessible text led by the
    // mark's label; the grid itself does not change.
    void markedCells_framedAndSpokenOnScreenOnly() {
        GridView view;
        Grid& g = view.ownGrid();
        g.setColCount(3);
        g.setRowCount(2);
        g.text(1, 0) = QStringLiteral("15");
        // A cell holding only a space gives the mark's label alone as accessible text, without a
        // trailing comma and blank.
        g.text(1, 1) = QStringLiteral(" ");
        g.text(2, 0) = QStringLiteral("16");
        view.setFixedSize(90, 60);
        view.refresh();
        view.setMarkedCells({QPoint(1, 0), QPoint(1, 1)}, QStringLiteral("dnes"));

        const QAbstractItemModel* m = view.model();
        // The accessible text of a marked cell is the label, a comma and a space, then the cell's
        // text.
        QCOMPARE(m->index(0, 1).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("dnes, 15"));
        QCOMPARE(m->index(1, 1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("dnes"));
        QCOMPARE(m->index(0, 2).data(Qt::AccessibleTextRole).toString(), QStringLiteral("16"));
        // Display text and the grid itself keep the plain text; only the accessible text changes.
        QCOMPARE(m->index(0, 1).data(Qt::DisplayRole).toString(), QStringLiteral("15"));
        QCOMPARE(g.text(1, 0), QStringLiteral("15"));

        const QImage shown = view.grab().toImage();
        const QRect marked = view.visualRect(m->index(0, 1));
        const QRect plain = view.visualRect(m->index(0, 2));
        // The frame is checked on the top edge, 3 pixels in from the left, and one pixel above the
        // bottom edge at the horizontal centre; the same spot in the unmarked neighbour must not
        // have the mark colour.
        QCOMPARE(pixel(shown, marked.left() + 3, marked.top()), CellPainter::markColor());
        QCOMPARE(pixel(shown, marked.center().x(), marked.bottom() - 1), CellPainter::markColor());
        QVERIFY(pixel(shown, plain.left() + 3, plain.top() + 1) != CellPainter::markColor());

        // An empty list clears the marks (the label given no longer matters), and both the
        // accessible text and the picture go back to plain.
        view.setMarkedCells({}, QStringLiteral("dnes"));
        QCOMPARE(m->index(0, 1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("15"));
        const QImage unmarked = view.grab().toImage();
        QVERIFY(pixel(unmarked, marked.left() + 3, marked.top() + 1) != CellPainter::markColor());
    }

    // Fixture 0 builds a computed year sheet; fixture 1 builds a small grid of hand-picked edge
    // cases.
    void view_paintsAsCellByCell_data() {
        QTest::addColumn<int>("fixture");
        QTest::newRow("year sheet") << 0;
        QTest::newRow("edge cases") << 1;
    }
    // The view draws all cells of an update in one batch; the picture must be
    // the one drawing every cell on its own gives, pixel for pixel.
    void view_paintsAsCellByCell() {
        QFETCH(int, fixture);
        GridView view;
        Grid& g = view.ownGrid();
        if (fixture == 0) {
            calendar::SheetRequest request;
            request.calendarType = QStringLiteral("Norvata");
            request.crew = QStringLiteral("Směna A");
            request.year = 2024;
            // computeYearSheet fills the view's own grid with the sheet that the request
            // describes.
            calendar::computeYearSheet(g, request);
            view.resize(959, 560);
        } else {
            // Edge cases: two-line text, text too long for its cell, a gradient, a zero-width
            // column with text, right-aligned trailing spaces, a fallback glyph, a 3×3 block at
            // (1, 2) whose middle row 3 is hidden, a large font and bold bottom-right text.
            g.setColCount(8);
            g.setRowCount(7);
            g.text(1, 0) = QStringLiteral("dva\nřádky");
            g.text(2, 0) = QStringLiteral("dlouhý text, který se do buňky nevejde");
            g.text(3, 0) = QStringLiteral("12 SV");
            g.accent(3, 0) = TextAccent{3, colors::Red};
            g.color(4, 0) = Color::hex(0xC0C0C0);
            g.colorTo(4, 0) = Color::hex(0x0000FF);
            g.text(4, 0) = QStringLiteral("N");
            // Column 5 is zero wide, so its cell's text "nic" at row 1 must not show anywhere.
            g.colWidth(5) = 0;
            g.text(5, 1) = QStringLiteral("nic");
            g.text(6, 1) = QStringLiteral(" 5  ");
            g.alignment(6, 1) = Qt::AlignRight;
            g.text(7, 1) = QStringLiteral("Ʃ 7");
            g.mergeCells(1, 2, 3, 3);
            g.text(1, 2) = QStringLiteral("blok");
            g.hideRow(3);
            g.text(6, 5) = QStringLiteral("Ř");
            g.cellFontSize(6, 5) = 30;
            g.fontStyle(7, 5) = FontStyle::Bold;
            g.text(7, 5) = QStringLiteral("gy");
            g.alignment(7, 5) = Qt::AlignBottom | Qt::AlignRight;
            view.resize(400, 150);
        }
        // Lines of mixed colours and widths meet at cell corners, where batched and single-cell
        // drawing are most likely to differ.
        view.setBorderFunction(mixedLines);
        view.refresh();
        // One mark on a plain cell and one on the anchor of the merged block.
        view.setMarkedCells({QPoint(3, 1), QPoint(1, 2)}, QStringLiteral("dnes"));

        // Grabs the viewport rather than the whole view, because visualRect is given in viewport
        // coordinates.
        const QImage shown = view.viewport()->grab().toImage();
        const QImage expected = cellByCell(view, shown);
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != expected.pixel(x, y) && differing++ == 0) first = {x, y};
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at %2,%3")
                                                .arg(differing)
                                                .arg(first.x())
                                                .arg(first.y())));
        // An update of part of the view that begins below the first row of a
        // merged block (its middle row hidden), which must still be drawn. The
        // year sheet is left out: Qt rounds a gradient's rows a shade apart
        // when only part of it is painted.
        if (fixture == 1) {
            // The region spans x 70–269 and y 70–109 of the viewport; the partial grab must match
            // the same region cut from the full cell-by-cell image.
            const QRect part(70, 70, 200, 40);
            QCOMPARE(view.viewport()->grab(part).toImage(), expected.copy(part));
        }
    }

    // The overflow arrows are drawn; every other icon is the base style's own.
    void appStyle_drawsOverflowArrowsAndKeepsOtherIcons() {
        // Wraps the application's current base style, chosen by its name.
        const AppStyle app(QApplication::style()->name());
        const QStyle& style = app;
        for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                 QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QImage arrow = style.standardIcon(which).pixmap(16, 16).toImage();
            QCOMPARE(arrow.size(), QSize(16, 16));
            int inked = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    inked += qAlpha(arrow.pixel(x, y)) > 128;
            // Out of the 256 pixels of the 16×16 icon, at least 8 must be mostly opaque and fewer
            // than 128, so each arrow is neither blank nor filled over half its area.
            QVERIFY2(inked >= 8 && inked < 128, qPrintable(QString::number(inked)));
        }
        const QImage right = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                                 .pixmap(16, 16)
                                 .toImage();
        const QImage down =
            style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).pixmap(16, 16).toImage();
        // The horizontal and vertical extension arrows must be drawn differently.
        QVERIFY(right != down);
        const QImage own =
            style.standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage();
        const QImage base = QApplication::style()
                                ->standardIcon(QStyle::SP_MessageBoxWarning)
                                .pixmap(32, 32)
                                .toImage();
        QVERIFY(!base.isNull());
        // Any other standard icon, shown here with the warning icon, must match the base style's
        // own pixel for pixel.
        QCOMPARE(own, base);
    }

    void painter_textAsQtDrawsIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("bold");
        // Alignments are passed as int because the data column is declared as int; the test
        // converts back with Qt::Alignment.
        const int centre = Qt::AlignCenter;
        QTest::newRow("digits centred") << QStringLiteral("28") << centre << false;
        QTest::newRow("Czech letters, bold") << QStringLiteral("Čt Ř") << centre << true;
        QTest::newRow("trailing spaces, right")
            << QStringLiteral(" 5  ") << int(Qt::AlignRight) << false;
        QTest::newRow("fallback glyph, left")
            << QStringLiteral("Ʃ 7") << int(Qt::AlignLeft) << true;
        QTest::newRow("top") << QStringLiteral("gy") << int(Qt::AlignTop | Qt::AlignHCenter)
                             << false;
        QTest::newRow("bottom right")
            << QStringLiteral("Ná") << int(Qt::AlignBottom | Qt::AlignRight) << false;
    }
    // A text that fits is placed in the cell with a margin of two pixels at
    // the sides, on the baseline the font's metrics give, in Qt's own glyphs.
    void painter_textAsQtDrawsIt() {
        QFETCH(QString, text);
        QFETCH(int, align);
        QFETCH(bool, bold);
        // Column 0 is the grid's fixed column, with its own font and background, so the text goes
        // into column 1, a normal cell on white.
        Grid g(2, 1);
        g.text(1, 0) = text;
        g.alignment(1, 0) = Qt::Alignment(align);
        if (bold) g.fontStyle(1, 0) = FontStyle::Bold;
        const QSize size(60, 22);
        const QImage shown = paintCell(g, 1, 0, size);

        QImage expected(size, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter p(&expected);
        p.setFont(CellPainter::font(g, 1, 0));
        const QFontMetrics fm = p.fontMetrics();
        // The text box leaves 2 pixels at each side: with a 60-pixel cell it runs from x = 2 to x
        // = 57, 56 pixels wide.
        const QRect box(2, 0, size.width() - 4, size.height());
        // Centred by default; for example, an advance of 14 gives x = 2 + (56 − 14) / 2 = 23.
        int x = box.left() + (box.width() - fm.horizontalAdvance(text)) / 2;
        if (align & Qt::AlignLeft) x = box.left();
        // box.right() is 57, so right-aligned text ends at x = 58, two pixels short of the cell's
        // edge.
        if (align & Qt::AlignRight) x = box.right() + 1 - fm.horizontalAdvance(text);
        // Centred baseline: for example, ascent 11 and descent 3 give y = (22 + 11 − 3) / 2 = 15.
        int y = (box.height() + fm.ascent() - fm.descent()) / 2;
        if (align & Qt::AlignTop) y = fm.ascent();
        // Bottom alignment puts the descent's lowest row on the cell's last row.
        if (align & Qt::AlignBottom) y = box.height() - fm.descent();
        // Black is the text colour when the cell sets no font colour.
        p.setPen(Qt::black);
        p.drawText(QPoint(x, y), text);
        p.end();
        QCOMPARE(shown, expected);
    }

    void spans_followMergesAndGoWithThem() {
        GridView view;
        Grid& g = view.ownGrid();
        g.setColCount(43);
        g.setRowCount(28);
        // Blocks across all 43 columns of row 26, down rows 1–2 of column 0, and over columns
        // 38–41 of row 0; the view's columnSpan and rowSpan take (row, column), the reverse of
        // mergeCells.
        g.mergeCells(0, 26, 43, 1);
        g.mergeCells(0, 1, 1, 2);
        g.mergeCells(38, 0, 4, 1);
        view.refresh();
        QCOMPARE(view.columnSpan(26, 0), 43);
        QCOMPARE(view.rowSpan(26, 0), 1);
        QCOMPARE(view.rowSpan(1, 0), 2);
        QCOMPARE(view.columnSpan(1, 0), 1);
        QCOMPARE(view.columnSpan(0, 38), 4);
        QCOMPARE(view.columnSpan(5, 5), 1);
        QCOMPARE(view.rowSpan(5, 5), 1);

        // clearAll removes the merges too, and after refresh every span is back to 1.
        g.clearAll();
        view.refresh();
        QCOMPARE(view.columnSpan(26, 0), 1);
        QCOMPARE(view.rowSpan(1, 0), 1);
    }

    // Plain cells beside blocks that reach the last column or the last row
    // give a span of their own; every cell of a block gives the block.
    void cellSpan_plainCellsBesideBlocksAtTheEdges_data() {
        QTest::addColumn<QPoint>("cell");
        // Grid is 4×3 with a 2×1 block at (2, 0) reaching the last column and a 1×2 block at (0,
        // 1) reaching the last row; "outside" (4, 0) lies past the last column and still gets a
        // 1×1 span at itself.
        QTest::addColumn<QRect>("span"); // column, row, columns, rows
        QTest::newRow("block's anchor at the right edge") << QPoint(2, 0) << QRect(2, 0, 2, 1);
        QTest::newRow("block's last column") << QPoint(3, 0) << QRect(2, 0, 2, 1);
        QTest::newRow("plain, block to its right") << QPoint(1, 0) << QRect(1, 0, 1, 1);
        QTest::newRow("block's anchor reaching the last row") << QPoint(0, 1) << QRect(0, 1, 1, 2);
        QTest::newRow("block's last row") << QPoint(0, 2) << QRect(0, 1, 1, 2);
        QTest::newRow("plain, block below it") << QPoint(0, 0) << QRect(0, 0, 1, 1);
        QTest::newRow("plain, last column") << QPoint(3, 1) << QRect(3, 1, 1, 1);
        QTest::newRow("plain, last cell") << QPoint(3, 2) << QRect(3, 2, 1, 1);
        QTest::newRow("outside") << QPoint(4, 0) << QRect(4, 0, 1, 1);
    }
    void cellSpan_plainCellsBesideBlocksAtTheEdges() {
        QFETCH(QPoint, cell);
        QFETCH(QRect, span);
        Grid g(4, 3);
        g.mergeCells(2, 0, 2, 1);
        g.mergeCells(0, 1, 1, 2);
        // The expected rect is unpacked into MergedRange in the same order: column, row, columns,
        // rows.
        QCOMPARE(g.cellSpan(cell.x(), cell.y()),
                 (MergedRange{span.x(), span.y(), span.width(), span.height()}));
    }

    // A page's cells placed from tables of edges: a block whose first column
    // and row the page leaves out comes once, over the part the page shows,
    // with the lines of its anchor; the list given is emptied first.
    void placeCells_fromEdgeTablesShowPartOfABlock() {
        Grid g(4, 3);
        // A block anchored at (1, 1), 3 columns by 2 rows, covering columns 1–3 and rows 1–2.
        g.mergeCells(1, 1, 3, 2);
        // Each column or row has an optional (start, end) pair; nullopt marks column 1 and row 1
        // as left out, so the block's anchor is not on the page.
        const EdgeTable cols{
            0, {std::pair(0, 10), std::nullopt, std::pair(10, 40), std::pair(40, 80)}};
        const EdgeTable rows{0, {std::pair(0, 5), std::nullopt, std::pair(5, 12)}};
        // Each cell's left line width encodes its position as col × 10 + row, so the block placed
        // with width 11 proves its lines come from its anchor (1, 1).
        const auto borders = [](int col, int row) {
            CellBorders b;
            b.left = BorderLine{QColor(Qt::black), col * 10 + row};
            return b;
        };
        // The list starts with one default element; getting exactly five entries back shows
        // placeCells empties it before adding.
        std::vector<PlacedCell> cells(1);
        placeCells(g, {0, 2, 3}, {0, 2}, cols, rows, borders, cells);
        // The block comes once at (1, 1), spanning from column 2's start (10) to column 3's end
        // (80) and over row 2 (5 to 12); its cells (2, 2) and (3, 2) get no entries of their own,
        // and the list compare also checks the order.
        const QList<QPair<QPoint, QRect>> expected{
            {QPoint(0, 0), QRect(0, 0, 10, 5)},  {QPoint(2, 0), QRect(10, 0, 30, 5)},
            {QPoint(3, 0), QRect(40, 0, 40, 5)}, {QPoint(0, 2), QRect(0, 5, 10, 7)},
            {QPoint(1, 1), QRect(10, 5, 70, 7)},
        };
        QList<QPair<QPoint, QRect>> placed;
        for (const PlacedCell& c : cells) {
            placed << qMakePair(QPoint(c.col, c.row), c.rect);
            QCOMPARE(c.borders.left->width, c.col * 10 + c.row);
        }
        QCOMPARE(placed, expected);
    }

    void columns_fillTheWidthInProportion_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("viewWidth");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("1:2:1 over 400") << QList<int>{1, 2, 1} << 400 << QList<int>{100, 200, 100};
        QTest::newRow("10:20:30 over 90") << QList<int>{10, 20, 30} << 90 << QList<int>{15, 30, 45};
        // Thirds of 100: edges at 33.3 and 66.7 round to 33 and 67.
        QTest::newRow("thirds of 100") << QList<int>{1, 1, 1} << 100 << QList<int>{33, 34, 33};
        // 65 + 21 + 30 = 116, and 232 is twice that, so every width doubles.
        QTest::newRow("doubled") << QList<int>{65, 21, 30} << 232 << QList<int>{130, 42, 60};
    }
    void columns_fillTheWidthInProportion() {
        QFETCH(QList<int>, widths);
        QFETCH(int, viewWidth);
        QFETCH(QList<int>, expected);
        GridView view;
        view.ownGrid().setColCount(int(widths.size()));
        view.ownGrid().setRowCount(2);
        for (int c = 0; c < widths.size(); ++c)
            view.ownGrid().colWidth(c) = widths[c];
        view.resize(viewWidth, 100);
        view.refresh();
        // The viewport must take the view's whole width, so the columns share exactly viewWidth.
        QCOMPARE(view.viewport()->width(), viewWidth);
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(view.columnWidth(c), expected[c]);
    }

    void rows_takeGridHeightsAndHiddenRowsAreHidden() {
        GridView view;
        Grid& g = view.ownGrid();
        g.setColCount(2);
        g.setRowCount(4);
        g.rowHeight(1) = 30;
        g.rowHeight(3) = 14;
        g.hideRow(2);
        view.refresh();
        // Row 0 sets no height and gets the default of 22.
        QCOMPARE(view.rowHeight(0), 22);
        QCOMPARE(view.rowHeight(1), 30);
        QCOMPARE(view.rowHeight(3), 14);
        QVERIFY(view.isRowHidden(2));
        QVERIFY(!view.isRowHidden(1));
        // Showing a row again also takes effect only through refresh.
        g.showRow(2);
        view.refresh();
        QVERIFY(!view.isRowHidden(2));
    }

    // A view given another's grid shows that one, as it stands at each refresh:
    // cells, sizes, hidden rows, to the accessible table too.
    void showGrid_showsTheOwnersGridAsItChanges() {
        // owned is declared before the view, so it outlives the view that shows it.
        Grid owned(3, 2);
        owned.text(1, 0) = QStringLiteral("Leden");
        owned.rowHeight(1) = 30;
        GridView view;
        view.showGrid(owned);
        // Through a const reference grid() is reached; the same address as owned shows the view
        // refers to that grid rather than a copy of it.
        const GridView& shown = view;
        QCOMPARE(&shown.grid(), &owned);
        QCOMPARE(view.model()->rowCount(), 2);
        QCOMPARE(view.model()->index(0, 1).data().toString(), QStringLiteral("Leden"));
        QCOMPARE(view.rowHeight(1), 30);

        // Changes to the grid reach the view's model, sizes and hidden rows only at the next
        // refresh.
        owned.setRowCount(3);
        owned.text(2, 2) = QStringLiteral("Únor");
        owned.hideRow(1);
        view.refresh();
        QCOMPARE(view.model()->rowCount(), 3);
        QCOMPARE(view.model()->index(2, 2).data().toString(), QStringLiteral("Únor"));
        QVERIFY(view.isRowHidden(1));
    }

    void resolveColor_data() {
        QTest::addColumn<Color>("color");
        QTest::addColumn<QColor>("expected");
        // The test palette below gives each matching role a colour of its own.
        QTest::newRow("value keeps red in the low byte")
            << Color::fromBgr(0x00302010) << QColor(0x10, 0x20, 0x30);
        QTest::newRow("menu highlight from Highlight") << colors::MenuHilight << QColor(0x11, 0, 0);
        QTest::newRow("info background from ToolTipBase") << colors::InfoBk << QColor(0, 0x22, 0);
        QTest::newRow("3D light from Light") << colors::ThreeDLight << QColor(0, 0, 0x33);
        // The caption gradients and the inactive border resolve to fixed colours, not to any of
        // the palette's roles set below.
        QTest::newRow("active caption gradient: classic")
            << colors::GradientActiveCaption << QColor(0xB9, 0xD1, 0xEA);
        QTest::newRow("inactive caption gradient: classic")
            << colors::GradientInactiveCaption << QColor(0xD7, 0xE4, 0xF2);
        QTest::newRow("inactive border: classic")
            << colors::InactiveBorder << QColor(0xF4, 0xF7, 0xFC);
        // A colour of none resolves to an invalid QColor.
        QTest::newRow("none") << Color::none() << QColor();
    }
    void resolveColor() {
        QFETCH(Color, color);
        QFETCH(QColor, expected);
        // Only three roles get distinct values, so each case shows which role it was read from.
        QPalette pal;
        pal.setColor(QPalette::Highlight, QColor(0x11, 0, 0));
        pal.setColor(QPalette::ToolTipBase, QColor(0, 0x22, 0));
        pal.setColor(QPalette::Light, QColor(0, 0, 0x33));
        QCOMPARE(velorim::resolveColor(color, pal), expected);
    }

    void painter_gradientRunsFromTopColourToBottomColour() {
        Grid g(1, 1);
        g.color(0, 0) = Color::hex(0xC0C0C0);
        g.colorTo(0, 0) = Color::hex(0x0000FF);
        const QImage img = paintCell(g, 0, 0, QSize(30, 22));
        // The top row has the cell's colour and the last row (21 of 22) has its colorTo colour.
        QCOMPARE(pixel(img, 15, 0), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(pixel(img, 15, 21), QColor(0x00, 0x00, 0xFF));
        const QColor mid = pixel(img, 15, 11);
        // Red runs from 0xC0 down to 0, so the middle row's red must lie well between the two
        // ends.
        QVERIFY2(mid.red() > 0x10 && mid.red() < 0xB0, qPrintable(mid.name()));
        QCOMPARE(pixel(img, 0, 11), mid); // a vertical gradient: rows are even
    }

    void painter_plainBackgrounds_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<Color>("color");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("own colour") << 1 << Color::hex(0xBFDBFF) << QColor(0xBF, 0xDB, 0xFF);
        QTest::newRow("no colour: white") << 1 << Color::none() << QColor(Qt::white);
        // The fixed column 0 with no colour of its own is painted the button-face grey, not white.
        QTest::newRow("fixed column, no colour: button face")
            << 0 << Color::none() << QColor(0xF0, 0xF0, 0xF0);
    }
    void painter_plainBackgrounds() {
        QFETCH(int, col);
        QFETCH(Color, color);
        QFETCH(QColor, expected);
        Grid g(2, 1);
        g.color(col, 0) = color;
        const QImage img = paintCell(g, col, 0, QSize(20, 22));
        // Checking the first and last row shows that with default CellBorders no line covers the
        // cell's edges.
        QCOMPARE(pixel(img, 10, 0), expected);
        QCOMPARE(pixel(img, 10, 21), expected);
    }

    void painter_drawsTextInFontColour() {
        Grid g(1, 1);
        g.color(0, 0) = Color::hex(0xFF0000);
        g.fontColor(0, 0) = Color::hex(0xFFFFFF);
        g.fontStyle(0, 0) = FontStyle::Bold;
        const QImage img = paintCell(g, 0, 0, QSize(30, 22));
        // Before any text is set, the centre of the cell is the plain red background.
        QCOMPARE(img.pixel(15, 11), QColor(Qt::red).rgb()); // nothing written yet
        g.text(0, 0) = QStringLiteral("SV");
        const QImage text = paintCell(g, 0, 0, QSize(30, 22));
        int white = 0;
        for (int y = 0; y < text.height(); ++y)
            for (int x = 0; x < text.width(); ++x)
                white += text.pixel(x, y) == qRgb(255, 255, 255);
        // Bold white "SV" on red must leave at least 10 pure white pixels.
        QVERIFY2(white >= 10, qPrintable(QString::number(white)));
    }

    void painter_fontOfCell_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<int>("expected");
        // A cell size of 0 means none: the fixed column takes the grid's fixed font size (12), a
        // normal cell takes the grid's font size (9), and a non-zero cell size (7) takes
        // precedence.
        QTest::newRow("fixed column") << 0 << 0 << 12;
        QTest::newRow("normal cell") << 1 << 0 << 9;
        QTest::newRow("own size") << 1 << 7 << 7;
    }
    void painter_fontOfCell() {
        QFETCH(int, col);
        QFETCH(int, cellSize);
        QFETCH(int, expected);
        Grid g(2, 1);
        g.setFontSize(9);
        g.setFixedFontSize(12);
        g.cellFontSize(col, 0) = cellSize;
        g.fontStyle(col, 0) = FontStyle::Bold;
        const QFont f = CellPainter::font(g, col, 0);
        QCOMPARE(f.pointSize(), expected);
        QVERIFY(f.bold());
        QCOMPARE(f.family(), QStringLiteral("Tahoma"));
    }

    void painter_drawsBordersInsideTheCell() {
        Grid g(1, 1);
        g.color(0, 0) = Color::hex(0xFFFF00);
        CellBorders b;
        b.left = BorderLine{QColor(0, 0, 255), 1};
        b.bottom = BorderLine{QColor(0, 0, 0), 1};
        const QImage img = paintCell(g, 0, 0, QSize(21, 22), b);
        // The 1-pixel left line takes column 0 only; column 1 already shows the yellow background.
        QCOMPARE(pixel(img, 0, 10), QColor(0, 0, 255));
        QCOMPARE(pixel(img, 1, 10), QColor(0xFF, 0xFF, 0));
        QCOMPARE(pixel(img, 10, 21), QColor(0, 0, 0));
        // Where left and bottom lines meet, the bottom-left corner pixel is black, so the bottom
        // line is drawn over the left one.
        QCOMPARE(pixel(img, 0, 21), QColor(0, 0, 0)); // the month line runs through
        // No right or top line was given, so the last column and the first row stay yellow.
        QCOMPARE(pixel(img, 20, 10), QColor(0xFF, 0xFF, 0));
        QCOMPARE(pixel(img, 10, 0), QColor(0xFF, 0xFF, 0));
    }

    void borders_plainTableLinesWithoutBorderFunction() {
        GridView view;
        view.ownGrid().setColCount(3);
        view.ownGrid().setRowCount(3);
        view.refresh();
        const BorderLine grey{QColor(0xC0, 0xC0, 0xC0), 1};
        CellBorders inner;
        inner.left = grey;
        inner.bottom = grey;
        // An inner cell gets only a grey left and bottom line from the view.
        QCOMPARE(view.bordersAt(1, 1), inner);
        // The top-right cell (2, 0) additionally gets grey top and right lines.
        CellBorders topRight = inner;
        topRight.top = grey;
        topRight.right = grey;
        QCOMPARE(view.bordersAt(2, 0), topRight);
    }

    void borders_functionAddsLinesAndMergedBlockTakesBottomOfItsLastRow() {
        GridView view;
        Grid& g = view.ownGrid();
        g.setColCount(3);
        g.setRowCount(4);
        // The block covers rows 1–2 of column 0, so its bottom line comes from row 2, its last
        // row.
        g.mergeCells(0, 1, 1, 2);
        view.setBorderFunction([](int col, int row) {
            CellBorders b;
            if (col == 1) b.left = BorderLine{QColor(0, 0, 255), 1};
            if (row == 2) b.bottom = BorderLine{QColor(0, 0, 0), 1};
            return b;
        });
        view.refresh();
        const BorderLine grey{QColor(0xC0, 0xC0, 0xC0), 1};
        QCOMPARE(view.bordersAt(1, 2).left, std::optional(BorderLine{QColor(0, 0, 255), 1}));
        QCOMPARE(view.bordersAt(1, 2).bottom, std::optional(BorderLine{QColor(0, 0, 0), 1}));
        // The function gives row 1 no bottom line, so that side stays grey; the function's lines
        // replace grey only on the sides it sets.
        QCOMPARE(view.bordersAt(1, 1).bottom, std::optional(grey));
        QCOMPARE(view.bordersAt(0, 1).bottom, std::optional(BorderLine{QColor(0, 0, 0), 1}));
        // The block's left side is not set by the function and keeps the grey line.
        QCOMPARE(view.bordersAt(0, 1).left, std::optional(grey));
    }

    void sideBarMenu_bandLeftOfItemsAndClicksReachTheItems() {
        SideBarMenu menu(QStringLiteral("Směny"));
        QAction* first = menu.addAction(QStringLiteral("Ranní"));
        menu.addSeparator();
        QAction* second = menu.addAction(QStringLiteral("Směna A"));
        // The caption is set through a static call and read back through the static caption()
        // below.
        SideBarMenu::setCaption(QStringLiteral("PKS  Norvata s. p."));
        menu.popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));

        const QRect band = menu.bandRect();
        QCOMPARE(band.width(), SideBarMenu::BandWidth);
        for (QAction* a : {first, second}) {
            const QRect r = menu.actionGeometry(a);
            // Every item starts at or right of the band's right edge, so the band never overlaps
            // the items.
            QVERIFY(r.left() >= band.right());
            // The item at the centre of each item's geometry is that item, so clicks land on the
            // items and not on the band.
            QCOMPARE(menu.actionAt(r.center()), a);
        }
        const QImage img = menu.grab().toImage();
        // The band is a gradient from bandTopColor at its top row to bandBottomColor at its bottom
        // row.
        QCOMPARE(QColor(img.pixel(band.left(), band.top())), SideBarMenu::bandTopColor());
        QCOMPARE(QColor(img.pixel(band.left(), band.bottom())), SideBarMenu::bandBottomColor());
        QCOMPARE(SideBarMenu::caption(), QStringLiteral("PKS  Norvata s. p."));
        // The white caption is drawn across the band.
        int white = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                white += img.pixel(x, y) == qRgb(255, 255, 255);
        QVERIFY(white > 20);
    }

    void showMessage_goesToTheRecorder() {
        QStringList seen;
        setMessageRecorder([&](const QString& t) { seen << t; });
        showMessage(QStringLiteral("Není co uložit"));
        QCOMPARE(seen, QStringList{QStringLiteral("Není co uložit")});
    }

    void runGuarded_showsTheErrorAndStopsTheCommand_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("user error") << 0 << QStringLiteral("„x“ není platné celé číslo.");
        QTest::newRow("other error")
            << 1 << QStringLiteral("Soubor /a/b.dat nelze uložit: Přístup odepřen");
    }
    void runGuarded_showsTheErrorAndStopsTheCommand() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QStringList seen;
        setMessageRecorder([&](const QString& t) { seen << t; });
        bool after = false;
        // runGuarded returns false when the command throws, and shows the exception's text for
        // both a UserError and a std::runtime_error.
        const bool ok = runGuarded(nullptr, [&] {
            if (kind == 0) throw UserError(message);
            // The message goes through toStdString and comes back unchanged, so non-ASCII
            // characters survive the round trip.
            throw std::runtime_error(message.toStdString());
            // Follows the throw and is never reached; the test checks that after stays false.
            after = true;
        });
        QVERIFY(!ok);
        QVERIFY(!after);
        QCOMPARE(seen, QStringList{message});
    }

    void runGuarded_quietWhenTheCommandSucceeds() {
        QStringList seen;
        setMessageRecorder([&](const QString& t) { seen << t; });
        int steps = 0;
        // A command that does not throw runs exactly once, runGuarded returns true and no message
        // is shown.
        QVERIFY(runGuarded(nullptr, [&] { ++steps; }));
        QCOMPARE(steps, 1);
        QVERIFY(seen.isEmpty());
    }
};

VELORIM_TEST_MAIN_GUI(TestGridView)
#include "tst_gridview.moc"
