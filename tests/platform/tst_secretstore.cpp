// SPDX-License-Identifier: GPL-3.0-or-later
// The sync's password in the desktop's secret store: gnome-keyring on a D-Bus
// session of the test's own, never the user's; and kept in memory only where
// there is no store. The store is used by child processes of this program, as
// the program and its command line use it; the test itself only watches.
#include "TestEnvironment.h"
#include "security/SecretStore.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <sys/prctl.h>

using namespace velorim;
using namespace velorim::security;
using namespace velorim::test;

namespace {

const char* const ChildOption = "--secret-store-child";
const QUrl ServerUrl = QUrl(QStringLiteral("https://cloud.example/remote.php/dav/"));

QString outcomeName(SecretStore::Outcome outcome) {
    switch (outcome) {
    case SecretStore::Outcome::Done:
        return QStringLiteral("done");
    case SecretStore::Outcome::NotFound:
        return QStringLiteral("not found");
    case SecretStore::Outcome::Failed:
        break;
    }
    return QStringLiteral("failed");
}

// The child: runs "write=USER=PASSWORD", "read=USER", "delete=USER" in turn
// with the blocking calls and prints the results as a JSON array.
int runChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SecretStore store;
    QJsonArray results;
    for (const QString& step : app.arguments().mid(2)) {
        const QString operation = step.section(u'=', 0, 0);
        const QString user = step.section(u'=', 1, 1);
        SecretStore::Result result;
        if (operation == u"write")
            result = store.writePasswordAndWait(ServerUrl, user, step.section(u'=', 2), 20000);
        else if (operation == u"read")
            result = store.readPasswordAndWait(ServerUrl, user, 20000);
        else
            result = store.deletePasswordAndWait(ServerUrl, user, 20000);
        results.append(QJsonObject{{QStringLiteral("outcome"), outcomeName(result.outcome)},
                                   {QStringLiteral("password"), result.password},
                                   {QStringLiteral("memoryOnly"), result.memoryOnly},
                                   {QStringLiteral("message"), result.message}});
    }
    QTextStream(stdout) << QJsonDocument(results).toJson(QJsonDocument::Compact);
    return 0;
}

// The test's environment (its HOME and XDG folders) with the given session
// bus and no sign of a real desktop.
QProcessEnvironment sessionEnvironment(const QString& busAddress) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_KEYRING_CONTROL", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    return env;
}

QJsonArray runSteps(const QString& busAddress, const QStringList& steps) {
    QProcess child;
    child.setProcessEnvironment(sessionEnvironment(busAddress));
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QString::fromLatin1(ChildOption)} + steps);
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        qWarning("child failed: %s", child.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(child.readAllStandardOutput()).array();
}

// The bus and the keyring end with the test, also when it crashes.
void endWithTest(QProcess& process) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Files under the test's folder whose bytes hold `text`.
QStringList filesHolding(const QString& text) {
    QStringList found;
    QDirIterator it(testRoot(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            found.append(file.fileName());
    }
    return found;
}

} // namespace

class SecretStoreTest : public QObject {
    Q_OBJECT

    QProcess bus_;
    QProcess keyring_;
    QString busAddress_;

    // A session bus of the test's own, with no services to start: nothing on
    // it but what the test puts there.
    void startBus() {
        const QString dir = testRoot() + QStringLiteral("/bus");
        QVERIFY(QDir().mkpath(dir));
        writeFileAt(dir + QStringLiteral("/session.conf"),
                    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                    "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>unix:tmpdir=" +
                        dir.toUtf8() +
                        "</listen><policy context=\"default\"><allow send_destination=\"*\" "
                        "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                        "</policy></busconfig>\n");
        endWithTest(bus_);
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + dir + QStringLiteral("/session.conf"),
                    QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY2(bus_.waitForStarted(10000), "dbus-daemon does not start (package dbus-daemon)");
        while (!bus_.canReadLine() && bus_.waitForReadyRead(10000)) {
        }
        busAddress_ = QString::fromUtf8(bus_.readLine()).trimmed();
        QVERIFY2(busAddress_.startsWith(QStringLiteral("unix:")),
                 bus_.readAllStandardError().constData());
    }

private slots:
    void initTestCase() { startBus(); }

    void cleanupTestCase() {
        for (QProcess* p : {&keyring_, &bus_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
            p->waitForFinished(5000);
        }
    }

    // Without a store the password lives as long as the process and no longer,
    // and every answer says so.
    void withoutStore_keepsPasswordInMemoryOnly_data() {
        QTest::addColumn<bool>("withBus");
        QTest::newRow("no session bus") << false;
        QTest::newRow("session bus without a secret store") << true;
    }
    void withoutStore_keepsPasswordInMemoryOnly() {
        QFETCH(bool, withBus);
        const QString address =
            withBus ? busAddress_
                    : QStringLiteral("unix:path=") + testRoot() + QStringLiteral("/no-such-bus");
        const QString password = QStringLiteral("Paměť-1 heslo");
        const QJsonArray first =
            runSteps(address, {QStringLiteral("write=jan=") + password, QStringLiteral("read=jan"),
                               QStringLiteral("read=petr"), QStringLiteral("delete=jan"),
                               QStringLiteral("read=jan"), QStringLiteral("write=eva=druhé")});
        QCOMPARE(first.size(), 6);
        for (const QJsonValue& step : first) {
            QVERIFY(step[QStringLiteral("memoryOnly")].toBool());
            QCOMPARE(step[QStringLiteral("message")].toString(), SecretStore::noStoreText());
        }
        QCOMPARE(first[0][QStringLiteral("outcome")].toString(), QStringLiteral("done"));
        QCOMPARE(first[1][QStringLiteral("outcome")].toString(), QStringLiteral("done"));
        QCOMPARE(first[1][QStringLiteral("password")].toString(), password);
        QCOMPARE(first[2][QStringLiteral("outcome")].toString(), QStringLiteral("not found"));
        QCOMPARE(first[4][QStringLiteral("outcome")].toString(), QStringLiteral("not found"));
        // The next process does not find what the first one kept.
        const QJsonArray second = runSteps(address, {QStringLiteral("read=eva")});
        QCOMPARE(second.size(), 1);
        QCOMPARE(second[0][QStringLiteral("outcome")].toString(), QStringLiteral("not found"));
        QVERIFY(filesHolding(password).isEmpty());
        QVERIFY(filesHolding(QStringLiteral("druhé")).isEmpty());
    }

    void keyring_storesReadsReplacesDeletes() {
        keyring_.setProcessEnvironment(sessionEnvironment(busAddress_));
        endWithTest(keyring_);
        keyring_.start(QStringLiteral("gnome-keyring-daemon"),
                       {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                        QStringLiteral("--components=secrets")});
        QVERIFY2(keyring_.waitForStarted(10000),
                 "gnome-keyring-daemon does not start (package gnome-keyring)");
        // The password of the new login keyring, which --unlock creates.
        keyring_.write("klic-testovaciho-uloziste");
        keyring_.closeWriteChannel();
        qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress_.toUtf8());
        QTRY_VERIFY2_WITH_TIMEOUT(SecretStore::desktopStoreAvailable(),
                                  keyring_.readAllStandardError().constData(), 15000);

        const QString first = QStringLiteral("Heslo č. 1 \"'=");
        const QString second = QStringLiteral("Heslo č. 2");
        const QJsonArray stored =
            runSteps(busAddress_, {QStringLiteral("write=jan=") + first, QStringLiteral("read=jan"),
                                   QStringLiteral("write=jan=") + second,
                                   QStringLiteral("read=jan"), QStringLiteral("read=petr")});
        QCOMPARE(stored.size(), 5);
        const QStringList outcomes{QStringLiteral("done"), QStringLiteral("done"),
                                   QStringLiteral("done"), QStringLiteral("done"),
                                   QStringLiteral("not found")};
        for (int i = 0; i < stored.size(); ++i) {
            QCOMPARE(stored[i][QStringLiteral("outcome")].toString(), outcomes[i]);
            QVERIFY(!stored[i][QStringLiteral("memoryOnly")].toBool());
            QVERIFY(stored[i][QStringLiteral("message")].toString().isEmpty());
        }
        QCOMPARE(stored[1][QStringLiteral("password")].toString(), first);
        QCOMPARE(stored[3][QStringLiteral("password")].toString(), second);

        // libsecret's own tool finds it in the keyring under the server and user.
        QProcess lookup;
        lookup.setProcessEnvironment(sessionEnvironment(busAddress_));
        lookup.start(QStringLiteral("secret-tool"),
                     {QStringLiteral("lookup"), QStringLiteral("server"),
                      SecretStore::serviceName(), QStringLiteral("user"),
                      SecretStore::entryKey(ServerUrl, QStringLiteral("jan"))});
        QVERIFY(lookup.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(lookup.readAllStandardOutput()).trimmed(), second);

        // Another process reads it back, then deletes it.
        const QJsonArray later =
            runSteps(busAddress_, {QStringLiteral("read=jan"), QStringLiteral("delete=jan"),
                                   QStringLiteral("read=jan")});
        QCOMPARE(later.size(), 3);
        QCOMPARE(later[0][QStringLiteral("password")].toString(), second);
        QVERIFY(!later[0][QStringLiteral("memoryOnly")].toBool());
        QCOMPARE(later[1][QStringLiteral("outcome")].toString(), QStringLiteral("done"));
        QCOMPARE(later[2][QStringLiteral("outcome")].toString(), QStringLiteral("not found"));
        // The keyring keeps its secrets encrypted: no file shows the password.
        QCOMPARE(filesHolding(second), QStringList());
    }

    void entryKey_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "https://cloud.example/dav/"
                               << "jan"
                               << "https://jan@cloud.example/dav";
        QTest::newRow("default port, case, password")
            << "HTTPS://x:tajne@Cloud.Example:443/dav?a=1#b"
            << "jan"
            << "https://jan@cloud.example/dav";
        QTest::newRow("own port") << "http://127.0.0.1:5232/"
                                  << "jan novák"
                                  << "http://jan%20nov%C3%A1k@127.0.0.1:5232";
        QTest::newRow("user with @") << "https://cloud.example/"
                                     << "jan@mail.example"
                                     << "https://jan%40mail.example@cloud.example";
    }
    void entryKey() {
        QFETCH(QString, url);
        QFETCH(QString, user);
        QFETCH(QString, expected);
        QCOMPARE(SecretStore::entryKey(QUrl(url), user), expected);
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], ChildOption) == 0) return runChild(argc, argv);
    const TestEnvironment environment;
    QCoreApplication app(argc, argv);
    SecretStoreTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_secretstore.moc"
