// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryEdit.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace velorim {

namespace {

// One picker is shared by every DirectoryEdit and replaced through setPicker. It is empty by
// default, which means the standard folder dialog is used.
DirectoryEdit::Picker& picker() {
    static DirectoryEdit::Picker p;
    return p;
}

} // namespace

DirectoryEdit::DirectoryEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(edit_, 1);
    row->addWidget(button_);
    button_->setText(QStringLiteral("…"));
    button_->setToolTip(QStringLiteral("Vybrat adresář"));
    button_->setAccessibleName(QStringLiteral("Vybrat adresář"));
    // Change fires on every text change, whether typed, set by SetText, or picked.
    connect(edit_, &QLineEdit::textChanged, this, &DirectoryEdit::Change);
    connect(button_, &QToolButton::clicked, this, &DirectoryEdit::pick);
}

QString DirectoryEdit::Text() const {
    return edit_->text();
}

void DirectoryEdit::SetText(const QString& text) {
    edit_->setText(text);
}

void DirectoryEdit::setPicker(Picker p) {
    // This affects all instances, not just this one. Passing an empty Picker goes back to the
    // folder dialog.
    picker() = std::move(p);
}

void DirectoryEdit::pick() {
    // The picker starts at the current text. An empty result, such as a cancel, leaves the text
    // unchanged.
    const QString start = Text();
    const QString chosen =
        picker()
            ? picker()(this, start)
            : QFileDialog::getExistingDirectory(this, QStringLiteral("Vyberte adresář"), start);
    if (!chosen.isEmpty()) SetText(chosen);
}

} // namespace velorim
