// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "FontConfigLoader.h"
#include "Fonts.h"
#include "cli/Command.h"
#include "cli/ExportCommand.h"
#include "cli/LeaveAdviceCommand.h"
#include "cli/NextShiftsCommand.h"
#include "cli/RotaCommand.h"
#include "cli/SheetCommand.h"
#include "cli/SyncCommand.h"
#include "cli/TeamCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <string_view>

namespace velorim::cli {

namespace {

// Every command, in the order `--help` lists them.
const Command* const commands[] = {&sheetCommand, &exportCommand,     &rotaCommand,
                                   &teamCommand,  &nextShiftsCommand, &leaveAdviceCommand,
                                   &syncCommand};

// `velorim`'s own usage: each command's line comes from the table.
QString programUsage() {
    QString text = QStringLiteral("Použití: velorim [SLOŽKA]\n");
    for (const Command* c : commands) {
        // A command without a synopsis is listed by the first line of its usage, so a usage "A
        // B\nC\n" contributes "A B".
        const QString synopsis = c->synopsis ? QString::fromUtf8(c->synopsis)
                                             : QString::fromUtf8(c->usage).section(u'\n', 0, 0);
        text += QStringLiteral("         velorim ") + QString::fromUtf8(c->name) + u' ' + synopsis +
                u'\n';
    }
    return text + QStringLiteral("         velorim PŘÍKAZ --help\n"
                                 "         velorim --help | --version\n");
}

// `velorim --help`: the usage, what the program does and its commands.
QString programHelp() {
    QString text =
        programUsage() + QStringLiteral("\n"
                                        "Směnový kalendář na celý rok. Bez argumentů otevře okno s "
                                        "daty (soubory .dat)\n"
                                        "v aktuální složce, se SLOŽKOU okno s daty v ní.\n"
                                        "\n"
                                        "Příkazy:\n");
    for (const Command* c : commands) {
        QString names = QString::fromUtf8(c->name);
        if (c->alias) names += QStringLiteral(", ") + QString::fromUtf8(c->alias);
        // leftJustified(14) pads the name column to fourteen characters so the summaries line up;
        // a longer name, such as one with its alias, is not cut and only pushes its summary to the
        // right.
        text +=
            QStringLiteral("  ") + names.leftJustified(14) + QString::fromUtf8(c->summary) + u'\n';
    }
    return text +
           QStringLiteral(
               "\n"
               "Přepínače:\n"
               "  -h, --help    vypíše tuto nápovědu\n"
               "  --version     vypíše verzi programu\n"
               "\n"
               "Nápovědu k příkazu vypíše „velorim PŘÍKAZ --help“, příručku „man velorim“.\n");
}

bool isHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

int printHelp(const QString& text) {
    // Writes the UTF-8 bytes straight to stdout, which needs no application object; none exists
    // yet when help is printed. The 0 returned is the exit status.
    std::fputs(text.toUtf8().constData(), stdout);
    return 0;
}

// Matches the English name or the alias, and a command with a null alias is matched by name alone;
// the first match in table order wins.
const Command* commandNamed(std::string_view name) {
    for (const Command* c : commands)
        if (name == c->name || (c->alias && name == c->alias)) return c;
    return nullptr;
}

// The command under the application object it needs.
int runInApplication(const Command& command, int argc, char** argv) {
    // Only the arguments after the command name (argv[2] onward) are scanned; when argc is 2 the
    // range is empty and files stays false, so a GuiForFiles command runs under the core
    // application.
    const bool files = std::any_of(argv + 2, argv + argc, [](const char* a) {
        return std::string_view(a) == "--pdf" || std::string_view(a) == "--xlsx";
    });
    if (command.application == Application::Core ||
        (command.application == Application::GuiForFiles && !files)) {
        // The application object lives for the whole run; runCommand then gets the arguments as
        // QCoreApplication::arguments() decodes them.
        QCoreApplication app(argc, argv);
        return runCommand(command, QCoreApplication::arguments());
    }
    // Nothing is shown: the offscreen platform serves on machines without a
    // display, and the files need fonts and painters but no widgets.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The font loader is created before the application object and waited for after it, and the
    // sheet fonts are registered only once that wait returns.
    FontConfigLoader fontConfig;
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velorim"));
    fontConfig.wait();
    registerSheetFonts();
    return runCommand(command, QCoreApplication::arguments());
}

} // namespace

std::optional<int> runCommandLine(int argc, char** argv) {
    // With no arguments the window starts in the current folder.
    if (argc < 2) return std::nullopt;
    const std::string_view first = argv[1];
    if (const Command* command = commandNamed(first)) {
        // A --help anywhere after the command name prints that command's usage and help instead of
        // running it; argv[1] keeps an alias as typed.
        if (std::any_of(argv + 2, argv + argc, isHelp))
            return printHelp(usageText(*command, QString::fromLocal8Bit(argv[1])) +
                             command->help());
        return runInApplication(*command, argc, argv);
    }
    if (isHelp(first)) return printHelp(programHelp());
    if (first == "--version") return printHelp(QStringLiteral("velorim " VELORIM_VERSION "\n"));

    const QString arg = QString::fromLocal8Bit(argv[1]);
    // Checked before the folder test, so an unknown option is never looked up as a folder.
    if (first.starts_with('-'))
        return fail(QStringLiteral("Neznámý přepínač: %1").arg(arg), programUsage());
    if (!QFileInfo(arg).isDir())
        return fail(QStringLiteral("%1 není příkaz ani existující složka.").arg(arg),
                    programUsage());
    // A folder must be the only argument; anything after it ends with status 2.
    if (argc > 2)
        return fail(QStringLiteral("Přebytečný argument: %1").arg(QString::fromLocal8Bit(argv[2])),
                    programUsage());
    if (!QDir::setCurrent(arg))
        return fail(QStringLiteral("Do složky %1 nelze přejít.").arg(arg), programUsage());
    // Returns nothing once the working directory is changed, so the caller starts the window in
    // that folder.
    return std::nullopt;
}

} // namespace velorim::cli
