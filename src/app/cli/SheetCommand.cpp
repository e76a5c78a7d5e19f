// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetCommand.h"

#include "UserError.h"
#include "calendar/Catalogue.h"
#include "calendar/YearSheet.h"
#include "cli/CommandSheet.h"
#include "cli/SheetJson.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace velorim::cli {

namespace {

constexpr const char* usage =
    "Použití: velorim sheet --kalendar NÁZEV --smena SMĚNA --rok ROK [--json]\n";

int fail(const QString& message) {
    QTextStream(stderr) << message << '\n' << QString::fromUtf8(usage);
    return 2;
}

struct Arguments {
    QString calendarType, crew, yearText;
    bool json = false;
};

// Returns an error text, or empty when the arguments are complete.
QString parseArguments(const QStringList& args, Arguments& out) {
    if (const QString error = readOptions(
            args, {{"--json", &out.json}},
            {{"--kalendar", &out.calendarType}, {"--smena", &out.crew}, {"--rok", &out.yearText}});
        !error.isEmpty())
        return error;
    if (out.calendarType.isEmpty() || out.crew.isEmpty() || out.yearText.isEmpty())
        return QStringLiteral("Je třeba zadat --kalendar, --smena a --rok.");
    return QString();
}

void printTable(const Grid& g, const calendar::SheetResult& r) {
    QTextStream out(stdout);
    out << r.rotaInfo.caption << '\n' << r.rotaInfo.statusText << "\n\n";
    const auto cell = [&](int c, int row) { return g.Cells(c, row).leftJustified(3, u' ', true); };
    out << QStringLiteral("          ");
    for (int c = 1; c <= 37; ++c)
        out << cell(c, 0);
    out << QStringLiteral("  D  O  N  Ʃ  SV\n");
    for (int m = 1; m <= 12; ++m) {
        for (int row : {calendar::dayRow(m), calendar::shiftRow(m)}) {
            out << (row % 2 ? g.Cells(0, row) : QString()).leftJustified(10, u' ');
            for (int c = 1; c <= 37; ++c)
                out << cell(c, row);
            out << ' ';
            for (int c = 38; c <= 42; ++c)
                out << g.Cells(c, row).rightJustified(3, u' ');
            out << '\n';
        }
    }
    out << '\n' << g.Cells(0, calendar::OverviewRow) << '\n';
}

} // namespace

QString sheetHelp() {
    return QString::fromUtf8(usage) +
           QStringLiteral(
               "\n"
               "Spočítá roční list směny tak, jak ho počítá okno, a vypíše ho jako tabulku.\n"
               "Nastavení čte ze souborů .dat v aktuální složce; když nastavení žádá výpočet\n"
               "dovolené nebo klouzavého volna, uloží do nich spočtené hodnoty.\n"
               "\n"
               "  --kalendar NÁZEV  typ kalendáře (turnus), například Norvata, nebo vlastní\n"
               "                    turnus ze souboru Turnusy.dat (velorim rota)\n"
               "  --smena SMĚNA     směna, například \"Směna A\" nebo Ranní\n"
               "  --rok ROK         rok od 1 do 9999, zapsaný číslicemi 0 až 9\n"
               "  --json            vypíše list jako jeden objekt JSON\n"
               "  -h, --help        vypíše tuto nápovědu\n"
               "\n"
               "Návratový kód: 0 hotovo, 1 výpočet selhal, 2 chybné argumenty.\n");
}

int runSheetCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runSheetCommand(QCoreApplication::arguments());
}

int runSheetCommand(const QStringList& arguments) {
    Arguments args;
    if (const QString error = parseArguments(arguments, args); !error.isEmpty()) return fail(error);
    registerCustomRotas();
    if (!calendar::isKnownCalendarType(args.calendarType))
        return fail(unknownCalendarTypeText(args.calendarType));
    if (!calendar::crewNames().contains(args.crew))
        return fail(QStringLiteral("Neznámá směna: %1").arg(args.crew));

    int year = 0;
    try {
        year = optionYear(args.yearText);
    } catch (const UserError& e) {
        return fail(e.message());
    }
    try {
        const calendar::SheetRequest req = requestFromSettings(args.calendarType, args.crew, year);
        Grid grid;
        const calendar::SheetResult result = calendar::computeYearSheetAndStoreFunds(grid, req);
        if (args.json) {
            std::fputs(sheetJson(grid, req, result).constData(), stdout);
            std::fputc('\n', stdout);
        } else {
            printTable(grid, result);
        }
        return 0;
    } catch (const UserError& e) {
        QTextStream(stderr) << e.message() << '\n';
        return 1;
    }
}

} // namespace velorim::cli
