// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maintenance/BackupPaths.h"
#include "maintenance/DriveKinds.h"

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

// What the window is opened for: "Záloha dat" or "Obnova dat".
enum class BackupMode { Backup, Restore };

class CheckGroup;
class FolderEdit;
class FolderFileList;
class RadioGroup;
struct YearFilter;

// "Záloha dat" / "Obnova dat": copies data files one at a time between the
// working directory and a backup folder on a drive of the user's choice. The
// mode is fixed when the window is created: 0 backs up, 1 restores.
class BackupRestoreDialog : public QDialog {
    Q_OBJECT
public:
    // `workingDir` is the working directory whose data files are backed up or
    // restored.
    BackupRestoreDialog(BackupMode mode, const QString& workingDir, QWidget* parent = nullptr);
    ~BackupRestoreDialog() override;

    static constexpr int DesignWidth = 494;
    static constexpr int DesignHeight = 619;

    const BackupMode mode;
    const QString workingDir;

    // Left half: the program's data.
    QGroupBox* dataGroup;     // " Data k zálohování " / "Data programu"
    RadioGroup* filterChoice; // " Zobrazit "
    QGroupBox* yearGroup;     // " Vyber rok "
    QSpinBox* yearBox;        // "Zvolený rok - "
    FolderFileList* dataFileList;
    QLineEdit* chosenDataFileEdit; // "Vybraný soubor"
    QPushButton* backUpButton;     // "Kopírovat": back up

    // Right half: the backups.
    QGroupBox* backupGroup;        // " Zazálohovaná data "
    RadioGroup* driveChoice;       // the drives
    CheckGroup* useFolderChecks;   // " Použít ": "Adresář", "Podadresář"
    FolderEdit* restoreFolderEdit; // the folder to restore from
    QLineEdit* folderEdit;         // "Adresář -"
    QLineEdit* subfolderEdit;      // "Podadresář -"
    FolderFileList* backupFileList;
    QLineEdit* chosenBackupFileEdit; // "Vybraný soubor"
    QPushButton* restoreButton;      // "Kopírovat": restore

    // The drives offered, in the order of driveChoice's items.
    const QList<maintenance::DriveItem>& drives() const { return drives_; }

    // Handlers.
    void initialize();
    void onFilterChosen();
    void onYearChanged();
    void onDriveChosen(int index);
    void onUseFolderTicked();
    void onRestoreFolderChanged();
    void onDataFileClicked();
    void onBackupFileClicked();
    void computeSheet();
    void restore();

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
