// SPDX-License-Identifier: GPL-3.0-or-later
#include "CodeEditor.h"

#include "CellPainter.h"
#include "GridView.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace velorim {

// Parented to the view, so it is destroyed with it.
CodeEditor::CodeEditor(GridView* view, Commit commit)
    : QObject(view), view_(view), commit_(std::move(commit)) {}

QComboBox* CodeEditor::list() const {
    return list_;
}

QLineEdit* CodeEditor::text() const {
    return text_;
}

// Records the cell that commit() later hands on, and filters the editor's events for Escape and
// focus loss.
void CodeEditor::place(QWidget* editor, int col, int row) {
    col_ = col;
    row_ = row;
    editor->setFont(CellPainter::font(view_->grid(), col, row));
    editor->setGeometry(view_->visualRect(view_->model()->index(row, col)));
    editor->installEventFilter(this);
    editor->show();
    editor->setFocus();
}

void CodeEditor::openList(int col, int row, const QStringList& items) {
    // Only one editor is open at a time; opening one closes the other.
    close();
    list_ = new QComboBox(view_->viewport());
    list_->setObjectName(QStringLiteral("CodeList"));
    list_->setAccessibleName(QStringLiteral("Kód dne"));
    list_->setEditable(false); // only the listed codes
    list_->addItems(items);
    // indexOf gives -1 when the cell's code is not listed, leaving the list with no current item.
    list_->setCurrentIndex(int(items.indexOf(view_->grid().text(col, row))));
    // activated comes from a choice of the user, not from the index set above.
    connect(list_, &QComboBox::activated, this,
            [this](int index) { commit(list_->itemText(index)); });
    place(list_, col, row);
    list_->showPopup();
}

void CodeEditor::openText(int col, int row) {
    close();
    text_ = new QLineEdit(view_->viewport());
    text_->setObjectName(QStringLiteral("CellText"));
    text_->setAlignment(Qt::AlignCenter);
    text_->setText(view_->grid().text(col, row));
    connect(text_, &QLineEdit::returnPressed, this, [this] { commit(text_->text()); });
    place(text_, col, row);
}

void CodeEditor::close() {
    // Deleted later: close() may run inside one of the editor's own signals.
    if (list_) {
        list_->removeEventFilter(this);
        list_->hide();
        list_->deleteLater();
        list_ = nullptr;
    }
    if (text_) {
        text_->removeEventFilter(this);
        text_->hide();
        text_->deleteLater();
        text_ = nullptr;
    }
}

void CodeEditor::commit(const QString& text) {
    // The cell is copied before close(), and the focus goes back to the view before the callback
    // runs, with the editor already gone.
    const int col = col_;
    const int row = row_;
    close();
    view_->setFocus();
    if (commit_) commit_(col, row, text);
}

bool CodeEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        view_->setFocus();
        return true;
    }
    // The free text is kept when the editor loses the focus, as a grid does.
    if (watched == text_ && event->type() == QEvent::FocusOut) {
        // Deferred to the event loop, and committed only when the same line is still open: an
        // Escape or another opening in between closes or replaces text_, and the text is then
        // dropped.
        QTimer::singleShot(0, this, [this, editor = text_] {
            if (text_ == editor) commit(text_->text());
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velorim
