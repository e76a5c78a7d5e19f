// SPDX-License-Identifier: GPL-3.0-or-later
#include "MaintenanceCommands.h"

#include "BackupRestoreDialog.h"
#include "DeleteDataDialog.h"
#include "mainwindow/MainWindow.h"

namespace velorim {

std::unique_ptr<BackupRestoreDialog> createBackupRestoreDialog(MainWindow& mainWindow,
                                                               BackupMode mode) {
    auto window = std::make_unique<BackupRestoreDialog>(mode, mainWindow.workingDir, &mainWindow);
    window->setWindowTitle(mode == BackupMode::Restore ? QStringLiteral("Obnova dat")
                                                       : QStringLiteral("Záloha dat"));
    return window;
}

std::unique_ptr<DeleteDataDialog> createDeleteDataDialog(MainWindow& mainWindow) {
    return std::make_unique<DeleteDataDialog>(mainWindow.workingDir, &mainWindow);
}

void backUpData(MainWindow& mainWindow) {
    createBackupRestoreDialog(mainWindow, BackupMode::Backup)->exec();
}

void restoreData(MainWindow& mainWindow) {
    createBackupRestoreDialog(mainWindow, BackupMode::Restore)->exec();
}

void deleteData(MainWindow& mainWindow) {
    createDeleteDataDialog(mainWindow)->exec();
}

} // namespace velorim
