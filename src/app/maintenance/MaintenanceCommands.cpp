/*
 * Opens the maintenance windows over the main window. Each command builds a new dialog parented to
 * the main window and runs it modally with exec. The unique_ptr then destroys the dialog once exec
 * returns. Backup and restore share one factory and differ only in the mode number passed, 0 or 1.
 */
#include "MaintenanceCommands.h"

#include "BackupRestoreDialog.h"
#include "DeleteDataDialog.h"
#include "mainwindow/MainWindow.h"

namespace velorim {

std::unique_ptr<BackupRestoreDialog> createBackupRestoreDialog(MainWindow& mainWindow,
                                                               int obnovaDat) {
    mainWindow.restoreMode = obnovaDat;
    auto window = std::make_unique<BackupRestoreDialog>(mainWindow.restoreMode,
                                                        mainWindow.workingDir, &mainWindow);
    // Any value other than 1 gets the backup caption. This title replaces the one the constructor
    // set.
    window->setWindowTitle(obnovaDat == 1 ? QStringLiteral("Obnova dat")
                                          : QStringLiteral("Záloha dat"));
    return window;
}

std::unique_ptr<DeleteDataDialog> createDeleteDataDialog(MainWindow& mainWindow) {
    return std::make_unique<DeleteDataDialog>(mainWindow.workingDir, &mainWindow);
}

void backUpData(MainWindow& mainWindow) {
    createBackupRestoreDialog(mainWindow, 0)->exec();
}

void restoreData(MainWindow& mainWindow) {
    createBackupRestoreDialog(mainWindow, 1)->exec();
}

void deleteData(MainWindow& mainWindow) {
    createDeleteDataDialog(mainWindow)->exec();
}

} // namespace velorim
