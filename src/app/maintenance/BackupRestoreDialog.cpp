/*
 * Copies single data files between the working directory Cesta and a backup folder on a chosen
 * drive. The left half lists Cesta's data files through a YearFilter, and the right half lists the
 * folder on the drive. The constructor builds both halves, wraps every handler in runGuarded and
 * then calls FormCreate, which fills the lists and the drive choice. layOutForMode then hides the
 * widgets collected in backupOnly_ or restoreOnly_. A drive click sets root_, which backupTarget
 * combines with the folder names and ticks. Button1 copies from left to right, and Button2 copies
 * from right into Cesta.
 */
#include "BackupRestoreDialog.h"

#include "Clock.h"
#include "DirectoryEdit.h"
#include "Drives.h"
#include "FileListBox.h"
#include "Messages.h"
#include "WindowPlacement.h"
#include "YearFilter.h"
#include "maintenance/DataFiles.h"
#include "settings/RadioGroup.h"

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
    // The row widget owns both the label and the field, so hiding the row hides both.
    auto* row = new QWidget(parent);
    row->setLayout(labelledRow(new QLabel(caption, row), field));
    return row;
}

// The field is read-only. It changes only when a list is clicked or a handler clears it, and the
// copy buttons read the file name from it.
QLineEdit* readOnlyField(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// Only an obnovaDat of 1 gives restore mode. The title, the captions and layOutForMode all test
// for 1, so every other value gives backup mode.
BackupRestoreDialog::BackupRestoreDialog(int obnovaDat, const QString& cesta, QWidget* parent)
    : QDialog(parent), ObnovaDat(obnovaDat), Cesta(cesta) {
    setObjectName(QStringLiteral("BackupRestoreDialog"));
    setWindowTitle(ObnovaDat == 1 ? QStringLiteral("Obnova dat") : QStringLiteral("Záloha dat"));
    auto* halves = new QHBoxLayout(this);
    halves->setContentsMargins(4, 4, 4, 4);
    halves->setSpacing(6);
    halves->addWidget(buildDataSide(), 1);
    halves->addWidget(buildBackupSide(), 1);
    // AdvOfficeRadioGroup2 does not exist yet at this point. It is created in FormCreate, and
    // buildDriveChoice connects it there.
    connectHandlers();
    FormCreate();
    placeFixed(this, DesignWidth, DesignHeight);
}

BackupRestoreDialog::~BackupRestoreDialog() = default;

QWidget* BackupRestoreDialog::buildDataSide() {
    AdvGroupBox1 = new QGroupBox(QStringLiteral(" Data k zálohování "), this);
    AdvGroupBox1->setObjectName(QStringLiteral("AdvGroupBox1"));
    auto* column = new QVBoxLayout(AdvGroupBox1);

    // filter_ owns the YearFilter. Its radio group, year box and spin box are children of
    // AdvGroupBox1, and the dialog's fields only alias them.
    filter_ = std::make_unique<YearFilter>(QStringLiteral(" Zobrazit "), AdvGroupBox1);
    AdvOfficeRadioGroup1 = filter_->choice;
    AdvOfficeRadioGroup1->setObjectName(QStringLiteral("AdvOfficeRadioGroup1"));
    AdvGroupBox3 = filter_->group;
    AdvGroupBox3->setObjectName(QStringLiteral("AdvGroupBox3"));
    AdvSpinEdit1 = filter_->year;
    AdvSpinEdit1->setObjectName(QStringLiteral("AdvSpinEdit1"));
    column->addWidget(AdvOfficeRadioGroup1);
    column->addWidget(AdvGroupBox3);

    FileListBoxEx1 = new FileListBox(false, AdvGroupBox1);
    FileListBoxEx1->setObjectName(QStringLiteral("FileListBoxEx1"));
    FileListBoxEx1->setAccessibleName(QStringLiteral("Data programu"));
    column->addWidget(FileListBoxEx1, 1);

    AdvEdit3 = readOnlyField("AdvEdit3", AdvGroupBox1);
    QWidget* selected = fieldRow(QStringLiteral("Vybraný soubor"), AdvEdit3, AdvGroupBox1);
    column->addWidget(selected);
    Button1 = new QPushButton(QStringLiteral("Kopírovat"), AdvGroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false); // Enter never copies over a file
    column->addWidget(Button1);

    // The filter, the selected-file row and the backup button are shown only in backup mode. In
    // restore mode the left list just shows what Cesta holds.
    backupOnly_ << AdvOfficeRadioGroup1 << AdvGroupBox3 << selected << Button1;
    return AdvGroupBox1;
}

QWidget* BackupRestoreDialog::buildBackupSide() {
    AdvGroupBox2 = new QGroupBox(QStringLiteral(" Zazálohovaná data "), this);
    AdvGroupBox2->setObjectName(QStringLiteral("AdvGroupBox2"));
    auto* column = new QVBoxLayout(AdvGroupBox2);

    // The drive choice is filled when the window is created (FormCreate).
    driveArea_ = new QScrollArea(AdvGroupBox2);
    driveArea_->setWidgetResizable(true);
    driveArea_->setFrameShape(QFrame::NoFrame);
    driveArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(driveArea_);

    // The group holds two ticks, laid out in two columns. Tick 0 is "Adresář" and tick 1 is
    // "Podadresář", in the order backupTarget reads them.
    AdvOfficeCheckGroup1 =
        new CheckGroup(QStringLiteral(" Použít "),
                       {QStringLiteral("Adresář"), QStringLiteral("Podadresář")}, 2, AdvGroupBox2);
    AdvOfficeCheckGroup1->setObjectName(QStringLiteral("AdvOfficeCheckGroup1"));
    column->addWidget(AdvOfficeCheckGroup1);

    AdvEdit1 = new QLineEdit(defaultBackupFolderName(), AdvGroupBox2);
    AdvEdit1->setObjectName(QStringLiteral("AdvEdit1"));
    QWidget* folderRow = fieldRow(QStringLiteral("Adresář -"), AdvEdit1, AdvGroupBox2);
    column->addWidget(folderRow);
    AdvEdit2 = new QLineEdit(AdvGroupBox2);
    AdvEdit2->setObjectName(QStringLiteral("AdvEdit2"));
    QWidget* subfolderRow = fieldRow(QStringLiteral("Podadresář -"), AdvEdit2, AdvGroupBox2);
    column->addWidget(subfolderRow);

    AdvDirectoryEdit1 = new DirectoryEdit(AdvGroupBox2);
    AdvDirectoryEdit1->setObjectName(QStringLiteral("AdvDirectoryEdit1"));
    QWidget* pickerRow = fieldRow(QStringLiteral("Adresář -"), AdvDirectoryEdit1, AdvGroupBox2);
    AdvDirectoryEdit1->edit()->setAccessibleName(QStringLiteral("Adresář"));
    column->addWidget(pickerRow);

    FileListBoxEx2 = new FileListBox(true, AdvGroupBox2);
    FileListBoxEx2->setObjectName(QStringLiteral("FileListBoxEx2"));
    FileListBoxEx2->setAccessibleName(QStringLiteral("Zazálohovaná data"));
    column->addWidget(FileListBoxEx2, 1);

    AdvEdit4 = readOnlyField("AdvEdit4", AdvGroupBox2);
    QWidget* selected = fieldRow(QStringLiteral("Vybraný soubor"), AdvEdit4, AdvGroupBox2);
    column->addWidget(selected);
    Button2 = new QPushButton(QStringLiteral("Kopírovat"), AdvGroupBox2);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false); // Enter never copies over a file
    column->addWidget(Button2);

    // The folder names and their ticks are used only for backing up. The folder picker, the right
    // selected-file field and Button2 are used only for restoring.
    backupOnly_ << AdvOfficeCheckGroup1 << folderRow << subfolderRow;
    restoreOnly_ << pickerRow << selected << Button2;
    return AdvGroupBox2;
}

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
    // The group is created without a parent. setWidget below makes the scroll area its owner.
    AdvOfficeRadioGroup2 = new RadioGroup(caption, texts, 2 * widest <= room ? 2 : 1);
    AdvOfficeRadioGroup2->setObjectName(QStringLiteral("AdvOfficeRadioGroup2"));
    for (int i = 0; i < AdvOfficeRadioGroup2->count(); ++i)
        AdvOfficeRadioGroup2->button(i)->setToolTip(texts[i]);
    driveArea_->setWidget(AdvOfficeRadioGroup2);
    const int scrollBar = widest > room ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    // The scroll bar's height is added only when a sideways bar will appear. The total is capped
    // at 170, so a long drive list scrolls instead of pushing the lists down.
    driveArea_->setFixedHeight(
        std::min(AdvOfficeRadioGroup2->sizeHint().height() + scrollBar, 170));
    // This is connected here, not in connectHandlers, because the group is rebuilt from the drives
    // each time this runs.
    connect(AdvOfficeRadioGroup2, &RadioGroup::RadioButtonClick, this,
            [this](int index) { runGuarded(this, [&] { AdvOfficeRadioGroup2Click(index); }); });
}

void BackupRestoreDialog::connectHandlers() {
    // guarded turns a pointer to a member handler into a slot that calls the handler on this
    // dialog through runGuarded.
    const auto guarded = [this](void (BackupRestoreDialog::*handler)()) {
        return [this, handler] { runGuarded(this, [&] { (this->*handler)(); }); };
    };
    connect(AdvOfficeRadioGroup1, &RadioGroup::RadioButtonClick, this,
            guarded(&BackupRestoreDialog::AdvOfficeRadioGroup1Click));
    connect(AdvSpinEdit1, &QSpinBox::valueChanged, this,
            guarded(&BackupRestoreDialog::AdvSpinEdit1Change));
    for (int i = 0; i < AdvOfficeCheckGroup1->count(); ++i)
        connect(AdvOfficeCheckGroup1->box(i), &QCheckBox::clicked, this,
                guarded(&BackupRestoreDialog::AdvOfficeCheckGroup1Click));
    connect(AdvDirectoryEdit1, &DirectoryEdit::Change, this,
            guarded(&BackupRestoreDialog::AdvDirectoryEdit1Change));
    connect(FileListBoxEx1, &FileListBox::FileClick, this,
            guarded(&BackupRestoreDialog::FileListBoxEx1Click));
    connect(FileListBoxEx2, &FileListBox::FileClick, this,
            guarded(&BackupRestoreDialog::FileListBoxEx2Click));
    // The field names a file of the folder shown, so it empties when the
    // list moves to another one.
    connect(FileListBoxEx2, &FileListBox::DirectoryChange, AdvEdit4, &QLineEdit::clear);
    connect(Button1, &QPushButton::clicked, this, guarded(&BackupRestoreDialog::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(&BackupRestoreDialog::Button2Click));
}

void BackupRestoreDialog::FormCreate() {
    filter_->reset(today().year());
    FileListBoxEx1->SetMask(allDataFilesMask());
    FileListBoxEx1->SetDirectory(Cesta);
    buildDriveChoice(ObnovaDat == 1 ? QStringLiteral("Vyberte disk se zálohami")
                                    : QStringLiteral(" Vyberte disk k zálohování "));
    layOutForMode();
    // The subfolder name is derived from today's date.
    AdvEdit2->setText(backupSubfolderName(today()));
    Button1->setEnabled(false);
    // The copy button and the ticks stay off until a drive is picked. AdvOfficeRadioGroup2Click
    // turns both on.
    AdvOfficeCheckGroup1->setEnabled(false);
    // Until a drive is chosen the backup list shows folders only.
    FileListBoxEx2->SetMask(noFilesMask());
    FileListBoxEx2->SetDirectory(Cesta);
}

void BackupRestoreDialog::layOutForMode() {
    const bool restore = ObnovaDat == 1;
    AdvGroupBox1->setTitle(restore ? QStringLiteral("Data programu")
                                   : QStringLiteral(" Data k zálohování "));
    for (QWidget* w : std::as_const(backupOnly_))
        w->setVisible(!restore);
    for (QWidget* w : std::as_const(restoreOnly_))
        w->setVisible(restore);
}

// The year box is usable only while the filter shows one year. After the mask changes, an empty
// selection clears the field, so the field never names a file the list no longer shows.
void BackupRestoreDialog::AdvOfficeRadioGroup1Click() {
    AdvGroupBox3->setEnabled(filter_->oneYear());
    FileListBoxEx1->SetMask(filter_->mask());
    if (FileListBoxEx1->FileName().isEmpty()) AdvEdit3->clear();
}

// While all years are shown, a change of the year does not touch the list.
void BackupRestoreDialog::AdvSpinEdit1Change() {
    if (!filter_->oneYear()) return;
    FileListBoxEx1->SetMask(filter_->mask());
    if (FileListBoxEx1->FileName().isEmpty()) AdvEdit3->clear();
}

void BackupRestoreDialog::AdvOfficeRadioGroup2Click(int index) {
    // An index outside the drive list is ignored, and root_ is left as it was.
    if (index < 0 || index >= drives_.size()) return;
    root_ = drives_[index].root;
    AdvOfficeCheckGroup1->setEnabled(true);
    // The mask changes from folders only to all data files, and the list starts at the drive's
    // mount point. In restore mode the folder picker starts there too.
    FileListBoxEx2->SetMask(allDataFilesMask());
    FileListBoxEx2->SetDirectory(root_);
    AdvEdit4->clear();
    Button1->setEnabled(true);
    if (ObnovaDat == 1) AdvDirectoryEdit1->SetText(root_);
}

// The fields are filled in this order: the drive root, the folder name, the subfolder name, the
// "Adresář" tick, then the "Podadresář" tick.
BackupTarget BackupRestoreDialog::backupTarget() const {
    return BackupTarget{root_, AdvEdit1->text(), AdvEdit2->text(), AdvOfficeCheckGroup1->Checked(0),
                        AdvOfficeCheckGroup1->Checked(1)};
}

// A tick change makes the folder for the current target and moves the right list into it.
void BackupRestoreDialog::AdvOfficeCheckGroup1Click() {
    FileListBoxEx2->SetDirectory(makeBackupFolder(backupTarget()));
}

void BackupRestoreDialog::AdvDirectoryEdit1Change() {
    FileListBoxEx2->SetMask(allDataFilesMask());
    FileListBoxEx2->SetDirectory(AdvDirectoryEdit1->Text());
    AdvEdit4->clear();
}

void BackupRestoreDialog::FileListBoxEx1Click() {
    AdvEdit3->setText(selectableFileName(FileListBoxEx1->FileName()));
}

void BackupRestoreDialog::FileListBoxEx2Click() {
    AdvEdit4->setText(selectableFileName(FileListBoxEx2->FileName()));
}

// Copies the file named in AdvEdit3 from the left list's folder into the target folder under the
// same name, then reads the right list again.
void BackupRestoreDialog::Button1Click() {
    const QString name = AdvEdit3->text();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Soubor není vybrán"));
        return;
    }
    // The folder is made here as well: its names may have changed since the
    // ticks were set.
    const QString target = makeBackupFolder(backupTarget());
    // QDir compares the two paths. The list is moved only when it shows another folder, so it is
    // not reset for nothing.
    if (QDir(FileListBoxEx2->Directory()) != QDir(target)) FileListBoxEx2->SetDirectory(target);
    copyDataFile(QDir(FileListBoxEx1->Directory()).filePath(name), target, name);
    FileListBoxEx2->Update();
}

// Copies the file named in AdvEdit4 from the folder the right list shows into Cesta, then reads
// the left list again so the restored file appears.
void BackupRestoreDialog::Button2Click() {
    const QString name = AdvEdit4->text();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Soubor není vybrán"));
        return;
    }
    copyDataFile(QDir(FileListBoxEx2->Directory()).filePath(name), Cesta, name);
    FileListBoxEx1->Update();
}

} // namespace velorim
