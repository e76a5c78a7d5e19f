// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace velorim::maintenance {

// The masks of the file lists in the backup and delete windows.
QString allDataFilesMask(); // "*.dat"
QString yearMask(int year); // "*2021.dat": the data files of one year
QString noFilesMask();      // "*.xxx": a list that shows its folders alone

// The regular files of `dir` whose names match `mask` ("*" any run of
// characters, letter case ignored), sorted by name ignoring case.
QStringList listFiles(const QString& dir, const QString& mask);

// The subfolders of `dir`, sorted the same way.
QStringList listFolders(const QString& dir);

// The uninstaller keeps its own "unins000.dat" beside the data files: it is
// listed but never chosen, copied or deleted.
bool isUninstallerFile(const QString& name);

// The name a click on a list item puts into "Vybraný soubor": the name
// itself, or nothing for the uninstaller's file.
QString selectableFileName(const QString& name);

// Deletes the data file `name` of `dir`: into the desktop's trash where there
// is one (the user's trash is made when missing, and nothing is left beside
// the data), for good otherwise. Only a ".dat" file directly inside
// `dir` goes, never the uninstaller's file, and never anything a name with a
// folder part or ".." points to. A refusal or a failure is silent: the result
// says whether the file is gone.
bool deleteDataFile(const QString& dir, const QString& name);

// Tests hand in a move into the trash in place of Qt's (QFile::moveToTrash:
// whether the file moved, and where to). An empty function brings Qt's back.
using TrashMove = std::function<bool(const QString& path, QString* where)>;
void setTrashMove(TrashMove move);

} // namespace velorim::maintenance
