// SPDX-License-Identifier: GPL-3.0-or-later
// The team leave overview: send files of a folder read back, counted and laid
// out as a grid.
#include "TestEnvironment.h"
#include "vacation/TeamOverview.h"
#include "vacation/TeamSheet.h"

#include <QtTest>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace velorim;
using namespace velorim::vacation;
using namespace velorim::test;

namespace {

// The fixed sample folder of send files used by the whole-folder tests.
const QString teamFolder = QStringLiteral(VELORIM_TEST_DATA "/team");
// Names of the form "dovolena-<year>-<crew>.dat", as readTeamFolder reports them in workers and
// problems.
const QString fileA = QStringLiteral("dovolena-2024-Směna A.dat");
const QString fileB = QStringLiteral("dovolena-2024-Směna B.dat");
const QString fileC = QStringLiteral("dovolena-2024-Směna C.dat");

// Returns the 0-based day of 2024 used by offCounts and PlannedDay::day. For example, 1 January is
// 0, 29 February is 59 and 31 December is 365, hence 366 counts.
int dayOf(int month, int day) {
    return int(QDate(2024, 1, 1).daysTo(QDate(2024, month, day)));
}

// "05.08. DO, 06.08. KV": the worker's days as text.
QString daysText(const TeamWorker& w) {
    // Turns each day index back into a date with addDays and appends its code, keeping the order
    // of w.days.
    QStringList out;
    for (const PlannedDay& d : w.days)
        out << QDate(2024, 1, 1).addDays(d.day).toString(QStringLiteral("dd.MM. ")) + d.code;
    return out.join(QStringLiteral(", "));
}

// A send file of one worker, Eva, planning 1 January.
const QByteArray evaFile("[Eva]\r\ndny=0101DO\r\n");

// Reads the folder on a thread of its own, so that a read that blocks fails
// the test instead of hanging it: the FIFOs are then opened for writing once,
// which lets the blocked reader go on.
std::optional<TeamOverview> readOrGiveUp(const QString& folder, const QStringList& fifos) {
    // std::launch::async forces a new thread. The folder is captured by value, so the lambda does
    // not depend on the caller's argument.
    auto reading =
        std::async(std::launch::async, [folder] { return readTeamFolder(folder, 2024); });
    // Thirty seconds is the limit before the read counts as blocked.
    if (reading.wait_for(std::chrono::seconds(30)) == std::future_status::ready)
        return reading.get();
    for (const QString& fifo : fifos) {
        // By POSIX, a non-blocking write-only open of a FIFO succeeds only while a reader has it
        // open. Opening and closing it at once gives that reader end of file and releases it.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    // The reading thread must end before returning. If no FIFO releases it, this wait blocks as
    // well.
    reading.wait();
    return std::nullopt;
}

bool runsAsRoot() {
    // Root ignores permission bits, so the tests that remove permissions skip themselves under it.
    return ::geteuid() == 0;
}

} // namespace

class TeamOverviewTest : public QObject {
    Q_OBJECT

private slots:
    void folder_readsEverySendFileOfTheYear() {
        const TeamOverview o = readTeamFolder(teamFolder, 2024);
        // The file of 2023 and the text file are not read; files come by name,
        // sections in file order.
        struct Expected {
            QString name, crew, file;
            int line;
            bool repeated;
            QString days;
        };
        // Files come in name order, A before B before C, and sections in file order. The two B
        // sections whose names differ only in letter case are both marked repeated, as is the name
        // found in both the A and the B file.
        const QList<Expected> expected{
            {QStringLiteral("Jan Novák"), QStringLiteral("Směna A"), fileA, 1, true,
             QStringLiteral("05.08. DO, 06.08. DO, 07.08. DO, 24.12. Kv")},
            {QStringLiteral("Petr Šťastný"), QStringLiteral("Směna A"), fileA, 3, false,
             QStringLiteral("01.05. DO, 05.08. DO, 06.08. KV")},
            {QStringLiteral("Karel Dvořák"), QStringLiteral("Směna B"), fileB, 1, true,
             QStringLiteral("05.08. NV, 09.08. ZS")},
            {QStringLiteral("karel dvořák"), QStringLiteral("Směna B"), fileB, 3, true,
             QStringLiteral("06.08. DO")},
            {QStringLiteral("Jan Novák"), QStringLiteral("Směna B"), fileB, 5, true,
             QStringLiteral("29.02. DK, 05.08. DO")},
            {QStringLiteral("Eva Malá"), QStringLiteral("Směna C"), fileC, 2, false,
             QStringLiteral("07.08. Do")},
        };
        QCOMPARE(int(o.workers.size()), int(expected.size()));
        for (int i = 0; i < expected.size(); ++i) {
            const TeamWorker& w = o.workers[std::size_t(i)];
            const Expected& e = expected[i];
            QCOMPARE(w.name, e.name);
            QCOMPARE(w.crew, e.crew);
            QCOMPARE(w.fileName, e.file);
            QCOMPARE(w.line, e.line);
            QCOMPARE(w.repeated, e.repeated);
            QCOMPARE(daysText(w), e.days);
        }

        // Problems keep file order and then line order. Several problems can share one line, one
        // for each bad entry of that line's plan.
        const std::vector<TeamProblem> problems{
            {fileB, 7, QStringLiteral("Záznam „3102DO“ není den roku 2024.")},
            {fileC, 1, QStringLiteral("Řádek nelze přečíst.")},
            {fileC, 3, QStringLiteral("Záznam „05x8DO“ není datum.")},
            {fileC, 3, QStringLiteral("Záznam „0808XX“ má neznámý kód „XX“.")},
            {fileC, 3, QStringLiteral("Neúplný záznam „07“ na konci plánu.")},
        };
        QCOMPARE(o.problems, problems);

        // Worked out by hand: Jan Novák counts once on 5 August although both
        // of his files plan it; both Karel Dvořák rows are one worker.
        QCOMPARE(int(o.offCounts.size()), 366);
        // The counted days add to 1 + 1 + 3 + 3 + 2 + 1 + 1 = 12. The workers plan 13 entries, and
        // the one day planned in two files by the same worker counts once.
        const QList<std::pair<int, int>> counts{
            {dayOf(2, 29), 1}, {dayOf(5, 1), 1}, {dayOf(8, 5), 3},  {dayOf(8, 6), 3},
            {dayOf(8, 7), 2},  {dayOf(8, 9), 1}, {dayOf(12, 24), 1}};
        int sum = 0;
        for (int c : o.offCounts)
            sum += c;
        // The sum equals the listed counts, so no other day holds a count.
        QCOMPARE(sum, 12);
        for (const auto& [day, count] : counts)
            QCOMPARE(o.offCounts[std::size_t(day)], count);

        // A day is over the limit only when its count is strictly above it: 3 exceeds 2, and 2
        // exceeds 1 but not 2.
        QCOMPARE(daysOverLimit(o, 2), (QList<int>{dayOf(8, 5), dayOf(8, 6)}));
        QCOMPARE(daysOverLimit(o, 1), (QList<int>{dayOf(8, 5), dayOf(8, 6), dayOf(8, 7)}));
        QVERIFY(daysOverLimit(o, 3).isEmpty());
        QCOMPARE(overLimitText(o, 2),
                 QStringLiteral("Víc nepřítomných než 2: 05.08. (3), 06.08. (3)"));
        QCOMPARE(overLimitText(o, 3), QStringLiteral("Žádný den nemá víc nepřítomných než 3."));
        // The first worker has three DO days in the first field and one "Kv" day in the fourth.
        QCOMPARE(o.workers[0].totals, (CodeTotals{3, 0, 0, 1, 0, 0, 0}));
        // codeSums covers all 13 entries, seven in the first field and one in each other field,
        // while offCounts counts the duplicated day once.
        QCOMPARE(o.codeSums, (CodeTotals{7, 1, 1, 1, 1, 1, 1}));
        // A problem with a line number is written as "file, řádek N: reason".
        QCOMPARE(problemText(o.problems[0]),
                 QStringLiteral("dovolena-2024-Směna B.dat, řádek 7: Záznam „3102DO“ není den "
                                "roku 2024."));
    }

    void plan_entriesThatCannotBeUsedAreProblems_data() {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QStringList>("reasons");
        // An entry is a 4-digit day and month followed by a 2-letter code, and the days are sorted
        // by date whatever their order in the plan.
        QTest::newRow("in order") << QStringLiteral("0101DO3112ZS") << "01.01. DO, 31.12. ZS"
                                  << QStringList();
        QTest::newRow("sorted by date")
            << QStringLiteral("0212NV0103Kv") << "01.03. Kv, 02.12. NV" << QStringList();
        // 31 April and month 13 are not days of 2024, so only 30 April is kept.
        QTest::newRow("no day of the year")
            << QStringLiteral("3004DO3104DO0013DO") << "30.04. DO"
            << QStringList{QStringLiteral("Záznam „3104DO“ není den roku 2024."),
                           QStringLiteral("Záznam „0013DO“ není den roku 2024.")};
        QTest::newRow("no number") << QStringLiteral(" 503DO0503DO") << "05.03. DO"
                                   << QStringList{QStringLiteral("Záznam „ 503DO“ není datum.")};
        // Codes are matched exactly: "SV", two spaces and lowercase "do" are all unknown, so no
        // day is kept.
        QTest::newRow("unknown or cleared code")
            << QStringLiteral("0503SV0603  0703do") << ""
            << QStringList{QStringLiteral("Záznam „0503SV“ má neznámý kód „SV“."),
                           QStringLiteral("Záznam „0603  “ má neznámý kód „  “."),
                           QStringLiteral("Záznam „0703do“ má neznámý kód „do“.")};
        // The first entry for a day wins, and each later one is reported.
        QTest::newRow("day twice")
            << QStringLiteral("0503DO0503KV") << "05.03. DO"
            << QStringList{QStringLiteral("Den 05.03. je v plánu víckrát, platí první záznam.")};
        // Fewer than six characters left at the end of the plan form an incomplete entry.
        QTest::newRow("short rest")
            << QStringLiteral("0503DO05") << "05.03. DO"
            << QStringList{QStringLiteral("Neúplný záznam „05“ na konci plánu.")};
    }
    void plan_entriesThatCannotBeUsedAreProblems() {
        QFETCH(QString, plan);
        QFETCH(QString, days);
        QFETCH(QStringList, reasons);
        TeamOverview o;
        o.year = 2024;
        // Every problem carries the plan's line, 5 here, and not the section line, 4.
        addPlan(o, QStringLiteral("Eva"), QStringLiteral("Ranní"), QStringLiteral("f.dat"), 4, plan,
                5);
        QCOMPARE(daysText(o.workers.at(0)), days);
        QStringList found;
        for (const TeamProblem& p : o.problems) {
            QCOMPARE(p.fileName, QStringLiteral("f.dat"));
            QCOMPARE(p.line, 5);
            found << p.reason;
        }
        QCOMPARE(found, reasons);
    }

    void sendFileName_givesCrewPart_data() {
        QTest::addColumn<QString>("fileName");
        // Only a ".dat" name starting with "dovolena-<year>-" yields a crew part, matched without
        // regard to letter case; other years and other shapes yield none.
        QTest::addColumn<QString>("part"); // "-" for no send file of 2024
        QTest::addColumn<QString>("crew");
        QTest::newRow("crew") << "dovolena-2024-Směna A.dat"
                              << "Směna A"
                              << "Směna A";
        // The part is kept as written, while crewOfFileNamePart gives a known crew in its own
        // spelling and leaves an unknown part unchanged.
        QTest::newRow("letter case") << "DOVOLENA-2024-směna a.DAT"
                                     << "směna a"
                                     << "Směna A";
        QTest::newRow("no crew") << "dovolena-2024-.dat"
                                 << ""
                                 << "";
        QTest::newRow("unknown crew") << "dovolena-2024-Jiná.dat"
                                      << "Jiná"
                                      << "Jiná";
        QTest::newRow("other year") << "dovolena-2023-Ranní.dat"
                                    << "-"
                                    << "";
        QTest::newRow("other file") << "dovolena-2024-Ranní.txt"
                                    << "-"
                                    << "";
        QTest::newRow("plan file") << "Norvata-dovolena-2024.dat"
                                   << "-"
                                   << "";
    }
    void sendFileName_givesCrewPart() {
        QFETCH(QString, fileName);
        QFETCH(QString, part);
        QFETCH(QString, crew);
        const std::optional<QString> found = sendFileCrewPart(fileName, 2024);
        QCOMPARE(found.value_or(QStringLiteral("-")), part);
        // Names that yield no part are not mapped.
        if (found) QCOMPARE(crewOfFileNamePart(*found), crew);
    }

    void sendFile_withoutSectionsIsAProblem() {
        TeamOverview o;
        o.year = 2024;
        // The first line stands before any section, and the second holds bytes that cannot be read
        // as a line.
        readSendFile(o, QByteArray("dny=0101DO\r\n\x01\x02\r\n"), QStringLiteral("x.dat"),
                     QString());
        QVERIFY(o.workers.empty());
        const std::vector<TeamProblem> expected{
            {QStringLiteral("x.dat"), 1,
             QStringLiteral("Řádek stojí před prvním oddílem pracovníka.")},
            {QStringLiteral("x.dat"), 2, QStringLiteral("Řádek nelze přečíst.")},
            {QStringLiteral("x.dat"), 0, QStringLiteral("V souboru není žádný pracovník.")}};
        QCOMPARE(o.problems, expected);
        QCOMPARE(problemText(o.problems[2]),
                 QStringLiteral("x.dat: V souboru není žádný pracovník."));
    }

    // The folder is shared with other people: whatever of it cannot or must
    // not be read is a problem of its file, and nothing of it blocks.
    void folder_entriesNotReadAreProblems_data() {
        QTest::addColumn<QString>("kind");
        // "-" means the entry is skipped with no problem and no worker.
        QTest::addColumn<QString>("reason"); // empty: read as a send file
        const QString outside = QStringLiteral("Odkaz vede mimo složku; nečte se.");
        QTest::newRow("FIFO") << "fifo"
                              << "Není to obyčejný soubor; nečte se.";
        // Links that leave the folder are refused whatever their target, a device or another
        // user's file alike.
        QTest::newRow("link to /dev/zero") << "zero" << outside;
        QTest::newRow("link to a private file outside") << "outside" << outside;
        QTest::newRow("link out and back in") << "outAndIn"
                                              << "";
        QTest::newRow("broken link") << "broken"
                                     << "Odkaz nevede na žádný soubor.";
        QTest::newRow("looping link") << "loop"
                                      << "Odkaz vede v kruhu na sebe.";
        QTest::newRow("link to a FIFO inside") << "fifoInside"
                                               << "Odkaz nevede na obyčejný soubor; nečte se.";
        QTest::newRow("link to a file inside") << "inside"
                                               << "";
        QTest::newRow("folder named like a send file") << "folder"
                                                       << "-";
        // Exactly 1 MiB is still read, and one more byte is refused.
        QTest::newRow("1 MB") << "limit"
                              << "";
        QTest::newRow("over 1 MB")
            << "large"
            << "Soubor je příliš velký (1 048 577 bajtů, nejvýš 1 MB); nečte se.";
        QTest::newRow("no permission") << "unreadable"
                                       << "Soubor nelze přečíst: Přístup odepřen.";
    }
    void folder_entriesNotReadAreProblems() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        if (kind == QLatin1String("unreadable") && runsAsRoot())
            QSKIP("permissions do not hold for root");
        // The returned path is used to build an absolute link target outside the folder.
        const QString root = freshWorkingDirectory();
        // The "zdroj" subfolder holds link targets that lie inside the folder.
        QVERIFY(QDir().mkpath(QStringLiteral("tym/zdroj")));
        const QString name = QStringLiteral("dovolena-2024-Směna A.dat");
        const QString path = QStringLiteral("tym/") + name;
        const auto link = [&](const QString& target) {
            // The check passes when a symlink stands at the path afterwards, even if QFile::link
            // reports failure.
            QVERIFY(QFile::link(target, path) || QFileInfo(path).isSymLink());
        };
        const auto fifo = [](const QString& at) {
            // Owner-only FIFOs; opening one for reading blocks until a writer appears.
            QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
        };
        // Every FIFO the reader might open is handed to readOrGiveUp, which can then release it.
        QStringList fifos;
        // The reader's own file, out of the folder: none of it may show.
        writeFile(QStringLiteral("soukromy.dat"), "[Tajné jméno]\r\ndny=0101DOtajná hodnota\r\n");
        QVERIFY(QFile::setPermissions(QStringLiteral("soukromy.dat"),
                                      QFile::ReadOwner | QFile::WriteOwner));
        if (kind == QLatin1String("fifo")) {
            fifo(path);
            fifos << path;
        } else if (kind == QLatin1String("zero")) {
            link(QStringLiteral("/dev/zero"));
        } else if (kind == QLatin1String("outside")) {
            link(root + QStringLiteral("/soukromy.dat"));
        } else if (kind == QLatin1String("outAndIn")) {
            // A link through the parent folder that ends inside is inside.
            writeFileAt(QStringLiteral("tym/zdroj/eva.dat"), evaFile);
            // The relative path leaves "tym" through its parent and comes back in, and it must be
            // read as an inside file.
            link(QStringLiteral("../tym/zdroj/eva.dat"));
        } else if (kind == QLatin1String("broken")) {
            link(QStringLiteral("zdroj/neni.dat"));
        } else if (kind == QLatin1String("loop")) {
            // The two links point at each other, so resolving either one loops.
            QVERIFY(QFile::link(QStringLiteral("dovolena-2024-Směna A.dat"),
                                QStringLiteral("tym/kruh.dat")));
            link(QStringLiteral("kruh.dat"));
        } else if (kind == QLatin1String("fifoInside")) {
            fifo(QStringLiteral("tym/zdroj/fronta"));
            fifos << QStringLiteral("tym/zdroj/fronta");
            link(QStringLiteral("zdroj/fronta"));
        } else if (kind == QLatin1String("inside")) {
            writeFileAt(QStringLiteral("tym/zdroj/eva.dat"), evaFile);
            link(QStringLiteral("zdroj/eva.dat"));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("limit") || kind == QLatin1String("large")) {
            // 1024 × 1024 = 1 048 576 bytes for the limit row, and one more for the large row,
            // matching the size quoted in its reason.
            const qint64 size = 1024 * 1024 + (kind == QLatin1String("large") ? 1 : 0);
            // The filler follows a ";" after the section and plan lines, and the limit row still
            // yields one worker with no problems.
            QByteArray bytes = evaFile + ';';
            bytes += QByteArray(size - bytes.size(), 'x');
            writeFileAt(path, bytes);
        } else if (kind == QLatin1String("unreadable")) {
            writeFileAt(path, evaFile);
            // Every permission bit is removed, so opening the file fails with access denied.
            QVERIFY(QFile::setPermissions(path, {}));
        }

        // Reading through readOrGiveUp turns a blocked read into a failed test instead of a hang.
        const std::optional<TeamOverview> o = readOrGiveUp(QStringLiteral("tym"), fifos);
        QVERIFY2(o, "the reading blocked");
        if (reason == QLatin1String("-")) {
            QVERIFY(o->problems.empty());
            QVERIFY(o->workers.empty());
        } else if (reason.isEmpty()) {
            QCOMPARE(o->problems, std::vector<TeamProblem>());
            QCOMPARE(int(o->workers.size()), 1);
            QCOMPARE(o->workers[0].name, QStringLiteral("Eva"));
            QCOMPARE(o->workers[0].fileName, name);
        } else {
            QCOMPARE(o->problems, (std::vector<TeamProblem>{{name, 0, reason}}));
            QVERIFY(o->workers.empty());
        }
    }

    void folder_thatCannotBeListedIsAProblem_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << false << "Složku nelze přečíst: Složka neexistuje.";
        QTest::newRow("no permission") << true << "Složku nelze přečíst: Přístup odepřen.";
    }
    void folder_thatCannotBeListedIsAProblem() {
        QFETCH(bool, exists);
        QFETCH(QString, reason);
        if (exists && runsAsRoot()) QSKIP("permissions do not hold for root");
        freshWorkingDirectory();
        if (exists) {
            writeFileAt(QStringLiteral("tym/dovolena-2024-Směna A.dat"), evaFile);
            // Without the read permission the folder cannot be listed, even though the file inside
            // exists.
            QVERIFY(QFile::setPermissions(QStringLiteral("tym"), QFile::WriteOwner));
        }
        const TeamOverview o = readTeamFolder(QStringLiteral("tym"), 2024);
        // Permissions are restored before the checks, because a failing QCOMPARE returns from the
        // test and would leave the folder unlistable.
        if (exists)
            QFile::setPermissions(QStringLiteral("tym"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(o.problems, (std::vector<TeamProblem>{{QStringLiteral("tym"), 0, reason}}));
        QCOMPARE(problemText(o.problems[0]), QStringLiteral("tym: ") + reason);
    }

    void sendFile_problemsComeInLineOrder() {
        TeamOverview o;
        o.year = 2024;
        readSendFile(o, QByteArray("[Eva]\r\ndny=3102DO\r\nnic\r\n[Petr]\r\ndny=0101XX\r\n"),
                     QStringLiteral("x.dat"), QString());
        const std::vector<TeamProblem> expected{
            {QStringLiteral("x.dat"), 2, QStringLiteral("Záznam „3102DO“ není den roku 2024.")},
            {QStringLiteral("x.dat"), 3, QStringLiteral("Řádek nelze přečíst.")},
            {QStringLiteral("x.dat"), 5, QStringLiteral("Záznam „0101XX“ má neznámý kód „XX“.")}};
        QCOMPARE(o.problems, expected);
    }

    // A file name and an entry holding "%1" are shown as they are.
    void problemTexts_keepPlaceholdersOfFileNamesAndEntries() {
        freshWorkingDirectory();
        const QString name = QStringLiteral("dovolena-2024-%1.dat");
        writeFileAt(QStringLiteral("tym/") + name, "x\r\n[Eva %1]\r\ndny=3102%2\r\n");
        const TeamOverview o = readTeamFolder(QStringLiteral("tym"), 2024);
        QCOMPARE(o.problems.size(), std::size_t(2));
        QCOMPARE(problemText(o.problems[0]),
                 QStringLiteral("dovolena-2024-%1.dat, řádek 1: Řádek nelze přečíst."));
        QCOMPARE(
            problemText(o.problems[1]),
            QStringLiteral("dovolena-2024-%1.dat, řádek 3: Záznam „3102%2“ není den roku 2024."));
        Grid g;
        // The worker's name cell carries a balloon that names the file and the line of the
        // section.
        fillTeamSheet(g, o, 2, wholeTeam(o));
        QCOMPARE(g.balloonAt(0, TeamFirstWorkerRow)->text,
                 QStringLiteral("Soubor dovolena-2024-%1.dat, řádek 2"));
    }

    void sheet_showsCodesCountsAndRepeatedWorkers() {
        const TeamOverview o = readTeamFolder(teamFolder, 2024);
        Grid g;
        // August only: 5 and 6 August are over the limit of 2.
        const TeamSheetRange range{0, int(o.workers.size()), dayOf(8, 1), 31};
        fillTeamSheet(g, o, 2, range);
        // Maps a day of the month, 1 to 31, to its column.
        const auto col = [](int day) { return TeamFirstDayCol + day - 1; };
        const int countRow = teamCountRow(range);
        // The count row sits right below the six worker rows.
        QCOMPARE(countRow, TeamFirstWorkerRow + 6);
        // The sheet has 31 day columns plus 7 total columns, one for each CodeTotals field.
        QCOMPARE(g.colCount(), TeamFirstDayCol + 31 + 7);
        QCOMPARE(g.text(TeamFirstDayCol, TeamMonthRow), QStringLiteral("Srpen"));
        QCOMPARE(g.cellSpan(TeamFirstDayCol, TeamMonthRow).cols, 31);
        QCOMPARE(g.text(0, countRow), QStringLiteral("Nepřítomných"));

        QStringList counts;
        for (int d = 1; d <= 10; ++d)
            counts << g.text(col(d), countRow);
        // Days with no absence stay empty instead of showing 0; the 5th and 6th hold 3, the 7th
        // holds 2 and the 9th holds 1.
        QCOMPARE(counts.join(u'|'), QStringLiteral("||||3|3|2||1|"));
        // A count over the limit is drawn white on red, and 2 on the 7th, which is not over 2, has
        // no colour.
        QCOMPARE(g.color(col(5), countRow), colors::Red);
        QCOMPARE(g.fontColor(col(5), countRow), colors::White);
        QVERIFY(g.color(col(7), countRow).isNone());

        // Day numbers and worker rows shaded as on the year sheet: 3 August is a Saturday.
        QCOMPARE(g.text(col(3), TeamDayRow), QStringLiteral("3"));
        // 3 August 2024 is a Saturday, and its shading runs down into the worker rows.
        QCOMPARE(g.color(col(3), TeamDayRow), colors::WeekendBlue);
        QCOMPARE(g.color(col(5), TeamDayRow), colors::Yellow);
        QCOMPARE(g.color(col(3), TeamFirstWorkerRow), colors::WeekendBlue);

        // Codes as the planner draws them; totals per code of the whole year.
        const int jan = TeamFirstWorkerRow, karel = TeamFirstWorkerRow + 2;
        QCOMPARE(g.text(col(5), karel), QStringLiteral("NV"));
        QCOMPARE(g.fontColor(col(5), karel), Color::hex(0x008000));
        // NV on the 5th is green and ZS on the 9th is blue.
        QCOMPARE(g.fontColor(col(9), karel), colors::Blue);
        QCOMPARE(g.color(col(5), jan), colors::Yellow);
        QVERIFY(g.isBold(col(5), jan));
        const int totals = teamFirstTotalCol(range);
        QCOMPARE(g.text(totals, TeamDayRow), QStringLiteral("DO"));
        // The first worker has 3 DO in the first total column and 1 in the fourth, while a zero
        // total stays empty.
        QCOMPARE(g.text(totals, jan), QStringLiteral("3"));
        QCOMPARE(g.text(totals + 3, jan), QStringLiteral("1"));
        QVERIFY(g.text(totals + 1, jan).isEmpty());
        QCOMPARE(g.text(totals, countRow), QStringLiteral("7")); // DO of all rows

        // A worker in several sources names his file and is marked.
        QCOMPARE(g.text(0, jan), QStringLiteral("Jan Novák – dovolena-2024-Směna A.dat"));
        QCOMPARE(g.fontColor(0, jan), colors::Red);
        QCOMPARE(g.text(0, jan + 1), QStringLiteral("Petr Šťastný"));
        QVERIFY(g.fontColor(0, jan + 1).isNone());
        QCOMPARE(g.text(TeamCrewCol, jan + 1), QStringLiteral("Směna A"));
    }

    void sheet_vacationOnAHolidayIsWhiteOnRed() {
        const TeamOverview o = readTeamFolder(teamFolder, 2024);
        Grid g;
        // The range takes the second worker only, on the single day of 1 May.
        const TeamSheetRange range{1, 1, dayOf(5, 1), 1}; // Petr Šťastný on 1 May
        fillTeamSheet(g, o, 2, range);
        QCOMPARE(g.text(TeamFirstDayCol, TeamFirstWorkerRow), QStringLiteral("DO"));
        QCOMPARE(g.color(TeamFirstDayCol, TeamFirstWorkerRow), colors::Red);
        QCOMPARE(g.fontColor(TeamFirstDayCol, TeamFirstWorkerRow), colors::White);
        // The day's number cell is red and carries a balloon, and the DO under it is drawn white
        // on red.
        QCOMPARE(g.color(TeamFirstDayCol, TeamDayRow), colors::Red);
        QVERIFY(g.balloonAt(TeamFirstDayCol, TeamDayRow).has_value());
    }

    void outputSheet_listsOverLimitDaysAndProblemsUnderTheGrid() {
        const TeamOverview o = readTeamFolder(teamFolder, 2024);
        Grid g;
        fillTeamSheetForOutput(g, o, 2);
        // Below the count row come one over-limit line and the five problems, six rows in all.
        const int first = teamCountRow(wholeTeam(o)) + 1;
        QCOMPARE(g.rowCount(), first + 6);
        QCOMPARE(g.text(0, first), overLimitText(o, 2));
        QCOMPARE(g.text(0, first + 1), problemText(o.problems[0]));
        // Each line below the grid is merged across all columns.
        QCOMPARE(g.cellSpan(0, first).cols, g.colCount());
        QCOMPARE(g.printTitle(), QStringLiteral("Přehled dovolené 2024"));
        QCOMPARE(teamPdfName(2024), QStringLiteral("Přehled dovolené 2024.pdf"));

        // A folder full of broken entries lists the first 200 and how many more.
        TeamOverview broken;
        broken.year = 2024;
        // "3102" is never a day, so the 203 entries give 203 problems and no days.
        addPlan(broken, QStringLiteral("Eva"), QString(), QStringLiteral("f.dat"), 1,
                QStringLiteral("3102DO").repeated(203), 2);
        countTeam(broken);
        fillTeamSheetForOutput(g, broken, 2);
        // After the count row come the over-limit line, the first 200 problems and one line for
        // the rest, 203 - 200 = 3.
        QCOMPARE(g.rowCount(), teamCountRow(wholeTeam(broken)) + 1 + 1 + 200 + 1);
        // The last problem listed is the 200th, at index 199.
        QCOMPARE(g.text(0, g.rowCount() - 2), problemText(broken.problems[199]));
        QCOMPARE(g.text(0, g.rowCount() - 1), QStringLiteral("… a další problémy: 3"));
        QCOMPARE(teamWorkbookName(2024), QStringLiteral("Přehled dovolené 2024.xlsx"));
    }
};

VELORIM_TEST_MAIN_CORE(TeamOverviewTest)
#include "tst_teamoverview.moc"
