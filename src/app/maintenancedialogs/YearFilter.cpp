// SPDX-License-Identifier: GPL-3.0-or-later
#include "YearFilter.h"

#include "maintenance/DataFiles.h"
#include "widgets/RadioGroup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace velorim {

// The label and the spin box are children of the group; the choice and the group are children of
// parent, and the caller places them in its own layout.
YearFilter::YearFilter(const QString& choiceCaption, QWidget* parent)
    : choice(new RadioGroup(
          choiceCaption,
          {QStringLiteral("Všechny datové soubory"), QStringLiteral("Pouze vybraný rok")}, 1,
          parent)),
      group(new QGroupBox(QStringLiteral(" Vyber rok "), parent)),
      label(new QLabel(QStringLiteral("Zvolený rok - "), group)), year(new QSpinBox(group)) {
    // Both windows' tests find the filter's widgets by these names.
    choice->setObjectName(QStringLiteral("filterChoice"));
    group->setObjectName(QStringLiteral("yearGroup"));
    year->setObjectName(QStringLiteral("yearBox"));
    year->setRange(1, 9999);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(8, 4, 8, 6);
    row->addLayout(labelledRow(label, year));
}

void YearFilter::reset(int currentYear) {
    // Blocking only the spin box keeps a listener on its value from reacting to the reset; the
    // choice's own signals still go out when index 0 is checked.
    const QSignalBlocker blocker(year);
    year->setValue(currentYear);
    choice->setCheckedIndex(0);
    group->setEnabled(false);
}

bool YearFilter::oneYear() const {
    return choice->checkedIndex() == 1;
}

QString YearFilter::mask() const {
    return oneYear() ? maintenance::yearMask(year->value()) : maintenance::allDataFilesMask();
}

QLayout* labelledRow(QLabel* label, QWidget* field) {
    // The row has no parent; whoever adds it to a layout or widget takes it over.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(label);
    row->addWidget(field, 1);
    label->setBuddy(field);
    // The label's text without " -" and without outer spaces: "Zvolený rok - " becomes "Zvolený
    // rok".
    field->setAccessibleName(label->text().remove(QStringLiteral(" -")).trimmed());
    return row;
}

} // namespace velorim
