// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "cli/ExportCommand.h"
#include "cli/NextShiftsCommand.h"
#include "cli/RotaCommand.h"
#include "cli/SheetCommand.h"
#include "cli/TeamCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <string_view>

namespace velorim::cli {

namespace {

constexpr const char* usage =
    "Použití: velorim [SLOŽKA]\n"
    "         velorim sheet --kalendar NÁZEV --smena SMĚNA --rok ROK [--json]\n"
    "         velorim export [--pdf] [--xlsx] [--ics] --kalendar NÁZEV "
    "(--smena SMĚNA [--smena SMĚNA ...] | --vsechny-smeny) --rok ROK[-ROK]\n"
    "         velorim rota (add --nazev NÁZEV ... | list [--json] | remove NÁZEV)\n"
    "         velorim tym --slozka SLOŽKA --rok ROK [--limit POČET] [--json] [--pdf] [--xlsx]\n"
    "         velorim dalsi [--dny N] [--kalendar NÁZEV --smena SMĚNA] [--od RRRR-MM-DD] "
    "[--json]\n"
    "         velorim PŘÍKAZ --help\n"
    "         velorim --help | --version\n";

constexpr const char* help =
    "\n"
    "Směnový kalendář na celý rok. Bez argumentů otevře okno s daty (soubory .dat)\n"
    "v aktuální složce, se SLOŽKOU okno s daty v ní.\n"
    "\n"
    "Příkazy:\n"
    "  sheet         vypíše roční list směny\n"
    "  export        zapíše roční listy do PDF a XLSX nebo směny do kalendáře ICS\n"
    "  rota          přidá, vypíše nebo odstraní vlastní turnusy (soubor Turnusy.dat)\n"
    "  tym           vypíše přehled dovolené týmu ze souborů k odeslání\n"
    "  dalsi         vypíše směny příštích dní\n"
    "\n"
    "Přepínače:\n"
    "  -h, --help    vypíše tuto nápovědu\n"
    "  --version     vypíše verzi programu\n"
    "\n"
    "Nápovědu k příkazu vypíše „velorim PŘÍKAZ --help“, příručku „man velorim“.\n";

bool isHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

int printHelp(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    return 0;
}

int fail(const QString& message) {
    QTextStream(stderr) << message << '\n' << QString::fromUtf8(usage);
    return 2;
}

} // namespace

std::optional<int> runCommandLine(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const std::string_view first = argv[1];
    const bool commandHelp = std::any_of(argv + 2, argv + argc, isHelp);
    if (first == "sheet") return commandHelp ? printHelp(sheetHelp()) : runSheetCommand(argc, argv);
    if (first == "export")
        return commandHelp ? printHelp(exportHelp()) : runExportCommand(argc, argv);
    if (first == "rota") return commandHelp ? printHelp(rotaHelp()) : runRotaCommand(argc, argv);
    if (first == "tym") return commandHelp ? printHelp(teamHelp()) : runTeamCommand(argc, argv);
    if (first == "dalsi")
        return commandHelp ? printHelp(nextShiftsHelp()) : runNextShiftsCommand(argc, argv);
    if (isHelp(first)) return printHelp(QString::fromUtf8(usage) + QString::fromUtf8(help));
    if (first == "--version") return printHelp(QStringLiteral("velorim " VELORIM_VERSION "\n"));

    const QString arg = QString::fromLocal8Bit(argv[1]);
    if (first.starts_with('-')) return fail(QStringLiteral("Neznámý přepínač: %1").arg(arg));
    if (!QFileInfo(arg).isDir())
        return fail(QStringLiteral("%1 není příkaz ani existující složka.").arg(arg));
    if (argc > 2)
        return fail(QStringLiteral("Přebytečný argument: %1").arg(QString::fromLocal8Bit(argv[2])));
    if (!QDir::setCurrent(arg)) return fail(QStringLiteral("Do složky %1 nelze přejít.").arg(arg));
    return std::nullopt;
}

} // namespace velorim::cli
