// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpCommands.h"

#include "AboutDialog.h"
#include "maintenance/HelpFiles.h"
#include "settings/IniFile.h"
#include "writers/OpenWithProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace velorim {

// Starts with share/velorim one level above the executable's folder, then adds velorim under each
// generic data location. cleanPath resolves the "..", so a repeated folder is seen as equal and
// skipped. For example, with the program in /usr/bin and /usr/share as a data location,
// /usr/share/velorim is listed only once.
QStringList installedHelpFolders() {
    QStringList folders{QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/../share/velorim"))};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString folder = QDir::cleanPath(data + QStringLiteral("/velorim"));
        if (!folders.contains(folder)) folders << folder;
    }
    return folders;
}

QString helpFilePath(const QString& name) {
    return maintenance::findHelpFile(name, dataDirectory(), installedHelpFolders());
}

namespace {

// An empty path means no file was found, and then nothing opens.
void openHelp(const QString& name) {
    const QString path = helpFilePath(name);
    if (!path.isEmpty()) output::openWithProgram(path);
}

} // namespace

void openHelp(QWidget*) {
    openHelp(maintenance::helpPageName());
}

void openHelpPdf(QWidget*) {
    openHelp(maintenance::helpPdfName());
}

std::unique_ptr<AboutDialog> createAboutDialog(QWidget* window) {
    return std::make_unique<AboutDialog>(window);
}

void showAbout(QWidget* window) {
    // The unique_ptr deletes the dialog as soon as exec returns.
    createAboutDialog(window)->exec();
}

} // namespace velorim
