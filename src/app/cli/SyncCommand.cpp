// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncCommand.h"

#include "Clock.h"
#include "UserError.h"
#include "caldav/CalendarSync.h"
#include "calendar/Catalogue.h"
#include "calendar/YearSheet.h"
#include "cli/CommandSheet.h"
#include "cli/Options.h"
#include "output/SheetOutput.h"
#include "output/ShiftCalendar.h"
#include "security/CertificateTrust.h"
#include "security/SecretStore.h"
#include "sync/SyncEvents.h"
#include "sync/SyncSetup.h"
#include "writers/IcsWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

namespace velorim::cli {

namespace {

// An empty string means the option was not given, so setupFrom keeps the value stored in
// Synchronizace.dat.
struct Arguments {
    QString url, user, calendarType, crew, yearText;
    bool json = false;
    bool passwordFromInput = false;
    bool listCalendars = false;
};

Arguments parseArguments(const QStringList& args) {
    Arguments out;
    readOptions(args,
                {{"--json", &out.json},
                 {"--heslo-stdin", &out.passwordFromInput},
                 {"--kalendare", &out.listCalendars}},
                {{"--url", &out.url},
                 {"--uzivatel", &out.user},
                 {"--kalendar", &out.calendarType},
                 {"--smena", &out.crew},
                 {"--rok", &out.yearText}});
    // Type and crew must be given together or not at all: --kalendar alone, or --smena alone,
    // throws ArgumentError.
    if (out.calendarType.isEmpty() != out.crew.isEmpty())
        throw ArgumentError{QStringLiteral("Přepínače --kalendar a --smena se zadávají spolu.")};
    return out;
}

// The first line of standard input, never an option: the process list would
// show it to everyone on the machine.
QString passwordFromInput() {
    std::string line;
    // Reads only up to the first newline; with no input the password is empty.
    std::getline(std::cin, line);
    // A line typed or piped with Windows endings, "secret\r\n", would otherwise keep its '\r' and
    // give the wrong password.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return QString::fromStdString(line);
}

// The password the window stored in the desktop's secret store for the server
// and user; none (a server without a login) when no user is set up.
QString storedPassword(const sync::SyncSetup& setup) {
    // An empty user means a server without a login: the secret store is not opened and the
    // password is empty.
    if (setup.user.isEmpty()) return {};
    const QString address = setup.address();
    security::SecretStore store;
    const security::SecretStore::Result stored =
        store.readPasswordAndWait(QUrl::fromUserInput(address), setup.user);
    // The stored password is used only when reading succeeded and the store keeps it beyond
    // memory. Every other outcome throws UserError: the no-store text for memory-only, a message
    // naming user and server for NotFound, and otherwise the store's own message. Each ends with
    // the hint to use --heslo-stdin.
    if (stored.outcome == security::SecretStore::Outcome::Done && !stored.memoryOnly)
        return stored.password;
    QString why = stored.memoryOnly ? security::SecretStore::noStoreText() : stored.message;
    if (stored.outcome == security::SecretStore::Outcome::NotFound)
        why = QStringLiteral("Heslo uživatele %1 pro server %2 není v úložišti hesel uloženo.")
                  .arg(setup.user, address);
    throw UserError(why + QStringLiteral(" Zadejte heslo na prvním řádku standardního vstupu "
                                         "s volbou --heslo-stdin."));
}

// The set-up of "Synchronizace.dat" with the options given over it.
sync::SyncSetup setupFrom(const Arguments& args) {
    // The stored set-up is the base; each option that was given replaces only its own fields.
    sync::SyncSetup setup = sync::readSyncSetup();
    // Passing the same URL that is already stored keeps the chosen calendar; only a different one
    // clears it.
    if (!args.url.isEmpty()) {
        // Another server or calendar: the one chosen for the old one does not hold.
        if (args.url != setup.serverUrl) setup.calendarUrl.clear();
        setup.serverUrl = args.url;
    }
    if (!args.user.isEmpty()) setup.user = args.user;
    // Both fields are replaced together, since parseArguments allows type and crew only as a pair.
    if (!args.calendarType.isEmpty()) {
        setup.calendarType = args.calendarType;
        setup.crew = args.crew;
    }
    // A fromYear of 0 means no years were stored. The current year Y is then used with Y+1, so the
    // sync covers two years.
    if (!args.yearText.isEmpty()) {
        std::tie(setup.fromYear, setup.toYear) = optionYearRange(args.yearText);
    } else if (setup.fromYear == 0) {
        setup.fromYear = today().year();
        setup.toYear = setup.fromYear + 1;
    }
    // The address is checked after the overrides, so a --url option alone is enough without any
    // stored set-up.
    if (setup.address().isEmpty())
        throw ArgumentError{QStringLiteral("Synchronizace není nastavena: zadejte adresu "
                                           "serveru nebo kalendáře přepínačem --url.")};
    return setup;
}

caldav::ServerAccess accessOf(const sync::SyncSetup& setup, const QString& password) {
    const QString address = setup.address();
    // QUrl::fromUserInput adds a scheme to a bare host name. Whether plain http is allowed is
    // passed on from the set-up.
    return caldav::ServerAccess{QUrl::fromUserInput(address), setup.user, password,
                                setup.plainHttpAllowed};
}

// Searches from the access URL and prints either one JSON array of {adresa, nazev} or one "address
// name" line per calendar. With no calendars it prints "[]" or nothing, and it always returns 0.
int listCalendars(caldav::CalDavClient& client, bool json) {
    const QList<caldav::CalendarInfo> calendars = findCalendars(client, client.access().url);
    if (json) {
        QJsonArray list;
        for (const caldav::CalendarInfo& c : calendars)
            list.append(QJsonObject{{QStringLiteral("adresa"), c.url.toString()},
                                    {QStringLiteral("nazev"), c.name}});
        std::fputs(QJsonDocument(list).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
    } else {
        QTextStream out(stdout);
        for (const caldav::CalendarInfo& c : calendars)
            out << c.url.toString() << "  " << c.name << '\n';
    }
    return 0;
}

// The calendar to write to: the one chosen before, the address itself when it
// is a calendar, the crew's calendar on the server, or a new one.
QUrl chosenCalendar(caldav::CalDavClient& client, const sync::SyncSetup& setup) {
    // A stored calendar URL wins without asking the server. Because setupFrom clears it when --url
    // names another address, a new server is always searched.
    if (!setup.calendarUrl.isEmpty()) return QUrl(setup.calendarUrl);
    const QUrl start = client.access().url;
    const QString name = output::shiftCalendarName(setup.crew);
    for (const caldav::CalendarInfo& c : findCalendars(client, start))
        if (c.url == start || c.name == name) return c.url;
    // Only when nothing matches does the server get a new calendar, named by shiftCalendarName.
    return makeCalendar(client, start, name).url;
}

QString help() {
    return QStringLiteral(
        "\n"
        "Uvede kalendář na serveru CalDAV (Nextcloud, Radicale, kalendář poštovní\n"
        "schránky…) do souladu s ročním listem: zapíše tytéž události, které zapisuje\n"
        "„velorim export --ics“, s uloženou dovolenou a službami záchranky, jak je okno\n"
        "kreslí do listu, jednu na den; změněné přepíše a ty, které na listu už\n"
        "nejsou (vzatá zpět dovolená), smaže. Jiných událostí v kalendáři se nedotkne.\n"
        "Co není zadáno, bere ze souboru Synchronizace.dat (okno Synchronizace\n"
        "kalendáře); bez nastavení roků synchronizuje letošní a příští rok.\n"
        "\n"
        "  --url ADRESA       adresa kalendáře, nebo jen serveru: pak použije kalendář\n"
        "                     „Velorim - SMĚNA“, a když na serveru není, založí ho\n"
        "  --uzivatel JMÉNO   uživatelské jméno na serveru\n"
        "  --heslo-stdin      heslo se čte z prvního řádku standardního vstupu\n"
        "  --kalendar NÁZEV   typ kalendáře (turnus); zadává se spolu s --smena\n"
        "  --smena SMĚNA      směna\n"
        "  --rok ROK[-ROK]    rok nebo rozsah let, nejvýš 100 let\n"
        "  --kalendare        jen vypíše kalendáře, které server nabízí\n"
        "  --json             vypíše objekt {vytvoreno, zmeneno, smazano, beze_zmeny, chyby}\n"
        "  -h, --help         vypíše tuto nápovědu\n"
        "\n"
        "Nešifrované spojení (http://) jen k tomuto počítači, jinak jen po výslovném\n"
        "povolení v nastavení synchronizace.\n"
        "\n"
        "Návratový kód: 0 hotovo, 1 server něco odmítl (každé odmítnutí se vypíše s\n"
        "kódem HTTP a důvodem, zbytek se synchronizuje) nebo spojení selhalo,\n"
        "2 chybné argumenty.\n");
}

ExitStatus run(const QStringList& arguments) {
    const Arguments args = parseArguments(arguments);
    sync::SyncSetup setup = setupFrom(args);
    // Listing calendars needs no rota, so the type, crew and year checks run only for a real sync.
    // registerCustomRotas comes first so that rotas from Turnusy.dat pass isKnownCalendarType.
    if (!args.listCalendars) {
        registerCustomRotas();
        if (setup.calendarType.isEmpty())
            throw ArgumentError{QStringLiteral("Je třeba zadat --kalendar a --smena.")};
        if (!calendar::isKnownCalendarType(setup.calendarType))
            throw ArgumentError{unknownCalendarTypeText(setup.calendarType)};
        if (!calendar::crewNames().contains(setup.crew))
            throw ArgumentError{QStringLiteral("Neznámá směna: %1").arg(setup.crew)};
        if (setup.toYear > output::LastCalendarYear)
            throw ArgumentError{QStringLiteral("Kalendář lze synchronizovat nejvýš do roku %1.")
                                    .arg(output::LastCalendarYear)};
    }
    // Standard input wins over the secret store. The store is read even for --kalendare, because
    // listing also needs a login.
    const QString password = args.passwordFromInput ? passwordFromInput() : storedPassword(setup);
    caldav::CalDavClient client(accessOf(setup, password));
    // A certificate the system does not trust passes only where the user
    // trusted it in the window, and only while it is the same one.
    client.setCertificateHook([trust = security::CertificateTrust()](
                                  const QString& host, int port, const QSslCertificate& leaf,
                                  const QList<QSslError>& errors) {
        return trust.refusalMessage(host, port, leaf, errors);
    });
    // listCalendars always returns 0, so listing ends with status Done.
    if (args.listCalendars) return ExitStatus(listCalendars(client, args.json));

    // The wanted events are computed before the calendar is chosen, so an error there cannot leave
    // behind a freshly created, empty calendar.
    const QList<sync::WantedEvent> wanted = app::wantedSyncEvents(setup);
    const QUrl calendarUrl = chosenCalendar(client, setup);
    // The scope is built from the type, crew and year range of the set-up, and is passed alongside
    // the wanted events.
    const caldav::SyncResult result = caldav::synchronizeCalendar(
        client, calendarUrl, wanted,
        sync::syncScope(setup.calendarType, setup.crew, setup.fromYear, setup.toYear));

    // Notes and errors go to standard error and are flushed first, so standard output carries only
    // the summary line or the one JSON object.
    QTextStream err(stderr);
    for (const QString& note : result.notes)
        err << note << '\n';
    for (const QString& error : result.errors)
        err << error << '\n';
    err.flush();
    if (args.json) {
        const QJsonObject counts{{QStringLiteral("vytvoreno"), result.created},
                                 {QStringLiteral("zmeneno"), result.changed},
                                 {QStringLiteral("smazano"), result.deleted},
                                 {QStringLiteral("beze_zmeny"), result.unchanged},
                                 {QStringLiteral("chyby"), result.failed}};
        std::fputs(QJsonDocument(counts).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
    } else {
        QTextStream(stdout) << app::syncResultLine(result) << '\n';
    }
    // Any refused item makes the status Failed (1), even though the rest was synchronized and
    // counted.
    return result.failed ? ExitStatus::Failed : ExitStatus::Done;
}

} // namespace

const Command syncCommand{
    "sync",
    nullptr,
    "uvede kalendář na serveru CalDAV do souladu s ročním listem",
    "[--url ADRESA] [--uzivatel JMÉNO] [--kalendar NÁZEV --smena SMĚNA] [--rok ROK[-ROK]] "
    "[--json] [--heslo-stdin]\n"
    "       velorim sync --kalendare [--url ADRESA] [--uzivatel JMÉNO] [--heslo-stdin] "
    "[--json]\n",
    nullptr,
    help,
    Application::Core,
    run,
};

} // namespace velorim::cli
