#include "Fonts.h"
#include "cli/ExportCommand.h"
#include "cli/SheetCommand.h"
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "sheet") == 0)
        return velorim::cli::runSheetCommand(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "export") == 0)
        return velorim::cli::runExportCommand(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velorim"));
    QApplication::setApplicationVersion(QStringLiteral(VELORIM_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("velorim"));
    velorim::registerSheetFonts();
    velorim::MainWindow window;
    window.show();
    return QApplication::exec();
}
