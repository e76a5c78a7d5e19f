// SPDX-License-Identifier: GPL-3.0-or-later
// `velorim sync` against a real CalDAV server started here (Radicale on
// 127.0.0.1), its calendar read back with a client nobody here wrote
// (python3-caldav).
#include "DataFiles.h"
#include "OutputReaders.h"
#include "ProgramRun.h"
#include "RadicaleServer.h"
#include "TestEnvironment.h"
#include "output/ShiftCalendar.h"
#include "security/CertificateTrust.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslCertificate>
#include <QThread>
#include <QtTest>
#include <memory>

using namespace velorim::test;

namespace {

// Runs the sync command as a separate process against a local CalDAV server and checks what ends
// up on the server. The test case starts that server once and every test shares it. The server's
// calendar is read back through a Python CalDAV script and compared with the day-by-day sheet that
// the program's own `dalsi --json` reports. Helpers build the common sync arguments, send the
// password on standard input, parse the printed JSON counts and map the server's events by day,
// keeping only the crew's own UIDs for one year. Each test gets a fresh working directory, but the
// server's stored calendars and request counters carry over from one test to the next.
const QString norvata = QStringLiteral("Norvata");

// Parses standard output as one JSON document. When it is not an object, a warning with both
// streams is logged and an empty object comes back, so every key read from it then gives its
// default.
QJsonObject jsonObject(const ProgramRun& r) {
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8());
    if (!doc.isObject()) qWarning() << "not a JSON object:" << r.out << r.err;
    return doc.object();
}

// The counts a sync printed, in the order of its JSON keys.
QList<int> counts(const ProgramRun& r) {
    const QJsonObject o = jsonObject(r);
    // toInt(-1) turns a missing or non-numeric key into -1, so a run that printed no JSON fails
    // any comparison with real counts instead of reading as zero. Index 0 is vytvoreno and index 3
    // is beze_zmeny.
    return {o[u"vytvoreno"].toInt(-1), o[u"zmeneno"].toInt(-1), o[u"smazano"].toInt(-1),
            o[u"beze_zmeny"].toInt(-1), o[u"chyby"].toInt(-1)};
}

// Summary of each day with a shift, as `velorim dalsi --json` words it for
// the whole year: "Noční (N)", or the code alone when it has no name.
QMap<QString, QString> sheetDays(const QString& type, const QString& crew, int year) {
    // Asks for exactly one year's days from 1 January: 366 for 2024 and 365 for a common year. The
    // map therefore covers the whole year and nothing of the next.
    const int days = QDate(year, 1, 1).daysInYear();
    const ProgramRun next = runVelorim(
        {QStringLiteral("dalsi"), QStringLiteral("--kalendar"), type, QStringLiteral("--smena"),
         crew, QStringLiteral("--od"), QStringLiteral("%1-01-01").arg(year),
         QStringLiteral("--dny"), QString::number(days), QStringLiteral("--json")});
    QMap<QString, QString> out;
    for (const QJsonValue& v : QJsonDocument::fromJson(next.out.toUtf8()).array()) {
        const QJsonObject d = v.toObject();
        const QString code = d[u"kod"].toString();
        const QString words = d[u"popis"].toString();
        // Days without a shift code are left out, so the map holds only the days that should have
        // an event on the server.
        if (code.isEmpty()) continue;
        // Builds the summary the event is expected to carry. A day whose popis equals its kod "X"
        // gives just "X"; popis "W" with kod "X" gives "W (X)".
        out.insert(d[u"datum"].toString(),
                   words == code ? code : QStringLiteral("%1 (%2)").arg(words, code));
    }
    return out;
}

// One event as the Python script reports it: its UID, its start as printed by isoformat(), and its
// summary.
struct ServerEvent {
    QString uid, start, summary;
};

} // namespace

// Test slots that share one server, started in initTestCase and dropped in cleanupTestCase.
// Calendars written by one test stay on the server for the tests after it.
class CliSyncTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RadicaleServer> server;

    // Arguments common to every sync against the shared server. --heslo-stdin keeps the password
    // off the command line, so each run must send it as a line on standard input.
    QStringList access() const {
        return {QStringLiteral("sync"),   QStringLiteral("--url"),
                server->url().toString(), QStringLiteral("--uzivatel"),
                server->user(),           QStringLiteral("--heslo-stdin")};
    }
    ProgramRun sync(const QString& type, const QString& crew, const QString& years,
                    const QString& password = QString()) const {
        // Only a null password (the default argument) falls back to the server's own. Whichever
        // password is chosen is sent as one line ending in a newline.
        return runVelorimWithInput(
            access() << QStringLiteral("--kalendar") << type << QStringLiteral("--smena") << crew
                     << QStringLiteral("--rok") << years << QStringLiteral("--json"),
            (password.isNull() ? server->password() : password).toUtf8() + '\n');
    }
    ProgramRun python(const QString& body, const QStringList& args) const {
        // The connection details go first and the caller's arguments after them. The bodies
        // written here read the caller's arguments from args[0] on.
        return runPython(caldavScript(body),
                         QStringList{server->url().toString(), server->user(), server->password()} +
                             args);
    }
    // Every event of the crew's calendar on the server.
    QList<ServerEvent> serverEvents(const QString& crew) const {
        // Prints a JSON list of [uid, start, summary] triples for the calendar named after the
        // crew. A date-only DTSTART prints as YYYY-MM-DD, which is the same key form sheetDays
        // uses.
        const ProgramRun r =
            python(QStringLiteral("out = []\n"
                                  "for e in calendar(args[0]).events():\n"
                                  "    v = e.vobject_instance.vevent\n"
                                  "    out.append([str(v.uid.value), v.dtstart.value.isoformat(),\n"
                                  "                str(v.summary.value)])\n"
                                  "print(json.dumps(out))\n"),
                   {velorim::output::shiftCalendarName(crew)});
        // A failed script only warns. Its output then parses to no array, the list comes back
        // empty, and the caller's comparisons fail.
        if (r.status != 0) qWarning() << r.err;
        QList<ServerEvent> out;
        for (const QJsonValue& v : QJsonDocument::fromJson(r.out.toUtf8()).array()) {
            const QJsonArray e = v.toArray();
            out << ServerEvent{e[0].toString(), e[1].toString(), e[2].toString()};
        }
        return out;
    }
    // The crew's own events of the year on the server by day, each UID once.
    QMap<QString, QString> ownEventsByDay(const QString& type, const QString& crew,
                                          int year) const {
        QMap<QString, QString> out;
        QSet<QString> uids;
        for (const ServerEvent& e : serverEvents(crew)) {
            // A start that is not an ISO date gives an invalid QDate whose year() is 0, so the
            // year check skips it.
            const QDate day = QDate::fromString(e.start, Qt::ISODate);
            // Keeps only events whose UID is the one the program derives for that day, type and
            // crew. Other people's events, other crews' events and events from other years are
            // dropped.
            if (day.year() != year || e.uid != velorim::output::shiftEventUid(day, type, crew))
                continue;
            // A repeated UID is reported here as a warning only.
            if (uids.contains(e.uid)) qWarning() << "doubled:" << e.uid;
            uids.insert(e.uid);
            out.insert(e.start, e.summary);
        }
        // When the number of distinct UIDs differs from the number of distinct starts, an empty
        // map is returned, which makes the comparison with the sheet fail.
        return uids.size() == out.size() ? out : QMap<QString, QString>();
    }

private slots:
    void initTestCase() {
        server = std::make_unique<RadicaleServer>();
        // The server's log is printed when it does not come up, because every test depends on it.
        QVERIFY2(server->start(), qPrintable(server->log()));
    }
    void cleanupTestCase() { server.reset(); }
    // Each test runs in a new working directory, so files one test writes do not reach the next.
    // The server's calendars are not reset.
    void init() { freshWorkingDirectory(); }

    // The server stops in the middle of the first sync; the next one
    // completes the calendar: the shifts of the sheet, day by day as `velorim
    // dalsi` says them, each once. The sync after it finds nothing to send.
    void cutOffHalfway_nextCompletesTheSheet_thenNothingIsSent() {
        const QString crew = QStringLiteral("Směna A");
        const QMap<QString, QString> sheet = sheetDays(norvata, crew, 2024);
        // The sheet must be big enough that 30 PUTs are well short of the whole year, so the first
        // sync really is cut off partway.
        QVERIFY(sheet.size() > 100);

        // The first sync is started directly rather than through sync(), because the test has to
        // stop the server while that sync is still running.
        QProcess first;
        first.start(QStringLiteral(VELORIM_EXE),
                    access() << QStringLiteral("--kalendar") << norvata << QStringLiteral("--smena")
                             << crew << QStringLiteral("--rok") << QStringLiteral("2024"));
        QVERIFY(first.waitForStarted());
        // The password goes in as one line, and the write channel is then closed so the program
        // sees the end of input.
        first.write(server->password().toUtf8() + '\n');
        first.closeWriteChannel();
        first.waitForBytesWritten();
        // Polls every 20 ms until the server has received 30 PUTs, or for at most 60 seconds. The
        // server is then stopped under the running sync.
        const QDeadlineTimer deadline(60000);
        while (server->requestCount(QStringLiteral("PUT")) < 30 && !deadline.hasExpired())
            QThread::msleep(20);
        server->stop();
        QVERIFY(first.waitForFinished(60000));
        // The interrupted sync must exit with 1. The same server then restarts with whatever it
        // had already stored.
        QCOMPARE(first.exitCode(), 1);
        QVERIFY(server->start());

        const ProgramRun next = sync(norvata, crew, QStringLiteral("2024"));
        QCOMPARE(next.status, 0);
        const QList<int> c = counts(next);
        // Every sheet day must be counted either under vytvoreno or under beze_zmeny. Both being
        // non-zero shows that the first sync stored some days and left others for the second.
        QCOMPARE(c[0] + c[3], int(sheet.size()));
        QVERIFY2(c[0] > 0 && c[3] > 0, qPrintable(next.out));
        QCOMPARE(ownEventsByDay(norvata, crew, 2024), sheet);

        // The PUT and DELETE totals are taken before the third sync, so any request it makes shows
        // up as a difference.
        const int puts = server->requestCount(QStringLiteral("PUT"));
        QVERIFY(puts >= sheet.size());
        const int deletes = server->requestCount(QStringLiteral("DELETE"));
        const ProgramRun again = sync(norvata, crew, QStringLiteral("2024"));
        QCOMPARE(again.status, 0);
        // With n sheet days, the third sync prints {0, 0, 0, n, 0} and adds no PUT and no DELETE.
        QCOMPARE(counts(again), (QList<int>{0, 0, 0, int(sheet.size()), 0}));
        QCOMPARE(server->requestCount(QStringLiteral("PUT")), puts);
        QCOMPARE(server->requestCount(QStringLiteral("DELETE")), deletes);
    }

    // A shift taken off the sheet (a vacation day taken back, here one day of
    // a custom rota) deletes its event and no other; events that are not the
    // crew's own of the synchronised years stay as they are.
    void dayTakenOff_deletesExactlyItsEvent_foreignEventsStay() {
        // A rota of the test's own, so the test decides exactly which days carry a shift.
        const QString type = QStringLiteral("Zkušební");
        const QString crew = QStringLiteral("Směna A");
        // A shift every 30 days from New Year; the second pattern lacks 1 March.
        QString pattern(366, u'-');
        for (int i = 0; i < pattern.size(); i += 30)
            pattern[i] = u'D';
        // Adds the rota under the type name with length 366 and the crew's pattern anchored at 1
        // January 2024. Only the exit status is returned.
        const auto addRota = [&](const QString& p) {
            return runVelorim({QStringLiteral("rota"), QStringLiteral("add"),
                               QStringLiteral("--nazev"), type, QStringLiteral("--delka"),
                               QStringLiteral("366"), QStringLiteral("--pravidla"), norvata,
                               QStringLiteral("--vzor"), crew + u'=' + p, QStringLiteral("--kotva"),
                               QStringLiteral("2024-01-01")})
                .status;
        };
        QCOMPARE(addRota(pattern), 0);
        const QMap<QString, QString> before = sheetDays(type, crew, 2024);
        // The day about to be taken off must be on the sheet before the first sync.
        QVERIFY(before.contains(QStringLiteral("2024-03-01")));
        QCOMPARE(sync(type, crew, QStringLiteral("2024")).status, 0);

        // Someone else's event on that day, another crew's, and the crew's own
        // of a year outside the range.
        const QStringList foreign{
            QStringLiteral("cizi-udalost@example.org"),
            velorim::output::shiftEventUid(QDate(2024, 3, 1), type, QStringLiteral("Směna B")),
            velorim::output::shiftEventUid(QDate(2025, 3, 1), type, crew)};
        // Each foreign UID gets an event saved straight into the crew's calendar through the
        // Python client. The event is dated 1 March 2024, or 1 March 2025 for the UID that begins
        // with 2025.
        for (const QString& uid : foreign) {
            const QString start = uid.startsWith(QStringLiteral("2025"))
                                      ? QStringLiteral("20250301")
                                      : QStringLiteral("20240301");
            const ProgramRun added =
                python(QStringLiteral("calendar(args[0]).save_event(args[1])\n"),
                       {velorim::output::shiftCalendarName(crew),
                        QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
                                       "BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20240101T000000Z\r\n"
                                       "DTSTART;VALUE=DATE:%2\r\nSUMMARY:Cizí\r\nEND:VEVENT\r\n"
                                       "END:VCALENDAR\r\n")
                            .arg(uid, start)});
            QVERIFY2(added.status == 0, qPrintable(added.err));
        }

        pattern[60] = u'-'; // 1 March 2024
        // The rota is removed first so that it can be added again under the same name with the
        // changed pattern.
        QCOMPARE(runVelorim({QStringLiteral("rota"), QStringLiteral("remove"), type}).status, 0);
        QCOMPARE(addRota(pattern), 0);
        const QMap<QString, QString> after = sheetDays(type, crew, 2024);
        // Exactly one sheet day fewer: 1 March.
        QCOMPARE(after.size(), before.size() - 1);

        const int deletes = server->requestCount(QStringLiteral("DELETE"));
        const ProgramRun r = sync(type, crew, QStringLiteral("2024"));
        QCOMPARE(r.status, 0);
        // The expected counts are {0, 0, 1, n, 0}: one event under smazano and the n remaining
        // days unchanged. The DELETE counter must rise by exactly one, so none of the three
        // foreign events was deleted.
        QCOMPARE(counts(r), (QList<int>{0, 0, 1, int(after.size()), 0}));
        QCOMPARE(server->requestCount(QStringLiteral("DELETE")), deletes + 1);
        QCOMPARE(ownEventsByDay(type, crew, 2024), after);
        QStringList uids;
        for (const ServerEvent& e : serverEvents(crew))
            uids << e.uid;
        // The foreign events must still be on the server, including the crew's own 2025 event,
        // which lies outside --rok 2024.
        for (const QString& uid : foreign)
            QVERIFY2(uids.contains(uid), qPrintable(uid));
    }

    // The saved rescue roster and vacation plan are drawn over the sheet as
    // the window draws them: the turn's seven days from Thursday 4 January
    // are rescue duty, the vacation day among them is vacation, and every
    // other day is as the sheet has it.
    void savedRosterAndPlan_areDrawnOverTheSheet() {
        const QString crew = QStringLiteral("Směna D");
        // Writes the two saved files the sync draws over the sheet: one turn for the crew starting
        // 04.01.2024, and a plan with the entry 0501DO for 5 January.
        writeFiles({{QStringLiteral("zachranka2024.dat"),
                     ini(QStringLiteral("[Směna-Směna D]\nTurnus-1=04.01.2024\n"))},
                    {QStringLiteral("Norvata-dovolena-2024.dat"),
                     ini(QStringLiteral("[Směna D]\ndny=0501DO\n"))}});
        QMap<QString, QString> expected = sheetDays(norvata, crew, 2024);
        // Order matters here: the sheet comes first, then 4 to 10 January as ZS, then 5 January as
        // DO. The vacation therefore replaces the rescue duty on its day.
        for (QDate day(2024, 1, 4); day <= QDate(2024, 1, 10); day = day.addDays(1))
            expected.insert(day.toString(Qt::ISODate), QStringLiteral("Záchranka (ZS)"));
        expected.insert(QStringLiteral("2024-01-05"), QStringLiteral("Dovolená (DO)"));
        const ProgramRun r = sync(norvata, crew, QStringLiteral("2024"));
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(ownEventsByDay(norvata, crew, 2024), expected);

        // The calendar file of `velorim export --ics` holds the same events
        // under the same UIDs.
        const ProgramRun ics =
            runVelorim({QStringLiteral("export"), QStringLiteral("--ics"),
                        QStringLiteral("--kalendar"), norvata, QStringLiteral("--smena"), crew,
                        QStringLiteral("--rok"), QStringLiteral("2024")});
        QVERIFY2(ics.status == 0, qPrintable(ics.err));
        QMap<QString, QString> inFile;
        QSet<QString> fileUids, serverUids;
        // calendarDump turns the exported calendar text into JSON events with start, summary and
        // uid, so the file is checked under the same keys as the server.
        for (const QJsonValue& v : calendarDump(ics.out.trimmed())[u"events"].toArray()) {
            inFile.insert(v[u"start"].toString(), v[u"summary"].toString());
            fileUids.insert(v[u"uid"].toString());
        }
        QCOMPARE(inFile, expected);
        for (const ServerEvent& e : serverEvents(crew))
            serverUids.insert(e.uid);
        // Equal UID sets mean the exported file and the server name the same events.
        QCOMPARE(fileUids, serverUids);
    }

    void wrongPassword_isNamedWithTheStatus() {
        // The password is wrong on purpose. The run must exit with 1 with an error that names the
        // user and the status 401, and the password must appear in neither output stream.
        const ProgramRun r = sync(norvata, QStringLiteral("Směna C"), QStringLiteral("2024"),
                                  QStringLiteral("špatné"));
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("nepřijal jméno nebo heslo uživatele anna (401")),
                 qPrintable(r.err));
        QVERIFY(!r.out.contains(QStringLiteral("špatné")) &&
                !r.err.contains(QStringLiteral("špatné")));
    }

    // A server whose certificate no system trusts is refused, naming the
    // certificate by the fingerprint openssl gives it.
    void untrustedCertificate_isRefusedWithItsFingerprint() {
        // A second HTTPS server, separate from the shared one, with a certificate of its own. It
        // stops when the test returns.
        RadicaleServer https(RadicaleServer::Transport::Https);
        QVERIFY2(https.start(), qPrintable(https.log()));
        const ProgramRun fingerprint = runProgram(
            QStringLiteral("openssl"),
            {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
             QStringLiteral("-sha256"), QStringLiteral("-in"), https.certificatePath()});
        // openssl prints the fingerprint after an equals sign as 32 bytes, each written as two hex
        // digits with colons between them: 32 × 3 − 1 = 95 characters.
        const QString hex = fingerprint.out.section(u'=', 1).trimmed();
        QCOMPARE(hex.size(), 32 * 3 - 1);

        const ProgramRun r = runVelorimWithInput(
            {QStringLiteral("sync"), QStringLiteral("--url"), https.url().toString(),
             QStringLiteral("--uzivatel"), https.user(), QStringLiteral("--heslo-stdin"),
             QStringLiteral("--kalendar"), norvata, QStringLiteral("--smena"),
             QStringLiteral("Směna A"), QStringLiteral("--rok"), QStringLiteral("2024")},
            https.password().toUtf8() + '\n');
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Server 127.0.0.1:%1 předložil certifikát, kterému "
                                               "systém nedůvěřuje")
                                    .arg(https.url().port())),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(hex), qPrintable(r.err + hex));
        // No PROPFIND reached the server, so the refusal came before any CalDAV request was made.
        QCOMPARE(https.requestCount(QStringLiteral("PROPFIND")), 0);

        // Once the user trusts this certificate, the same server is reached.
        const QList<QSslCertificate> certificates =
            QSslCertificate::fromPath(https.certificatePath());
        QCOMPARE(certificates.size(), 1);
        // Pins the certificate for this host and port in the program's trust store. The pin file
        // this writes is removed at the end, so later tests start with nothing pinned.
        velorim::security::CertificateTrust trust;
        trust.pin(QStringLiteral("127.0.0.1"), https.url().port(), certificates.front());
        // Listing the calendars with --kalendare needs no calendar type and no crew, and it shows
        // that the connection is now accepted.
        const ProgramRun pinned = runVelorimWithInput(
            {QStringLiteral("sync"), QStringLiteral("--kalendare"), QStringLiteral("--url"),
             https.url().toString(), QStringLiteral("--uzivatel"), https.user(),
             QStringLiteral("--heslo-stdin")},
            https.password().toUtf8() + '\n');
        QVERIFY2(pinned.status == 0, qPrintable(pinned.err));
        QVERIFY(https.requestCount(QStringLiteral("PROPFIND")) > 0);
        // Fails if the pin was not saved to the default pin file.
        QVERIFY(QFile::remove(velorim::security::CertificateTrust::defaultPinFilePath()));
    }

    // Plain http goes only to this computer unless the set-up allows it; the
    // refusal comes before any connection.
    void plainHttpElsewhere_isRefusedBeforeConnecting() {
        // The host is under .invalid, which never resolves, so the message can only come from
        // checking the address. Port 80 in the expected text is the http default.
        const ProgramRun r = runVelorim({QStringLiteral("sync"), QStringLiteral("--url"),
                                         QStringLiteral("http://calendar.example.invalid/dav/"),
                                         QStringLiteral("--kalendar"), norvata,
                                         QStringLiteral("--smena"), QStringLiteral("Směna A"),
                                         QStringLiteral("--rok"), QStringLiteral("2024")});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("calendar.example.invalid:80 by nebylo šifrované")),
                 qPrintable(r.err));
    }

    // The calendars the server offers, found from the server's address alone.
    void listOfCalendars_holdsTheUsersCalendar() {
        // Creates a calendar named Domácí through the Python client and keeps the address the
        // server reports for it.
        const ProgramRun made =
            python(QStringLiteral("print(client.principal().make_calendar(name=args[0]).url)\n"),
                   {QStringLiteral("Domácí")});
        QCOMPARE(made.status, 0);
        const QString url = made.out.trimmed();
        const ProgramRun r = runVelorimWithInput(
            {QStringLiteral("sync"), QStringLiteral("--kalendare"), QStringLiteral("--url"),
             server->url().toString(), QStringLiteral("--uzivatel"), server->user(),
             QStringLiteral("--heslo-stdin"), QStringLiteral("--json")},
            server->password().toUtf8() + '\n');
        QCOMPARE(r.status, 0);
        // The listing must contain an object with exactly the keys adresa and nazev. Other
        // calendars may be listed beside it, including those earlier tests left on the server.
        const QJsonObject home{{QStringLiteral("adresa"), url},
                               {QStringLiteral("nazev"), QStringLiteral("Domácí")}};
        QVERIFY2(QJsonDocument::fromJson(r.out.toUtf8()).array().contains(home),
                 qPrintable(r.out + url));
    }
};

VELORIM_TEST_MAIN_CORE(CliSyncTest)
#include "tst_cli_sync.moc"
