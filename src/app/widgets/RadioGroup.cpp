// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

namespace velorim {

namespace {

// Items fill the first column from the top, then the next one.
template <typename Button>
QList<Button*> fillColumns(QGroupBox* box, const QStringList& items, int columns) {
    // The layout is installed on the box, which owns it and every button created below.
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setHorizontalSpacing(16);
    layout->setVerticalSpacing(2);
    // Ceiling division, so columns must be positive. For example, 5 items in 2 columns give 3 per
    // column: items 0 to 2 fill rows 0 to 2 of column 0, and items 3 and 4 fill rows 0 and 1 of
    // column 1. With no items the loop does not run.
    const int perColumn = (int(items.size()) + columns - 1) / columns;
    QList<Button*> buttons;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new Button(items[i], box);
        layout->addWidget(b, i % perColumn, i / perColumn);
        buttons << b;
    }
    return buttons;
}

} // namespace

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    buttons_ = fillColumns<QRadioButton>(this, items, columns);
    // Each id equals the button's position, so checkedId() is the index itself, or -1 when no
    // button is checked.
    for (int i = 0; i < buttons_.size(); ++i)
        group_->addButton(buttons_[i], i);
    // idClicked comes from clicks rather than from setChecked, which keeps chosen to the user's
    // choices.
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::chosen);
}

int RadioGroup::checkedIndex() const {
    return group_->checkedId();
}

void RadioGroup::setCheckedIndex(int index) {
    // Keeps the group silent for as long as the change takes.
    const QSignalBlocker blocker(group_);
    if (index >= 0 && index < buttons_.size()) {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: let go of it for a moment.
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_)
        b->setChecked(false);
    group_->setExclusive(true);
}

CheckGroup::CheckGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent) {
    boxes_ = fillColumns<QCheckBox>(this, items, columns);
}

bool CheckGroup::isBoxChecked(int index) const {
    // The index must lie within count().
    return boxes_.at(index)->isChecked();
}

void CheckGroup::setBoxChecked(int index, bool checked) {
    boxes_.at(index)->setChecked(checked);
}

} // namespace velorim
