// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppStyle.h"
#include "FontConfigLoader.h"
#include "Fonts.h"
#include "cli/CommandLine.h"
#include "mainwindow/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    // When runCommandLine returns a status, the arguments were a command. The program exits with
    // that status before any QApplication or window exists.
    if (const std::optional<int> status = velorim::cli::runCommandLine(argc, argv)) return *status;

    // The loader is constructed before the QApplication and waited on only after the style is
    // installed, so its wait always finishes before the sheet fonts are registered.
    velorim::FontConfigLoader fontConfig;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velorim"));
    QApplication::setApplicationVersion(QStringLiteral(VELORIM_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.velorim.Velorim"));
    velorim::installAppStyle();
    fontConfig.wait();
    velorim::registerSheetFonts();
    velorim::MainWindow window;
    window.show();
    return QApplication::exec();
}
