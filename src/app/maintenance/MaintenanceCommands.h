#pragma once

#include <memory>

namespace velorim {

class MainWindow;
class DeleteDataDialog;
class BackupRestoreDialog;

// The main window's commands of the menu "Údržba" that open the maintenance
// windows. Each creates a fresh window over the main window, shows it modally
// and frees it when it closes.

// Sets mainWindow.restoreMode first (the window reads it once, when it is created)
// and captions the window "Záloha dat" (0) or "Obnova dat" (1).
std::unique_ptr<BackupRestoreDialog> createBackupRestoreDialog(MainWindow& mainWindow,
                                                               int obnovaDat);
std::unique_ptr<DeleteDataDialog> createDeleteDataDialog(MainWindow& mainWindow);

void backUpData(MainWindow& mainWindow);  // "Záloha dat"
void restoreData(MainWindow& mainWindow); // "Obnova dat"
void deleteData(MainWindow& mainWindow);  // "Odstranit data"

} // namespace velorim
