// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace velorim {

class MainWindow;
class DeleteDataDialog;
class BackupRestoreDialog;
enum class BackupMode;

// The main window's commands of the menu "Údržba" that open the maintenance
// windows. Each creates a fresh window over the main window, shows it modally
// and frees it when it closes.

// The backup or restore window over the main window's working directory,
// captioned "Záloha dat" or "Obnova dat".
std::unique_ptr<BackupRestoreDialog> createBackupRestoreDialog(MainWindow& mainWindow,
                                                               BackupMode mode);
std::unique_ptr<DeleteDataDialog> createDeleteDataDialog(MainWindow& mainWindow);

void backUpData(MainWindow& mainWindow);  // "Záloha dat"
void restoreData(MainWindow& mainWindow); // "Obnova dat"
void deleteData(MainWindow& mainWindow);  // "Odstranit data"

} // namespace velorim
