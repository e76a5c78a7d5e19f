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

// Runs the velorim program as a separate process through runVelorim and checks its exit status,
// its standard output and error, and the files it leaves behind. velorimSheet adds the `sheet`
// command to the arguments, and sheetArgs builds that command's three required options. A fresh
// working directory before each test lets every test assert "nothing written" by finding the
// current directory empty. The tests cover the sheet's JSON and table output, how every command
// refuses malformed numbers and dates, the help and version options, and starting the window on a
// data folder.
ProgramRun velorimSheet(const QStringList& args) {
    return runVelorim(QStringList{QStringLiteral("sheet")} + args);
}

// The year is passed as text, so rows can supply a year that is not a number at all.
QStringList sheetArgs(const QString& type, const QString& crew, const QString& year) {
    return {QStringLiteral("--kalendar"), type, QStringLiteral("--smena"), crew,
            QStringLiteral("--rok"),      year};
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts in an empty directory, which the "nothing written" checks depend on.
    void init() { freshWorkingDirectory(); }

    void json_reproducesTheWorkedExample() {
        // both computing rules on, from the calendar settings file, as the window reads them
        writeFile(QStringLiteral("Norvata-2024.dat"),
                  ini(QStringLiteral("[Dovolená]\nVypočti=0\n[Klouzavé Volno]\nVypočti=0\n")));
        // The expected figures agree with one another: 184 shifts × 11 hours = 2024 hours, and 20
        // days × 11 hours + 9 hours = 229 hours of vacation.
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
        // The sheet is 28 rows of 43 cells. The overview line in row 26 is one merge across the
        // whole row, so column 20 repeats column 0's text.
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
        // Row 1, column 1 is the New Year's Day cell: red with white bold text and a balloon
        // carrying the holiday's name. The cell beside it has no balloon.
        const QJsonObject newYear = cell(1, 1);
        QCOMPARE(newYear[u"text"].toString(), QStringLiteral("1"));
        QCOMPARE(newYear[u"color"].toString(), QStringLiteral("#FF0000"));
        QCOMPARE(newYear[u"fontColor"].toString(), QStringLiteral("#FFFFFF"));
        QCOMPARE(newYear[u"bold"].toBool(), true);
        QCOMPARE(newYear[u"balloon"].toObject()[u"title"].toString(), QStringLiteral("Nový Rok"));
        QCOMPARE(cell(1, 2)[u"text"].toString(), QStringLiteral("N"));
        QCOMPARE(cell(1, 2)[u"colorTo"].toString(), QStringLiteral("#A0A0A4"));
        // Some colours come through as system colour names rather than #RRGGBB, and a cell with no
        // colour has a JSON null.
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
        // Here the expected figures also agree: (252 shifts + 10 holidays) × 7.5 hours = 1965
        // hours, and 30 days × 7.5 hours = 225 hours.
        const ProgramRun r = velorimSheet(
            sheetArgs(QStringLiteral("Norvata"), QStringLiteral("Ranní"), QStringLiteral("2024")));
        QCOMPARE(r.status, 0);
        QVERIFY(
            r.out.contains(QStringLiteral("252 - směn, placené svátky - 10, celkem - 1965 hodin.   "
                                          "Dovolená - 225 hodin, to je 30 dní\n")));
        QVERIFY(r.out.contains(QStringLiteral("Leden")));
        // With no settings file asking for a computation, the plain run leaves no file.
        QVERIFY(
            !QFile::exists(QStringLiteral("Norvata-2024.dat"))); // nothing computed, nothing stored
    }

    // Rows cover an unknown calendar or crew, a year that is not a number, years 0 and 10000
    // (outside 1 to 9999), a missing --rok, and an unknown option.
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
        // Each refusal must explain itself on standard error, print nothing on standard output and
        // write no file.
        QVERIFY(!r.err.trimmed().isEmpty());
        QVERIFY(r.out.isEmpty());
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty()); // nothing written
    }

    // Every number an option takes is written in plain digits 0 to 9: a sign,
    // a space, a hexadecimal prefix or digits of another script are refused
    // with status 2 and a message naming the text as it was typed.
    void optionNumbers_takePlainDigitsOnly_data() {
        // The whole command line sits in one string, because a data column holds a single value;
        // the test splits it at "|". This keeps leading and trailing spaces inside an argument.
        QTest::addColumn<QString>("arguments"); // separated by "|"
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // the first line of standard error
        const auto sheet =
            [](const char* name, const QString& year, int status, const QString& message) {
                QTest::newRow(name)
                    << QStringLiteral("sheet|--kalendar|Norvata|--smena|Ranní|--rok|") + year
                    << status << message;
            };
        const auto notDigits = [](const QString& year) -> QString {
            return QStringLiteral("Rok „") + year +
                   QStringLiteral("“ není zapsán číslicemi 0 až 9.");
        };
        const auto outOfRange = [](const QString& year) -> QString {
            return QStringLiteral("Rok ") + year +
                   QStringLiteral(" nelze zobrazit. Zadejte rok od 1 do 9999.");
        };
        sheet("plain year", QStringLiteral("2024"), 0, QString());
        for (const char* year : {"0x7E8", "$7E8", "+2024", " 2024", "2024 ", "0x80000000", "-5",
                                 "2024.0", "%1", "%2024"})
            sheet(year, QString::fromUtf8(year), 2, notDigits(QString::fromUtf8(year)));
        sheet("Arabic-Indic digits", QStringLiteral("٢٠٢٤"), 2, notDigits(QStringLiteral("٢٠٢٤")));
        sheet("fullwidth digits", QStringLiteral("２０２４"), 2,
              notDigits(QStringLiteral("２０２４")));
        // Plain digits outside 1 to 9999 get the range message, not the digits message.
        // 99999999999 does not even fit a 32-bit int.
        sheet("year 0", QStringLiteral("0"), 2, outOfRange(QStringLiteral("0")));
        sheet("beyond int", QStringLiteral("99999999999"), 2,
              outOfRange(QStringLiteral("99999999999")));
        sheet("4294969320", QStringLiteral("4294969320"), 2,
              outOfRange(QStringLiteral("4294969320"))); // 2024 after 32 bits

        // `export --ics` takes ROK or ROK-ROK, and the message names only the faulty half exactly
        // as typed. For example, "2024 - 2025" splits at the hyphen into "2024 ", trailing space
        // kept.
        const QString ics = QStringLiteral("export|--ics|--kalendar|Norvata|--smena|Ranní|--rok|");
        QTest::newRow("range from hexadecimal")
            << ics + QStringLiteral("0x7E8-2025") << 2 << notDigits(QStringLiteral("0x7E8"));
        QTest::newRow("range to a signed year")
            << ics + QStringLiteral("2024-+2025") << 2 << notDigits(QStringLiteral("+2025"));
        QTest::newRow("range with spaces")
            << ics + QStringLiteral("2024 - 2025") << 2 << notDigits(QStringLiteral("2024 "));
        QTest::newRow("single year in hexadecimal")
            << ics + QStringLiteral("$7E8") << 2 << notDigits(QStringLiteral("$7E8"));
        QTest::newRow("calendar past the year 3000")
            << ics + QStringLiteral("2998-3002") << 2
            << QStringLiteral("Kalendář ICS lze vytvořit nejvýš do roku 3000.");

        // The team command takes the current folder and a --limit from 0 to 100000. Any form other
        // than plain digits gets the same limit message, and the English name "team" goes through
        // the same checks.
        const QString team = QStringLiteral("tym|--slozka|.|--rok|");
        const QString limitRange = QStringLiteral("Limit musí být celé číslo od 0 do 100000.");
        QTest::newRow("team, plain limit")
            << team + QStringLiteral("2024|--limit|16") << 0 << QString();
        QTest::newRow("team, hexadecimal limit")
            << team + QStringLiteral("2024|--limit|0X10") << 2 << limitRange;
        QTest::newRow("team, limit with a space")
            << team + QStringLiteral("2024|--limit| 3") << 2 << limitRange;
        QTest::newRow("team, signed limit")
            << team + QStringLiteral("2024|--limit|+3") << 2 << limitRange;
        QTest::newRow("team, hexadecimal year")
            << team + QStringLiteral("0x7E8") << 2 << notDigits(QStringLiteral("0x7E8"));
        QTest::newRow("team by its English name, hexadecimal year")
            << QStringLiteral("team|--slozka|.|--rok|0x7E9") << 2
            << notDigits(QStringLiteral("0x7E9"));
        QTest::newRow("team, decimal limit")
            << team + QStringLiteral("2024|--limit|2.0") << 2 << limitRange;

        // The next-shifts command takes a start date and a number of days from 1 to 366. Signed,
        // padded, hexadecimal, non-Latin and placeholder-like forms are refused, and the message
        // quotes the text as typed.
        const QString next = QStringLiteral("dalsi|--kalendar|Norvata|--smena|Směna A|");
        const auto daysRange = [](const QString& text) -> QString {
            return QStringLiteral("Počet dní musí být celé číslo od 1 do 366: ") + text;
        };
        QTest::newRow("next, plain days")
            << next + QStringLiteral("--od|2024-12-30|--dny|5") << 0 << QString();
        for (const char* days : {"+5", " 5", "5 ", "0x5", "٥", "%1%2"})
            QTest::newRow(qPrintable(QStringLiteral("next, days ") + QString::fromUtf8(days)))
                << next + QStringLiteral("--dny|") + QString::fromUtf8(days) << 2
                << daysRange(QString::fromUtf8(days));
        const auto badDate = [](const QString& text) -> QString {
            return QStringLiteral("Neplatné datum: ") + text +
                   QStringLiteral(" (zadává se jako RRRR-MM-DD, například 2024-12-31)");
        };
        for (const char* date : {"+024-01-01", " 2024-1-01", "٢٠٢٤-٠١-٠١", "%1-%2"})
            QTest::newRow(qPrintable(QStringLiteral("next, from ") + QString::fromUtf8(date)))
                << next + QStringLiteral("--od|") + QString::fromUtf8(date) << 2
                << badDate(QString::fromUtf8(date));
    }
    void optionNumbers_takePlainDigitsOnly() {
        QFETCH(QString, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The desktop listing is taken before the run, so that a refused command can be shown to
        // leave no file there either.
        const QDir desktop(qEnvironmentVariable("XDG_DESKTOP_DIR"));
        const QStringList onDesktop = desktop.entryList(QDir::Files);
        const ProgramRun r = runVelorim(arguments.split(u'|'));
        // On a wrong status the failure prints the program's standard error.
        QVERIFY2(r.status == status, qPrintable(r.err));
        if (status == 0) {
            QCOMPARE(r.err, QString());
            QVERIFY(!r.out.isEmpty());
            return;
        }
        // Only the first line is compared exactly; the usage text must follow somewhere after it.
        QCOMPARE(r.err.section(u'\n', 0, 0), message);
        QVERIFY(r.err.contains(QStringLiteral("Použití: velorim ")));
        QCOMPARE(r.out, QString());
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty()); // nothing written
        QCOMPARE(desktop.entryList(QDir::Files), onDesktop);
    }

    // What a packaging tool or a script gets: help and version on standard
    // output with status 0, anything the program does not know on standard
    // error with status 2; none of them starts the window.
    void programOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        // Output and error are compared as UTF-8 bytes by prefix, and an empty expected value
        // means that stream must be empty.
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
        // An argument that is not a command is taken as a folder, so the message says it is
        // neither; placeholder-like text must come back as typed.
        QTest::newRow("unknown command")
            << QStringList{QStringLiteral("tabulka")} << 2 << none
            << QByteArray("tabulka není příkaz ani existující složka.\n" + programUsage);
        QTest::newRow("folder name holding placeholders")
            << QStringList{QStringLiteral("složka %1 %2")} << 2 << none
            << QByteArray("složka %1 %2 není příkaz ani existující složka.\n" + programUsage);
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
        // The settings file is named with the current year, the year whose sheet the window
        // computes at start, and it asks for the vacation fund of crew Směna A.
        const QString folder = QDir::current().filePath(QStringLiteral("data"));
        QDir().mkpath(folder);
        const QString settings =
            QStringLiteral("%1/Norvata-%2.dat").arg(folder).arg(QDate::currentDate().year());
        writeFileAt(settings, ini(QStringLiteral("[Nastavená Směna]\nSměna=Směna A\n"
                                                 "[Dovolená]\nVypočti=0\n")));
        QProcess p;
        p.start(QStringLiteral(VELORIM_EXE), {folder});
        // Waits up to 60 seconds for the computed fund to reach the file, since window start-up
        // and the first sheet can be slow.
        QTRY_VERIFY_WITH_TIMEOUT(fileContents(settings).contains(ini(QStringLiteral("Směna A="))),
                                 60000);
        // A process still running shows that the folder argument opened the window rather than
        // ending the program.
        QCOMPARE(p.state(), QProcess::Running); // the window is open
        // The process is killed and waited for, so it does not outlive the test or hold the
        // folder.
        p.kill();
        p.waitForFinished();
    }
};

VELORIM_TEST_MAIN_CORE(CliTest)
#include "tst_cli.moc"
