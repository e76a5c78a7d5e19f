// SPDX-License-Identifier: GPL-3.0-or-later
// `velorim dalsi`: the next days' shifts on the command line, run as a script
// runs it; `velorim volno`: the leave advice computed from those days.
#include "DataFiles.h"
#include "LeaveAdviceBruteForce.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"
#include "vacation/Planner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace velorim::test;

namespace {

// Runs the program's dalsi and volno commands as separate processes and checks their text and JSON
// output. The listing of upcoming days is compared with the year sheet printed by the sheet
// command, with days worked out by hand, and with the English name next. The leave advice is
// compared with hand-worked proposals and with a brute-force search over the same computed year
// sheet. Each test begins in a fresh working directory, so settings and plan files written there
// apply to that test alone. Every refused argument must give status 2, a message and usage text on
// standard error, and nothing on standard output.
ProgramRun velorimNext(const QStringList& args) {
    return runVelorim(QStringList{QStringLiteral("dalsi")} + args);
}

// Same as velorimNext, for the leave advice command volno.
ProgramRun velorimLeave(const QStringList& args) {
    return runVelorim(QStringList{QStringLiteral("volno")} + args);
}

// The two options are passed together; a run given only one of them is refused (see the
// bad-argument rows).
QStringList typeAndCrew(const QString& type, const QString& crew) {
    return {QStringLiteral("--kalendar"), type, QStringLiteral("--smena"), crew};
}

// On a parse error it warns with the error and the run's standard error, so a comparison that then
// fails on an empty document shows why.
QJsonDocument parsed(const ProgramRun& r) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) qWarning() << error.errorString() << r.err;
    return doc;
}

} // namespace

class CliNextTest : public QObject {
    Q_OBJECT

private slots:
    // Every test writes its settings into, and checks for files in, a working directory of its
    // own.
    void init() { freshWorkingDirectory(); }

    // A whole leap year of days holds, day by day, the dates, weekdays and
    // codes of the year sheet as `velorim sheet --json` prints it.
    void wholeYear_equalsTheSheetDayByDay_data() {
        // Three kinds of crew: a rotating one, one of a weekday type with public holidays, and a
        // morning crew.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("crew");
        QTest::newRow("Norvata A") << "Norvata"
                                   << "Směna A";
        QTest::newRow("weekday type with holidays") << "Zidoz ever AR"
                                                    << "Směna B";
        QTest::newRow("morning crew") << "Norvata"
                                      << "Ranní";
    }
    void wholeYear_equalsTheSheetDayByDay() {
        QFETCH(QString, type);
        QFETCH(QString, crew);
        // 366 days from 1 January cover the leap year 2024 exactly.
        const ProgramRun next = velorimNext(typeAndCrew(type, crew)
                                            << QStringLiteral("--json") << QStringLiteral("--od")
                                            << QStringLiteral("2024-01-01")
                                            << QStringLiteral("--dny") << QStringLiteral("366"));
        QCOMPARE(next.status, 0);
        const ProgramRun sheet = runVelorim(
            {QStringLiteral("sheet"), QStringLiteral("--kalendar"), type, QStringLiteral("--smena"),
             crew, QStringLiteral("--rok"), QStringLiteral("2024"), QStringLiteral("--json")});
        QCOMPARE(sheet.status, 0);
        const QJsonArray days = parsed(next).array();
        const QJsonArray cells = parsed(sheet).object()[u"cells"].toArray();
        // text(col, row): row 0 holds weekday names, row 2m-1 the day numbers of month m and row
        // 2m its codes; March, for example, reads rows 5 and 6.
        const auto text = [&](int col, int row) {
            return cells[row].toArray()[col].toObject()[u"text"].toString();
        };

        QCOMPARE(days.size(), 366);
        int index = 0, shifts = 0;
        for (int month = 1; month <= 12; ++month) {
            // Columns 1 to 37 are walked for every month; cells without a day number are skipped.
            for (int col = 1; col <= 37; ++col) {
                if (text(col, 2 * month - 1).isEmpty()) continue; // no day in this column
                // Days are taken in sheet order, month by month and column by column, so the
                // command's output must be in date order.
                const QJsonObject day = days[index++].toObject();
                const QDate date(2024, month, text(col, 2 * month - 1).toInt());
                QCOMPARE(day[u"datum"].toString(), date.toString(Qt::ISODate));
                QCOMPARE(day[u"den"].toString(), text(col, 0));
                // Only the sheet's code is trimmed, so the command must print codes without
                // padding.
                QCOMPARE(day[u"kod"].toString(), text(col, 2 * month).trimmed());
                // Even a free day carries a description.
                QCOMPARE(day[u"popis"].toString().isEmpty(), false);
                if (!day[u"kod"].toString().isEmpty()) ++shifts;
            }
        }
        // 366 shows that every day in the JSON was matched to a sheet cell.
        QCOMPARE(index, 366);
        QVERIFY(shifts > 100); // the sheets compared are not empty
    }

    // Worked out by hand (see tst_dayshift): Norvata "Směna A" works nights on
    // 30 and 31 December 2024, is free on 1 and 2 January 2025 and works a
    // day on 3 January. Paid breaks in the settings of 2025 make its shifts
    // 12 hours, those of 2024 stay 11: each year's settings count.
    void text_oneLineADayAcrossNewYear() {
        // Only the 2025 settings change the paid break, so the shifts on either side of New Year
        // differ by an hour.
        writeFile(QStringLiteral("Norvata-2025.dat"),
                  ini(QStringLiteral("[Pracovní doba]\nPřestávka-placená=0\n")));
        const ProgramRun r =
            velorimNext(typeAndCrew(QStringLiteral("Norvata"), QStringLiteral("Směna A"))
                        << QStringLiteral("--od") << QStringLiteral("2024-12-30")
                        << QStringLiteral("--dny") << QStringLiteral("5"));
        QCOMPARE(r.status, 0);
        // A valid run prints nothing on standard error.
        QCOMPARE(r.err, QString());
        // Free days print the word volno with no hours; worked days are padded into aligned
        // columns.
        QCOMPARE(r.out, QStringLiteral("2024-12-30  Po  Noční (N)          11 h\n"
                                       "2024-12-31  Út  Noční (N)          11 h\n"
                                       "2025-01-01  St  volno\n"
                                       "2025-01-02  Čt  volno\n"
                                       "2025-01-03  Pá  Denní (D)          12 h\n"));
    }

    // Without --kalendar and --smena: the type saved in "Nastaveni.dat" and
    // the crew saved in its file. "Zidoz ever AR" "Směna A" has an afternoon
    // on 30 April 2024 and, on 1 May, a public holiday, a paid day off
    // counted as a morning of 8 - 0.5 hours.
    void json_followsTheSavedTypeAndCrew() {
        // The saved type goes into the general settings, and the saved crew into that type's
        // settings for 2024.
        writeFile(QStringLiteral("Nastaveni.dat"),
                  ini(QStringLiteral("[Kalendář]\nPro podnik=Zidoz ever AR\n")));
        writeFile(QStringLiteral("Zidoz ever AR-2024.dat"),
                  ini(QStringLiteral("[Nastavená Směna]\nSměna=Směna A\n")));
        const ProgramRun r = velorimNext({QStringLiteral("--json"), QStringLiteral("--od"),
                                          QStringLiteral("2024-04-30"), QStringLiteral("--dny"),
                                          QStringLiteral("2")});
        QCOMPARE(r.status, 0);
        const QJsonArray expected{
            QJsonObject{{"datum", "2024-04-30"},
                        {"den", "Út"},
                        {"kod", "O"},
                        {"popis", "Odpolední"},
                        {"hodiny", 7.5}},
            QJsonObject{{"datum", "2024-05-01"},
                        {"den", "St"},
                        {"kod", "SV"},
                        {"popis", "Svátek"},
                        {"hodiny", 7.5}},
        };
        // QJsonObject comparison goes by content, so the key order in the output does not matter.
        QCOMPARE(parsed(r).array(), expected);
    }

    // Without --od the days start today, seven of them; a day off has no hours.
    void defaults_sevenDaysFromToday() {
        // Today is read both before and after the run, so a run that spans midnight still passes.
        const QDate before = QDate::currentDate();
        const ProgramRun r = velorimNext({QStringLiteral("--json")});
        QCOMPARE(r.status, 0);
        const QJsonArray days = parsed(r).array();
        QCOMPARE(days.size(), 7);
        const QDate first = QDate::fromString(days[0][u"datum"].toString(), Qt::ISODate);
        QVERIFY(first == before || first == QDate::currentDate());
        // Seven consecutive days: the last is six days after the first.
        QCOMPARE(days[6][u"datum"].toString(), first.addDays(6).toString(Qt::ISODate));
        for (const QJsonValue& day : days) { // the saved crew "Ranní": a morning or nothing
            const QString code = day[u"kod"].toString();
            // The holiday code SV is paid like a morning, at 7.5 h; any other day must show 0.
            const bool worked = code == u"R" || code == u"SV";
            QCOMPARE(day[u"hodiny"].toDouble(), worked ? 7.5 : 0.0);
        }
    }

    void badArguments_exitWithStatus2AndSaySo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Each row pairs the arguments with the first line expected on standard error.
        const auto row = [](const char* name, const QStringList& args, const QString& message) {
            QTest::newRow(name) << args << message;
        };
        const QString norvata = QStringLiteral("Norvata");
        row("no number", {"--dny", "abc"}, "Počet dní musí být celé číslo od 1 do 366: abc");
        row("no day", {"--dny", "0"}, "Počet dní musí být celé číslo od 1 do 366: 0");
        row("over a year", {"--dny", "367"}, "Počet dní musí být celé číslo od 1 do 366: 367");
        // 2023 is not a leap year, so 29 February does not exist.
        row("no such date", {"--od", "2023-02-29"},
            "Neplatné datum: 2023-02-29 (zadává se jako RRRR-MM-DD, například 2024-12-31)");
        // Month and day must be two digits each.
        row("short date", {"--od", "2024-1-5"},
            "Neplatné datum: 2024-1-5 (zadává se jako RRRR-MM-DD, například 2024-12-31)");
        // Two days from 31 December 9999 reach into the year 10000.
        row("past the last year", {"--od", "9999-12-31", "--dny", "2"},
            "Dny od 9999-12-31 přesahují rok 9999.");
        row("type without crew", {"--kalendar", norvata},
            "Přepínače --kalendar a --smena se zadávají spolu.");
        row("crew without type", {"--smena", "Směna A"},
            "Přepínače --kalendar a --smena se zadávají spolu.");
        row("unknown type", typeAndCrew("Xyz", "Směna A"), "Neznámý typ kalendáře: Xyz");
        row("unknown crew", typeAndCrew(norvata, "Směna Z"), "Neznámá směna: Směna Z");
        row("no pattern for the crew", typeAndCrew(norvata, "Směna E"),
            "Typ kalendáře Norvata nemá rozpis pro směnu Směna E.");
        // --rok is not an option of this command.
        row("unknown option", {"--rok", "2024"}, "Neznámý přepínač: --rok");
        row("missing value", {"--dny"}, "Chybí hodnota přepínače --dny");
    }
    void badArguments_exitWithStatus2AndSaySo() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const ProgramRun r = velorimNext(args);
        QCOMPARE(r.status, 2);
        // Only the first line is compared; the usage text follows it.
        QCOMPARE(r.err.section(u'\n', 0, 0), message);
        QVERIFY(r.err.contains(QStringLiteral("Použití: velorim dalsi")));
        QCOMPARE(r.out, QString());
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty()); // nothing written
    }

    // `next` is the English name of `dalsi`, which scripts already use: the
    // same days, the same refusals; the help names both.
    void nextAndDalsi_printTheSame_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("text") << (typeAndCrew(QStringLiteral("Norvata"), QStringLiteral("Směna A"))
                                  << QStringLiteral("--od") << QStringLiteral("2024-12-30"));
        QTest::newRow("json") << (typeAndCrew(QStringLiteral("Norvata"), QStringLiteral("Ranní"))
                                  << QStringLiteral("--json") << QStringLiteral("--od")
                                  << QStringLiteral("2024-02-28") << QStringLiteral("--dny")
                                  << QStringLiteral("3"));
        // A refused value checks that both names reject it in the same way, down to the usage
        // line.
        QTest::newRow("refused days")
            << QStringList{QStringLiteral("--dny"), QStringLiteral("0x3")};
    }
    void nextAndDalsi_printTheSame() {
        QFETCH(QStringList, args);
        const ProgramRun dalsi = velorimNext(args);
        const ProgramRun next = runVelorim(QStringList{QStringLiteral("next")} + args);
        QCOMPARE(next.status, dalsi.status);
        QCOMPARE(next.out, dalsi.out);
        // The usage text names the command, so dalsi's error must become next's once the name is
        // swapped.
        QCOMPARE(next.err, QString(dalsi.err).replace(QStringLiteral("velorim dalsi "),
                                                      QStringLiteral("velorim next ")));
        // Keeps both commands from passing by printing nothing at all.
        QVERIFY(!next.out.isEmpty() || !next.err.isEmpty());
    }

    void help_describesTheCommand() {
        const ProgramRun r = velorimNext({QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        // On failure the whole help text is shown.
        QVERIFY2(r.out.startsWith(QStringLiteral(
                     "Použití: velorim dalsi [--dny N] [--kalendar NÁZEV --smena SMĚNA] "
                     "[--od RRRR-MM-DD] [--json]\n\nVypíše směny příštích dní")),
                 qPrintable(r.out));
        QVERIFY(r.out.contains(QStringLiteral("--json")));
        const ProgramRun english = runVelorim({QStringLiteral("next"), QStringLiteral("--help")});
        QCOMPARE(english.status, 0);
        QCOMPARE(english.out, QString(r.out).replace(QStringLiteral("velorim dalsi "),
                                                     QStringLiteral("velorim next ")));
        // The top-level help lists both names on one line.
        QVERIFY(runVelorim({QStringLiteral("--help")})
                    .out.contains(QStringLiteral("\n  next, dalsi   vypíše směny příštích dní\n")));
    }

    // Hand-worked in tst_leaveadvice: the weekday crew's Christmas of 2024
    // gives 10 days for 3 shifts. Easter next, 7 days for 3 shifts twice
    // (Tue 26.–Thu 28.3. give 26.3.–Easter Monday 1.4.; 2.–4.4. give Good
    // Friday 29.3.–4.4.): the earlier leads, and they overlap. Nothing else
    // in 2024 gives 7 days for 3 shifts: it takes two holidays beside a
    // weekend.
    void leave_text_oneProposalALine() {
        const ProgramRun r =
            velorimLeave(typeAndCrew(QStringLiteral("Norvata"), QStringLiteral("Ranní"))
                         << QStringLiteral("--rok") << QStringLiteral("2024")
                         << QStringLiteral("--pocet") << QStringLiteral("2"));
        // Standard error is compared first, so a failing run shows its message and not only a
        // status.
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        // 22,5 h = 3 shifts × 7.5 h, written with a decimal comma; the 10-day break comes before
        // the 7-day one.
        QCOMPARE(r.out, QStringLiteral("20.12.2024 – 29.12.2024: 10 dní volna za 3 směny (20.12., "
                                       "23.12., 27.12.), 22,5 h dovolené\n"
                                       "26.3.2024 – 1.4.2024: 7 dní volna za 3 směny (26.3., "
                                       "27.3., 28.3.), 22,5 h dovolené\n"));
    }

    // A fund of 15 hours pays two shifts of 7.5: asked for 3, the advice
    // proposes 2 at most. With 2, Christmas gives 21.–29.12. for 23 and 27
    // (20 and 30 worked), the one stretch of 9 days in 2024.
    void leave_proposesNoMoreThanTheFundPays() {
        // Sets the morning crew's fund for 2024 to 15 hours: 15 / 7.5 = 2 shifts.
        writeFile(QStringLiteral("Norvata-2024.dat"),
                  ini(QStringLiteral("[Dovolená]\nVypočti=0\nRanní=15\n")));
        const ProgramRun r =
            velorimLeave(typeAndCrew(QStringLiteral("Norvata"), QStringLiteral("Ranní"))
                         << QStringLiteral("--rok") << QStringLiteral("2024")
                         << QStringLiteral("--pocet") << QStringLiteral("1"));
        // Asked for one proposal, the command prints the best break that the fund pays.
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("21.12.2024 – 29.12.2024: 9 dní volna za 2 směny (23.12., "
                                       "27.12.), 15 h dovolené\n"));
    }

    // Over New Year with 4 shifts (see tst_leaveadvice); a send file of the
    // team with two days off makes them full at the limit 1.
    void leave_json_fieldsAndTheTeamLimit() {
        const QStringList args = typeAndCrew(QStringLiteral("Norvata"), QStringLiteral("Ranní"))
                                 << QStringLiteral("--rok") << QStringLiteral("2024")
                                 << QStringLiteral("--pocet") << QStringLiteral("1")
                                 << QStringLiteral("--json");
        const ProgramRun plain =
            velorimLeave(QStringList(args) << QStringLiteral("--smen") << QStringLiteral("4"));
        QCOMPARE(plain.status, 0);
        // Compact JSON with keys in sorted order, as QJsonObject stores them, so the bytes are
        // stable. 21.12.2024 to 1.1.2025 is 12 days for 4 shifts, 4 × 7.5 = 30 hours.
        QCOMPARE(parsed(plain).toJson(QJsonDocument::Compact),
                 QByteArray(R"([{"dni":12,"do":"2025-01-01","dovolena":["2024-12-23",)"
                            R"("2024-12-27","2024-12-30","2024-12-31"],"hodiny":30,)"
                            R"("od":"2024-12-21"}])"));

        QDir().mkpath(QStringLiteral("tym"));
        // Another member's plan is placed in the folder given by --slozka, for the limit of 1 to
        // count against.
        writeFile(QStringLiteral("tym/dovolena-2024-Ranní.dat"),
                  ini(QStringLiteral("[Jana]\ndny=2012DO3012DO\n")));
        const ProgramRun team =
            velorimLeave(QStringList(args) << QStringLiteral("--slozka") << QStringLiteral("tym")
                                           << QStringLiteral("--limit") << QStringLiteral("1"));
        QCOMPARE(team.status, 0);
        // 20 and 30 December are reported as at the limit. The proposal shrinks to the 9 days from
        // 21 to 29 December, for 23 and 27 December, 15 hours.
        QCOMPARE(parsed(team).toJson(QJsonDocument::Compact),
                 QByteArray(R"([{"dni":9,"do":"2024-12-29","dovolena":["2024-12-23",)"
                            R"("2024-12-27"],"hodiny":15,"od":"2024-12-21",)"
                            R"("tym_na_limitu":["2024-12-20","2024-12-30"]}])"));
    }

    // The whole list of a twelve-hour crew with a plan, as the brute force
    // finds it.
    void leave_json_matchesBruteForce() {
        const QString type = QStringLiteral("Norvata"), crew = QStringLiteral("Směna A");
        // A plan for the crew in 2025; the same text is drawn onto the sheet the expected list is
        // built from.
        writeFile(QStringLiteral("Norvata-dovolena-2025.dat"),
                  ini(QStringLiteral("[Směna A]\ndny=0107DO0207DO\n")));
        // --pocet 366 asks for every proposal, and --smen 5 for proposals of five shifts.
        const ProgramRun r = velorimLeave(typeAndCrew(type, crew)
                                          << QStringLiteral("--rok") << QStringLiteral("2025")
                                          << QStringLiteral("--smen") << QStringLiteral("5")
                                          << QStringLiteral("--pocet") << QStringLiteral("366")
                                          << QStringLiteral("--json"));
        QCOMPARE(r.status, 0);

        // The expected side: the year sheet computed in-process, overlaid with the plan, then
        // opened in a planner like the one the command uses.
        velorim::Grid sheet = computedYearSheet(type, crew, 2025);
        velorim::vacation::drawVacationOverlay(sheet, QStringLiteral("0107DO0207DO"));
        const velorim::vacation::Planner planner = velorim::vacation::openPlanner(
            velorim::vacation::PlannerInput{type, crew, 2025, QString(), false, sheet});
        QJsonArray expected;
        for (const velorim::vacation::LeaveProposal& p :
             bruteAdvice(bruteDays(type, crew, 2025, planner.sheet, 11, true), 5)) {
            QJsonArray days;
            for (const QDate& d : p.vacation)
                days.append(d.toString(Qt::ISODate));
            expected.append(QJsonObject{{QStringLiteral("od"), p.from.toString(Qt::ISODate)},
                                        {QStringLiteral("do"), p.to.toString(Qt::ISODate)},
                                        {QStringLiteral("dni"), p.length},
                                        {QStringLiteral("dovolena"), days},
                                        {QStringLiteral("hodiny"), p.hours}});
        }
        // More than ten proposals keep the comparison from passing on a short or empty list.
        QVERIFY(expected.size() > 10);
        QCOMPARE(parsed(r).array(), expected);
    }

    void leave_badNumbers_exitWithStatus2AndSaySo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // The shift count runs from 1 to 10, so 11 is out of range.
        QTest::newRow("eleven shifts")
            << QStringList{QStringLiteral("--smen"), QStringLiteral("11")}
            << "Počet směn musí být celé číslo od 1 do 10: 11";
        // A leading plus sign is refused even though the value lies within range.
        QTest::newRow("signed shifts")
            << QStringList{QStringLiteral("--smen"), QStringLiteral("+3")}
            << "Počet směn musí být celé číslo od 1 do 10: +3";
        QTest::newRow("no proposals") << QStringList{QStringLiteral("--pocet"), QStringLiteral("0")}
                                      << "Počet návrhů musí být celé číslo od 1 do 366: 0";
        // --limit is only accepted together with --slozka.
        QTest::newRow("limit without a folder")
            << QStringList{QStringLiteral("--limit"), QStringLiteral("2")}
            << "Přepínač --limit se zadává se složkou --slozka.";
    }
    void leave_badNumbers_exitWithStatus2AndSaySo() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const ProgramRun r = velorimLeave(args);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QString());
        // The message must be followed directly by the volno usage line.
        QVERIFY2(r.err.startsWith(message + QStringLiteral("\nPoužití: velorim volno ")),
                 qPrintable(r.err));
    }
};

// The core form of the test main: nothing in these tests builds a window.
VELORIM_TEST_MAIN_CORE(CliNextTest)
#include "tst_cli_next.moc"
