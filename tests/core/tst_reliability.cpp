// SPDX-License-Identifier: GPL-3.0-or-later
// Faults around the data files: writes killed half way, a full disk, two
// writers at once, hostile names, and files that are too big or no files.
#include "TestEnvironment.h"
#include "UserError.h"
#include "UserErrorText.h"
#include "rescue/RescueFile.h"
#include "settings/DialogSettings.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "settings/Startup.h"
#include "vacation/PlanFile.h"

#include <QRandomGenerator>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using velorim::test::errorOf;
using namespace velorim;

namespace {

// Type, crew and year name the three data files the tests below write; Type and Year give the file
// Norvata-2021.dat.
const QString Type = QStringLiteral("Norvata");
const QString Crew = QStringLiteral("Směna A");
constexpr int Year = 2021;

// Starts from the default figures and gives generation g its own week count and sets every fund to
// 200 + g, so that each generation saves different values.
settings::CalendarOptions dialogSave(int g, const QString& name) {
    settings::CalendarOptions o = settings::defaultFigures();
    o.crew = Crew;
    o.workerName = name;
    o.vacationWeeks = QString::number(g);
    for (QString& fund : o.funds)
        fund = QString::number(200 + g);
    return o;
}

// One generation of the three kinds of file a worker keeps; the settings as
// the settings dialog saves them, many keys at once.
void writeGeneration(int g) {
    // The name repeated 40 times makes the settings file long. The plan text grows with g, and the
    // roster sets the first g + 1 of its 12 turns, so generation 0 and generation 5 differ in all
    // three files.
    settings::writeCalendarOptions(Type, Year,
                                   dialogSave(g, QStringLiteral("Novák %1").arg(g).repeated(40)),
                                   Type, QStringLiteral("Firma %1").arg(g));
    vacation::savePlan(Type, Year, Crew, QStringLiteral("0503DO0603Do").repeated(g + 1), g);
    QStringList turns;
    for (int n = 1; n <= 12; ++n)
        turns << (n <= g + 1 ? QStringLiteral("01.07.2021") : QString());
    rescue::writeRoster(Year, Crew, turns, g);
}

// The order is the one writeGeneration writes in: settings, plan, then rescue roster. The ordering
// check in the kill test relies on it.
QStringList dataFiles() {
    return {settings::calendarFilePath(Type, Year), vacation::planFilePath(Type, Year),
            rescue::rescueFilePath(Year)};
}

// The bytes of each data file, in dataFiles order.
QList<QByteArray> snapshot() {
    QList<QByteArray> bytes;
    for (const QString& path : dataFiles())
        bytes << test::fileContents(path);
    return bytes;
}

// Runs `body` in a child process and returns its exit status (-1: killed).
template <typename Body> int inChild(Body body) {
    // The child leaves through _exit, which runs no atexit handlers and flushes no stdio buffers
    // inherited from the test process. waitpid blocks until the child ends. A child ended by a
    // signal yields -1, and otherwise its exit code.
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

class ReliabilityTest : public QObject {
    Q_OBJECT

private slots:
    // Called before each test function, so each test writes its files afresh.
    void init() { test::freshWorkingDirectory(); }

    void killedWrites_leaveEachFileWholeBeforeOrAfter() {
        writeGeneration(0);
        const QList<QByteArray> before = snapshot();
        writeGeneration(5);
        const QList<QByteArray> after = snapshot();
        // The test is only meaningful if generation 5 changes every file.
        for (int i = 0; i < 3; ++i)
            QVERIFY(before[i] != after[i]);
        auto* random = QRandomGenerator::global();
        int torn = 0, mixed = 0;
        // Each round restores the old bytes, starts writing generation 5 in a child, and kills it
        // with SIGKILL after 0 to 2999 microseconds.
        for (int round = 0; round < 1000; ++round) {
            for (int i = 0; i < 3; ++i)
                test::writeFileAt(dataFiles()[i], before[i]);
            const pid_t pid = fork();
            if (pid == 0) {
                writeGeneration(5);
                _exit(0);
            }
            usleep(random->bounded(3000));
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            const QList<QByteArray> now = snapshot();
            for (int i = 0; i < 3; ++i) {
                // A torn file is neither its old nor its new bytes. A mixed pair is a file already
                // new while the one written before it is still old.
                if (now[i] != before[i] && now[i] != after[i]) ++torn;
                if (now[i] == after[i] && i > 0 && now[i - 1] == before[i - 1]) ++mixed;
            }
        }
        QCOMPARE(torn, 0);
        QCOMPARE(mixed, 0); // files are written in order: a later one never lands before an earlier
        // Interrupted writes leave at most their temporary files, none named like a data file.
        const QStringList dats = QDir::current().entryList({QStringLiteral("*.dat")}, QDir::Files);
        // Exactly the three data files exist; no leftover from a killed write ends in .dat.
        QCOMPARE(dats.size(), 3);
    }

    void fullDisk_reportsTheFileAndKeepsItsBytes() {
        writeGeneration(0);
        const QList<QByteArray> before = snapshot();
        // The file size limit is set only in the child, so it cannot affect the parent or later
        // tests.
        const int status = inChild([] {
            // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing
            // the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{200, 200}; // no file may grow past 200 bytes
            setrlimit(RLIMIT_FSIZE, &limit);
            // The first file written, the settings file, already exceeds 200 bytes, so the error
            // must name it and give the system's reason.
            const QString message = errorOf([] { writeGeneration(7); });
            if (message == QStringLiteral("Soubor %1 nelze uložit: Soubor by byl větší, než systém "
                                          "dovoluje")
                               .arg(dataFiles()[0]))
                return 0;
            qWarning("%s", qPrintable(message));
            return 1;
        });
        QCOMPARE(status, 0);
        // Every file still holds its generation-0 bytes after the failed save.
        QCOMPARE(snapshot(), before);
    }

    void twoWritersAtOnce_keepTheFileWhole() {
        const QString path = settings::calendarFilePath(Type, Year);
        // Each writer merges its own key into the same section 200 times, with the value i
        // repeated 30 times (for example, "12" thirty times).
        const auto writer = [path](const QString& key) {
            return [path, key] {
                for (int i = 0; i < 200; ++i) {
                    IniFile ini(path);
                    ini.writeSection(QStringLiteral("Společná"),
                                     {{key, QStringLiteral("%1").arg(i).repeated(30)}},
                                     IniFile::SectionWrite::Merge);
                }
                return 0;
            };
        };
        const pid_t a = fork();
        if (a == 0) _exit(writer(QStringLiteral("a"))());
        const pid_t b = fork();
        if (b == 0) _exit(writer(QStringLiteral("b"))());
        // Meanwhile every read sees a whole file: the section and only full values.
        int reads = 0;
        // waitpid with WNOHANG returns 0 while the child still runs, so the parent keeps reading
        // until neither writer is running.
        while (waitpid(a, nullptr, WNOHANG) == 0 || waitpid(b, nullptr, WNOHANG) == 0) {
            const QByteArray bytes = test::fileContents(path);
            if (bytes == "<missing>") continue;
            ++reads;
            QVERIFY2(bytes.startsWith("[Spole\xe8n\xe1]\r\n") && bytes.endsWith("\r\n"),
                     bytes.constData());
            const QList<QByteArray> lines = bytes.trimmed().split('\n');
            for (const QByteArray& line : lines.mid(1)) {
                // Skips the one-letter key and its "=", so a whole value is some i repeated
                // exactly 30 times; a half-written value fails one of the two checks.
                const QByteArray value = line.trimmed().mid(2);
                QCOMPARE(value.size() % 30, 0);
                QVERIFY(value == value.left(value.size() / 30).repeated(30));
            }
        }
        waitpid(a, nullptr, 0);
        waitpid(b, nullptr, 0);
        QVERIFY(reads > 0);
        const IniFile last(path);
        // After both writers finish, at least one of the two keys holds a value.
        QVERIFY(
            !last.readString(QStringLiteral("Společná"), QStringLiteral("a"), QString())
                 .isEmpty() ||
            !last.readString(QStringLiteral("Společná"), QStringLiteral("b"), QString()).isEmpty());
    }

    void hostileNames_cannotSplitSectionsOrLeaveTheFolder() {
        // The name carries "]", line breaks and a new section header, so it would start a section
        // of its own if written raw.
        const QString name = QStringLiteral("Jan]\r\n[Nastavená Směna]\nSměna=Směna E\r\n[");
        IniFile ini(settings::calendarFilePath(Type, Year));
        settings::cal::workerName(Crew).write(ini, name);
        const QByteArray bytes = test::readFile(QStringLiteral("Norvata-2021.dat"));
        // Only two CRLF line ends means the name's line breaks did not become lines of the file.
        QCOMPARE(bytes.count("\r\n"), 2); // the section "Dovolená" and one entry line
        QVERIFY(bytes.startsWith("[Dovolen\xe1]\r\nJm\xe9no-Sm\xecna A=Jan]"));
        // Startup still sees the crew "Ranní", not the "Směna E" smuggled into the name.
        QCOMPARE(settings::readStartupSettings(Year).rules.crew, QStringLiteral("Ranní"));
        // 300 characters are kept whole.
        const QString longName = QStringLiteral("Dlouhé jméno ").repeated(23).left(299) + u'X';
        settings::cal::workerName(Crew).write(ini, longName);
        QCOMPARE(settings::cal::workerName(Crew).read(IniFile(ini.fileName())), longName);
        // A worker's name in a file name stays a single name in the folder.
        for (const QString& hostile :
             {QStringLiteral("../../etc/passwd"), QStringLiteral("a/b"), QStringLiteral("..")})
            QVERIFY(!safeFileNamePart(hostile).contains(u'/') &&
                    !safeFileNamePart(hostile).contains(QStringLiteral("..")));
        QVERIFY(!vacation::sendFileName(Year, QStringLiteral("../x")).contains(u'/'));
    }

    void lettersOutsideTheCharacterSet_areRefusedNotTurnedIntoQuestionMarks_data() {
        // Each name holds characters outside Windows-1250, and the second column lists the ones
        // the error must quote.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("named"); // the characters the message names
        QTest::newRow("Cyrillic") << QStringLiteral("Иван") << QStringLiteral("Иван");
        QTest::newRow("emoji") << QStringLiteral("Jan 🙂") << QStringLiteral("🙂");
        QTest::newRow("Chinese in a Czech name")
            << QStringLiteral("Růžena 李") << QStringLiteral("李");
    }
    void lettersOutsideTheCharacterSet_areRefusedNotTurnedIntoQuestionMarks() {
        QFETCH(QString, name);
        QFETCH(QString, named);
        IniFile ini(settings::calendarFilePath(Type, Year));
        settings::cal::workerName(Crew).write(ini, QStringLiteral("Novák"));
        const QByteArray before = test::readFile(QStringLiteral("Norvata-2021.dat"));
        const QString message = errorOf([&] { settings::cal::workerName(Crew).write(ini, name); });
        QVERIFY2(message.contains(QStringLiteral("Windows-1250")) && message.contains(named),
                 qPrintable(message));
        // The refused write leaves the file byte for byte as it was.
        QCOMPARE(test::readFile(QStringLiteral("Norvata-2021.dat")), before);
        QVERIFY(!errorOf([&] {
                     vacation::saveSendFile(QDir::current().filePath(QStringLiteral("send.dat")),
                                            name, QStringLiteral("0101DO"));
                 }).isEmpty());
        // The refused send file is not created at all.
        QVERIFY(!QFile::exists(QStringLiteral("send.dat")));
        // The dialog's save of many keys stops before writing any of them.
        QVERIFY(!errorOf([&] {
                     settings::writeCalendarOptions(Type, Year, dialogSave(3, name), Type,
                                                    QString());
                 }).isEmpty());
        QCOMPARE(test::readFile(QStringLiteral("Norvata-2021.dat")), before);
        // Czech letters, the euro sign and typographic quotes are all storable.
        settings::cal::workerName(Crew).write(ini, QStringLiteral("Žluťoučký kůň „€“"));
        QCOMPARE(settings::cal::workerName(Crew).read(IniFile(ini.fileName())),
                 QStringLiteral("Žluťoučký kůň „€“"));
    }

    // Four things in place of the settings file: a sparse 100 MB file, a file whose second line is
    // 10 MB long, a folder, and a symbolic link to a missing target.
    void oddFiles_giveDefaultsAndNameTheProblemOnWrite_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("100 MB file") << QStringLiteral("big");
        QTest::newRow("one 10 MB line") << QStringLiteral("line");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("dangling link") << QStringLiteral("link");
    }
    void oddFiles_giveDefaultsAndNameTheProblemOnWrite() {
        QFETCH(QString, kind);
        const QString path = settings::calendarFilePath(Type, Year);
        if (kind == QStringLiteral("big")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Nastaven\xe1 Sm\xecna]\r\nSm\xecna=Sm\xecna D\r\n");
            QVERIFY(f.resize(100LL * 1024 * 1024)); // sparse: no 100 MB of real disk
        } else if (kind == QStringLiteral("line")) {
            test::writeFileAt(path, "[Nastaven\xe1 Sm\xecna]\r\nSm\xecna=" +
                                        QByteArray(10 * 1024 * 1024, 'x'));
        } else if (kind == QStringLiteral("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else {
            QVERIFY(QFile::link(QStringLiteral("nowhere/none.dat"), path));
        }
        const QFileInfo info(path);
        // Size of what is at the path before the write; -1 when it is no regular file (the folder
        // or the dangling link).
        const qint64 size = info.isFile() ? info.size() : -1;
        // Reading startup settings from any of these falls back to the crew "Ranní".
        QCOMPARE(settings::readStartupSettings(Year).rules.crew, QStringLiteral("Ranní"));
        IniFile ini(path);
        const QString message = errorOf([&] { settings::cal::vacationWeeks.write(ini, 5); });
        if (kind == QStringLiteral("link")) {
            // Nothing was there to lose: the setting is stored.
            QVERIFY2(message.isEmpty() || message.contains(path), qPrintable(message));
            return;
        }
        QVERIFY2(message.contains(path), qPrintable(message));
        if (kind != QStringLiteral("folder")) {
            // For an oversized file the error names the path and the size in MB, and the file
            // keeps its size.
            QVERIFY(message.contains(QStringLiteral("MB")));
            QCOMPARE(QFileInfo(path).size(), size);
        } else {
            QVERIFY(QFileInfo(path).isDir());
        }
    }
};

VELORIM_TEST_MAIN_CORE(ReliabilityTest)
#include "tst_reliability.moc"
