// SPDX-License-Identifier: GPL-3.0-or-later
#include "NextShiftsCommand.h"

#include "Clock.h"
#include "UserError.h"
#include "calendar/Catalogue.h"
#include "cli/CommandSheet.h"
#include "grid/NumberText.h"
#include "output/SheetDays.h"
#include "settings/Startup.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>

namespace velorim::cli {

namespace {

constexpr const char* usage =
    "Použití: velorim dalsi [--dny N] [--kalendar NÁZEV --smena SMĚNA] [--od RRRR-MM-DD] "
    "[--json]\n";

constexpr int defaultDays = 7;
constexpr int maxDays = 366;

int fail(const QString& message) {
    QTextStream(stderr) << message << '\n' << QString::fromUtf8(usage);
    return 2;
}

struct Arguments {
    QString calendarType, crew, daysText, fromText;
    bool json = false;
};

// Returns an error text, or empty when the arguments can be used.
QString parseArguments(const QStringList& args, Arguments& out) {
    if (const QString error = readOptions(args, {{"--json", &out.json}},
                                          {{"--kalendar", &out.calendarType},
                                           {"--smena", &out.crew},
                                           {"--dny", &out.daysText},
                                           {"--od", &out.fromText}});
        !error.isEmpty())
        return error;
    if (out.calendarType.isEmpty() != out.crew.isEmpty())
        return QStringLiteral("Přepínače --kalendar a --smena se zadávají spolu.");
    return QString();
}

// "2024-12-31": four digits of the year, two of the month and of the day.
QDate parseDate(const QString& text) {
    const std::optional<QDate> date = optionDate(text);
    if (!date)
        throw UserError(QStringLiteral("Neplatné datum: %1 (zadává se jako RRRR-MM-DD, "
                                       "například 2024-12-31)")
                            .arg(text));
    return *date;
}

int parseDays(const QString& text) {
    const std::optional<int> days = optionNumber(text);
    if (!days || *days < 1 || *days > maxDays)
        throw UserError(QStringLiteral("Počet dní musí být celé číslo od 1 do %1: %2")
                            .arg(QString::number(maxDays), text));
    return *days;
}

QByteArray daysJson(const QList<output::DayShift>& days) {
    QJsonArray list;
    for (const output::DayShift& d : days)
        list.append(QJsonObject{{QStringLiteral("datum"), d.date.toString(Qt::ISODate)},
                                {QStringLiteral("den"), d.weekday},
                                {QStringLiteral("kod"), d.code},
                                {QStringLiteral("popis"), d.name()},
                                {QStringLiteral("hodiny"), d.hours.value_or(0)}});
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

// "2024-12-31  Út  Noční (N)         11 h"; a day without hours ends after its words.
QString dayLine(const output::DayShift& d) {
    QString line = d.date.toString(Qt::ISODate) + QStringLiteral("  ") + d.weekday +
                   QStringLiteral("  ") + d.summary();
    if (d.hours)
        line = line.leftJustified(34, u' ') + QLatin1Char(' ') + numberText(*d.hours) +
               QStringLiteral(" h");
    return line;
}

} // namespace

QString nextShiftsHelp() {
    return QString::fromUtf8(usage) +
           QStringLiteral(
               "\n"
               "Vypíše směny příštích dní, každý den na jeden řádek: datum, den v týdnu, směnu\n"
               "slovy s kódem a její pracovní dobu v hodinách. Kódy jsou ty z ročního listu\n"
               "(jako „velorim sheet“ s nastavením souborů .dat v aktuální složce), slova a\n"
               "hodiny ty z exportu do kalendáře (ICS). Nic nezapisuje.\n"
               "\n"
               "  --dny N            počet dní od 1 do 366, bez něj 7\n"
               "  --kalendar NÁZEV   typ kalendáře (turnus); bez něj ten z nastavení\n"
               "  --smena SMĚNA      směna; zadává se spolu s --kalendar\n"
               "  --od RRRR-MM-DD    první den, bez něj dnešek\n"
               "  --json             vypíše pole objektů {datum, den, kod, popis, hodiny}\n"
               "  -h, --help         vypíše tuto nápovědu\n"
               "\n"
               "Návratový kód: 0 hotovo, 1 výpočet selhal, 2 chybné argumenty.\n");
}

int runNextShiftsCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runNextShiftsCommand(QCoreApplication::arguments());
}

int runNextShiftsCommand(const QStringList& arguments) {
    Arguments args;
    if (const QString error = parseArguments(arguments, args); !error.isEmpty()) return fail(error);
    QDate from;
    int count = defaultDays;
    try {
        from = args.fromText.isEmpty() ? today() : parseDate(args.fromText);
        if (!args.daysText.isEmpty()) count = parseDays(args.daysText);
    } catch (const UserError& e) {
        return fail(e.message());
    }
    // The sheets go up to the year 9999.
    if (from.addDays(count - 1).year() > 9999)
        return fail(
            QStringLiteral("Dny od %1 přesahují rok 9999.").arg(from.toString(Qt::ISODate)));

    try {
        registerCustomRotas();
        if (args.calendarType.isEmpty()) {
            // As the window starts: the type of "Nastaveni.dat", the crew of its file of the year.
            const settings::StartupSettings saved = settings::readStartupSettings(from.year());
            args.calendarType = saved.calendarType;
            args.crew = saved.rules.crew;
        }
        if (!calendar::isKnownCalendarType(args.calendarType))
            return fail(unknownCalendarTypeText(args.calendarType));
        if (!calendar::crewNames().contains(args.crew))
            return fail(QStringLiteral("Neznámá směna: %1").arg(args.crew));
        // The morning crew works every weekday whatever the type; any other needs a pattern.
        if (!calendar::isMorningCrew(args.crew) && !calendar::rotaFor(args.calendarType, args.crew))
            return fail(QStringLiteral("Typ kalendáře %1 nemá rozpis pro směnu %2.")
                            .arg(args.calendarType, args.crew));

        output::SheetDays sheets(requestFromSettings(args.calendarType, args.crew, from.year()));
        const QList<output::DayShift> days = sheets.days(from, count);
        if (args.json) {
            std::fputs(daysJson(days).constData(), stdout);
            std::fputc('\n', stdout);
        } else {
            QTextStream out(stdout);
            for (const output::DayShift& d : days)
                out << dayLine(d) << '\n';
        }
        return 0;
    } catch (const UserError& e) {
        QTextStream(stderr) << e.message() << '\n';
        return 1;
    }
}

} // namespace velorim::cli
