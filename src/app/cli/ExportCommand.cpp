// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportCommand.h"

#include "calendar/Catalogue.h"
#include "calendar/CrewOffer.h"
#include "calendar/YearSheet.h"
#include "cli/CommandSheet.h"
#include "cli/Options.h"
#include "output/SheetOutput.h"
#include "settings/ExportChoices.h"
#include "settings/Startup.h"
#include "writers/IcsWriter.h"

#include <QTextStream>

namespace velorim::cli {

namespace {

// The options of one export run as read from the command line. Any of the three formats may be
// combined. Once parseArguments accepts them, exactly one of `crews` and `allCrews` is in use.
struct Arguments {
    bool pdf = false;
    bool xlsx = false;
    bool ics = false;
    bool allCrews = false;
    QString calendarType, yearText;
    QStringList crews;
};

// Reads the options with readOptions and raises ArgumentError for a run that names no format,
// lacks the calendar type or year text, or chooses crews both ways or neither way. The year text
// and crew names are checked later, in run, before anything is written.
Arguments parseArguments(const QStringList& args) {
    Arguments out;
    readOptions(args,
                {{"--pdf", &out.pdf},
                 {"--xlsx", &out.xlsx},
                 {"--ics", &out.ics},
                 {"--vsechny-smeny", &out.allCrews}},
                {{"--kalendar", &out.calendarType}, {"--rok", &out.yearText}},
                {{"--smena", &out.crews}});
    if (!out.pdf && !out.xlsx && !out.ics)
        throw ArgumentError{QStringLiteral("Je třeba zadat --pdf, --xlsx nebo --ics.")};
    if (out.calendarType.isEmpty() || out.yearText.isEmpty())
        throw ArgumentError{QStringLiteral("Je třeba zadat --kalendar a --rok.")};
    // The two sides are equal when crews are listed together with --vsechny-smeny (false == false)
    // or when neither is given (true == true). Both cases are refused.
    if (out.crews.isEmpty() == !out.allCrews)
        throw ArgumentError{QStringLiteral("Je třeba zadat buď --smena, nebo --vsechny-smeny.")};
    return out;
}

// Walks the indices of calendar::crewNames() and keeps the names whose tab the type's crew offer
// marks visible. The tab index is used for both lists, so the result keeps the order of
// crewNames().
QStringList offeredCrews(const QString& type) {
    const calendar::CrewOffer offer = calendar::crewOffer(type);
    QStringList crews;
    for (int tab = 0; tab < calendar::crewNames().size(); ++tab)
        if (offer.tabVisible[std::size_t(tab)]) crews << calendar::crewNames()[tab];
    return crews;
}

// Computes the sheet as the main window does; returns the firm name shown.
QString computeSheet(Grid& grid, const QString& type, const QString& crew, int year) {
    // The grid passed in is filled by the call. Only the firm name is taken from its result, and
    // only the PDF writer receives it.
    return calendar::computeYearSheetAndStoreFunds(grid, requestFromSettings(type, crew, year))
        .rotaInfo.firmName;
}

QString help() {
    return QStringLiteral(
        "\n"
        "Spočítá roční listy tak, jak je počítá okno, a zapíše soubory, které zapisují\n"
        "příkazy nabídky „Export do PDF“, „Export do XLS“ a „Export do kalendáře (ICS)“,\n"
        "do složek určených nastavením (plocha nebo dokumenty). Vypíše jejich cesty.\n"
        "\n"
        "  --pdf             roční list do PDF, soubor na každý rok a směnu\n"
        "  --xlsx            roční list do sešitu XLSX, soubor na každý rok a směnu\n"
        "  --ics             směny do kalendáře iCalendar, soubor na směnu se všemi roky,\n"
        "                    s uloženou dovolenou a službami báňské záchranné služby\n"
        "  --kalendar NÁZEV  typ kalendáře (turnus), například Norvata, nebo vlastní\n"
        "                    turnus ze souboru Turnusy.dat (velorim rota)\n"
        "  --smena SMĚNA     směna; lze zadat víckrát\n"
        "  --vsechny-smeny   všechny směny, které typ kalendáře má\n"
        "  --rok ROK[-ROK]   rok nebo rozsah let, například 2024-2026, nejvýš 100 let;\n"
        "                    kalendář ICS nejvýš do roku 3000\n"
        "  -h, --help        vypíše tuto nápovědu\n"
        "\n"
        "Návratový kód: 0 hotovo, 1 soubor nelze zapsat nebo výpočet selhal,\n"
        "2 chybné argumenty (nic se nezapíše).\n");
}

// Everything that can be refused is checked before the first file is written: options, calendar
// type, crew names and year range. An ArgumentError from here leaves no files. After that, each
// crew gets a fresh grid per year, and an ICS calendar after its last year.
ExitStatus run(const QStringList& arguments) {
    const Arguments args = parseArguments(arguments);
    // Runs before the type check so that --kalendar can name a custom rota, as the help text
    // offers.
    registerCustomRotas();
    if (!calendar::isKnownCalendarType(args.calendarType))
        throw ArgumentError{unknownCalendarTypeText(args.calendarType)};
    // Crews taken from the offer already come from crewNames(). Typed crews are checked below, and
    // a crew given twice with --smena is exported twice.
    const QStringList crews = args.allCrews ? offeredCrews(args.calendarType) : args.crews;
    for (const QString& crew : crews)
        if (!calendar::crewNames().contains(crew))
            throw ArgumentError{QStringLiteral("Neznámá směna: %1").arg(crew)};
    // "2024-2026" gives {2024, 2026}; "2024" gives {2024, 2024}.
    const auto [fromYear, toYear] = optionYearRange(args.yearText);
    // Only toYear needs checking, since optionYearRange guarantees fromYear <= toYear.
    if (args.ics && toYear > output::LastCalendarYear)
        throw ArgumentError{QStringLiteral("Kalendář ICS lze vytvořit nejvýš do roku %1.")
                                .arg(output::LastCalendarYear)};

    QTextStream out(stdout);
    for (const QString& crew : crews) {
        // Collects the events of every year of one crew; it starts empty for each crew.
        QList<output::ShiftEvent> events;
        for (int year = fromYear; year <= toYear; ++year) {
            // The sheet with the lines the window draws on it.
            Grid grid;
            // A new grid each year keeps the overlays drawn for the calendar in one year out of
            // the next year's sheet.
            const QString firmName = computeSheet(grid, args.calendarType, crew, year);
            // Taken before the overlays are drawn, so the borders follow the plain sheet.
            const output::CellBorderFunction borders = output::yearSheetLines(grid);
            // The settings are read for each file, as the menu commands read them.
            if (args.pdf) {
                const output::SpecialFolder folder = settings::readPdfExportChoices().folder;
                out << output::writeYearSheetPdf(grid, borders, firmName, year, crew, false, folder)
                    << '\n';
            }
            if (args.xlsx) {
                const output::SpecialFolder folder =
                    settings::readSpreadsheetExportChoices().folder;
                out << output::writeYearSheetWorkbook(grid, borders, year, crew, folder) << '\n';
            }
            // The calendar carries the saved vacation and rescue duties, as
            // the synchronised calendar does.
            if (args.ics) {
                // The overlays are drawn only after this year's PDF and workbook are written, so
                // those files show the sheet without them. The calendar events are then read from
                // the marked grid.
                drawSavedOverlays(grid, args.calendarType, crew, year);
                events << output::yearSheetCalendarEvents(grid, args.calendarType, crew, year);
            }
            // Flushed each year so that every path appears as soon as its file exists.
            out.flush();
        }
        // One calendar holds every year of the range.
        if (args.ics) {
            const output::SpecialFolder folder = settings::readSpreadsheetExportChoices().folder;
            // The events are in year order, from fromYear to toYear.
            out << output::writeYearSheetCalendar(events, fromYear, toYear, crew, folder) << '\n';
            out.flush();
        }
    }
    return ExitStatus::Done;
}

} // namespace

// The second field, a second command name for leave and next, is null here, so only `export` runs
// this command.
const Command exportCommand{
    "export",
    nullptr,
    "zapíše roční listy do PDF a XLSX nebo směny do kalendáře ICS",
    "[--pdf] [--xlsx] [--ics] --kalendar NÁZEV "
    "(--smena SMĚNA [--smena SMĚNA ...] | --vsechny-smeny) --rok ROK[-ROK]\n",
    nullptr,
    help,
    Application::Gui,
    run,
};

} // namespace velorim::cli
