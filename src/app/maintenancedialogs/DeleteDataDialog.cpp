// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeleteDataDialog.h"

#include "Clock.h"
#include "FolderFileList.h"
#include "Messages.h"
#include "YearFilter.h"
#include "maintenance/DataFiles.h"
#include "widgets/RadioGroup.h"
#include "widgets/WindowPlacement.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velorim {

using namespace maintenance;

// Builds one column: filter, year, list, chosen file and button. Handlers are connected before
// initialize so that the filter reset reaches them.
DeleteDataDialog::DeleteDataDialog(const QString& workingDir, QWidget* parent)
    : QDialog(parent), workingDir(workingDir) {
    setObjectName(QStringLiteral("DeleteDataDialog"));
    setWindowTitle(QStringLiteral("Odstranit data"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);

    filter_ = std::make_unique<YearFilter>(QStringLiteral("  Zobrazit "), this);
    filterChoice = filter_->choice;
    yearGroup = filter_->group;
    yearBox = filter_->year;
    column->addWidget(filterChoice);
    column->addWidget(yearGroup);

    // false means no folders or "..", so the list always stays in the working directory.
    dataFileList = new FolderFileList(false, this);
    dataFileList->setObjectName(QStringLiteral("dataFileList"));
    dataFileList->setAccessibleName(QStringLiteral("Datové soubory"));
    column->addWidget(dataFileList, 1);

    auto* label = new QLabel(QStringLiteral("Vybraný soubor"), this);
    chosenFileEdit = new QLineEdit(this);
    chosenFileEdit->setObjectName(QStringLiteral("chosenFileEdit"));
    chosenFileEdit->setReadOnly(true);
    // The field takes the label's text as its accessible name, and the buddy ties the label to the
    // field.
    chosenFileEdit->setAccessibleName(label->text());
    label->setBuddy(chosenFileEdit);
    column->addWidget(label);
    column->addWidget(chosenFileEdit);

    deleteButton = new QPushButton(QStringLiteral("Smazat"), this);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    // Enter never deletes: the button is pressed only on purpose.
    deleteButton->setAutoDefault(false);
    column->addWidget(deleteButton);

    // Wraps each member handler so that it runs through runGuarded on this dialog.
    const auto guarded = [this](void (DeleteDataDialog::*handler)()) {
        return [this, handler] { runGuarded(this, [&] { (this->*handler)(); }); };
    };
    connect(filterChoice, &RadioGroup::chosen, this, guarded(&DeleteDataDialog::onFilterChosen));
    connect(yearBox, &QSpinBox::valueChanged, this, guarded(&DeleteDataDialog::onYearChanged));
    connect(dataFileList, &FolderFileList::fileChosen, this,
            guarded(&DeleteDataDialog::onDataFileClicked));
    // "Smazat" runs computeSheet, which does the deletion.
    connect(deleteButton, &QPushButton::clicked, this, guarded(&DeleteDataDialog::computeSheet));

    initialize();
    placeFixed(this, DesignWidth, DesignHeight);
}

DeleteDataDialog::~DeleteDataDialog() = default;

void DeleteDataDialog::initialize() {
    // The mask is set before the directory, so the directory is read once, with the full mask.
    filter_->reset(today().year());
    dataFileList->setMask(allDataFilesMask());
    dataFileList->setDirectory(workingDir);
}

void DeleteDataDialog::onFilterChosen() {
    // setMask keeps the highlighted file if the new filter still lists it; otherwise the field is
    // emptied.
    yearGroup->setEnabled(filter_->oneYear());
    dataFileList->setMask(filter_->mask());
    if (dataFileList->fileName().isEmpty()) chosenFileEdit->clear();
}

void DeleteDataDialog::onYearChanged() {
    // Year changes are ignored unless the one-year filter is chosen.
    if (!filter_->oneYear()) return;
    dataFileList->setMask(filter_->mask());
    if (dataFileList->fileName().isEmpty()) chosenFileEdit->clear();
}

void DeleteDataDialog::onDataFileClicked() {
    // The name is empty when nothing is highlighted.
    chosenFileEdit->setText(selectableFileName(dataFileList->fileName()));
}

void DeleteDataDialog::computeSheet() {
    // The file named in the field is the one the user chose; with the field
    // empty nothing is chosen and nothing goes.
    const QString name = chosenFileEdit->text();
    if (!name.isEmpty()) deleteDataFile(workingDir, name);
    // Read afresh with nothing chosen, also when the file could not go.
    dataFileList->setDirectory(workingDir);
    // Refilling the list does not emit fileChosen, so the field has to be emptied here to match
    // the list.
    chosenFileEdit->clear();
}

} // namespace velorim
