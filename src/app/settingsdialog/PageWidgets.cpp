// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace velorim::pages {

const QStringList& yesNoItems() {
    // Built once on the first call and shared afterwards. Item 0 is "Ano" and item 1 is "Ne", the
    // order that ProgramPage's answerItem and answerAt assume.
    static const QStringList items{QStringLiteral("Ano"), QStringLiteral("Ne")};
    return items;
}

const QStringList& folderItems() {
    static const QStringList items{QStringLiteral("Plocha"), QStringLiteral("Dokumenty")};
    return items;
}

QGridLayout* gridOf(QGroupBox* box) {
    // Installed on the box, which then owns the layout.
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    return layout;
}

void addLabelled(QGridLayout* layout, int row, int col, const QString& label, QWidget* field) {
    auto* l = new QLabel(label);
    // The label's mnemonic moves focus to the field.
    l->setBuddy(field);
    // The label takes column `col` and the field `col + 1`, so each pair uses two columns.
    layout->addWidget(l, row, col, Qt::AlignRight);
    layout->addWidget(field, row, col + 1);
}

QLineEdit* figureEdit(const char* name, const QString& text) {
    auto* e = named(new QLineEdit(text), name);
    e->setFixedWidth(48);
    return e;
}

QComboBox* figureList(const char* name, const QStringList& items, const QString& text) {
    auto* c = named(new QComboBox, name);
    // NoInsert keeps a typed figure as the current text without adding it to the items.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    // On an editable box this sets the edit text, even when `text` is none of the items.
    c->setCurrentText(text);
    c->setFixedWidth(64);
    return c;
}

} // namespace velorim::pages
