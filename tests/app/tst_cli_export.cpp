// `velorim export`: the files of the menu commands, written from the command line.
#include "MainWindowFixture.h"
#include "OutputReaders.h"

#include "Clock.h"
#include "Fonts.h"
#include "Messages.h"
#include "mainwindow/SheetOutput.h"

#include <QJsonArray>
#include <QProcess>

using namespace velorim;
using namespace velorim::test;

namespace {

QString desktop() {
    return testRoot() + QStringLiteral("/home/Desktop");
}
QString documents() {
    return testRoot() + QStringLiteral("/home/Documents");
}

ToolRun velorimExport(const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(QDir::currentPath());
    p.start(QStringLiteral(VELORIM_EXE), QStringList{QStringLiteral("export")} + args);
    ToolRun r;
    if (!p.waitForFinished(60000)) return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QStringList args(const QString& text) {
    return text.split(u'|');
}

QStringList filesIn(const QString& dir) {
    QStringList files = QDir(dir).entryList(QDir::Files);
    files.sort();
    return files;
}

} // namespace

class CliExportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        registerSheetFonts(); // the fonts the program uses
        setFixedDateTime(QDateTime(QDate(2021, 6, 1), QTime(12, 0)));
        setMessageRecorder([](const QString&) {});
    }
    void init() {
        freshWorkingDirectory();
        QDir(desktop()).removeRecursively();
        QDir(documents()).removeRecursively();
    }
    void cleanupTestCase() { setMessageRecorder({}); }

    void export_writesWhatTheMenuCommandsWrite() {
        {
            const auto w = makeWindow();
            w->AdvOfficeTabSet1->setCurrentIndex(3);
            output::DoPDF1Click(*w);
            output::DoXLS1Click(*w);
        }
        const QString pdf = desktop() + QStringLiteral("/Velorim 2021 Směna A.pdf");
        const QString xlsx = desktop() + QStringLiteral("/Velorim 2021 - Směna A.xlsx");
        const QStringList menuText = pdfLines(pdf);
        const QJsonObject menuBook = workbookDump(xlsx);
        QVERIFY(QFile::remove(pdf) && QFile::remove(xlsx));

        const ToolRun r = velorimExport(
            args(QStringLiteral("--pdf|--xlsx|--kalendar|Norvata|--smena|Směna A|--rok|2021")));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, pdf + u'\n' + xlsx + u'\n');
        QCOMPARE(pdfInfo(pdf).value(QStringLiteral("Page size")), QStringLiteral("649 x 918 pts"));
        QCOMPARE(pdfLines(pdf), menuText);
        QCOMPARE(workbookDump(xlsx), menuBook);
        QVERIFY(!menuText.isEmpty() && !menuBook.isEmpty());
    }

    void export_writesEachCrewAsked_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("two crews")
            << "--pdf|--kalendar|Norvata|--rok|2021|--smena|Směna B|--smena|Směna A"
            << QStringList{QStringLiteral("Velorim 2021 Směna B.pdf"),
                           QStringLiteral("Velorim 2021 Směna A.pdf")};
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
        const ToolRun r = velorimExport(args(arguments));
        QCOMPARE(r.status, 0);
        QStringList paths;
        for (const QString& f : files)
            paths << desktop() + u'/' + f;
        QCOMPARE(r.out, paths.join(u'\n') + u'\n');
        QStringList sorted = files;
        sorted.sort();
        QCOMPARE(filesIn(desktop()), sorted);
    }

    void export_usesTheFoldersOfTheSettings() {
        writeFile(QStringLiteral("Nastaveni.dat"), ini(QStringLiteral("[Ulož PDF]\ncesta=5\n")));
        const ToolRun r = velorimExport(
            args(QStringLiteral("--pdf|--xlsx|--kalendar|Norvata|--smena|Ranní|--rok|2021")));
        QCOMPARE(r.status, 0);
        QCOMPARE(filesIn(documents()), QStringList{QStringLiteral("Velorim 2021 Ranní.pdf")});
        QCOMPARE(filesIn(desktop()), QStringList{QStringLiteral("Velorim 2021 - Ranní.xlsx")});
    }

    void badArguments_exitWithStatus2_data() {
        QTest::addColumn<QString>("arguments");
        QTest::newRow("neither --pdf nor --xlsx") << "--kalendar|Norvata|--smena|Ranní|--rok|2021";
        QTest::newRow("no crew") << "--pdf|--kalendar|Norvata|--rok|2021";
        QTest::newRow("crew and every crew")
            << "--pdf|--kalendar|Norvata|--smena|Ranní|--vsechny-smeny|--rok|2021";
        QTest::newRow("unknown crew among good ones")
            << "--pdf|--kalendar|Norvata|--smena|Ranní|--smena|Směna X|--rok|2021";
        QTest::newRow("unknown type") << "--pdf|--kalendar|Nikde|--smena|Ranní|--rok|2021";
        QTest::newRow("year not a number") << "--xlsx|--kalendar|Norvata|--smena|Ranní|--rok|dva";
        QTest::newRow("missing value") << "--xlsx|--kalendar|Norvata|--smena|Ranní|--rok";
        QTest::newRow("unknown option")
            << "--pdf|--xls|--kalendar|Norvata|--smena|Ranní|--rok|2021";
    }
    void badArguments_exitWithStatus2() {
        QFETCH(QString, arguments);
        const ToolRun r = velorimExport(args(arguments));
        QCOMPARE(r.status, 2);
        QVERIFY(!r.err.trimmed().isEmpty());
        QVERIFY(r.out.isEmpty());
        QVERIFY(filesIn(desktop()).isEmpty());
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
    }

    void refusedWrite_exitsWithStatus1() {
        QFile file(desktop()); // the desktop folder is a file
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const ToolRun r = velorimExport(
            args(QStringLiteral("--pdf|--kalendar|Norvata|--smena|Ranní|--rok|2021")));
        QFile::remove(desktop());
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("Unable to write to ") + desktop() +
                            QStringLiteral("/Velorim 2021 Ranní.pdf\n"));
    }
};

VELORIM_TEST_MAIN_GUI(CliExportTest)
#include "tst_cli_export.moc"
