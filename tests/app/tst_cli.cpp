// SPDX-License-Identifier: GPL-3.0-or-later
// `velorim sheet`: the year sheet on the command line, run as a user runs it.
#include "DataFiles.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace velorim::test;

namespace {

ProgramRun velorimSheet(const QStringList& args) {
    return runVelorim(QStringList{QStringLiteral("sheet")} + args);
}

QStringList sheetArgs(const QString& type, const QString& crew, const QString& year) {
    return {QStringLiteral("--kalendar"), type, QStringLiteral("--smena"), crew,
            QStringLiteral("--rok"),      year};
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT

private slots:
    void init() { freshWorkingDirectory(); }

    void json_reproducesTheWorkedExample() {
        // both computing rules on, from the calendar settings file, as the window reads them
        writeFile(QStringLiteral("Norvata-2024.dat"),
                  ini(QStringLiteral("[Dovolená]\nVypočti=0\n[Klouzavé Volno]\nVypočti=0\n")));
        const ProgramRun r = velorimSheet(
            sheetArgs(QStringLiteral("Norvata"), QStringLiteral("Směna A"), QStringLiteral("2024"))
            << QStringLiteral("--json"));
        QCOMPARE(r.status, 0);
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);

        QCOMPARE(o[u"kalendar"].toString(), QStringLiteral("Norvata"));
        QCOMPARE(o[u"smena"].toString(), QStringLiteral("Směna A"));
        QCOMPARE(o[u"rok"].toInt(), 2024);
        QCOMPARE(o[u"podnik"].toString(), QStringLiteral("PKS Norvata s. p.   Zbrodov"));
        QCOMPARE(o[u"caption"].toString(), QStringLiteral("Velorim - PKS Norvata s. p.   Zbrodov"));
        QCOMPARE(o[u"status"].toString(),
                 QStringLiteral("PKS Norvata s. p.   Zbrodov - Směna A, rok - 2024"));
        QCOMPARE(o[u"panel"].toString(),
                 QStringLiteral("<P align=\"center\">Směna A, rok - 2024</P>"));
        QCOMPARE(o[u"sidebar"].toString(), QStringLiteral("PKS  Norvata s. p."));
        QCOMPARE(o[u"printTitle"].toString(), QStringLiteral("Velorim 2024      Směna A"));
        QCOMPARE(o[u"dovolena"].toDouble(), 229.0);
        QVERIFY(o[u"merges"].toArray().contains(QJsonArray{0, 26, 43, 1}));
        QVERIFY(o[u"merges"].toArray().contains(QJsonArray{38, 0, 4, 1}));

        const QJsonArray cells = o[u"cells"].toArray();
        QCOMPARE(cells.size(), 28);
        QCOMPARE(cells[0].toArray().size(), 43);
        const auto cell = [&](int col, int row) { return cells[row].toArray()[col].toObject(); };
        QCOMPARE(cell(0, 26)[u"text"].toString(),
                 QStringLiteral("184 - směn, placené svátky - 8, celkem - 2024 hodin.   Dovolená - "
                                "229 hodin, to je 20 dní a 9 hodin.  Klouzavé volno - 63 hodin"));
        QCOMPARE(cell(20, 26)[u"text"].toString(), cell(0, 26)[u"text"].toString()); // merged
        const QJsonObject newYear = cell(1, 1);
        QCOMPARE(newYear[u"text"].toString(), QStringLiteral("1"));
        QCOMPARE(newYear[u"color"].toString(), QStringLiteral("#FF0000"));
        QCOMPARE(newYear[u"fontColor"].toString(), QStringLiteral("#FFFFFF"));
        QCOMPARE(newYear[u"bold"].toBool(), true);
        QCOMPARE(newYear[u"balloon"].toObject()[u"title"].toString(), QStringLiteral("Nový Rok"));
        QCOMPARE(cell(1, 2)[u"text"].toString(), QStringLiteral("N"));
        QCOMPARE(cell(1, 2)[u"colorTo"].toString(), QStringLiteral("#A0A0A4"));
        QCOMPARE(cell(5, 2)[u"colorTo"].toString(), QStringLiteral("COLOR_MENUHILIGHT"));
        QCOMPARE(cell(38, 3)[u"color"].toString(), QStringLiteral("COLOR_GRADIENTINACTIVECAPTION"));
        QVERIFY(cell(3, 2)[u"color"].isNull());
        QVERIFY(cell(2, 1)[u"balloon"].isNull());

        // the computed funds went into the settings file
        const QByteArray stored = readFile(QStringLiteral("Norvata-2024.dat"));
        QVERIFY(stored.contains("Sm\xecna A=229\r\n"));
        QVERIFY(stored.contains("Sm\xecna A=63\r\n"));
    }

    void table_printsTheOverviewLine() {
        const ProgramRun r = velorimSheet(
            sheetArgs(QStringLiteral("Norvata"), QStringLiteral("Ranní"), QStringLiteral("2024")));
        QCOMPARE(r.status, 0);
        QVERIFY(
            r.out.contains(QStringLiteral("252 - směn, placené svátky - 10, celkem - 1965 hodin.   "
                                          "Dovolená - 225 hodin, to je 30 dní\n")));
        QVERIFY(r.out.contains(QStringLiteral("Leden")));
        QVERIFY(
            !QFile::exists(QStringLiteral("Norvata-2024.dat"))); // nothing computed, nothing stored
    }

    void badArguments_exitWithStatus2_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown type")
            << sheetArgs(QStringLiteral("Nikde"), QStringLiteral("Ranní"), QStringLiteral("2024"));
        QTest::newRow("unknown crew") << sheetArgs(
            QStringLiteral("Norvata"), QStringLiteral("Směna X"), QStringLiteral("2024"));
        QTest::newRow("year not a number")
            << sheetArgs(QStringLiteral("Norvata"), QStringLiteral("Ranní"), QStringLiteral("dva"));
        QTest::newRow("year 0") << sheetArgs(QStringLiteral("Norvata"), QStringLiteral("Ranní"),
                                             QStringLiteral("0"));
        QTest::newRow("year 10000") << sheetArgs(QStringLiteral("Norvata"), QStringLiteral("Ranní"),
                                                 QStringLiteral("10000"));
        QTest::newRow("missing year")
            << QStringList{QStringLiteral("--kalendar"), QStringLiteral("Norvata"),
                           QStringLiteral("--smena"), QStringLiteral("Ranní")};
        QTest::newRow("unknown option")
            << (sheetArgs(QStringLiteral("Norvata"), QStringLiteral("Ranní"),
                          QStringLiteral("2024"))
                << QStringLiteral("--xml"));
    }
    void badArguments_exitWithStatus2() {
        QFETCH(QStringList, args);
        const ProgramRun r = velorimSheet(args);
        QCOMPARE(r.status, 2);
        QVERIFY(!r.err.trimmed().isEmpty());
        QVERIFY(r.out.isEmpty());
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty()); // nothing written
    }

    // What a packaging tool or a script gets: help and version on standard
    // output with status 0, anything the program does not know on standard
    // error with status 2; none of them starts the window.
    void programOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out"); // the start of standard output
        QTest::addColumn<QByteArray>("err"); // the start of standard error
        const QByteArray programUsage = "Použití: velorim [SLOŽKA]\n";
        const QByteArray none;
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << programUsage
                                << none;
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << programUsage << none;
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                                   << QByteArray("velorim " VELORIM_VERSION "\n") << none;
        QTest::newRow("sheet --help")
            << QStringList{QStringLiteral("sheet"), QStringLiteral("--help")} << 0
            << QByteArray("Použití: velorim sheet --kalendar NÁZEV --smena SMĚNA --rok ROK "
                          "[--json]\n\nSpočítá roční list směny")
            << none;
        QTest::newRow("help among the sheet's options")
            << (QStringList{QStringLiteral("sheet")} + sheetArgs(QStringLiteral("Norvata"),
                                                                 QStringLiteral("Ranní"),
                                                                 QStringLiteral("2024"))
                << QStringLiteral("-h"))
            << 0 << QByteArray("Použití: velorim sheet ") << none;
        QTest::newRow("export --help")
            << QStringList{QStringLiteral("export"), QStringLiteral("--help")} << 0
            << QByteArray("Použití: velorim export [--pdf] [--xlsx] [--ics] --kalendar NÁZEV "
                          "(--smena SMĚNA [--smena SMĚNA ...] | --vsechny-smeny) --rok "
                          "ROK[-ROK]\n\nSpočítá roční listy")
            << none;
        QTest::newRow("unknown command")
            << QStringList{QStringLiteral("tabulka")} << 2 << none
            << QByteArray("tabulka není příkaz ani existující složka.\n" + programUsage);
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--rota")} << 2 << none
                                        << QByteArray("Neznámý přepínač: --rota\n" + programUsage);
        QTest::newRow("more than a folder")
            << QStringList{QStringLiteral("."), QStringLiteral("rota")} << 2 << none
            << QByteArray("Přebytečný argument: rota\n" + programUsage);
    }
    void programOptions() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        const ProgramRun r = runVelorim(args);
        QCOMPARE(r.status, status);
        QVERIFY2(out.isEmpty() ? r.out.isEmpty() : r.out.toUtf8().startsWith(out),
                 qPrintable(r.out));
        QVERIFY2(err.isEmpty() ? r.err.isEmpty() : r.err.toUtf8().startsWith(err),
                 qPrintable(r.err));
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty()); // nothing written
    }

    // `velorim FOLDER` starts the window with its data in FOLDER: the sheet it
    // computes at start stores the vacation fund the settings there ask for.
    void dataFolder_startsTheWindowThere() {
        const QString folder = QDir::current().filePath(QStringLiteral("data"));
        QDir().mkpath(folder);
        const QString settings =
            QStringLiteral("%1/Norvata-%2.dat").arg(folder).arg(QDate::currentDate().year());
        writeFileAt(settings, ini(QStringLiteral("[Nastavená Směna]\nSměna=Směna A\n"
                                                 "[Dovolená]\nVypočti=0\n")));
        QProcess p;
        p.start(QStringLiteral(VELORIM_EXE), {folder});
        QTRY_VERIFY_WITH_TIMEOUT(fileContents(settings).contains(ini(QStringLiteral("Směna A="))),
                                 60000);
        QCOMPARE(p.state(), QProcess::Running); // the window is open
        p.kill();
        p.waitForFinished();
    }
};

VELORIM_TEST_MAIN_CORE(CliTest)
#include "tst_cli.moc"
