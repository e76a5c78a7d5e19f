// SPDX-License-Identifier: GPL-3.0-or-later
// `velorim export`: the files of the menu commands, written from the command line.
#include "HomeFolders.h"
#include "MainWindowFixture.h"
#include "OutputReaders.h"
#include "ProgramRun.h"
#include "WindowTestBase.h"

#include "Fonts.h"
#include "output/SheetOutput.h"

#include <QJsonArray>
#include <QTemporaryDir>

using namespace velorim;
using namespace velorim::test;

namespace {

// Runs the program's export command as a separate process and checks the PDF, workbook and ICS
// files it writes. The PDF and workbook are compared with what the main window's menu commands
// write, and the workbook's page setup with the PDF's page. The calendar file is also imported
// into khal and listed back. Each test starts in a fresh working directory without user folders,
// so any file found on the desktop or in the documents folder came from that test's run. Arguments
// are written as one string split at '|', and each run's exit status, standard output and error
// text are checked.
ProgramRun velorimExport(const QStringList& args) {
    return runVelorim(QStringList{QStringLiteral("export")} + args);
}

// Splits at '|' rather than at spaces, so a crew name with a space stays one argument:
// "--smena|Směna A" gives {"--smena", "Směna A"}.
QStringList args(const QString& text) {
    return text.split(u'|');
}

// Lists plain files only, sorted with QStringList::sort so the result can equal an expected list
// sorted the same way; a folder that does not exist gives an empty list.
QStringList filesIn(const QString& dir) {
    QStringList files = QDir(dir).entryList(QDir::Files);
    files.sort();
    return files;
}

// khal, a calendar program that runs without a display, with its own
// configuration and one calendar folder in `dir`.
struct Khal {
    // Path of the configuration file written by khalIn; every run passes it with -c.
    QString config;
    // Puts `-c config` ahead of the given arguments and returns khal's status and output.
    ProgramRun run(const QStringList& args) const {
        return runProgram(QStringLiteral("khal"), QStringList{QStringLiteral("-c"), config} + args);
    }
};

// Makes the cal folder and writes a configuration naming one calendar, velorim, stored there. ISO
// date formats make listed dates read like 2021-01-04, and the database is kept in dir too.
Khal khalIn(const QString& dir) {
    QDir(dir).mkpath(QStringLiteral("cal"));
    const QString config = dir + QStringLiteral("/config");
    // .arg(dir) fills both %1 placeholders; %H, %M, %Y, %m and %d carry no number, so QString::arg
    // leaves them as they are for khal.
    writeFileAt(config, QStringLiteral("[calendars]\n[[velorim]]\npath = %1/cal\ntype = calendar\n"
                                       "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\n"
                                       "longdateformat = %Y-%m-%d\n"
                                       "datetimeformat = %Y-%m-%d %H:%M\n"
                                       "longdatetimeformat = %Y-%m-%d %H:%M\n"
                                       "[sqlite]\npath = %1/khal.db\n")
                            .arg(dir)
                            .toUtf8());
    return Khal{config};
}

} // namespace

// Each test slot is run by QtTest after init; a slot ending in _data supplies the rows for the
// slot of the same name.
class CliExportTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() {
        registerSheetFonts(); // the fonts the program uses
        // Gets the fixed moment 1 June 2021 at noon; removeRecorders undoes this after the last
        // test.
        installRecorders(QDateTime(QDate(2021, 6, 1), QTime(12, 0)));
    }
    // Runs before every test: the checks that a folder is empty, or holds exactly the expected
    // files, rely on starting with nothing.
    void init() {
        freshWorkingDirectory();
        removeUserFolders();
    }
    void cleanupTestCase() { removeRecorders(); }

    void export_writesWhatTheMenuCommandsWrite() {
        {
            // The window lives only in this block, so it is destroyed before the files it wrote
            // are read.
            const auto w = makeWindow();
            // Selects the tab at index 3; the two menu actions are then expected to write the
            // files named below.
            crewTabs(*w)->setCurrentIndex(3);
            mainMenu(*w).exportPdfAction->trigger();
            mainMenu(*w).exportXlsAction->trigger();
        }
        const QString pdf = desktop() + QStringLiteral("/Velorim 2021 Směna A.pdf");
        const QString xlsx = desktop() + QStringLiteral("/Velorim 2021 - Směna A.xlsx");
        const QStringList menuText = pdfLines(pdf);
        const QJsonObject menuBook = workbookDump(xlsx);
        // Both files are deleted so the command must write them anew; left in place, the
        // comparisons below would pass on the menu's own files.
        QVERIFY(QFile::remove(pdf) && QFile::remove(xlsx));

        const ProgramRun r = velorimExport(
            args(QStringLiteral("--pdf|--xlsx|--kalendar|Norvata|--smena|Směna A|--rok|2021")));
        QCOMPARE(r.status, 0);
        // Standard output lists each written path on its own line, the PDF first and then the
        // workbook.
        QCOMPARE(r.out, pdf + u'\n' + xlsx + u'\n');
        // 649 x 918 points is C4 portrait, 229 x 324 mm.
        QCOMPARE(pdfInfo(pdf).value(QStringLiteral("Page size")), QStringLiteral("649 x 918 pts"));
        QCOMPARE(pdfLines(pdf), menuText);
        QCOMPARE(workbookDump(xlsx), menuBook);
        // Keeps two equal but empty readings from passing the comparisons above.
        QVERIFY(!menuText.isEmpty() && !menuBook.isEmpty());
    }

    void export_writesEachCrewAsked_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QStringList>("files");
        // Paths are printed in the order the crews are asked, B before A, while the desktop
        // listing is compared sorted.
        QTest::newRow("two crews")
            << "--pdf|--kalendar|Norvata|--rok|2021|--smena|Směna B|--smena|Směna A"
            << QStringList{QStringLiteral("Velorim 2021 Směna B.pdf"),
                           QStringLiteral("Velorim 2021 Směna A.pdf")};
        // The range 2021-2022 gives one PDF per year, each named with its own year.
        QTest::newRow("a range of years: a file each")
            << "--pdf|--kalendar|Norvata|--rok|2021-2022|--smena|Směna A"
            << QStringList{QStringLiteral("Velorim 2021 Směna A.pdf"),
                           QStringLiteral("Velorim 2022 Směna A.pdf")};
        // the morning crew and crews A and B
        QTest::newRow("every crew of the type")
            << "--xlsx|--kalendar|Dvousměnný|--rok|2021|--vsechny-smeny"
            << QStringList{QStringLiteral("Velorim 2021 - Ranní.xlsx"),
                           QStringLiteral("Velorim 2021 - Směna A.xlsx"),
                           QStringLiteral("Velorim 2021 - Směna B.xlsx")};
    }
    void export_writesEachCrewAsked() {
        QFETCH(QString, arguments);
        QFETCH(QStringList, files);
        const ProgramRun r = velorimExport(args(arguments));
        QCOMPARE(r.status, 0);
        QStringList paths;
        // Expected output: the desktop path of each file, in row order, one per line.
        for (const QString& f : files)
            paths << desktop() + u'/' + f;
        QCOMPARE(r.out, paths.join(u'\n') + u'\n');
        // Sorted the same way as filesIn, so the desktop must hold exactly these files and no
        // other.
        QStringList sorted = files;
        sorted.sort();
        QCOMPARE(filesIn(desktop()), sorted);
    }

    // The settings move only the PDF: it lands in documents, while the workbook stays on the
    // desktop, where the other tests find both kinds.
    void export_usesTheFoldersOfTheSettings() {
        writeFile(QStringLiteral("Nastaveni.dat"), ini(QStringLiteral("[Ulož PDF]\ncesta=5\n")));
        const ProgramRun r = velorimExport(
            args(QStringLiteral("--pdf|--xlsx|--kalendar|Norvata|--smena|Ranní|--rok|2021")));
        QCOMPARE(r.status, 0);
        QCOMPARE(filesIn(documents()), QStringList{QStringLiteral("Velorim 2021 Ranní.pdf")});
        QCOMPARE(filesIn(desktop()), QStringList{QStringLiteral("Velorim 2021 - Ranní.xlsx")});
    }

    // The workbook prints as the PDF: C4 portrait (format code 30), the PDF's
    // margins of 20 points (50 at the top, over the title) in inches, one page
    // wide. The PDF fits the 952 pixels of the sheet (65 + 37 x 21 + 4 x 20 +
    // 30) into the 812 between its margins; its rows, 28 of 22 pixels at
    // most, take at most 616 x 812 / 952 = 525 of the 1131 left in height:
    // one page.
    void export_workbookPrintsOnThePagesOfThePdf() {
        const ProgramRun r = velorimExport(
            args(QStringLiteral("--pdf|--xlsx|--kalendar|Norvata|--smena|Směna A|--rok|2021")));
        QCOMPARE(r.status, 0);
        const QString pdf = desktop() + QStringLiteral("/Velorim 2021 Směna A.pdf");
        const QString xlsx = desktop() + QStringLiteral("/Velorim 2021 - Směna A.xlsx");
        QCOMPARE(pdfInfo(pdf).value(QStringLiteral("Pages")), QStringLiteral("1"));

        // The page setup is read from the sheet named after the crew.
        const QJsonObject page = workbookPageSetups(xlsx)[u"sheets"][u"Směna A"].toObject();
        QCOMPARE(page[u"paperSize"].toInt(), 30);
        QCOMPARE(page[u"orientation"].toString(), QStringLiteral("portrait"));
        QCOMPARE(page[u"fitToPage"].toBool(), true);
        QCOMPARE(page[u"fitToWidth"].toInt(), 1);
        QCOMPARE(page[u"fitToHeight"].toInt(), 0); // as many pages tall as it takes
        // toInt also gives 0 for a missing key, so isDouble confirms that fitToHeight is actually
        // written as a number.
        QVERIFY(page[u"fitToHeight"].isDouble());
        // Margins in the order left, top, right, bottom, with 50 at the top.
        QVERIFY(sameMargins(page[u"margins"].toObject(), QMarginsF(20, 50, 20, 20)));

        // A negative count means the office program could not be run, and the test is then skipped
        // rather than failed.
        const int printed = officePageCount(xlsx);
        if (printed < 0) QSKIP("soffice is not installed: the printed pages are not counted");
        QCOMPARE(printed, 1);
    }

    // Norvata "Směna A": 182 shifts in 2021 (see the platform test) and in
    // 2022, whose 1 and 2 January end the 28-day pattern, 12 cycles and 27
    // days holding all 14 shifts of a cycle: 182 again.
    void calendar_holdsTheRangeOfYears_andImportsIntoKhal() {
        // The whole range goes into one file, named with 2021-2022.
        const QStringList command =
            args(QStringLiteral("--ics|--kalendar|Norvata|--smena|Směna A|--rok|2021-2022"));
        const QString path = desktop() + QStringLiteral("/Velorim 2021-2022 - Směna A.ics");
        const ProgramRun first = velorimExport(command);
        QCOMPARE(first.status, 0);
        QCOMPARE(first.out, path + u'\n');
        const QJsonObject before = calendarDump(path);
        const QJsonArray events = before[u"events"].toArray();
        // 364 = 182 shifts in each of the two years.
        QCOMPARE(events.size(), 364);
        QCOMPARE(events.first()[u"start"].toString(), QStringLiteral("2021-01-04"));
        QCOMPARE(events.first()[u"summary"].toString(), QStringLiteral("Noční (N)"));
        // The last event falls in 2022, so the second year was written too, not only the first.
        QCOMPARE(events.last()[u"start"].toString().left(4), QStringLiteral("2022"));

        // khal syncs every event file it stores; in memory that takes a
        // second rather than a quarter of a minute
        QTemporaryDir khalDir(QDir(QStringLiteral("/dev/shm")).exists()
                                  ? QStringLiteral("/dev/shm/velorim-khal-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/velorim-khal-XXXXXX"));
        QVERIFY(khalDir.isValid());
        const Khal khal = khalIn(khalDir.path());
        // --batch imports without asking; -a names the calendar set up in khalIn.
        const QStringList import{QStringLiteral("import"), QStringLiteral("--batch"),
                                 QStringLiteral("-a"), QStringLiteral("velorim"), path};
        const ProgramRun imported = khal.run(import);
        // On failure the test message shows khal's error text.
        QVERIFY2(imported.status == 0, qPrintable(imported.err));

        // a second export keeps every identity: the import updates, adds nothing
        QCOMPARE(velorimExport(command).status, 0);
        const QJsonArray again = calendarDump(path)[u"events"].toArray();
        QCOMPARE(again.size(), events.size());
        // Compared position by position: the events keep their order as well as their uids.
        for (qsizetype i = 0; i < events.size(); ++i)
            QCOMPARE(again[i][u"uid"].toString(), events[i][u"uid"].toString());
        // The repeated import must also succeed; the file count at the end shows whether it added
        // events.
        QCOMPARE(khal.run(import).status, 0);

        // The empty --day-format leaves out day headings so each line is one event, as date|title,
        // over a span that covers both exported years.
        const ProgramRun listed =
            khal.run({QStringLiteral("list"), QStringLiteral("--day-format"), QString(),
                      QStringLiteral("--format"), QStringLiteral("{start-date}|{title}"),
                      QStringLiteral("2021-01-01"), QStringLiteral("2023-01-01")});
        QCOMPARE(listed.status, 0);
        const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
        // 364 lines: each exported event is listed once, none doubled by the second import.
        QCOMPARE(lines.size(), 364);
        QVERIFY(lines.contains(QStringLiteral("2021-01-04|Noční (N)")));
        QVERIFY(lines.contains(QStringLiteral("2021-01-08|Denní (D)")));
        // A day without a shift in the pattern must list nothing.
        QVERIFY(!lines.join(u'\n').contains(QStringLiteral("2021-01-06|")));
        // One stored file per event: still 364 after two imports.
        QCOMPARE(QDir(khalDir.path() + QStringLiteral("/cal")).entryList(QDir::Files).size(), 364);
    }

    void calendar_ofACrewWithoutShifts_exitsWithStatus1() {
        const ProgramRun r = velorimExport(
            args(QStringLiteral("--ics|--kalendar|Norvata|--smena|Směna E|--rok|2021")));
        // Status 1 means the arguments were accepted but nothing could be written; refused
        // arguments give 2.
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("Pro Směna E není v roce 2021 žádná směna.\n"
                                       "Kalendář ICS nebyl vytvořen.\n"));
        QVERIFY(filesIn(desktop()).isEmpty());
    }

    void badArguments_exitWithStatus2_data() {
        QTest::addColumn<QString>("arguments");
        QTest::newRow("no kind of file") << "--kalendar|Norvata|--smena|Ranní|--rok|2021";
        QTest::newRow("years backwards")
            << "--ics|--kalendar|Norvata|--smena|Ranní|--rok|2022-2021";
        // 2000-2100 counts 101 years inclusive and is refused.
        QTest::newRow("101 years") << "--ics|--kalendar|Norvata|--smena|Ranní|--rok|2000-2100";
        QTest::newRow("range end not a year")
            << "--ics|--kalendar|Norvata|--smena|Ranní|--rok|2021-";
        QTest::newRow("no crew") << "--pdf|--kalendar|Norvata|--rok|2021";
        QTest::newRow("crew and every crew")
            << "--pdf|--kalendar|Norvata|--smena|Ranní|--vsechny-smeny|--rok|2021";
        QTest::newRow("unknown crew among good ones")
            << "--pdf|--kalendar|Norvata|--smena|Ranní|--smena|Směna X|--rok|2021";
        QTest::newRow("unknown type") << "--pdf|--kalendar|Nikde|--smena|Ranní|--rok|2021";
        QTest::newRow("year not a number") << "--xlsx|--kalendar|Norvata|--smena|Ranní|--rok|dva";
        QTest::newRow("missing value") << "--xlsx|--kalendar|Norvata|--smena|Ranní|--rok";
        // --xls is not an option; only --xlsx is.
        QTest::newRow("unknown option")
            << "--pdf|--xls|--kalendar|Norvata|--smena|Ranní|--rok|2021";
    }
    void badArguments_exitWithStatus2() {
        QFETCH(QString, arguments);
        const ProgramRun r = velorimExport(args(arguments));
        QCOMPARE(r.status, 2);
        // The refusal appears on standard error only: no path is printed and neither the desktop
        // nor the working directory gains a file.
        QVERIFY(!r.err.trimmed().isEmpty());
        QVERIFY(r.out.isEmpty());
        QVERIFY(filesIn(desktop()).isEmpty());
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
    }

    void refusedWrite_exitsWithStatus1() {
        // A plain file at the desktop's path makes any path under it unwritable.
        QFile file(desktop()); // the desktop folder is a file
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const ProgramRun r = velorimExport(
            args(QStringLiteral("--pdf|--kalendar|Norvata|--smena|Ranní|--rok|2021")));
        // Removed before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the file behind for the tests after it.
        QFile::remove(desktop());
        QCOMPARE(r.status, 1);
        // The message names the full path that could not be saved.
        QCOMPARE(r.err, QStringLiteral("Soubor ") + desktop() +
                            QStringLiteral(
                                "/Velorim 2021 Ranní.pdf nelze uložit: Část cesty není složka\n"));
    }
};

// The GUI form of the test main, as the first test builds a window.
VELORIM_TEST_MAIN_GUI(CliExportTest)
#include "tst_cli_export.moc"
