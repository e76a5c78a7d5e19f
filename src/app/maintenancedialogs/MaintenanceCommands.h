// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace velorim {

class DeleteDataDialog;
class BackupRestoreDialog;
enum class BackupMode;

// The main window's commands of the menu "Údržba" that open the maintenance
// windows over the working directory at the last start. Each creates a fresh
// window over `parent`, shows it modally and frees it when it closes.

// The backup or restore window, captioned "Záloha dat" or "Obnova dat".
std::unique_ptr<BackupRestoreDialog> createBackupRestoreDialog(const QString& workingDir,
                                                               BackupMode mode, QWidget* parent);
std::unique_ptr<DeleteDataDialog> createDeleteDataDialog(const QString& workingDir,
                                                         QWidget* parent);

void backUpData(const QString& workingDir, QWidget* parent);  // "Záloha dat"
void restoreData(const QString& workingDir, QWidget* parent); // "Obnova dat"
void deleteData(const QString& workingDir, QWidget* parent);  // "Odstranit data"

} // namespace velorim
