// SPDX-License-Identifier: GPL-3.0-or-later
// The CalDAV client against small servers of the test's own on 127.0.0.1 that
// misbehave on purpose, and the calendar object of one event.
#include "TestEnvironment.h"
#include "caldav/CalDavClient.h"
#include "caldav/CalendarSync.h"
#include "output/ShiftCalendar.h"
#include "sync/DavResponse.h"
#include "writers/IcsWriter.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <functional>
#include <memory>

using namespace velorim;
using namespace velorim::caldav;

namespace {

// Answers each request it reads whole with what `answer` makes of it (nothing:
// no answer at all), and keeps the requests.
class FakeServer {
public:
    explicit FakeServer(std::function<QByteArray(const QByteArray& request)> answer)
        : answer_(std::move(answer)) {
        // Port 0 lets the system pick a free port, so no number is fixed in the tests; url() reads
        // the chosen port back through serverPort().
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several waiting connections, so the loop
            // takes them until nextPendingConnection() returns null.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Each connection gets its own buffer. The shared pointer keeps the buffer alive
                // as long as the readyRead lambda that holds a copy of it.
                auto buffer = std::make_shared<QByteArray>();
                // The socket is the context object, so the connection ends together with the
                // socket. Data arriving in pieces is gathered until a whole request head is there.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    // Only the head up to the blank line counts as the request. Without that line
                    // nothing is done yet, and the next read adds to the buffer.
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0) return;
                    const QByteArray request = buffer->left(end + 4);
                    // Whatever came after the head, such as a PROPFIND body, is dropped with the
                    // buffer.
                    buffer->clear();
                    // The request is kept before any answer is made, so requests that get no
                    // answer are counted too.
                    requests << request;
                    const QByteArray reply = answer_(request);
                    // An empty answer writes nothing and leaves the connection open, so the client
                    // keeps waiting; the timeout test relies on this.
                    if (!reply.isEmpty()) socket->write(reply);
                });
            }
        });
    }
    QUrl url(const QString& path = QStringLiteral("/")) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                        .arg(QString::number(server_.serverPort()), path));
    }
    // Request heads from every connection, in the order they arrived, without bodies.
    QList<QByteArray> requests;

private:
    QTcpServer server_;
    std::function<QByteArray(const QByteArray&)> answer_;
};

// Each header passed in must end with its own CRLF. Content-Length is counted from the body, so
// the body "/3" gives "Content-Length: 2".
QByteArray response(const QByteArray& statusLine, const QByteArray& headers,
                    const QByteArray& body) {
    return "HTTP/1.1 " + statusLine + "\r\n" + headers +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

const QByteArray emptyMultistatus = "<multistatus xmlns=\"DAV:\"/>";

DavRequest propfind(const QUrl& url) {
    // Depth 0 asks about the addressed resource alone, and the body is the empty multistatus.
    return DavRequest{"PROPFIND", url, emptyMultistatus, {{"Depth", "0"}}};
}

ServerAccess accessTo(const QUrl& url) {
    return ServerAccess{url, QStringLiteral("anna"), QStringLiteral("heslo"), false};
}

} // namespace

class CalDavClientTest : public QObject {
    Q_OBJECT

private slots:
    // A redirect to another server (here another port) takes the request
    // there without the user's name and password.
    void redirectElsewhere_leavesTheCredentialsBehind() {
        // The target answers every request with an empty 207.
        FakeServer target(
            [](const QByteArray&) { return response("207 Multi-Status", "", emptyMultistatus); });
        // The first server sends every request to the target on its other port. The target is
        // declared first, so it outlives this server and the reference the lambda holds.
        FakeServer first([&target](const QByteArray&) {
            return response("307 Temporary Redirect",
                            "Location: " + target.url(QStringLiteral("/dav/")).toEncoded() + "\r\n",
                            "");
        });
        CalDavClient client(accessTo(first.url()));
        const DavReply reply =
            client.send(propfind(first.url(QStringLiteral("/.well-known/caldav"))));
        QCOMPARE(reply.status, 207);
        QCOMPARE(first.requests.size(), 1);
        QCOMPARE(target.requests.size(), 1);
        // The header the first server must see: Basic with the base64 of "anna:heslo".
        const QByteArray basic = "Authorization: Basic " + QByteArray("anna:heslo").toBase64();
        QVERIFY2(first.requests[0].contains(basic), first.requests[0].constData());
        // Lowercasing the head catches an Authorization header in any letter case.
        QVERIFY2(!target.requests[0].toLower().contains("authorization"),
                 target.requests[0].constData());
        // After the 307, the method and the new path are both kept.
        QVERIFY(target.requests[0].startsWith("PROPFIND /dav/ "));
    }

    // Many requests go out a few at a time; the answers come back in the
    // order of the requests, each one heard of as it comes. A cancel ends
    // those under way and sends no more.
    void manyRequests_answersInOrder_cancelStopsTheRest() {
        // The echo answers with the request target, the second word of the request line. A GET of
        // /7 gets back "/7", so each reply shows which request it belongs to.
        FakeServer server([](const QByteArray& request) {
            const QByteArray path = request.split(' ').value(1);
            return response("200 OK", "", path);
        });
        CalDavClient client(accessTo(server.url()));
        QList<DavRequest> requests;
        for (int i = 0; i < 20; ++i)
            requests << DavRequest{"GET", server.url(u'/' + QString::number(i)), {}, {}};
        QList<int> heard;
        const QList<DavReply> replies = client.sendAll(requests, [&heard](int done, int total) {
            QCOMPARE(total, 20);
            heard << done;
        });
        QCOMPARE(replies.size(), 20);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(replies[i].body, "/" + QByteArray::number(i));
        QCOMPARE(heard.size(), 20);
        // The callback is called once per request, and its last call reports all 20 done.
        QCOMPARE(heard.last(), 20);

        // Requests from the first round are already recorded, so this count lets the next check
        // look at the second round alone.
        const int sent = int(server.requests.size());
        const QList<DavReply> cut = client.sendAll(requests, [&client](int done, int) {
            // Cancel is called from inside the progress callback, right after the first reply.
            if (done == 1) client.cancel();
        });
        // There is still one reply for each request. The last one never ran and carries the cancel
        // message.
        QCOMPARE(cut.size(), 20);
        QCOMPARE(cut.last().error, QStringLiteral("Synchronizace byla zrušena."));
        // Fewer than 20 new requests reached the server, which shows that the cancel kept the rest
        // from going out.
        QVERIFY(server.requests.size() - sent < 20);
    }

    void answerPastTheCap_isCutOff() {
        // A 3 MiB body against a 1 MiB cap. The client gives status 0 and names the host, the port
        // and the cap in megabytes.
        FakeServer server([](const QByteArray&) {
            return response("207 Multi-Status", "", QByteArray(3 * 1024 * 1024, 'x'));
        });
        CalDavClient client(accessTo(server.url()));
        client.setMaxReplyBytes(1024 * 1024);
        const DavReply reply = client.send(propfind(server.url()));
        QCOMPARE(reply.status, 0);
        QCOMPARE(reply.error, QStringLiteral("Odpověď serveru 127.0.0.1:%1 je větší než 1 MB.")
                                  .arg(server.url().port()));
    }

    void silentServer_timesOut() {
        // An empty answer means the server never replies. With a 1000 ms timeout the message says
        // "1 s".
        FakeServer server([](const QByteArray&) { return QByteArray(); });
        CalDavClient client(accessTo(server.url()));
        client.setTimeout(1000);
        const DavReply reply = client.send(propfind(server.url()));
        QCOMPARE(reply.status, 0);
        QCOMPARE(
            reply.error,
            QStringLiteral("Server 127.0.0.1:%1 neodpověděl do 1 s.").arg(server.url().port()));
    }

    void nobodyListening_refusesTheConnection() {
        QUrl url;
        {
            // The server closes at the end of this block, so its port has no listener by the time
            // the client connects.
            FakeServer gone([](const QByteArray&) { return QByteArray(); });
            url = gone.url();
        }
        CalDavClient client(accessTo(url));
        const DavReply reply = client.send(propfind(url));
        QCOMPARE(reply.error,
                 QStringLiteral("Server 127.0.0.1:%1 odmítl spojení.").arg(url.port()));
    }

    // Each refusal of the server in one Czech sentence with its status.
    void statusMessages_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        // In each row the host and port come from the access URL. https without a port shows as
        // 443. The 403, 404 and other rows also name the method or path of the request.
        QTest::newRow("401") << 401 << "Unauthorized"
                             << "Server example.org:443 nepřijal jméno nebo heslo uživatele anna "
                                "(401 Unauthorized).";
        QTest::newRow("403") << 403 << "Forbidden"
                             << "Server example.org:443 k tomu nedává uživateli anna oprávnění "
                                "(403 Forbidden): PUT /dav/a.ics";
        QTest::newRow("404") << 404 << "Not Found"
                             << "Kalendář nebo událost /dav/a.ics na serveru example.org:443 není "
                                "(404 Not Found); vyberte kalendář znovu.";
        QTest::newRow("507") << 507 << "Insufficient Storage"
                             << "Na serveru example.org:443 došlo místo (507 Insufficient "
                                "Storage).";
        // A status with no sentence of its own, here 409, falls to the general refusal with the
        // method, path, status and reason.
        QTest::newRow("other") << 409 << "Conflict"
                               << "Server example.org:443 odmítl PUT /dav/a.ics: 409 Conflict";
    }
    void statusMessages() {
        QFETCH(int, status);
        QFETCH(QString, reason);
        // problemText works on a const client, and the reply is built by hand, so no network is
        // involved.
        const CalDavClient client(accessTo(QUrl(QStringLiteral("https://example.org/dav/"))));
        DavReply reply;
        reply.status = status;
        reply.reason = reason;
        QTEST(client.problemText(
                  DavRequest{"PUT", QUrl(QStringLiteral("https://example.org/dav/a.ics")), {}, {}},
                  reply),
              "message");
    }

    // An event changed on the server between the listing and the write
    // (412) is read again: while it is still Velorim's own, the sheet wins
    // and the change is reported; anything else stays as it is.
    void changedMeanwhile_isReadAgain_data() {
        QTest::addColumn<bool>("stillOwn");
        QTest::newRow("still Velorim's own") << true;
        QTest::newRow("someone else's now") << false;
    }
    void changedMeanwhile_isReadAgain() {
        QFETCH(bool, stillOwn);
        test::freshWorkingDirectory();
        // The UID comes from shiftEventUid of the date and the two names. The server's event
        // therefore counts as one the sync recognises by UID.
        const QString uid = output::shiftEventUid(QDate(2024, 3, 1), QStringLiteral("Norvata"),
                                                  QStringLiteral("Směna A"));
        // Builds a minimal calendar object, with only UID, an all-day start and a summary.
        const auto object = [](const QString& eventUid, const char* summary) -> QByteArray {
            return "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:" + eventUid.toUtf8() +
                   "\r\nDTSTART;VALUE=DATE:20240301\r\nSUMMARY:" + summary +
                   "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        };
        const QByteArray href = "/cal/" + uid.toUtf8() + ".ics";
        // Counts PUTs, so only the first one is refused with 412 and any later PUT succeeds with
        // ETag "3".
        int puts = 0;
        FakeServer server([&](const QByteArray& request) -> QByteArray {
            // The listing shows the collection and one event at href, with ETag "1".
            if (request.startsWith("PROPFIND"))
                return response("207 Multi-Status", "",
                                "<multistatus xmlns=\"DAV:\"><response><href>/cal/</href>"
                                "<propstat><prop><resourcetype><collection/></resourcetype>"
                                "</prop><status>HTTP/1.1 200 OK</status></propstat></response>"
                                "<response><href>" +
                                    href +
                                    "</href><propstat><prop>"
                                    "<getetag>\"1\"</getetag></prop><status>HTTP/1.1 200 OK"
                                    "</status></propstat></response></multistatus>");
            // The REPORT gives the same event with ETag "1" and the summary "Stará". That differs
            // from the wanted "Noční (N)", so a write is needed.
            if (request.startsWith("REPORT"))
                return response("207 Multi-Status", "",
                                "<multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:"
                                "caldav\"><response><href>" +
                                    href +
                                    "</href><propstat><prop>"
                                    "<getetag>\"1\"</getetag><C:calendar-data>" +
                                    object(uid, "Stará") +
                                    "</C:calendar-data></prop>"
                                    "<status>HTTP/1.1 200 OK</status></propstat></response>"
                                    "</multistatus>");
            // The re-read finds ETag "2" and a changed summary. Its UID is either still ours or a
            // foreign one, depending on the row.
            if (request.startsWith("GET"))
                return response(
                    "200 OK", "ETag: \"2\"\r\n",
                    object(stillOwn ? uid : QStringLiteral("cizi@example.org"), "Změněná"));
            if (request.startsWith("PUT") && ++puts == 1)
                return response("412 Precondition Failed", "", "");
            return response("204 No Content", "ETag: \"3\"\r\n", "");
        });
        CalDavClient client(accessTo(server.url()));
        // The wanted event has the same UID as the server's copy but different content, so the
        // sync PUTs it.
        const sync::WantedEvent wanted{uid,
                                       sync::eventContentKey(QStringLiteral("20240301"),
                                                             QStringLiteral("Noční (N)"),
                                                             QString()),
                                       object(uid, "Noční (N)")};
        const SyncResult r = synchronizeCalendar(
            client, server.url(QStringLiteral("/cal/")), {wanted},
            sync::syncScope(QStringLiteral("Norvata"), QStringLiteral("Směna A"), 2024, 2024));
        QStringList methods;
        // The first word of each request line gives the order of methods the sync used.
        for (const QByteArray& request : server.requests)
            methods << QString::fromLatin1(request.left(request.indexOf(' ')));
        if (stillOwn) {
            // The first PUT gets 412, the GET re-reads the event, and the second PUT overwrites
            // it.
            QCOMPARE(methods, QString("PROPFIND REPORT PUT GET PUT").split(u' '));
            // The second PUT is conditioned on ETag "2", the one the GET returned, not on the
            // listed "1".
            QVERIFY(server.requests.last().contains("If-Match: \"2\""));
            QCOMPARE(r.changed, 1);
            QCOMPARE(r.failed, 0);
            QCOMPARE(r.notes.size(), 1);
            // The single note names the UID of the event that was overwritten.
            QVERIFY2(r.notes[0].contains(uid), qPrintable(r.notes[0]));
        } else {
            // Once the UID is foreign, no second PUT follows; the event is left as it is and
            // counted as failed, with no note.
            QCOMPARE(methods, QString("PROPFIND REPORT PUT GET").split(u' '));
            QCOMPARE(r.changed, 0);
            QCOMPARE(r.failed, 1);
            QVERIFY(r.notes.isEmpty());
        }
    }

    // One event alone is the file's event under the file's heading.
    void eventObject_isTheFilesEventAlone() {
        const output::ShiftEvent e{QDate(2024, 3, 1), QStringLiteral("N"),
                                   QStringLiteral("Noční (N)"),
                                   QStringLiteral("19:00–07:00, 11 h\nNorvata, Směna A"),
                                   QStringLiteral("20240301-0011223344556677@velorim")};
        // The same stamp goes into both outputs, so their event blocks can match byte for byte.
        const QDateTime stamp(QDate(2024, 2, 1), QTime(8, 0), Qt::UTC);
        const QByteArray one = output::shiftEventIcs(e, stamp);
        const QByteArray file = output::shiftCalendarIcs(
            output::ShiftCalendar{QStringLiteral("Velorim - Směna A"), {e}}, stamp);
        // A single event object holds exactly one calendar with one event in it.
        QCOMPARE(one.count("BEGIN:VCALENDAR"), 1);
        QCOMPARE(one.count("BEGIN:VEVENT"), 1);
        const auto event = [](const QByteArray& ics) {
            const qsizetype from = ics.indexOf("BEGIN:VEVENT");
            // Cuts from BEGIN:VEVENT through the end of END:VEVENT. The 10 is the length of
            // "END:VEVENT", so that closing line is included.
            return ics.mid(from, ics.indexOf("END:VEVENT") + 10 - from);
        };
        QCOMPARE(event(one), event(file));
        // The calendar name header belongs to the whole file, not to a single event object.
        QVERIFY(!one.contains("X-WR-CALNAME"));
        // Parsing the single object back must give the event's own UID, date, summary and
        // description.
        const sync::EventFields f = sync::eventFields(one);
        QCOMPARE(f.uid, e.uid);
        QCOMPARE(f.start, QStringLiteral("20240301"));
        QCOMPARE(f.summary, e.summary);
        QCOMPARE(f.description, e.description);
    }
};

VELORIM_TEST_MAIN_CORE(CalDavClientTest)
#include "tst_caldavclient.moc"
