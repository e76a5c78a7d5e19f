// SPDX-License-Identifier: GPL-3.0-or-later
// `velorim tym`: the team overview of a folder of send files on the command line.
#include "DataFiles.h"
#include "HomeFolders.h"
#include "OutputReaders.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace velorim::test;

namespace {

// Runs the tym/team command as a separate process on a copy of the team fixture folder. Its JSON,
// table, PDF and workbook output are compared with values worked out by hand. init() gives each
// test a fresh working directory, removes the user folders and copies the fixture to tym, so a
// test may change that folder freely. The helpers run the program under a time limit or with no
// display, turn a JSON run's problems into strings, and take snapshots of the folder's bytes to
// show the command only reads it. The tests cover exit codes 0, 1 and 2, entries that must not be
// read, hostile names and the page layout of the exports.
const QString folder = QStringLiteral("tym");

// The program's own run, given up (status -1) after a while: a read that
// blocks fails the test instead of hanging it.
ProgramRun velorimTeam(const QString& arguments) {
    // Arguments come as one string split on |, so values with spaces, such as crew names, need no
    // quoting. With the 30000 ms limit, a blocked read shows up as status -1 instead of a hung
    // test.
    return runProgram(QStringLiteral(VELORIM_EXE),
                      QStringList{QStringLiteral("tym")} + arguments.split(u'|'), 30000);
}

// The program run as `velorim <command>` from a session with no display at
// all: no X or Wayland display and no platform chosen.
ProgramRun velorimWithoutDisplay(const QString& command, const QString& arguments) {
    // Starts from the full environment and removes only the three display variables, so everything
    // else the program relies on stays set.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(VELORIM_EXE), QStringList{command} + arguments.split(u'|'));
    ProgramRun r;
    // On timeout the default-constructed run is returned, with no output read.
    if (!p.waitForFinished(30000)) return r;
    // A crash counts as -1, not as its exit code.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

bool runsAsRoot() {
    // Root is not stopped by file permissions, so the permission tests skip when run as root.
    return ::geteuid() == 0;
}

// The problems of a `--json` run as "<file>: <reason>".
QStringList jsonProblems(const ProgramRun& r) {
    QStringList out;
    // Each problem becomes "<soubor>: <duvod>". The radek value is left out, so these expectations
    // do not depend on line numbers.
    for (const QJsonValue p : QJsonDocument::fromJson(r.out.toUtf8())["problemy"].toArray())
        out << p[QStringLiteral("soubor")].toString() + QStringLiteral(": ") +
                   p[QStringLiteral("duvod")].toString();
    return out;
}

// Every file of the folder with its bytes.
QMap<QString, QByteArray> folderBytes(const QString& dir) {
    QMap<QString, QByteArray> out;
    // Reads every entry listed under QDir::Files by name, so comparing two snapshots reveals any
    // file that was added, removed or changed.
    for (const QString& name : QDir(dir).entryList(QDir::Files))
        out.insert(name, fileContents(dir + u'/' + name));
    return out;
}

// The overview of tests/data/team, worked out by hand from its files.
QByteArray expectedJson() {
    const auto worker = [](const char* name, const char* crew, const char* file,
                           const QJsonObject& days) {
        return QJsonObject{{QStringLiteral("jmeno"), QString::fromUtf8(name)},
                           {QStringLiteral("smena"), QString::fromUtf8(crew)},
                           {QStringLiteral("soubor"), QString::fromUtf8(file)},
                           {QStringLiteral("dny"), days}};
    };
    // The line is taken as a QJsonValue, so the problem builder accepts a number as written in the
    // list below.
    const auto problem = [](const char* file, QJsonValue line, const char* reason) {
        return QJsonObject{{QStringLiteral("soubor"), QString::fromUtf8(file)},
                           {QStringLiteral("radek"), line},
                           {QStringLiteral("duvod"), QString::fromUtf8(reason)}};
    };
    const char* a = "dovolena-2024-Směna A.dat";
    const char* b = "dovolena-2024-Směna B.dat";
    const char* c = "dovolena-2024-Směna C.dat";
    // The same name in two crews' files gives two workers. Two names that differ only in letter
    // case also stay separate.
    const QJsonArray workers{
        worker("Jan Novák", "Směna A", a,
               {{"2024-08-05", "DO"},
                {"2024-08-06", "DO"},
                {"2024-08-07", "DO"},
                {"2024-12-24", "Kv"}}),
        worker("Petr Šťastný", "Směna A", a,
               {{"2024-05-01", "DO"}, {"2024-08-05", "DO"}, {"2024-08-06", "KV"}}),
        worker("Karel Dvořák", "Směna B", b, {{"2024-08-05", "NV"}, {"2024-08-09", "ZS"}}),
        worker("karel dvořák", "Směna B", b, {{"2024-08-06", "DO"}}),
        worker("Jan Novák", "Směna B", b, {{"2024-02-29", "DK"}, {"2024-08-05", "DO"}}),
        worker("Eva Malá", "Směna C", c, {{"2024-08-07", "Do"}}),
    };
    // The pocty map counts absences per day across all files. 5 August has four entries but counts
    // 3, because one name appears in both the Směna A and the Směna B file on that day.
    const QJsonObject counts{{"2024-02-29", 1}, {"2024-05-01", 1}, {"2024-08-05", 3},
                             {"2024-08-06", 3}, {"2024-08-07", 2}, {"2024-08-09", 1},
                             {"2024-12-24", 1}};
    const QJsonArray problems{
        problem(b, 7, "Záznam „3102DO“ není den roku 2024."),
        problem(c, 1, "Řádek nelze přečíst."),
        problem(c, 3, "Záznam „05x8DO“ není datum."),
        problem(c, 3, "Záznam „0808XX“ má neznámý kód „XX“."),
        problem(c, 3, "Neúplný záznam „07“ na konci plánu."),
    };
    // limit is 2 even though the command line gives none. nad_limitem holds only the days above
    // it: 5 and 6 August with 3 each. 7 August, with 2, is not over the limit.
    const QJsonObject all{{"rok", 2024},
                          {"limit", 2},
                          {"pracovnici", workers},
                          {"pocty", counts},
                          {"nad_limitem", QJsonArray{"2024-08-05", "2024-08-06"}},
                          {"problemy", problems}};
    // The program's output is compared byte for byte, so the compact form and the trailing newline
    // both matter.
    return QJsonDocument(all).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

class CliTeamTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        freshWorkingDirectory();
        // Removing the user folders means exports land in an empty desktop, and the checks for
        // written files start from nothing.
        removeUserFolders();
        copyFixtureFolder(QStringLiteral("team"), folder);
    }

    void json_isTheWholeOverview_andTheFilesStayAsTheyWere() {
        const QMap<QString, QByteArray> before = folderBytes(folder);
        // The fixture holds five files.
        QCOMPARE(before.size(), 5);
        const ProgramRun r = velorimTeam(QStringLiteral("--slozka|tym|--rok|2024|--json"));
        // Even with problems, standard output carries the whole JSON and standard error stays
        // empty. The folder's bytes are unchanged, and nothing is written to the working
        // directory.
        QCOMPARE(r.status, 1); // a file had problems
        QCOMPARE(r.out.toUtf8(), expectedJson());
        QVERIFY(r.err.isEmpty());
        QCOMPARE(folderBytes(folder), before);
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList());
    }

    // `team` is the English name of `tym`, which scripts already use: both
    // print the same, with no display, and the exports need none either.
    void teamAndTym_runWithoutADisplay_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("team") << QStringLiteral("team");
        QTest::newRow("tym") << QStringLiteral("tym");
    }
    void teamAndTym_runWithoutADisplay() {
        QFETCH(QString, command);
        const ProgramRun json =
            velorimWithoutDisplay(command, QStringLiteral("--slozka|tym|--rok|2024|--json"));
        QCOMPARE(json.status, 1); // a file had problems
        QCOMPARE(json.out.toUtf8(), expectedJson());
        QCOMPARE(json.err, QString());

        const ProgramRun table =
            velorimWithoutDisplay(command, QStringLiteral("--slozka|tym|--limit|1|--rok|2024"));
        QCOMPARE(table.status, 1);
        // The headless table must match a normal run's table exactly.
        QCOMPARE(table.out, velorimTeam(QStringLiteral("--slozka|tym|--limit|1|--rok|2024")).out);
        QVERIFY(table.out.startsWith(QStringLiteral("Přehled dovolené 2024, limit 1\n")));

        const ProgramRun exports =
            velorimWithoutDisplay(command, QStringLiteral("--slozka|tym|--rok|2024|--json|--pdf"));
        const QString pdf = desktop() + QStringLiteral("/Přehled dovolené 2024.pdf");
        QCOMPARE(exports.status, 1);
        QCOMPARE(exports.out.toUtf8(), expectedJson());
        // With --pdf, the exported file's path goes to standard error, leaving standard output as
        // pure JSON.
        QCOMPARE(exports.err, pdf + u'\n');
        QVERIFY(pdfLines(pdf).join(u'\n').contains(QStringLiteral("Petr Šťastný")));
    }

    void table_listsWorkersDaysAndProblems() {
        const ProgramRun r = velorimTeam(QStringLiteral("--slozka|tym|--limit|1|--rok|2024"));
        QCOMPARE(r.status, 1);
        const QStringList lines = r.out.split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("Přehled dovolené 2024, limit 1"));
        // simplified() collapses the padding, so these lines check the content, and the indexOf
        // comparison below checks the alignment.
        QCOMPARE(lines.value(2).simplified(),
                 QStringLiteral("Pracovník Směna DO Do KV Kv DK NV ZS Soubor"));
        QCOMPARE(lines.value(3).simplified(),
                 QStringLiteral("Jan Novák * Směna A 3 0 0 1 0 0 0 dovolena-2024-Směna A.dat"));
        QCOMPARE(lines.value(4).simplified(),
                 QStringLiteral("Petr Šťastný Směna A 2 0 1 0 0 0 0 dovolena-2024-Směna A.dat"));
        // the columns line up under the heading
        QCOMPARE(lines.value(3).indexOf(QStringLiteral("Směna A")),
                 lines.value(2).indexOf(QStringLiteral("Směna")));
        // With limit 1, every day with two or more absences is over the limit: 5, 6 and 7 August.
        QVERIFY(r.out.contains(
            QStringLiteral("\nNepřítomných po dnech: 29.02. (1), 01.05. (1), 05.08. (3), 06.08. "
                           "(3), 07.08. (2), 09.08. (1), 24.12. (1)\n"
                           "Víc nepřítomných než 1: 05.08. (3), 06.08. (3), 07.08. (2)\n")));
        // The problems come last, each as file, line and reason, in the same order as in the JSON.
        QVERIFY(r.out.endsWith(QStringLiteral(
            "\nProblémy:\ndovolena-2024-Směna B.dat, řádek 7: Záznam „3102DO“ není den roku "
            "2024.\n"
            "dovolena-2024-Směna C.dat, řádek 1: Řádek nelze přečíst.\n"
            "dovolena-2024-Směna C.dat, řádek 3: Záznam „05x8DO“ není datum.\n"
            "dovolena-2024-Směna C.dat, řádek 3: Záznam „0808XX“ má neznámý kód „XX“.\n"
            "dovolena-2024-Směna C.dat, řádek 3: Neúplný záznam „07“ na konci plánu.\n")));
    }

    void filesWithoutProblems_exitWith0() {
        // Keeps only the Směna A file, which has no problems, so the exit status is 0. With limit
        // 1, only 5 and 6 August are over it, with two absences each.
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            if (!name.endsWith(QStringLiteral("Směna A.dat"))) QVERIFY(QDir(folder).remove(name));
        const ProgramRun r = velorimTeam(QStringLiteral("--slozka|tym|--rok|2024|--limit|1"));
        QCOMPARE(r.status, 0);
        QVERIFY(
            r.out.contains(QStringLiteral("\nVíc nepřítomných než 1: 05.08. (2), 06.08. (2)\n")));
        QVERIFY(!r.out.contains(QStringLiteral("Problémy")));
        // An empty folder is no error either.
        QDir().mkdir(QStringLiteral("prazdna"));
        // Argument order is free: here --rok comes before --slozka.
        const ProgramRun empty = velorimTeam(QStringLiteral("--rok|2024|--slozka|prazdna|--json"));
        QCOMPARE(empty.status, 0);
        QCOMPARE(QJsonDocument::fromJson(empty.out.toUtf8())["pracovnici"].toArray().size(), 0);
    }

    // Entries of the shared folder that are no send file to read: the run
    // ends, names each with its reason, shows nothing of a linked file out of
    // the folder and exits with 1.
    void entriesNotRead_areProblems_andNothingBlocks() {
        // A private file outside the folder. No part of it, name or dny, may appear in any output.
        writeFile(QStringLiteral("soukromy.dat"), "[Tajné jméno]\r\ndny=0101DOtajné\r\n");
        QVERIFY(QFile::setPermissions(QStringLiteral("soukromy.dat"),
                                      QFile::ReadOwner | QFile::WriteOwner));
        const QString dir = folder + QStringLiteral("/dovolena-2024-");
        // A named pipe with no writer. Opening it for reading would block, which the 30 s limit
        // would turn into status -1.
        QCOMPARE(::mkfifo(QFile::encodeName(dir + QStringLiteral("Fronta.dat")).constData(), 0600),
                 0);
        // A link to /dev/zero would read without end. Because it leads out of the folder, it is
        // refused on that ground.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir + QStringLiteral("Nula.dat")));
        QVERIFY(QFile::link(QStringLiteral("../soukromy.dat"), dir + QStringLiteral("Cizí.dat")));
        QVERIFY(QFile::link(QStringLiteral("nikde.dat"), dir + QStringLiteral("Nikam.dat")));
        {
            // 200 MB without the disk space: a sparse file.
            QFile large(dir + QStringLiteral("Velký.dat"));
            QVERIFY(large.open(QIODevice::WriteOnly));
            // resize() gives a sparse file of 200 × 1024 × 1024 = 209 715 200 bytes, which the
            // message quotes and compares with the 1 MB limit.
            QVERIFY(large.resize(200 * 1024 * 1024));
        }
        const ProgramRun json = velorimTeam(QStringLiteral("--slozka|tym|--rok|2024|--json"));
        QCOMPARE(json.status, 1);
        const QStringList problems = jsonProblems(json);
        for (const QString& expected :
             {QStringLiteral("dovolena-2024-Cizí.dat: Odkaz vede mimo složku; nečte se."),
              QStringLiteral("dovolena-2024-Fronta.dat: Není to obyčejný soubor; nečte se."),
              QStringLiteral("dovolena-2024-Nikam.dat: Odkaz nevede na žádný soubor."),
              QStringLiteral("dovolena-2024-Nula.dat: Odkaz vede mimo složku; nečte se."),
              QStringLiteral("dovolena-2024-Velký.dat: Soubor je příliš velký (209 715 200 "
                             "bajtů, nejvýš 1 MB); nečte se.")})
            QVERIFY2(problems.contains(expected), qPrintable(expected));
        // The five new problems plus the fixture's five.
        QCOMPARE(problems.size(), 5 + 5); // and those of the fixture
        // The fixture's six workers are still read: the refused entries do not stop the run.
        QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8())["pracovnici"].toArray().size(), 6);
        QVERIFY(!json.out.contains(QStringLiteral("Tajné")));
        QVERIFY(!json.out.contains(QStringLiteral("tajné")));

        const ProgramRun table = velorimTeam(QStringLiteral("--slozka|tym|--rok|2024"));
        QCOMPARE(table.status, 1);
        QVERIFY(table.out.contains(
            QStringLiteral("\ndovolena-2024-Fronta.dat: Není to obyčejný soubor; nečte se.\n")));
        QVERIFY(!table.out.contains(QStringLiteral("Tajné")));
        QVERIFY(!table.out.contains(QStringLiteral("tajné")));
    }

    void unreadableFileOrFolder_isAProblemWithExit1_data() {
        QTest::addColumn<QString>("locked"); // what loses its permissions
        QTest::addColumn<QString>("problem");
        QTest::newRow("file")
            << "tym/dovolena-2024-Směna A.dat"
            << "dovolena-2024-Směna A.dat: Soubor nelze přečíst: Přístup odepřen.";
        QTest::newRow("folder") << "tym"
                                << "tym: Složku nelze přečíst: Přístup odepřen.";
    }
    void unreadableFileOrFolder_isAProblemWithExit1() {
        QFETCH(QString, locked);
        QFETCH(QString, problem);
        if (runsAsRoot()) QSKIP("permissions do not hold for root");
        // The file loses every permission. The folder keeps only write for its owner, so it can be
        // neither listed nor entered.
        QVERIFY(QFile::setPermissions(locked, locked == folder ? QFile::WriteOwner
                                                               : QFileDevice::Permissions()));
        const ProgramRun r = velorimTeam(QStringLiteral("--slozka|tym|--rok|2024|--json"));
        // Permissions are restored before any check can fail and end the test, so the next init()
        // can remove the folder.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(r.status, 1);
        QVERIFY2(jsonProblems(r).contains(problem), qPrintable(r.out));
    }

    // Names come from other people's files: the table cuts a long one and
    // writes control characters as codes, so the terminal shows each worker
    // on one line and nothing of a name acts on it.
    void table_cutsLongNamesAndShowsControlCharacters() {
        // Replaces the fixture with one file whose names carry escape sequences, a carriage
        // return, a 500000-character name and a NUL.
        QDir(folder).removeRecursively();
        const QByteArray longName(500000, 'y');
        // The length 25 given to the last QByteArray keeps the NUL and the bytes after it. The
        // last entry has no dny line, and the byte 0xE1 must come out as á.
        writeFileAt(folder + QStringLiteral("/dovolena-2024-Směna A.dat"),
                    QByteArray("[Jan\x1b]0;titulek\x07Nov\xe1k]\r\ndny=0101DO\r\n"
                               "[Eva\rMal\xe1\x1b[2J]\r\ndny=0201DO\r\n[") +
                        longName + QByteArray("]\r\ndny=0301DO\r\n[Petr\x00!]\r\n", 25));
        const ProgramRun r = velorimTeam(QStringLiteral("--slozka|tym|--rok|2024"));
        QCOMPARE(r.status, 0);
        // No control character except the line breaks may reach the terminal.
        for (const QChar c : r.out)
            QVERIFY2(c == u'\n' || c.category() != QChar::Other_Control,
                     qPrintable(QString::number(c.unicode(), 16)));
        const QStringList lines = r.out.split(u'\n');
        // The name column: 40 characters at most and two spaces.
        const QString tail =
            QStringLiteral("Směna A   %1  0  0  0  0  0  0  dovolena-2024-Směna A.dat");
        // The name column is 40 characters plus two spaces, 42 in all, and "Pracovník" is padded
        // to that width.
        QCOMPARE(lines.value(2), QStringLiteral("Pracovník").leftJustified(42) +
                                     QStringLiteral("Směna    DO Do KV Kv DK NV ZS  Soubor"));
        // Control characters are written as \x with two uppercase hex digits: ESC as \x1B, BEL as
        // \x07, CR as \x0D and NUL as \x00.
        QCOMPARE(lines.value(3),
                 QStringLiteral("Jan\\x1B]0;titulek\\x07Novák").leftJustified(42) + tail.arg(1));
        QCOMPARE(lines.value(4),
                 QStringLiteral("Eva\\x0DMalá\\x1B[2J").leftJustified(42) + tail.arg(1));
        // The long name is cut to 39 characters plus an ellipsis, 40 in all, followed by the two
        // spaces.
        QCOMPARE(lines.value(5), QString(39, u'y') + QStringLiteral("…  ") + tail.arg(1));
        // The entry without a dny line shows 0 under DO.
        QCOMPARE(lines.value(6), QStringLiteral("Petr\\x00!").leftJustified(42) + tail.arg(0));
        QCOMPARE(lines.value(7), QString());
        // The JSON keeps the names whole; it escapes what needs it.
        const ProgramRun json = velorimTeam(QStringLiteral("--slozka|tym|--rok|2024|--json"));
        const QJsonArray workers =
            QJsonDocument::fromJson(json.out.toUtf8())["pracovnici"].toArray();
        QCOMPARE(workers.size(), 4);
        QCOMPARE(workers[0][QStringLiteral("jmeno")].toString(),
                 QStringLiteral("Jan\x1b]0;titulek\x07Novák"));
        // The JSON keeps all 500000 characters of the third worker's name.
        QCOMPARE(workers[2][QStringLiteral("jmeno")].toString().size(), 500000);
    }

    void badArguments_exitWith2() {
        // Each case lacks a required argument, names a folder that does not exist, gives a year
        // that is not a positive number, gives a limit that is negative, not a number or missing,
        // or passes an unknown option.
        const QStringList cases{
            QStringLiteral("--rok|2024"),
            QStringLiteral("--slozka|tym"),
            QStringLiteral("--slozka|nikde|--rok|2024"),
            QStringLiteral("--slozka|tym|--rok|20x4"),
            QStringLiteral("--slozka|tym|--rok|0"),
            QStringLiteral("--slozka|tym|--rok|2024|--limit|-1"),
            QStringLiteral("--slozka|tym|--rok|2024|--limit|dva"),
            QStringLiteral("--slozka|tym|--rok|2024|--limit"),
            QStringLiteral("--slozka|tym|--rok|2024|--csv"),
        };
        for (const QString& arguments : cases) {
            // --pdf is added to every case, and the desktop check below shows that nothing is
            // exported when the arguments fail.
            const ProgramRun r = velorimTeam(arguments + QStringLiteral("|--pdf"));
            QVERIFY2(r.status == 2, qPrintable(arguments));
            QVERIFY(r.out.isEmpty());
            QVERIFY(r.err.contains(QStringLiteral("Použití: velorim tym --slozka SLOŽKA")));
            QCOMPARE(QDir(desktop()).entryList(QDir::Files), QStringList()); // nothing written
        }
        const ProgramRun help = runVelorim({QStringLiteral("tym"), QStringLiteral("--help")});
        QCOMPARE(help.status, 0);
        QVERIFY(
            help.out.startsWith(QStringLiteral("Použití: velorim tym --slozka SLOŽKA --rok ROK")));
        const ProgramRun english = runVelorim({QStringLiteral("team"), QStringLiteral("--help")});
        QCOMPARE(english.status, 0);
        // The English help must equal the Czech help with only the command name swapped.
        QCOMPARE(english.out, QString(help.out).replace(QStringLiteral("velorim tym "),
                                                        QStringLiteral("velorim team ")));
        const QString program = runVelorim({QStringLiteral("--help")}).out;
        // The program's general help must list both names on one line and give a usage line under
        // the English name.
        QVERIFY(program.contains(QStringLiteral("\n  team, tym     vypíše přehled dovolené")));
        QVERIFY(program.contains(QStringLiteral("\n         velorim team --slozka SLOŽKA ")));
    }

    void exports_writePdfAndWorkbook() {
        const QMap<QString, QByteArray> before = folderBytes(folder);
        const ProgramRun r =
            velorimTeam(QStringLiteral("--slozka|tym|--rok|2024|--json|--pdf|--xlsx"));
        QCOMPARE(r.status, 1);
        const QString pdf = desktop() + QStringLiteral("/Přehled dovolené 2024.pdf");
        const QString xlsx = desktop() + QStringLiteral("/Přehled dovolené 2024.xlsx");
        // The paths go to standard error in the order PDF, then workbook.
        QCOMPARE(r.out.toUtf8(), expectedJson()); // the paths go to standard error
        QCOMPARE(r.err, pdf + u'\n' + xlsx + u'\n');
        QCOMPARE(folderBytes(folder), before);

        const QString text = pdfLines(pdf).join(u'\n');
        for (const QString& expected :
             {QStringLiteral("Přehled dovolené 2024"), QStringLiteral("Petr Šťastný"),
              QStringLiteral("Jan Novák – dovolena-2024-Směna B.dat"),
              QStringLiteral("Nepřítomných"), QStringLiteral("Srpen"),
              QStringLiteral("Víc nepřítomných než 2: 05.08. (3), 06.08. (3)"),
              QStringLiteral("dovolena-2024-Směna C.dat, řádek 1: Řádek nelze přečíst.")})
            QVERIFY2(text.contains(expected), qPrintable(expected));

        // workbookDump gives the sheet names and, for each cell, its value under v plus any color
        // and fill.
        const QJsonObject book = workbookDump(xlsx);
        QCOMPARE(book[QStringLiteral("sheets")].toArray(),
                 QJsonArray{QStringLiteral("Přehled dovolené 2024")});
        const QJsonObject cells =
            book[QStringLiteral("book")][QStringLiteral("Přehled dovolené 2024")]
                [QStringLiteral("cells")]
                    .toObject();
        const auto value = [&](const char* cell) {
            return cells[QString::fromLatin1(cell)][QStringLiteral("v")].toVariant().toString();
        };
        // Row 1 the months, row 2 the days, rows 3 to 8 the workers, row 9 the
        // counts. 5 August is day 218 of 2024: column 2 + 218 = 220, "HL".
        QCOMPARE(value("A3"), QStringLiteral("Jan Novák – dovolena-2024-Směna A.dat"));
        QCOMPARE(value("B4"), QStringLiteral("Směna A"));
        QCOMPARE(value("HL2"), QStringLiteral("5"));
        QCOMPARE(value("HL5"), QStringLiteral("NV"));
        // Colors are ARGB hex strings. HL5 holds the NV code of the third worker's row.
        QCOMPARE(cells[QStringLiteral("HL5")][QStringLiteral("color")].toString(),
                 QStringLiteral("FF008000"));
        QCOMPARE(value("A9"), QStringLiteral("Nepřítomných"));
        QCOMPARE(value("HL9"), QStringLiteral("3"));
        // Only counts over the limit get a fill: 5 August's 3 is filled, and 7 August's 2 in HN9
        // is not.
        QCOMPARE(cells[QStringLiteral("HL9")][QStringLiteral("fill")].toString(),
                 QStringLiteral("FFFF0000"));
        QCOMPARE(value("HN9"), QStringLiteral("2")); // 7 August, not over the limit
        QVERIFY(!cells[QStringLiteral("HN9")].toObject().contains(QStringLiteral("fill")));
        // The row below the counts names the days over limit 2.
        QCOMPARE(value("A10"), QStringLiteral("Víc nepřítomných než 2: 05.08. (3), 06.08. (3)"));
    }

    // The workbook prints as the PDF: A3 landscape (format code 8), the PDF's
    // margins of 20 points (50 at the top) in inches, not scaled, the names
    // and the months and days on each page. Between the PDF's margins are
    // (1190.55 - 40) x 96 / 72 = 1534 pixels; the names take 230 of them,
    // leaving 1304: crews and 56 days (56 + 56 x 22 = 1288), then 5 pages of
    // 59 days (1298), then the last 15 days and the 7 totals (330 + 182): 7
    // pages, all 15 rows on each.
    void exports_workbookPrintsOnThePagesOfThePdf() {
        const ProgramRun r = velorimTeam(QStringLiteral("--slozka|tym|--rok|2024|--pdf|--xlsx"));
        QCOMPARE(r.status, 1);
        const QString pdf = desktop() + QStringLiteral("/Přehled dovolené 2024.pdf");
        const QString xlsx = desktop() + QStringLiteral("/Přehled dovolené 2024.xlsx");
        // The PDF must have the seven pages that the layout arithmetic above gives.
        QCOMPARE(pdfInfo(pdf).value(QStringLiteral("Pages")), QStringLiteral("7"));

        const QJsonObject page =
            workbookPageSetups(xlsx)[u"sheets"][u"Přehled dovolené 2024"].toObject();
        QCOMPARE(page[u"paperSize"].toInt(), 8);
        QCOMPARE(page[u"orientation"].toString(), QStringLiteral("landscape"));
        QCOMPARE(page[u"fitToPage"].toBool(), false);
        QCOMPARE(page[u"titleRows"].toString(), QStringLiteral("1:2"));
        QCOMPARE(page[u"titleCols"].toString(), QStringLiteral("A:A"));
        QCOMPARE(page[u"pageOrder"].toString(), QStringLiteral("overThenDown"));
        // The margins are compared as the PDF's points: 20 left, 50 top, 20 right and 20 bottom.
        QVERIFY(sameMargins(page[u"margins"].toObject(), QMarginsF(20, 50, 20, 20)));

        const int printed = officePageCount(xlsx);
        // Without the office converter the count is negative, and the check is skipped rather than
        // failed.
        if (printed < 0) QSKIP("soffice is not installed: the printed pages are not counted");
        QCOMPARE(printed, 7);
    }
};

VELORIM_TEST_MAIN_CORE(CliTeamTest)
#include "tst_cli_team.moc"
