// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeaveAdviceCommand.h"

#include "Clock.h"
#include "calendar/Catalogue.h"
#include "cli/CommandSheet.h"
#include "cli/Options.h"
#include "rescue/RescueFile.h"
#include "rescue/RescueOverlay.h"
#include "vacation/LeaveAdvice.h"
#include "vacation/PlanFile.h"
#include "vacation/Planner.h"
#include "vacation/TeamOverview.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>

namespace velorim::cli {

namespace {

using namespace velorim::vacation;

constexpr int defaultShifts = 3;
constexpr int defaultCount = 10;
constexpr int maxCount = 366;
// More workers off than anyone plans for: a typing error.
constexpr int maxLimit = 100000;

// The numbers are kept as text so that optionNumber can apply a default when an option is absent,
// and range-check it when present.
struct Arguments {
    QString shiftsText, countText, yearText, calendarType, crew, folder, limitText;
    bool json = false;
};

// Refuses --kalendar without --smena or the reverse, and --limit without --slozka. The folder must
// exist at parse time, so a missing folder ends with status 2 before any plan is read.
Arguments parseArguments(const QStringList& args) {
    Arguments out;
    readOptions(args, {{"--json", &out.json}},
                {{"--smen", &out.shiftsText},
                 {"--pocet", &out.countText},
                 {"--rok", &out.yearText},
                 {"--kalendar", &out.calendarType},
                 {"--smena", &out.crew},
                 {"--slozka", &out.folder},
                 {"--limit", &out.limitText}});
    if (out.calendarType.isEmpty() != out.crew.isEmpty())
        throw ArgumentError{QStringLiteral("Přepínače --kalendar a --smena se zadávají spolu.")};
    if (!out.limitText.isEmpty() && out.folder.isEmpty())
        throw ArgumentError{QStringLiteral("Přepínač --limit se zadává se složkou --slozka.")};
    if (!out.folder.isEmpty() && !QFileInfo(out.folder).isDir())
        throw ArgumentError{QStringLiteral("Složka %1 neexistuje.").arg(out.folder)};
    return out;
}

// Empty text gives `fallback` unchecked. Otherwise wholeNumber gets a single message, so text that
// is not digits and digits out of range are refused alike. For example, "--pocet 400" names "Počet
// návrhů", 1, 366 and "400".
int optionNumber(const QString& text, int fallback, int min, int max, const char* what) {
    if (text.isEmpty()) return fallback;
    return wholeNumber(
        text, min, max,
        QStringLiteral("%1 musí být celé číslo od %2 do %3: %4")
            .arg(QString::fromUtf8(what), QString::number(min), QString::number(max), text));
}

// The year sheet and the planner as the window shows them after start-up:
// the saved plan drawn on the sheet, the rescue duties marked.
struct OpenedPlan {
    Grid yearSheet;
    Planner planner;
};

// Computes the sheet, draws the saved vacation plan on it, and marks rescue turns only for types
// with rescue duty. The planner is opened last, receiving the finished sheet in its input, so it
// gets the sheet with those marks.
OpenedPlan openPlan(const QString& type, const QString& crew, int year) {
    OpenedPlan out;
    calendar::computeYearSheet(out.yearSheet, requestFromSettings(type, crew, year));
    drawVacationOverlay(out.yearSheet, readPlan(type, year, crew));
    if (calendar::hasRescueDuty(type))
        rescue::markRescueTurns(out.yearSheet, year, rescue::readTurns(year, crew));
    out.planner = openPlanner(PlannerInput{type, crew, year, QString(), false, out.yearSheet});
    return out;
}

// Each proposal becomes an object with ISO dates under od and do, its length under dni, the
// vacation days as a list under dovolena and the hours under hodiny. tym_na_limitu is added only
// when the proposal meets days the team is at its limit.
QJsonArray proposalsJson(const QList<LeaveProposal>& proposals) {
    const auto dates = [](const QList<QDate>& days) {
        QJsonArray list;
        for (const QDate& d : days)
            list.append(d.toString(Qt::ISODate));
        return list;
    };
    QJsonArray list;
    for (const LeaveProposal& p : proposals) {
        QJsonObject o{{QStringLiteral("od"), p.from.toString(Qt::ISODate)},
                      {QStringLiteral("do"), p.to.toString(Qt::ISODate)},
                      {QStringLiteral("dni"), p.length},
                      {QStringLiteral("dovolena"), dates(p.vacation)},
                      {QStringLiteral("hodiny"), p.hours}};
        if (!p.teamFull.isEmpty()) o.insert(QStringLiteral("tym_na_limitu"), dates(p.teamFull));
        list.append(o);
    }
    return list;
}

QString help() {
    return QStringLiteral(
        "\n"
        "Poradí, kde v roce několik směn dovolené spojí volné dny turnusu, víkendy,\n"
        "svátky a už naplánované dny v co nejdelší volno. Každý návrh na jeden řádek:\n"
        "od kdy do kdy, kolik dní volna, za které směny a kolik hodin dovolené stojí.\n"
        "Návrhy jsou seřazeny podle délky volna, pak podle ceny a data; návrh, který se\n"
        "překrývá s lepším, se vynechá. Dovolená se navrhuje jen na dny plánovaného roku,\n"
        "na které plánovač nabízí „DO“, a jen tolik směn, kolik zbývající fond zaplatí.\n"
        "Plán se čte ze souborů .dat v aktuální složce; nic se nezapisuje.\n"
        "\n"
        "  --smen K           nejvýš K směn dovolené na návrh, od 1 do 10, bez něj 3\n"
        "  --pocet N          vypíše nejvýš N návrhů, od 1 do 366, bez něj 10\n"
        "  --rok ROK          plánovaný rok od 1 do 9999, bez něj letošní\n"
        "  --kalendar NÁZEV   typ kalendáře (turnus); bez něj ten z nastavení\n"
        "  --smena SMĚNA      směna; zadává se spolu s --kalendar\n"
        "  --slozka SLOŽKA    složka se soubory k odeslání týmu: dny, kdy je tým na\n"
        "                     limitu, se nenavrhují\n"
        "  --limit POČET      nejvyšší počet nepřítomných za den, výchozí 2\n"
        "  --json             vypíše pole objektů {od, do, dni, dovolena, hodiny}\n"
        "  -h, --help         vypíše tuto nápovědu\n"
        "\n"
        "Návratový kód: 0 hotovo, 1 výpočet selhal, 2 chybné argumenty.\n");
}

// Numbers are checked first, then type and crew are chosen, the plan is opened, and the advice
// input is filled from it. The advice is cut to the wanted count and printed as JSON or as lines.
// Nothing is written to files.
ExitStatus run(const QStringList& arguments) {
    Arguments args = parseArguments(arguments);
    const int shifts =
        optionNumber(args.shiftsText, defaultShifts, 1, MostAdvisedShifts, "Počet směn");
    const int count = optionNumber(args.countText, defaultCount, 1, maxCount, "Počet návrhů");
    // A limit of 0 is accepted. Without --limit the count is 2, and it is used only when --slozka
    // is given.
    const int limit = optionNumber(args.limitText, 2, 0, maxLimit, "Limit");
    // Without --rok, the current year from today() is used and not range-checked.
    const int year = args.yearText.isEmpty() ? today().year() : optionYear(args.yearText);
    // Receives the fields of args, which is why args is not const. Without the options, the help
    // text says the settings supply type and crew.
    chooseTypeAndCrew(args.calendarType, args.crew, year);

    // `in` keeps pointers into `opened`, so `opened` must outlive every use of `in` below.
    const OpenedPlan opened = openPlan(args.calendarType, args.crew, year);
    AdviceInput in;
    in.calendarType = args.calendarType;
    in.crew = args.crew;
    in.year = year;
    in.shownSheet = &opened.yearSheet;
    in.planner = &opened.planner.sheet;
    in.layout = opened.planner.layout;
    in.shiftHours = plannerShiftHours(args.calendarType, year, args.crew);
    // Without --slozka, teamFullDays is left as AdviceInput starts it, and no day is excluded for
    // the team.
    if (!args.folder.isEmpty())
        in.teamFullDays = teamFullDays(readTeamFolder(args.folder, year).offCounts, limit);
    // A proposal the remaining fund cannot pay is not made.
    const int affordable = std::min(
        shifts, affordableShifts(opened.planner.remaining, calendar::isMorningCrew(args.crew)));
    // With nothing affordable, the list stays empty and the command still ends with Done, printing
    // nothing or "[]". mid(0, count) keeps every proposal when there are fewer than count.
    const QList<LeaveProposal> proposals =
        affordable == 0 ? QList<LeaveProposal>{}
                        : adviseLeave(adviceDays(in), affordable).mid(0, count);

    if (args.json) {
        // Compact JSON on one line, followed by a newline.
        std::fputs(QJsonDocument(proposalsJson(proposals)).toJson(QJsonDocument::Compact), stdout);
        std::fputc('\n', stdout);
    } else {
        QTextStream out(stdout);
        for (const LeaveProposal& p : proposals)
            out << proposalText(p) << '\n';
    }
    return ExitStatus::Done;
}

} // namespace

// "volno" is the second name of the same command.
const Command leaveAdviceCommand{
    "leave",
    "volno",
    "poradí, kde pár směn dovolené dá nejdelší volno",
    "[--smen K] [--pocet N] [--rok ROK] [--kalendar NÁZEV --smena SMĚNA]\n"
    "                       [--slozka SLOŽKA [--limit POČET]] [--json]\n",
    "[--smen K] [--pocet N] [--rok ROK] [--kalendar NÁZEV --smena SMĚNA] ...",
    help,
    Application::Core,
    run,
};

} // namespace velorim::cli
