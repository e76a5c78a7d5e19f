// SPDX-License-Identifier: GPL-3.0-or-later
#include "MaintenanceCommands.h"

#include "BackupRestoreDialog.h"
#include "DeleteDataDialog.h"

namespace velorim {

// Only Restore gets the caption "Obnova dat"; any other mode gets "Záloha dat". The constructor
// takes the mode before the folder, the reverse of this function's order.
std::unique_ptr<BackupRestoreDialog> createBackupRestoreDialog(const QString& workingDir,
                                                               BackupMode mode, QWidget* parent) {
    auto window = std::make_unique<BackupRestoreDialog>(mode, workingDir, parent);
    window->setWindowTitle(mode == BackupMode::Restore ? QStringLiteral("Obnova dat")
                                                       : QStringLiteral("Záloha dat"));
    return window;
}

std::unique_ptr<DeleteDataDialog> createDeleteDataDialog(const QString& workingDir,
                                                         QWidget* parent) {
    return std::make_unique<DeleteDataDialog>(workingDir, parent);
}

void backUpData(const QString& workingDir, QWidget* parent) {
    // The temporary unique_ptr lives until the end of this statement, so exec runs the window
    // modally and the window is destroyed as soon as exec returns; the result of exec is dropped.
    createBackupRestoreDialog(workingDir, BackupMode::Backup, parent)->exec();
}

void restoreData(const QString& workingDir, QWidget* parent) {
    createBackupRestoreDialog(workingDir, BackupMode::Restore, parent)->exec();
}

void deleteData(const QString& workingDir, QWidget* parent) {
    createDeleteDataDialog(workingDir, parent)->exec();
}

} // namespace velorim
