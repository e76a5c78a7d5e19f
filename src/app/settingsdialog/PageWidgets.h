// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the pages of the settings dialog are built of: named widgets, labelled
// fields in framed grids, the items of the option groups.

#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace velorim::pages {

// The widget named `name`, so that tests and tools find it by that name.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// "Ano", "Ne".
const QStringList& yesNoItems();
// "Plocha", "Dokumenty".
const QStringList& folderItems();

// A frame's grid of labelled fields.
QGridLayout* gridOf(QGroupBox* box);
// A label and its field in a grid; the label names the field for a screen reader.
void addLabelled(QGridLayout* layout, int row, int col, const QString& label, QWidget* field);

// A narrow field for a figure, showing `text`.
QLineEdit* figureEdit(const char* name, const QString& text);
// A drop-down list of figures that also takes one typed in, showing `text`.
QComboBox* figureList(const char* name, const QStringList& items, const QString& text);

} // namespace velorim::pages
