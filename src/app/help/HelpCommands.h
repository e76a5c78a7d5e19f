// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace velorim {

class AboutDialog;

// The folders where an installation keeps the help: the program's own
// share/velorim beside its bin folder, then velorim/ in the desktop's data
// folders ($XDG_DATA_HOME, $XDG_DATA_DIRS).
QStringList installedHelpFolders();

// The help file to open: the working directory's own first, then the
// installed one; empty when there is none.
QString helpFilePath(const QString& name);

// The commands of the menu "Informace". A help file that is missing, or that
// no program opens, shows nothing.
// The window each opens over is given, so that every command of the menu has
// the same shape.
void openHelp(QWidget* window);    // "Nápověda": the help page
void openHelpPdf(QWidget* window); // "Nápověda PDF": the same as PDF
std::unique_ptr<AboutDialog> createAboutDialog(QWidget* window);
void showAbout(QWidget* window); // "O programu"

} // namespace velorim
