// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridView.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <utility>
#include <vector>

namespace velorim {

// Hands the cells of a Grid to Qt's item views and to the accessible table.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(const GridView& view, QObject* parent)
        : QAbstractTableModel(parent), view_(view) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // The table is flat: a valid parent never has children.
        return parent.isValid() ? 0 : grid().rowCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : grid().colCount();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return QVariant();
        const int c = index.column();
        const int r = index.row();
        switch (role) {
        case Qt::DisplayRole:
            return grid().text(c, r);
        case Qt::AccessibleTextRole: {
            // A marked cell is read as the mark label, then its trimmed text; for example, label
            // "Today" and text " 5 " give "Today, 5", and an empty text gives the label alone. An
            // unmarked cell gives its text untouched.
            if (!view_.markedCells().contains(QPoint(c, r))) return grid().text(c, r);
            const QString text = grid().text(c, r).trimmed();
            return text.isEmpty() ? view_.markLabel()
                                  : QString(view_.markLabel() + QStringLiteral(", ") + text);
        }
        case Qt::ToolTipRole: {
            const auto& b = grid().balloonAt(c, r);
            if (!grid().balloonsEnabled() || !b) return QVariant();
            // The balloon's title and text are HTML-escaped so that their markup shows as written;
            // only the newlines of the text become line breaks.
            return QStringLiteral("<b>%1</b><br>%2")
                .arg(b->title.toHtmlEscaped(),
                     b->text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
        }
        case Qt::AccessibleDescriptionRole: {
            const auto& b = grid().balloonAt(c, r);
            if (!grid().balloonsEnabled() || !b) return QVariant();
            return QString(b->title + QStringLiteral(": ") + b->text);
        }
        default:
            return QVariant();
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Rows the grid disables become items with no flags; no item is ever selectable or
        // editable.
        if (!index.isValid() || !grid().isRowEnabled(index.row())) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled;
    }

    void reset() {
        beginResetModel();
        endResetModel();
    }

    void changed(const QPoint& cell) {
        // A QPoint holds the column in x and the row in y. A cell outside the table gives an
        // invalid index and is skipped; only the accessible text is announced, since that is all a
        // mark changes.
        const QModelIndex i = index(cell.y(), cell.x());
        if (i.isValid()) emit dataChanged(i, i, {Qt::AccessibleTextRole});
    }

private:
    const Grid& grid() const { return view_.grid(); }

    const GridView& view_;
};

// The view paints every cell itself in paintEvent. The hidden headers use a minimum section size
// of 0 and fixed sections, so the exact widths from fitColumns and heights from the grid, zero
// included, are kept.
GridView::GridView(QWidget* parent) : QTableView(parent), model_(new GridModel(*this, this)) {
    setModel(model_);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->hide();
        h->setMinimumSectionSize(0);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
}

GridView::~GridView() = default;

// The view keeps a pointer to the grid, not a copy, so the grid must stay alive while it is shown;
// after the grid changes, call refresh so the spans, heights and widths follow it.
void GridView::showGrid(const Grid& grid) {
    shown_ = &grid;
    refresh();
}

void GridView::refresh() {
    // The model is reset first so that views drop their old indexes before the spans are rebuilt.
    // setSpan takes the row before the column.
    model_->reset();
    clearSpans();
    for (const MergedRange& m : shown_->mergedRanges())
        setSpan(m.row, m.col, m.rows, m.cols);
    for (int r = 0; r < shown_->rowCount(); ++r) {
        setRowHeight(r, shown_->rowHeight(r));
        setRowHidden(r, shown_->isRowHidden(r));
    }
    fitColumns();
    viewport()->update();
    emit refreshed();
}

void GridView::setMarkedCells(const QList<QPoint>& cells, const QString& label) {
    // When the cells or the label change, every cell marked before or after is announced, so a
    // reader hears both the cell that lost the mark and the one that gained it.
    if (cells == marked_ && label == markLabel_) return;
    const QList<QPoint> before = std::exchange(marked_, cells);
    markLabel_ = label;
    for (const QPoint& cell : before + marked_)
        model_->changed(cell);
    viewport()->update();
}

void GridView::setBorderFunction(BorderFunction f) {
    borders_ = std::move(f);
    viewport()->update();
}

void GridView::setGridLineColor(const QColor& color) {
    lineColor_ = color;
    viewport()->update();
}

CellBorders GridView::bordersAt(int col, int row) const {
    return blockBorders(*shown_, col, row, lineColor_, borders_);
}

void GridView::scrollTo(const QModelIndex&, ScrollHint) {
    // The sheet is laid out to fit its window and never scrolls.
}

void GridView::paintEvent(QPaintEvent* event) {
    // The cells the update touches, a merged block once over all of it, in one
    // batch.
    const QRect area = event->rect();
    const int rows = shown_->rowCount();
    const int cols = shown_->colCount();
    // rowAt and columnAt give -1 outside the table. An area before the first row starts at row 0,
    // and one past the last starts at rows, so the loop runs no times; a missing end means the
    // area runs past the table and is clamped to the last row.
    int firstRow = rowAt(area.top());
    int lastRow = rowAt(area.bottom());
    int firstCol = columnAt(area.left());
    int lastCol = columnAt(area.right());
    if (rows == 0 || cols == 0) return;
    if (firstRow < 0) firstRow = area.top() < 0 ? 0 : rows;
    if (lastRow < 0) lastRow = rows - 1;
    if (firstCol < 0) firstCol = area.left() < 0 ? 0 : cols;
    if (lastCol < 0) lastCol = cols - 1;

    QList<int> shownRows, shownCols;
    for (int r = firstRow; r <= lastRow; ++r)
        if (!isRowHidden(r)) shownRows << r;
    // Columns have no hidden state here, so every column in range is listed.
    for (int c = firstCol; c <= lastCol; ++c)
        shownCols << c;
    std::vector<PlacedCell> cells = placeCells(
        *shown_, shownCols, shownRows,
        [this](int c) {
            // Each column is shown at its viewport position; a zero-width column gives an empty
            // span.
            return std::optional(
                std::pair(columnViewportPosition(c), columnViewportPosition(c) + columnWidth(c)));
        },
        [this](int r) -> std::optional<std::pair<int, int>> {
            if (isRowHidden(r)) return std::nullopt;
            return std::pair(rowViewportPosition(r), rowViewportPosition(r) + rowHeight(r));
        },
        [this](int col, int row) { return bordersAt(col, row); });
    for (PlacedCell& cell : cells)
        cell.marked = marked_.contains(QPoint(cell.col, cell.row));
    QPainter painter(viewport());
    // The widget's palette is passed so that system colours follow it.
    CellPainter(palette()).paintCells(painter, *shown_, cells);
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitColumns();
}

void GridView::wheelEvent(QWheelEvent* event) {
    // Ignoring the event passes the wheel on to the parent, since the sheet never scrolls.
    event->ignore();
}

void GridView::fitColumns() {
    const int cols = shown_->colCount();
    // Negative widths count as zero. The sums are long long so that 2 * reached * width cannot
    // overflow int.
    long long total = 0;
    for (int c = 0; c < cols; ++c)
        total += std::max(shown_->colWidth(c), 0);
    if (total <= 0) return;
    // Columns end at the rounded share of the width reached so far, so the
    // widths add up to the whole width exactly.
    const int width = viewport()->width();
    long long reached = 0;
    int left = 0;
    for (int c = 0; c < cols; ++c) {
        reached += std::max(shown_->colWidth(c), 0);
        // Widths 1, 1, 1 on 100 pixels give ends 203/6 = 33, 403/6 = 67 and 603/6 = 100, so the
        // widths are 33, 34 and 33.
        const int right = int((2 * reached * width + total) / (2 * total));
        setColumnWidth(c, right - left);
        left = right;
    }
}

} // namespace velorim
