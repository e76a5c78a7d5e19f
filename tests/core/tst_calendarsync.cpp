// SPDX-License-Identifier: GPL-3.0-or-later
// What the calendar synchronisation decides without a server: the plan of
// creates, changes and deletes, the state file, and the reading of a server's
// answers.
#include "TestEnvironment.h"
#include "output/ShiftCalendar.h"
#include "sync/DavResponse.h"
#include "sync/SyncPlan.h"
#include "sync/SyncSetup.h"
#include "sync/SyncState.h"

#include <QtTest>

using namespace velorim;
using namespace velorim::sync;

namespace {

// All UIDs and the sync scope below use this one type and crew.
const QString type = QStringLiteral("Norvata");
const QString crew = QStringLiteral("Směna A");

// Returns the UID the shift calendar output gives the event of that day, type and crew. The plan
// tells its own events apart by it.
QString uidOn(int year, int month, int day, const QString& ofCrew = crew) {
    return output::shiftEventUid(QDate(year, month, day), type, ofCrew);
}

// "uid:content": a wanted event; its body does not matter to the plan.
QList<WantedEvent> wantedOf(const QStringList& items) {
    // Splits each item at its first colon: the UID comes before it and the content key after it,
    // with any further colons kept in the key. Every event gets the same body.
    QList<WantedEvent> out;
    for (const QString& i : items)
        out << WantedEvent{i.section(u':', 0, 0), i.section(u':', 1).toUtf8(), "body"};
    return out;
}

// "path:etag:uid:content": a resource the calendar holds.
QList<RemoteEvent> remoteOf(const QStringList& items) {
    // Fields are separated by '|' in this order: path, ETag, UID and content key. Each item needs
    // all four.
    QList<RemoteEvent> out;
    for (const QString& i : items) {
        const QStringList f = i.split(u'|');
        out << RemoteEvent{f[0], f[1], f[2], f[3].toUtf8()};
    }
    return out;
}

} // namespace

class CalendarSyncTest : public QObject {
    Q_OBJECT

private slots:
    // Tests write the state and set-up files into the working directory, so each test starts in a
    // fresh one.
    void init() { test::freshWorkingDirectory(); }

    // Each line: what the sheet wants and what the server holds (fields
    // joined by "|"), and the requests that follow.
    void plan_data() {
        // Every row plans for the scope Norvata, Směna A, 2024 to 2024, under the collection /cal.
        // Changes are compared as path|ETag, so a change sent on the wrong ETag fails.
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QStringList>("remote");
        QTest::addColumn<QStringList>("creates");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("deletes");
        QTest::addColumn<int>("unchanged");
        const QString a = uidOn(2024, 3, 1);
        const QString b = uidOn(2024, 3, 2);
        // A wanted UID absent from the server is created at /cal/<uid>.ics, a path built from the
        // UID.
        QTest::newRow("missing on the server: created at its UID")
            << QStringList{a + u":k1"} << QStringList{} << QStringList{u"/cal/" + a + u".ics"}
            << QStringList{} << QStringList{} << 0;
        // Same UID and same content key count as unchanged, whatever the remote path.
        QTest::newRow("the same there: nothing sent")
            << QStringList{a + u":k1"} << QStringList{u"/cal/x.ics|\"e1\"|" + a + u"|k1"}
            << QStringList{} << QStringList{} << QStringList{} << 1;
        // Content key k2 against k1 sends the change to the existing path x.ics with its old ETag
        // "e1", not to a UID path.
        QTest::newRow("different there: replaced where it is, on its ETag")
            << QStringList{a + u":k2"} << QStringList{u"/cal/x.ics|\"e1\"|" + a + u"|k1"}
            << QStringList{} << QStringList{QStringLiteral("/cal/x.ics|\"e1\"")} << QStringList{}
            << 0;
        // b is an own UID in scope but no longer wanted, so its path is deleted; a stays
        // unchanged.
        QTest::newRow("no longer on the sheet: deleted")
            << QStringList{a + u":k1"}
            << QStringList{u"/cal/a.ics|\"e1\"|" + a + u"|k1", u"/cal/b.ics|\"e2\"|" + b + u"|k1"}
            << QStringList{} << QStringList{} << QStringList{QStringLiteral("/cal/b.ics")} << 1;
        // Nothing is wanted, yet none of these is deleted: a foreign UID, another crew, dates in
        // 2025 and 2023 outside the 2024 scope, an own UID with a prefix, and an empty UID.
        QTest::newRow("someone else's events stay")
            << QStringList{}
            << QStringList{QStringLiteral("/cal/f.ics|\"e\"|foreign@example.org|k"),
                           u"/cal/g.ics|\"e\"|" + uidOn(2024, 3, 1, QStringLiteral("Směna B")) +
                               u"|k",
                           u"/cal/h.ics|\"e\"|" + uidOn(2025, 3, 1) + u"|k",
                           u"/cal/i.ics|\"e\"|" + uidOn(2023, 12, 31) + u"|k",
                           u"/cal/j.ics|\"e\"|x" + a + u"|k",
                           QStringLiteral("/cal/k.ics|\"e\"||k")}
            << QStringList{} << QStringList{} << QStringList{} << 0;
        // Two remote copies share one wanted UID with equal content: here a.ics counts as
        // unchanged and a2.ics is deleted.
        QTest::newRow("a second copy of an own event goes")
            << QStringList{a + u":k1"}
            << QStringList{u"/cal/a.ics|\"e1\"|" + a + u"|k1", u"/cal/a2.ics|\"e2\"|" + a + u"|k1"}
            << QStringList{} << QStringList{} << QStringList{QStringLiteral("/cal/a2.ics")} << 1;
    }
    // The plan's parts are flattened to strings in plan order so QTEST can compare them with the
    // row lists; order therefore matters.
    void plan() {
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, remote);
        const SyncPlan p = planSync(wantedOf(wanted), remoteOf(remote),
                                    syncScope(type, crew, 2024, 2024), QStringLiteral("/cal"));
        QStringList creates, changes, deletes;
        for (const PlannedPut& c : p.creates)
            creates << c.path;
        for (const PlannedPut& c : p.changes)
            changes << c.path + u'|' + c.etag;
        for (const RemoteEvent& d : p.deletes)
            deletes << d.path;
        QTEST(creates, "creates");
        QTEST(changes, "changes");
        QTEST(deletes, "deletes");
        QTEST(p.unchanged, "unchanged");
    }

    // Resources whose ETag is the one of the last run are known; the others
    // are read again.
    void listing_knownByTheirEtagOnly() {
        // State from the last run knows a.ics and b.ics, both with ETag "1".
        SyncState state;
        state.resources.insert(QStringLiteral("/cal/a.ics"),
                               {QStringLiteral("\"1\""), QStringLiteral("A"), "ka"});
        state.resources.insert(QStringLiteral("/cal/b.ics"),
                               {QStringLiteral("\"1\""), QStringLiteral("B"), "kb"});
        // Only a.ics is known, because its ETag matches. b.ics changed its ETag, c.ics is not in
        // the state, and d.ics came without an ETag, so all three must be read again, listed in
        // the order given.
        const ResolvedListing r =
            resolveListing({{QStringLiteral("/cal/a.ics"), QStringLiteral("\"1\"")},
                            {QStringLiteral("/cal/b.ics"), QStringLiteral("\"2\"")},
                            {QStringLiteral("/cal/c.ics"), QStringLiteral("\"1\"")},
                            {QStringLiteral("/cal/d.ics"), QString()}},
                           state);
        // A known resource takes its UID and content key from the state, not from the server.
        QCOMPARE(r.known.size(), 1);
        QCOMPARE(r.known[0].uid, QStringLiteral("A"));
        QCOMPARE(r.known[0].contentKey, QByteArray("ka"));
        QCOMPARE(r.unknownPaths,
                 (QStringList{QStringLiteral("/cal/b.ics"), QStringLiteral("/cal/c.ics"),
                              QStringLiteral("/cal/d.ics")}));
    }

    void state_roundTripsThroughItsFile() {
        SyncState state;
        // The URL and path contain a non-ASCII letter and a space, to show both are written as
        // UTF-8 and read back unchanged.
        state.calendarUrl = QStringLiteral("https://example.org/dav/anna/směny/");
        state.resources.insert(QStringLiteral("/dav/anna/směny/a b.ics"),
                               {QStringLiteral("\"x\""), QStringLiteral("u@velorim"), "00ff"});
        // A field with a tab cannot be written in its line and is left out.
        state.resources.insert(QStringLiteral("/dav/tab\there.ics"),
                               {QStringLiteral("\"y\""), {}, {}});
        // The file has a heading line, a kalendar line with the URL, then one tab-separated line
        // per resource: path, ETag, UID, content key. The entry with a tab appears nowhere in it.
        writeSyncState(state);
        QCOMPARE(test::readFile(SyncStateFileName),
                 QByteArray("Velorim synchronizace 1\n"
                            "kalendar\thttps://example.org/dav/anna/sm\xc4\x9bny/\n"
                            "/dav/anna/sm\xc4\x9bny/a b.ics\t\"x\"\tu@velorim\t00ff\n"));
        const SyncState read = readSyncState();
        QCOMPARE(read.calendarUrl, state.calendarUrl);
        // Only the resource without a tab comes back.
        QCOMPARE(read.resources.size(), 1);
        const KnownResource r = read.resources.value(QStringLiteral("/dav/anna/směny/a b.ics"));
        QCOMPARE(r.etag, QStringLiteral("\"x\""));
        QCOMPARE(r.uid, QStringLiteral("u@velorim"));
        QCOMPARE(r.contentKey, QByteArray("00ff"));
    }

    // The state file is outside input: what is not understood gives less
    // state (a slower next run), never a wrong one.
    void state_hostileText_data() {
        // Each row gives the file text and how many resources parseSyncState keeps from it.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("resources");
        // A well-formed resource line under heading version 2 is not taken: the heading must match
        // exactly.
        QTest::newRow("another heading")
            << QByteArray("Velorim synchronizace 2\n/a\t\"e\"\tu\tk\n") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        // Of six lines, /a has three fields and /b five, one has an empty path, and /c has an
        // empty ETag. Only /d survives, which also shows CRLF endings are accepted on the heading
        // and on lines.
        QTest::newRow("short and long lines skipped")
            << QByteArray("Velorim synchronizace 1\r\n/a\t\"e\"\tu\r\n/b\t\"e\"\tu\tk\tx\r\n"
                          "\t\"e\"\tu\tk\n/c\t\tu\tk\n/d\t\"e\"\tu\tk\r\n")
            << 1;
        // The explicit length 30 covers the whole literal, so the embedded NUL byte reaches the
        // parser instead of ending the array.
        QTest::newRow("binary") << QByteArray("Velorim synchronizace 1\n\0\t\xff\t\t\n", 30) << 0;
        // A control character in the path of /a and in the UID of /b drops each line.
        QTest::newRow("control characters")
            << QByteArray("Velorim synchronizace 1\n/a\x01\t\"e\"\tu\tk\n/b\t\"e\"\tu\x1b\tk\n")
            << 0;
    }
    void state_hostileText() {
        QFETCH(QByteArray, text);
        // Tests the text parser directly, without a file.
        QTEST(int(parseSyncState(text).resources.size()), "resources");
    }

    void state_notARegularFile_readsAsEmpty() {
        // A directory with the state file's name makes reading yield an empty state instead of
        // failing.
        QVERIFY(QDir().mkdir(SyncStateFileName));
        QVERIFY(readSyncState().resources.isEmpty());
    }

    void multistatus_readsTheProperties() {
        // Prefixes as a server may choose them; a property not found is not taken.
        const QByteArray xml =
            "<?xml version=\"1.0\"?>\n"
            "<multistatus xmlns=\"DAV:\" xmlns:cal=\"urn:ietf:params:xml:ns:caldav\">"
            "<response><href>/dav/anna/</href><propstat><prop>"
            "<current-user-principal><href>/dav/principals/anna/</href></current-user-principal>"
            "<cal:calendar-home-set><href>/dav/anna/</href></cal:calendar-home-set>"
            "<resourcetype><collection/></resourcetype></prop>"
            "<status>HTTP/1.1 200 OK</status></propstat></response>"
            "<response><href>/dav/anna/work/</href><propstat><prop>"
            "<resourcetype><collection/><cal:calendar/></resourcetype>"
            "<displayname>Velorim &#8211; A</displayname></prop>"
            "<status>HTTP/1.1 200 OK</status></propstat>"
            "<propstat><prop><getetag/></prop><status>HTTP/1.1 404 Not Found</status></propstat>"
            "</response>"
            "<response><href>/dav/anna/work/a%40b.ics</href><propstat><prop>"
            "<getetag>\"abc\"</getetag><cal:calendar-data>BEGIN:VCALENDAR&#13;\nEND:VCALENDAR"
            "</cal:calendar-data></prop><status>HTTP/1.1 200 OK</status></propstat></response>"
            "<response><href>/dav/anna/gone.ics</href><status>HTTP/1.1 404 Not Found</status>"
            "</response></multistatus>";
        // parseMultistatus returns no value when it refuses the answer, so the optional is checked
        // before use.
        const std::optional<QList<DavResource>> r = parseMultistatus(xml);
        QVERIFY(r);
        // There is one DavResource per response, in document order, including the 404 one.
        QCOMPARE(r->size(), 4);
        QCOMPARE((*r)[0].principalHref, QStringLiteral("/dav/principals/anna/"));
        QCOMPARE((*r)[0].calendarHomeHref, QStringLiteral("/dav/anna/"));
        // The first response is a collection but not a calendar; the second is both.
        QVERIFY((*r)[0].isCollection && !(*r)[0].isCalendar);
        QVERIFY((*r)[1].isCalendar);
        // The character reference &#8211; is decoded in the display name.
        QCOMPARE((*r)[1].displayName, QStringLiteral("Velorim – A"));
        // getetag came back in a propstat with status 404, so it is not taken and the ETag stays
        // empty.
        QCOMPARE((*r)[1].etag, QString());
        // The href keeps its percent-encoding as sent.
        QCOMPARE((*r)[2].href, QStringLiteral("/dav/anna/work/a%40b.ics"));
        QCOMPARE((*r)[2].etag, QStringLiteral("\"abc\""));
        // &#13; followed by a newline decodes to CRLF in the calendar data.
        QCOMPARE((*r)[2].calendarData, QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR"));
        // The status comes from the propstat for the third response and from the response element
        // itself for the fourth.
        QCOMPARE((*r)[2].status, 200);
        QCOMPARE((*r)[3].status, 404);
    }

    void multistatus_refusesWhatIsNone_data() {
        QTest::addColumn<QByteArray>("xml");
        // An HTML page, a truncated document and a multistatus outside the DAV namespace are each
        // refused.
        QTest::newRow("html") << QByteArray("<html><body>Přihlášení</body></html>");
        QTest::newRow("cut off") << QByteArray("<multistatus xmlns=\"DAV:\"><response><href>/a");
        QTest::newRow("other namespace") << QByteArray("<multistatus><response/></multistatus>");
        // Nested entities multiply by ten at each of six steps: a is 10 characters, so g would
        // expand to 10 million characters. The parser must refuse this rather than expand it.
        QTest::newRow("entities that grow")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                          "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                          "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
                          "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]>"
                          "<multistatus xmlns=\"DAV:\"><response><href>&g;</href></response>"
                          "</multistatus>");
    }
    void multistatus_refusesWhatIsNone() {
        QFETCH(QByteArray, xml);
        // Each row must give no value at all, rather than a partial list.
        QVERIFY(!parseMultistatus(xml));
    }

    void eventFields_unfoldAndUnescape() {
        // The VTIMEZONE has its own UID and a second VEVENT follows, but only the first VEVENT's
        // UID is taken. The UID and SUMMARY lines are folded: a CRLF followed by one space joins
        // the next line and removes that space.
        const QByteArray ics = "BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nUID:not-this\r\n"
                               "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:2024-x@ve\r\n lorim\r\n"
                               "DTSTART;VALUE=DATE:20240301\r\nSUMMARY;LANGUAGE=\"cs:x\":Noční \r\n"
                               " (N)\r\nDESCRIPTION:11 h\\nNorvata\\, Směna A\\;\\\\\r\n"
                               "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:second\r\nEND:VEVENT\r\n";
        const EventFields f = eventFields(ics);
        // The folded UID joins to 2024-x@velorim.
        QCOMPARE(f.uid, QStringLiteral("2024-x@velorim"));
        // DTSTART's VALUE=DATE parameter is dropped, leaving the raw value.
        QCOMPARE(f.start, QStringLiteral("20240301"));
        // The quoted LANGUAGE parameter contains a colon, yet the value starts after the colon
        // that follows it. The space before the fold stays and the one after it goes.
        QCOMPARE(f.summary, QStringLiteral("Noční (N)"));
        // The escapes for newline, comma, semicolon and backslash are undone.
        QCOMPARE(f.description, QStringLiteral("11 h\nNorvata, Směna A;\\"));
    }

    void setup_roundTripsThroughItsDataFile() {
        SyncSetup s;
        s.serverUrl = QStringLiteral("https://example.org/");
        s.user = QStringLiteral("anna");
        s.calendarUrl = QStringLiteral("https://example.org/dav/anna/velorim/");
        s.calendarType = type;
        s.crew = crew;
        s.fromYear = 2024;
        s.toYear = 2026;
        s.plainHttpAllowed = true;
        s.pending = true;
        // writeSyncSetup writes Synchronizace.dat in the working directory, and every field
        // written must be read back.
        writeSyncSetup(s);
        QVERIFY(QFileInfo::exists(QStringLiteral("Synchronizace.dat")));
        const SyncSetup r = readSyncSetup();
        QCOMPARE(r.serverUrl, s.serverUrl);
        QCOMPARE(r.user, s.user);
        QCOMPARE(r.calendarUrl, s.calendarUrl);
        QCOMPARE(r.calendarType, s.calendarType);
        QCOMPARE(r.crew, s.crew);
        QCOMPARE(r.fromYear, 2024);
        QCOMPARE(r.toYear, 2026);
        QVERIFY(r.plainHttpAllowed);
        QVERIFY(r.pending);
        // With all fields set, isComplete is true.
        QVERIFY(r.isComplete());
    }

    // The pending mark is written alone: the rest of the set-up and the
    // lines the reader does not know stay as they were.
    void setupPending_writtenAloneKeepsTheRest() {
        // Windows-1250, as the profile files are: "u\x9eivatel" is "uživatel".
        const QByteArray before("; poznamka\r\n[Synchronizace]\r\nu\x9eivatel=anna\r\nod=2024\r\n"
                                "do=2025\r\njine=1\r\n");
        // The file holds a comment line, CRLF endings, a key in Windows-1250 and an unknown key
        // jine, and all of them must survive.
        test::writeFile(QStringLiteral("Synchronizace.dat"), before);
        // Setting pending must not disturb the user or the years.
        writeSyncPending(true);
        SyncSetup r = readSyncSetup();
        QVERIFY(r.pending);
        QCOMPARE(r.user, QStringLiteral("anna"));
        QCOMPARE(r.toYear, 2025);
        // Writing false after true updates the same line, so the final file is the original plus
        // exactly one line with value 0.
        writeSyncPending(false);
        r = readSyncSetup();
        QVERIFY(!r.pending);
        // "\xe8" "ek\xe1" is "čeká", added at the end of its section.
        QCOMPARE(test::readFile(QStringLiteral("Synchronizace.dat")),
                 before + QByteArray("\xe8"
                                     "ek\xe1=0\r\n"));
    }

    void setup_yearsOutOfOrderAreNotSetUp() {
        test::writeFile(QStringLiteral("Synchronizace.dat"),
                        "[Synchronizace]\r\nod=2026\r\ndo=2024\r\nhttp=ano\r\n");
        // With od later than do, the reader returns fromYear 0 and does not take http=ano either,
        // so the set-up counts as incomplete.
        const SyncSetup r = readSyncSetup();
        QCOMPARE(r.fromYear, 0);
        QVERIFY(!r.plainHttpAllowed);
        QVERIFY(!r.isComplete());
    }
};

VELORIM_TEST_MAIN_CORE(CalendarSyncTest)
#include "tst_calendarsync.moc"
