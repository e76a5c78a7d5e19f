// SPDX-License-Identifier: GPL-3.0-or-later
#include "NextShiftsCommand.h"

#include "Clock.h"
#include "cli/CommandSheet.h"
#include "cli/Options.h"
#include "grid/NumberText.h"
#include "output/SheetDays.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>

namespace velorim::cli {

namespace {

constexpr int defaultDays = 7;
constexpr int maxDays = 366;

struct Arguments {
    QString calendarType, crew, daysText, fromText;
    bool json = false;
};

// Only the pairing of --kalendar and --smena is checked here; the date and the day count are
// parsed in run.
Arguments parseArguments(const QStringList& args) {
    Arguments out;
    readOptions(args, {{"--json", &out.json}},
                {{"--kalendar", &out.calendarType},
                 {"--smena", &out.crew},
                 {"--dny", &out.daysText},
                 {"--od", &out.fromText}});
    if (out.calendarType.isEmpty() != out.crew.isEmpty())
        throw ArgumentError{QStringLiteral("Přepínače --kalendar a --smena se zadávají spolu.")};
    return out;
}

// "2024-12-31": four digits of the year, two of the month and of the day.
QDate parseDate(const QString& text) {
    // optionDate accepts only ten characters of the form YYYY-MM-DD in plain digits, forming a
    // real date. "2024-02-30" and "2024-2-3" are both refused.
    const std::optional<QDate> date = optionDate(text);
    if (!date)
        throw ArgumentError{QStringLiteral("Neplatné datum: %1 (zadává se jako RRRR-MM-DD, "
                                           "například 2024-12-31)")
                                .arg(text)};
    return *date;
}

// "0", "400" and "7d" all get the same message, since wholeNumber receives only one.
int parseDays(const QString& text) {
    return wholeNumber(text, 1, maxDays,
                       QStringLiteral("Počet dní musí být celé číslo od 1 do %1: %2")
                           .arg(QString::number(maxDays), text));
}

// A day without hours is written with hodiny 0, so the JSON key is always present.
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
    // For example, "2024-12-31  Út  Noční (N)" has 25 characters and is padded to 34 before " 11
    // h". leftJustified does not cut a longer line, so the hours then simply follow after one
    // space.
    QString line = d.date.toString(Qt::ISODate) + QStringLiteral("  ") + d.weekday +
                   QStringLiteral("  ") + d.summary();
    if (d.hours)
        line = line.leftJustified(34, u' ') + QLatin1Char(' ') + numberText(*d.hours) +
               QStringLiteral(" h");
    return line;
}

QString help() {
    return QStringLiteral(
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

ExitStatus run(const QStringList& arguments) {
    Arguments args = parseArguments(arguments);
    // Without --od, counting starts today.
    const QDate from = args.fromText.isEmpty() ? today() : parseDate(args.fromText);
    const int count = args.daysText.isEmpty() ? defaultDays : parseDays(args.daysText);
    // The sheets go up to the year 9999.
    if (from.addDays(count - 1).year() > 9999)
        throw ArgumentError{
            QStringLiteral("Dny od %1 přesahují rok 9999.").arg(from.toString(Qt::ISODate))};

    // The year of the first day decides the type and crew, even when the days run into the next
    // year.
    chooseTypeAndCrew(args.calendarType, args.crew, from.year());

    // The request is built for the first day's year; days() is then asked for `count` days from
    // `from`.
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
    return ExitStatus::Done;
}

} // namespace

// "dalsi" is the second name of the same command.
const Command nextShiftsCommand{
    "next",
    "dalsi",
    "vypíše směny příštích dní",
    "[--dny N] [--kalendar NÁZEV --smena SMĚNA] [--od RRRR-MM-DD] [--json]\n",
    nullptr,
    help,
    Application::Core,
    run,
};

} // namespace velorim::cli
