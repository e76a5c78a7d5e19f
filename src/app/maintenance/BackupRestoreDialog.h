#pragma once

#include "maintenance/BackupPaths.h"
#include "maintenance/Drives.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace velorim {

class CheckGroup;
class DirectoryEdit;
class FileListBox;
class RadioGroup;
struct YearFilter;

// "Záloha dat" / "Obnova dat": copies data files one at a time between the
// working directory and a backup folder on a drive of the user's choice. The
// mode is fixed when the window is created: 0 backs up, 1 restores.
class BackupRestoreDialog : public QDialog {
    Q_OBJECT
public:
    // `cesta` is the working directory whose data files are backed up or
    // restored.
    BackupRestoreDialog(int obnovaDat, const QString& cesta, QWidget* parent = nullptr);
    ~BackupRestoreDialog() override;

    static constexpr int DesignWidth = 494;
    static constexpr int DesignHeight = 619;

    const int ObnovaDat;
    const QString Cesta;

    // Left half: the program's data.
    QGroupBox* AdvGroupBox1;          // " Data k zálohování " / "Data programu"
    RadioGroup* AdvOfficeRadioGroup1; // " Zobrazit "
    QGroupBox* AdvGroupBox3;          // " Vyber rok "
    QSpinBox* AdvSpinEdit1;           // "Zvolený rok - "
    FileListBox* FileListBoxEx1;
    QLineEdit* AdvEdit3;  // "Vybraný soubor"
    QPushButton* Button1; // "Kopírovat": back up

    // Right half: the backups.
    QGroupBox* AdvGroupBox2;          // " Zazálohovaná data "
    RadioGroup* AdvOfficeRadioGroup2; // the drives
    CheckGroup* AdvOfficeCheckGroup1; // " Použít ": "Adresář", "Podadresář"
    DirectoryEdit* AdvDirectoryEdit1; // the folder to restore from
    QLineEdit* AdvEdit1;              // "Adresář -"
    QLineEdit* AdvEdit2;              // "Podadresář -"
    FileListBox* FileListBoxEx2;
    QLineEdit* AdvEdit4;  // "Vybraný soubor"
    QPushButton* Button2; // "Kopírovat": restore

    // The drives offered, in the order of AdvOfficeRadioGroup2's items.
    const QList<maintenance::DriveItem>& drives() const { return drives_; }

    // Handlers.
    void FormCreate();
    void AdvOfficeRadioGroup1Click();
    void AdvSpinEdit1Change();
    void AdvOfficeRadioGroup2Click(int index);
    void AdvOfficeCheckGroup1Click();
    void AdvDirectoryEdit1Change();
    void FileListBoxEx1Click();
    void FileListBoxEx2Click();
    void Button1Click();
    void Button2Click();

private:
    QWidget* buildDataSide();
    QWidget* buildBackupSide();
    void buildDriveChoice(const QString& caption);
    void connectHandlers();
    void layOutForMode();
    // Where a backup goes with the drive, names and ticks shown.
    maintenance::BackupTarget backupTarget() const;

    std::unique_ptr<YearFilter> filter_;
    QScrollArea* driveArea_ = nullptr;
    QList<QWidget*> backupOnly_;
    QList<QWidget*> restoreOnly_;
    QList<maintenance::DriveItem> drives_;
    QString root_; // the chosen drive's mount point
};

} // namespace velorim
