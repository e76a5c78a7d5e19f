// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;

namespace velorim {

class GridView;

// The in-place editors of the planner sheet: a drop-down list that accepts
// only its items, or a line of free text, laid over one cell of the view.
// A choice is handed to the commit function; leaving the editor any other
// way drops it.
class CodeEditor : public QObject {
    Q_OBJECT
public:
    using Commit = std::function<void(int col, int row, const QString& text)>;

    CodeEditor(GridView* view, Commit commit);

    // Shows the list over the cell, the cell's own code chosen when listed.
    void openList(int col, int row, const QStringList& items);
    void openText(int col, int row);
    void close();

    // The editor open now, or nullptr.
    QComboBox* list() const;
    QLineEdit* text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(QWidget* editor, int col, int row);
    void commit(const QString& text);

    GridView* view_;
    Commit commit_;
    QComboBox* list_ = nullptr;
    QLineEdit* text_ = nullptr;
    int col_ = -1;
    int row_ = -1;
};

} // namespace velorim
