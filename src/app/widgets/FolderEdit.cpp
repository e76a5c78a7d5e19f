// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderEdit.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace velorim {

namespace {

// One picker for every FolderEdit, kept in a function-local static so that setPicker works before
// any field exists; while it holds no function, pick() falls back to the desktop's folder dialog.
FolderEdit::Picker& picker() {
    static FolderEdit::Picker p;
    return p;
}

} // namespace

FolderEdit::FolderEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(edit_, 1);
    row->addWidget(button_);
    button_->setText(QStringLiteral("…"));
    button_->setToolTip(QStringLiteral("Vybrat adresář"));
    button_->setAccessibleName(QStringLiteral("Vybrat adresář"));
    // folderChanged is fed by textChanged, not by pick(), so typing, picking and setFolder all
    // reach it through one path.
    connect(edit_, &QLineEdit::textChanged, this, &FolderEdit::folderChanged);
    connect(button_, &QToolButton::clicked, this, &FolderEdit::pick);
}

QString FolderEdit::folder() const {
    return edit_->text();
}

void FolderEdit::setFolder(const QString& text) {
    edit_->setText(text);
}

void FolderEdit::setPicker(Picker p) {
    picker() = std::move(p);
}

void FolderEdit::pick() {
    const QString start = folder();
    const QString chosen =
        picker()
            ? picker()(this, start)
            : QFileDialog::getExistingDirectory(this, QStringLiteral("Vyberte adresář"), start);
    // An empty answer counts as a cancel and the field keeps its text; any other answer replaces
    // the text and so also raises folderChanged.
    if (!chosen.isEmpty()) setFolder(chosen);
}

} // namespace velorim
