// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetCommand.h"

#include "TopPanel.h"

#include "calendar/Catalogue.h"
#include "calendar/YearSheet.h"
#include "cli/CommandSheet.h"
#include "cli/Options.h"
#include "cli/SheetJson.h"

#include <QTextStream>
#include <cstdio>

namespace velorim::cli {

namespace {

// Raw option texts; an empty string means the option was not given, and the year stays text so
// that optionYear can check it after the calendar type and crew.
struct Arguments {
    QString calendarType, crew, yearText;
    bool json = false;
};

// All three valued options are required: leaving out any one of them throws ArgumentError before
// any settings file is read.
Arguments parseArguments(const QStringList& args) {
    Arguments out;
    readOptions(
        args, {{"--json", &out.json}},
        {{"--kalendar", &out.calendarType}, {"--smena", &out.crew}, {"--rok", &out.yearText}});
    if (out.calendarType.isEmpty() || out.crew.isEmpty() || out.yearText.isEmpty())
        throw ArgumentError{QStringLiteral("Je třeba zadat --kalendar, --smena a --rok.")};
    return out;
}

// Prints the sheet as fixed-width text: a header from row 0, then two grid rows per month from
// dayRow and shiftRow, then the overview row. Columns 1 to 37 are three characters each, and
// columns 38 to 42 are right-aligned under the five totals headings.
void printTable(const Grid& g, const calendar::SheetResult& r) {
    QTextStream out(stdout);
    out << sheetCaption(r.rotaInfo) << '\n' << sheetStatusText(r.rotaInfo) << "\n\n";
    // With truncation on, every day cell is exactly three characters: "5" becomes "5  " and a
    // longer text is cut to its first three.
    const auto cell = [&](int c, int row) { return g.text(c, row).leftJustified(3, u' ', true); };
    out << QStringLiteral("          ");
    for (int c = 1; c <= 37; ++c)
        out << cell(c, 0);
    out << QStringLiteral("  D  O  N  Ʃ  SV\n");
    for (int m = 1; m <= 12; ++m) {
        for (int row : {calendar::dayRow(m), calendar::shiftRow(m)}) {
            // Only odd-numbered rows print their column-0 label; even rows get ten blanks, so the
            // two rows of a month share one label.
            out << (row % 2 ? g.text(0, row) : QString()).leftJustified(10, u' ');
            for (int c = 1; c <= 37; ++c)
                out << cell(c, row);
            out << ' ';
            for (int c = 38; c <= 42; ++c)
                out << g.text(c, row).rightJustified(3, u' ');
            out << '\n';
        }
    }
    out << '\n' << g.text(0, calendar::OverviewRow) << '\n';
}

QString help() {
    return QStringLiteral(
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

// registerCustomRotas must run before isKnownCalendarType, or a rota from Turnusy.dat would be
// refused as unknown. Every argument check throws before the sheet is computed, so a bad call
// stores nothing.
ExitStatus run(const QStringList& arguments) {
    const Arguments args = parseArguments(arguments);
    registerCustomRotas();
    if (!calendar::isKnownCalendarType(args.calendarType))
        throw ArgumentError{unknownCalendarTypeText(args.calendarType)};
    if (!calendar::crewNames().contains(args.crew))
        throw ArgumentError{QStringLiteral("Neznámá směna: %1").arg(args.crew)};
    const int year = optionYear(args.yearText);

    const calendar::SheetRequest req = requestFromSettings(args.calendarType, args.crew, year);
    Grid grid;
    const calendar::SheetResult result = calendar::computeYearSheetAndStoreFunds(grid, req);
    if (args.json) {
        // The JSON arrives as UTF-8 bytes and goes out unchanged; the newline is added here
        // because sheetJson ends without one.
        std::fputs(sheetJson(grid, req, result).constData(), stdout);
        std::fputc('\n', stdout);
    } else {
        printTable(grid, result);
    }
    return ExitStatus::Done;
}

} // namespace

const Command sheetCommand{
    "sheet",
    nullptr,
    "vypíše roční list směny",
    "--kalendar NÁZEV --smena SMĚNA --rok ROK [--json]\n",
    nullptr,
    help,
    Application::Core,
    run,
};

} // namespace velorim::cli
