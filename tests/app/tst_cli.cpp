// `velorim sheet`: the year sheet on the command line, run as a user runs it.
#include "DataFiles.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
};

VELORIM_TEST_MAIN_CORE(CliTest)
#include "tst_cli.moc"
