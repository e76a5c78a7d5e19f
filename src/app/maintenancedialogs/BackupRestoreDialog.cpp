// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackupRestoreDialog.h"

#include "Clock.h"
#include "FolderFileList.h"
#include "Messages.h"
#include "MountedDrives.h"
#include "YearFilter.h"
#include "maintenance/DataFiles.h"
#include "widgets/FolderEdit.h"
#include "widgets/RadioGroup.h"
#include "widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace velorim {

using namespace maintenance;

namespace {

// A labelled field as one widget, so that the mode can hide both at once.
QWidget* fieldRow(const QString& caption, QWidget* field, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setLayout(labelledRow(new QLabel(caption, row), field));
    return row;
}

// The object name comes from a Latin-1 C string. The field is filled only by the list handlers,
// never typed into.
QLineEdit* readOnlyField(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// connectHandlers must run before initialize so that the signals raised while initialize resets
// the filter reach their handlers. initialize must run after both build functions, because
// layOutForMode walks the widget lists they fill.
BackupRestoreDialog::BackupRestoreDialog(BackupMode mode, const QString& workingDir,
                                         QWidget* parent)
    : QDialog(parent), mode(mode), workingDir(workingDir) {
    setObjectName(QStringLiteral("BackupRestoreDialog"));
    setWindowTitle(mode == BackupMode::Restore ? QStringLiteral("Obnova dat")
                                               : QStringLiteral("Záloha dat"));
    auto* halves = new QHBoxLayout(this);
    halves->setContentsMargins(4, 4, 4, 4);
    halves->setSpacing(6);
    // A stretch of 1 on each half gives the two group boxes an equal share of the width.
    halves->addWidget(buildDataSide(), 1);
    halves->addWidget(buildBackupSide(), 1);
    connectHandlers();
    initialize();
    placeFixed(this, DesignWidth, DesignHeight);
}

BackupRestoreDialog::~BackupRestoreDialog() = default;

QWidget* BackupRestoreDialog::buildDataSide() {
    dataGroup = new QGroupBox(QStringLiteral(" Data k zálohování "), this);
    dataGroup->setObjectName(QStringLiteral("dataGroup"));
    auto* column = new QVBoxLayout(dataGroup);

    // The filter owns its widgets through dataGroup. Their pointers are copied into the public
    // fields so that handlers and outside code can reach them directly.
    filter_ = std::make_unique<YearFilter>(QStringLiteral(" Zobrazit "), dataGroup);
    filterChoice = filter_->choice;
    yearGroup = filter_->group;
    yearBox = filter_->year;
    column->addWidget(filterChoice);
    column->addWidget(yearGroup);

    // false means no folders or "..", so this list can never leave the directory it is given: the
    // working directory.
    dataFileList = new FolderFileList(false, dataGroup);
    dataFileList->setObjectName(QStringLiteral("dataFileList"));
    dataFileList->setAccessibleName(QStringLiteral("Data programu"));
    column->addWidget(dataFileList, 1);

    chosenDataFileEdit = readOnlyField("chosenDataFileEdit", dataGroup);
    QWidget* selected = fieldRow(QStringLiteral("Vybraný soubor"), chosenDataFileEdit, dataGroup);
    column->addWidget(selected);
    backUpButton = new QPushButton(QStringLiteral("Kopírovat"), dataGroup);
    backUpButton->setObjectName(QStringLiteral("backUpButton"));
    backUpButton->setAutoDefault(false); // Enter never copies over a file
    column->addWidget(backUpButton);

    // These widgets are hidden in restore mode. The row widget hides the label and the field
    // together.
    backupOnly_ << filterChoice << yearGroup << selected << backUpButton;
    return dataGroup;
}

QWidget* BackupRestoreDialog::buildBackupSide() {
    backupGroup = new QGroupBox(QStringLiteral(" Zazálohovaná data "), this);
    backupGroup->setObjectName(QStringLiteral("backupGroup"));
    auto* column = new QVBoxLayout(backupGroup);

    // The drive choice is filled when the window is created (initialize).
    driveArea_ = new QScrollArea(backupGroup);
    // A resizable widget lets the radio group take the area's full width, so that only items wider
    // than the area scroll.
    driveArea_->setWidgetResizable(true);
    driveArea_->setFrameShape(QFrame::NoFrame);
    driveArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(driveArea_);

    // Box index 0 is "Adresář" and index 1 is "Podadresář"; backupTarget reads the ticks by these
    // indexes.
    useFolderChecks =
        new CheckGroup(QStringLiteral(" Použít "),
                       {QStringLiteral("Adresář"), QStringLiteral("Podadresář")}, 2, backupGroup);
    useFolderChecks->setObjectName(QStringLiteral("useFolderChecks"));
    column->addWidget(useFolderChecks);

    folderEdit = new QLineEdit(defaultBackupFolderName(), backupGroup);
    folderEdit->setObjectName(QStringLiteral("folderEdit"));
    QWidget* folderRow = fieldRow(QStringLiteral("Adresář -"), folderEdit, backupGroup);
    column->addWidget(folderRow);
    subfolderEdit = new QLineEdit(backupGroup);
    subfolderEdit->setObjectName(QStringLiteral("subfolderEdit"));
    QWidget* subfolderRow = fieldRow(QStringLiteral("Podadresář -"), subfolderEdit, backupGroup);
    column->addWidget(subfolderRow);

    // Shown only in restore mode, in place of folderRow and subfolderRow, which carry the same
    // caption.
    restoreFolderEdit = new FolderEdit(backupGroup);
    restoreFolderEdit->setObjectName(QStringLiteral("restoreFolderEdit"));
    QWidget* pickerRow = fieldRow(QStringLiteral("Adresář -"), restoreFolderEdit, backupGroup);
    restoreFolderEdit->edit()->setAccessibleName(QStringLiteral("Adresář"));
    column->addWidget(pickerRow);

    // true lists folders and ".." as well, so the user can walk the drive.
    backupFileList = new FolderFileList(true, backupGroup);
    backupFileList->setObjectName(QStringLiteral("backupFileList"));
    backupFileList->setAccessibleName(QStringLiteral("Zazálohovaná data"));
    column->addWidget(backupFileList, 1);

    chosenBackupFileEdit = readOnlyField("chosenBackupFileEdit", backupGroup);
    QWidget* selected =
        fieldRow(QStringLiteral("Vybraný soubor"), chosenBackupFileEdit, backupGroup);
    column->addWidget(selected);
    restoreButton = new QPushButton(QStringLiteral("Kopírovat"), backupGroup);
    restoreButton->setObjectName(QStringLiteral("restoreButton"));
    restoreButton->setAutoDefault(false); // Enter never copies over a file
    column->addWidget(restoreButton);

    // The right half's file field and button belong to restore mode. In backup mode the copy
    // starts from the left half's button.
    backupOnly_ << useFolderChecks << folderRow << subfolderRow;
    restoreOnly_ << pickerRow << selected << restoreButton;
    return backupGroup;
}

// drives_ is refilled here. Item i of driveChoice stands for drives_[i], and onDriveChosen relies
// on this.
void BackupRestoreDialog::buildDriveChoice(const QString& caption) {
    drives_ = backupDrives();
    QStringList texts;
    for (const DriveItem& d : std::as_const(drives_))
        texts << d.text;
    // Two columns while every item fits half the width; an item wider than
    // the whole width (a deep mount point) scrolls sideways.
    const int room = DesignWidth / 2 - 50;
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 12;
    int widest = 0;
    for (const QString& t : std::as_const(texts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(t) + indicator);
    // Created without a parent. setWidget below hands it to the scroll area, which then owns it.
    driveChoice = new RadioGroup(caption, texts, 2 * widest <= room ? 2 : 1);
    driveChoice->setObjectName(QStringLiteral("driveChoice"));
    for (int i = 0; i < driveChoice->count(); ++i)
        driveChoice->button(i)->setToolTip(texts[i]);
    driveArea_->setWidget(driveChoice);
    // Room for a horizontal scroll bar is added only when an item is wider than room. The height
    // is capped at 170 px, and beyond that the area scrolls.
    const int scrollBar = widest > room ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    driveArea_->setFixedHeight(std::min(driveChoice->sizeHint().height() + scrollBar, 170));
    // Connected here rather than in connectHandlers, because driveChoice exists only from
    // initialize on.
    connect(driveChoice, &RadioGroup::chosen, this,
            [this](int index) { runGuarded(this, [&] { onDriveChosen(index); }); });
}

void BackupRestoreDialog::connectHandlers() {
    // Turns a member handler into a slot that calls it through runGuarded on this dialog, so every
    // handler below is run the same way.
    const auto guarded = [this](void (BackupRestoreDialog::*handler)()) {
        return [this, handler] { runGuarded(this, [&] { (this->*handler)(); }); };
    };
    connect(filterChoice, &RadioGroup::chosen, this, guarded(&BackupRestoreDialog::onFilterChosen));
    connect(yearBox, &QSpinBox::valueChanged, this, guarded(&BackupRestoreDialog::onYearChanged));
    // Every box goes to the same handler. clicked fires on a user's click, not on a programmatic
    // setChecked.
    for (int i = 0; i < useFolderChecks->count(); ++i)
        connect(useFolderChecks->box(i), &QCheckBox::clicked, this,
                guarded(&BackupRestoreDialog::onUseFolderTicked));
    connect(restoreFolderEdit, &FolderEdit::folderChanged, this,
            guarded(&BackupRestoreDialog::onRestoreFolderChanged));
    connect(dataFileList, &FolderFileList::fileChosen, this,
            guarded(&BackupRestoreDialog::onDataFileClicked));
    connect(backupFileList, &FolderFileList::fileChosen, this,
            guarded(&BackupRestoreDialog::onBackupFileClicked));
    // The field names a file of the folder shown, so it empties when the
    // list moves to another one.
    connect(backupFileList, &FolderFileList::directoryChanged, chosenBackupFileEdit,
            &QLineEdit::clear);
    // The left "Kopírovat" is the backup copy.
    connect(backUpButton, &QPushButton::clicked, this, guarded(&BackupRestoreDialog::computeSheet));
    connect(restoreButton, &QPushButton::clicked, this, guarded(&BackupRestoreDialog::restore));
}

void BackupRestoreDialog::initialize() {
    // The mask is set before the directory. setMask refills the list with the old, still empty
    // directory, which lists nothing, so the working directory is read only once.
    filter_->reset(today().year());
    dataFileList->setMask(allDataFilesMask());
    dataFileList->setDirectory(workingDir);
    buildDriveChoice(mode == BackupMode::Restore ? QStringLiteral("Vyberte disk se zálohami")
                                                 : QStringLiteral(" Vyberte disk k zálohování "));
    layOutForMode();
    // The subfolder name is derived from today's date.
    subfolderEdit->setText(backupSubfolderName(today()));
    // Both stay disabled until onDriveChosen enables them. In restore mode the button is hidden
    // anyway.
    backUpButton->setEnabled(false);
    useFolderChecks->setEnabled(false);
    // Until a drive is chosen the backup list shows folders only.
    backupFileList->setMask(noFilesMask());
    // Until a drive is chosen, the list shows the working directory's folders.
    backupFileList->setDirectory(workingDir);
}

void BackupRestoreDialog::layOutForMode() {
    // Uses the widget lists filled by buildDataSide and buildBackupSide; nothing is hidden before
    // they exist.
    const bool restore = mode == BackupMode::Restore;
    dataGroup->setTitle(restore ? QStringLiteral("Data programu")
                                : QStringLiteral(" Data k zálohování "));
    for (QWidget* w : std::as_const(backupOnly_))
        w->setVisible(!restore);
    for (QWidget* w : std::as_const(restoreOnly_))
        w->setVisible(restore);
}

void BackupRestoreDialog::onFilterChosen() {
    // The year box is usable only while the filter shows a single year. setMask reselects the
    // highlighted file if it still matches. If it no longer does, fileName is empty and the field
    // is cleared.
    yearGroup->setEnabled(filter_->oneYear());
    dataFileList->setMask(filter_->mask());
    if (dataFileList->fileName().isEmpty()) chosenDataFileEdit->clear();
}

void BackupRestoreDialog::onYearChanged() {
    // Year changes made while another filter is chosen change nothing until that filter is chosen
    // again.
    if (!filter_->oneYear()) return;
    dataFileList->setMask(filter_->mask());
    if (dataFileList->fileName().isEmpty()) chosenDataFileEdit->clear();
}

void BackupRestoreDialog::onDriveChosen(int index) {
    // Ignores any index that has no entry in drives_.
    if (index < 0 || index >= drives_.size()) return;
    root_ = drives_[index].root;
    useFolderChecks->setEnabled(true);
    // Replaces the folders-only mask with the data files now that a drive is chosen. setDirectory
    // drops the selection without emitting directoryChanged, so the field is cleared by hand.
    backupFileList->setMask(allDataFilesMask());
    backupFileList->setDirectory(root_);
    chosenBackupFileEdit->clear();
    backUpButton->setEnabled(true);
    if (mode == BackupMode::Restore) restoreFolderEdit->setFolder(root_);
}

BackupTarget BackupRestoreDialog::backupTarget() const {
    // The order is the drive root, folder name, subfolder name, the "Adresář" tick, then the
    // "Podadresář" tick.
    return BackupTarget{root_, folderEdit->text(), subfolderEdit->text(),
                        useFolderChecks->isBoxChecked(0), useFolderChecks->isBoxChecked(1)};
}

void BackupRestoreDialog::onUseFolderTicked() {
    // Makes the folder that the current ticks and names describe, and lists it in the backup list.
    backupFileList->setDirectory(makeBackupFolder(backupTarget()));
}

void BackupRestoreDialog::onRestoreFolderChanged() {
    // Sets the full data mask again in case no drive has been chosen yet and the list still shows
    // folders only.
    backupFileList->setMask(allDataFilesMask());
    backupFileList->setDirectory(restoreFolderEdit->folder());
    chosenBackupFileEdit->clear();
}

void BackupRestoreDialog::onDataFileClicked() {
    // fileName is empty when a folder, "..", or nothing is highlighted.
    chosenDataFileEdit->setText(selectableFileName(dataFileList->fileName()));
}

void BackupRestoreDialog::onBackupFileClicked() {
    chosenBackupFileEdit->setText(selectableFileName(backupFileList->fileName()));
}

// The backup copy. The source is the data list's directory, which is always the working directory.
// The file keeps its name in the target folder.
void BackupRestoreDialog::computeSheet() {
    const QString name = chosenDataFileEdit->text();
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Soubor není vybrán"));
        return;
    }
    // The folder is made here as well: its names may have changed since the
    // ticks were set.
    const QString target = makeBackupFolder(backupTarget());
    // The list moves to the target only when it shows another folder, since setDirectory drops the
    // selection. Afterwards reread shows the new file and keeps the highlight.
    if (QDir(backupFileList->directory()) != QDir(target)) backupFileList->setDirectory(target);
    copyDataFile(QDir(dataFileList->directory()).filePath(name), target, name);
    backupFileList->reread();
}

// The restore copy. It goes from the folder the backup list shows into the working directory under
// the same name. The field names a file of that folder, because it clears whenever the list
// changes folder.
void BackupRestoreDialog::restore() {
    const QString name = chosenBackupFileEdit->text();
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Soubor není vybrán"));
        return;
    }
    copyDataFile(QDir(backupFileList->directory()).filePath(name), workingDir, name);
    // Rereads the data list so the restored file appears while keeping the highlighted name.
    dataFileList->reread();
}

} // namespace velorim
