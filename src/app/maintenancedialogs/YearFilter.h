// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QLayout;
class QSpinBox;
class QWidget;

namespace velorim {

class RadioGroup;

// The part the backup and delete windows share above their file lists: the
// choice " Zobrazit " between all data files and those of one year, and the
// group " Vyber rok " with the year, disabled until one year is chosen.
struct YearFilter {
    RadioGroup* choice;
    QGroupBox* group;
    QLabel* label;
    QSpinBox* year;

    YearFilter(const QString& choiceCaption, QWidget* parent);

    // Starts on all files and the year given.
    void reset(int currentYear);
    bool oneYear() const;
    // The file list's mask for the choice and the year.
    QString mask() const;
};

// A field with its label on the left; the label is also the field's
// accessible name.
QLayout* labelledRow(QLabel* label, QWidget* field);

} // namespace velorim
