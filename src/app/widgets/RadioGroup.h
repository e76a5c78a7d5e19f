// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace velorim {

// A framed group of radio buttons laid out in columns, filled down each
// column. Its value is the position of the chosen item, -1 for none.
// chosen comes only from the user's click, never from setCheckedIndex.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns = 1,
               QWidget* parent = nullptr);

    int checkedIndex() const;
    // A position outside the items chooses none.
    void setCheckedIndex(int index);

    int count() const { return int(buttons_.size()); }
    QRadioButton* button(int index) const { return buttons_.at(index); }

signals:
    void chosen(int index);

private:
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
};

// A framed group of check boxes laid out in columns.
class CheckGroup : public QGroupBox {
    Q_OBJECT
public:
    CheckGroup(const QString& caption, const QStringList& items, int columns,
               QWidget* parent = nullptr);

    bool isBoxChecked(int index) const;
    void setBoxChecked(int index, bool checked);

    int count() const { return int(boxes_.size()); }
    QCheckBox* box(int index) const { return boxes_.at(index); }

private:
    QList<QCheckBox*> boxes_;
};

} // namespace velorim
