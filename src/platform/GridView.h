// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CellPainter.h"
#include "grid/Grid.h"

#include <QList>
#include <QPoint>
#include <QTableView>
#include <functional>

namespace velorim {

class GridModel;

// Shows a Grid: every cell drawn by the CellPainter, merged blocks as spans,
// the columns stretched over the whole width in proportion to the grid's
// column widths (the fixed column too), rows as high as the grid says. No
// headers, no scroll bars, no selection. Qt's accessible table reads the cells.
//
// The view draws no grid of its own: each cell gets light table lines, and an
// optional border function adds lines of its own per cell on top of them.
class GridView : public QTableView {
    Q_OBJECT
public:
    using BorderFunction = std::function<CellBorders(int col, int row)>;

    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    // The view's own grid, which it shows unless it was given another one to
    // show; a view showing another's grid has none to edit.
    Grid& ownGrid() {
        Q_ASSERT(shown_ == &grid_);
        return grid_;
    }
    // The grid shown.
    const Grid& grid() const { return *shown_; }

    // Shows `grid`, which outlives the view and is changed by its owner only
    // (a document that says when it changed), in place of the view's own.
    void showGrid(const Grid& grid);

    // Shows the grid as it is now: cells, merges, sizes, hidden rows. Call it
    // after changing the grid.
    void refresh();

    void setBorderFunction(BorderFunction f);
    void setGridLineColor(const QColor& color);
    QColor gridLineColor() const { return lineColor_; }

    // The lines drawn around a cell, or around the merged block it anchors.
    CellBorders bordersAt(int col, int row) const;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // Cells (column, row) framed on the screen, whose accessible text starts
    // with `label` ("dnes, 15"). The mark belongs to the view, not to the
    // grid: what reads the grid (PDF, workbook, print) never sees it.
    void setMarkedCells(const QList<QPoint>& cells, const QString& label);
    const QList<QPoint>& markedCells() const { return marked_; }
    const QString& markLabel() const { return markLabel_; }

signals:
    // The view shows the grid as it is now: refresh() has run.
    void refreshed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void fitColumns();

    Grid grid_;
    const Grid* shown_ = &grid_;
    GridModel* model_;
    BorderFunction borders_;
    QColor lineColor_ = tableLineColor();
    QList<QPoint> marked_;
    QString markLabel_;
};

} // namespace velorim
