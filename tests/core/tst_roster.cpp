// SPDX-License-Identifier: GPL-3.0-or-later
// The rescue duty roster table and its marks on the year sheet.
#include "DataFiles.h"
#include "TestEnvironment.h"
#include "UserError.h"
#include "UserErrorText.h"
#include "YearSheetFixture.h"
#include "rescue/RescueFile.h"
#include "rescue/RescueOverlay.h"
#include "rescue/Roster.h"

#include <QDate>
#include <QtTest>

using namespace velorim;
using namespace velorim::rescue;
using velorim::test::errorOf;

using namespace velorim::test;

namespace {

// Builds a table in which row i takes starts[i] as its start and keeps an empty end and days, so
// tests can give only the starts and let checkRosterTurns compute the rest; rows past the list
// stay default.
RosterTable tableOf(const QStringList& starts) {
    RosterTable t;
    for (int i = 0; i < starts.size(); ++i)
        t[i].start = starts[i];
    return t;
}

} // namespace

class RosterTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a Thursday start, the shift letter put on that day of a sheet otherwise
    // filled with "R", and the expected end and substitute days. Only an exact "D" or "N" earns
    // "2". Anything else earns "1", including "D " with a trailing space and the empty text. The
    // end is always the start plus seven days: 01.07.2021 gives 08.07.2021, and 30.12.2021 crosses
    // into 06.01.2022.
    void thursdayTurn_endAndSubstituteDays_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("shift");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("days");
        QTest::newRow("day shift") << "01.07.2021"
                                   << "D"
                                   << "08.07.2021"
                                   << "2";
        QTest::newRow("night shift") << "01.07.2021"
                                     << "N"
                                     << "08.07.2021"
                                     << "2";
        QTest::newRow("free day") << "01.07.2021"
                                  << "V"
                                  << "08.07.2021"
                                  << "1";
        QTest::newRow("morning shift") << "01.07.2021"
                                       << "R"
                                       << "08.07.2021"
                                       << "1";
        QTest::newRow("empty shift") << "01.07.2021"
                                     << ""
                                     << "08.07.2021"
                                     << "1";
        QTest::newRow("not exactly D") << "01.07.2021"
                                       << "D "
                                       << "08.07.2021"
                                       << "1";
        QTest::newRow("into next year") << "30.12.2021"
                                        << "N"
                                        << "06.01.2022"
                                        << "2";
    }
    void thursdayTurn_endAndSubstituteDays() {
        QFETCH(QString, start);
        QFETCH(QString, shift);
        QFETCH(QString, end);
        QFETCH(QString, days);
        // The sheet is of 2021 even for the row starting 30.12.2021, so the start's own day is
        // still on it.
        Grid sheet = yearSheet(2021, QStringLiteral("R"));
        const QDate date = QDate::fromString(start, QStringLiteral("dd.MM.yyyy"));
        setShift(sheet, date.day(), date.month(), shift);
        RosterTable t = tableOf({start});
        int messages = 0;
        // The callback gets a row index for each rejected row; counting its calls shows that no
        // Thursday row is rejected.
        checkRosterTurns(t, sheet, [&](int) { ++messages; });
        QCOMPARE(messages, 0);
        // Only row 0 is filled by tableOf, and it must come back with its start unchanged and the
        // computed end and days.
        QCOMPARE(t[0], (RosterRow{start, end, days}));
        // Rows 1 to 11 held nothing and must stay default, so an empty start is skipped rather
        // than rejected.
        for (int i = 1; i < 12; ++i)
            QCOMPARE(t[i], RosterRow{});
    }

    // 29 February 2024 is a Thursday; the sheet of 2021 has no such day. The
    // previous row's day shift must not carry over.
    void startMissingOnSheet_earnsOneDay() {
        // The whole 2021 sheet is "D", so row 0 earns "2". Row 1's date is not on that sheet, so
        // it earns "1" instead of taking over row 0's shift. Its end is still the start plus seven
        // days, and 29.02.2024 plus seven is 07.03.2024.
        Grid sheet = yearSheet(2021, QStringLiteral("D"));
        RosterTable t = tableOf({"01.07.2021", "29.02.2024"});
        checkRosterTurns(t, sheet, {});
        QCOMPARE(t[0].days, QStringLiteral("2"));
        QCOMPARE(t[1], (RosterRow{"29.02.2024", "07.03.2024", "1"}));
    }

    void otherWeekdays_clearTheirRowsWithOneMessageEach() {
        // A sheet with no shift letter given; the Thursday row earns "1", so its default shift on
        // 08.07 is neither "D" nor "N".
        const Grid sheet = yearSheet(2021);
        // 02.07.2021 is a Friday, 05.07.2021 a Monday, 08.07.2021 a Thursday.
        RosterTable t = tableOf({"02.07.2021", "08.07.2021", "05.07.2021"});
        // Row 0 gets an end and days beforehand, so the test shows that clearing removes stale
        // values and not only the start.
        t[0].end = QStringLiteral("09.07.2021");
        t[0].days = QStringLiteral("2");
        QList<int> rows;
        // The row is checked inside the callback, so it must already be default when the message
        // for it is raised.
        checkRosterTurns(t, sheet, [&](int row) {
            rows << row;
            QVERIFY(t[row] == RosterRow{}); // cleared before the message
        });
        // One message for each non-Thursday row, in row order; the Thursday between them gets
        // none.
        QCOMPARE(rows, (QList<int>{0, 2}));
        QCOMPARE(t[0], RosterRow{});
        QCOMPARE(t[1], (RosterRow{"08.07.2021", "15.07.2021", "1"}));
        QCOMPARE(t[2], RosterRow{});
    }

    void textThatIsNoDate_endsTheCheckAfterTheRowsBefore_data() {
        // Each text fails the dd.MM.yyyy parse. There is no 31 June, the day and month need two
        // digits, and the dots are required.
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << "zítra";
        QTest::newRow("no such day") << "31.06.2021";
        QTest::newRow("one-digit day") << "1.7.2021";
        QTest::newRow("digits only") << "01072021";
    }
    void textThatIsNoDate_endsTheCheckAfterTheRowsBefore() {
        QFETCH(QString, text);
        const Grid sheet = yearSheet(2021);
        // The bad text sits between two valid Thursdays, so the test shows which rows are
        // processed before the error.
        RosterTable t = tableOf({"01.07.2021", text, "15.07.2021"});
        // A stale end on row 2 shows that rows after the bad one are not touched at all.
        t[2].end = QStringLiteral("stará");
        // The check throws a user error that quotes the bad text as typed. Row 0 is already
        // computed, row 1 keeps its text with empty end and days, and row 2 keeps its stale end.
        QCOMPARE(errorOf([&] { checkRosterTurns(t, sheet, {}); }),
                 QStringLiteral("„%1“ není platné datum.").arg(text));
        QCOMPARE(t[0], (RosterRow{"01.07.2021", "08.07.2021", "1"}));
        QCOMPARE(t[1], (RosterRow{text, QString(), QString()}));
        QCOMPARE(t[2], (RosterRow{"15.07.2021", "stará", QString()})); // not computed
    }

    // Rows hold the starts "1" to "12" (row n holds "n"), all computed.
    void deleteTurn_movesLaterTurnsUp_data() {
        // k is the 1-based turn to delete, and 0 removes the first turn just as 1 does. For k = 5,
        // "5" goes, "6" to "12" move up one row, and the last row's start becomes empty.
        QTest::addColumn<int>("k");
        QTest::addColumn<QStringList>("starts");
        QTest::newRow("0 takes the first")
            << 0 << QStringList{"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", ""};
        QTest::newRow("1") << 1 << QStringList{"2", "3", "4",  "5",  "6",  "7",
                                               "8", "9", "10", "11", "12", ""};
        QTest::newRow("5") << 5 << QStringList{"1", "2", "3",  "4",  "6",  "7",
                                               "8", "9", "10", "11", "12", ""};
        QTest::newRow("12") << 12 << QStringList{"1", "2", "3", "4",  "5",  "6",
                                                 "7", "8", "9", "10", "11", ""};
    }
    void deleteTurn_movesLaterTurnsUp() {
        QFETCH(int, k);
        QFETCH(QStringList, starts);
        RosterTable t;
        // All twelve rows are filled as computed turns so the test can see which rows lose their
        // end and days.
        for (int i = 0; i < 12; ++i)
            t[i] = RosterRow{QString::number(i + 1), "end", "2"};
        deleteTurn(t, k);
        // turnStarts lists the start of every row, keeping the empty start of the last row.
        QCOMPARE(turnStarts(t), starts);
        // Rows from index first onward are expected to lose their end and days, and earlier rows
        // keep them. For k = 5, first is 4, so rows 0 to 3 keep "end" and "2". For k = 0 or 1,
        // first is 0 and every row is cleared.
        const int first = qMax(k, 1) - 1;
        for (int i = 0; i < 12; ++i) {
            const bool untouched = i < first;
            QCOMPARE(t[i].end, untouched ? QStringLiteral("end") : QString());
            QCOMPARE(t[i].days, untouched ? QStringLiteral("2") : QString());
        }
    }

    void threeTurns_saveNvFiveAndEmptyKeys() {
        // The roster file is written into the working directory, so it must start empty to compare
        // the file alone.
        test::freshWorkingDirectory();
        // The sheet is all "V", then 01.07 gets "D" and 02.09 gets "N". The turns earn 2, 1 and 2
        // days, so the total is 5.
        Grid sheet = yearSheet(2021, QStringLiteral("V"));
        setShift(sheet, 1, 7, QStringLiteral("D"));
        setShift(sheet, 2, 9, QStringLiteral("N"));
        RosterTable t = tableOf({"01.07.2021", "05.08.2021", "02.09.2021"});
        checkRosterTurns(t, sheet, {});
        QCOMPARE(substituteDaysTotal(t), 5);
        writeRoster(2021, QStringLiteral("Směna A"), turnStarts(t), substituteDaysTotal(t));
        // The written file is compared byte for byte with a stored fixture of the expected layout.
        QCOMPARE(test::readFile(QStringLiteral("zachranka2021.dat")),
                 fixture(QStringLiteral("rescue/zachranka2021-crew-a-three-turns.dat")));
    }

    void overlay_marksTheSevenDaysInBold_data() {
        // Each start marks up to seven days, from the start to start plus six, listed as
        // day.month. Marks stop at 31.12 of the sheet's year, so 30.12 gives only two. Empty
        // entries are skipped and later turns still mark. The year in the text is ignored:
        // 24.02.2022 marks 24.2 on the 2021 sheet, whose February has 28 days, so the run goes on
        // to 1.3 and 2.3.
        QTest::addColumn<QStringList>("turns");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("July") << QStringList{"01.07.2021"}
                              << QStringList{"1.7", "2.7", "3.7", "4.7", "5.7", "6.7", "7.7"};
        QTest::newRow("across July and August")
            << QStringList{"29.07.2021"}
            << QStringList{"29.7", "30.7", "31.7", "1.8", "2.8", "3.8", "4.8"};
        QTest::newRow("year's end") << QStringList{"30.12.2021"} << QStringList{"30.12", "31.12"};
        QTest::newRow("empty first turn")
            << QStringList{"", "", "07.10.2021"}
            << QStringList{"7.10", "8.10", "9.10", "10.10", "11.10", "12.10", "13.10"};
        QTest::newRow("the year in the text is not used")
            << QStringList{"24.02.2022"}
            << QStringList{"24.2", "25.2", "26.2", "27.2", "28.2", "1.3", "2.3"};
    }
    void overlay_marksTheSevenDaysInBold() {
        QFETCH(QStringList, turns);
        QFETCH(QStringList, marked);
        Grid sheet = yearSheet(2021);
        markRescueTurns(sheet, 2021, turns);
        QCOMPARE(rescueMarks(sheet), marked);
        // Nothing but the shift rows of the marked days changed.
        Grid expected = yearSheet(2021);
        // Builds the expected sheet. The shift row of month m is row 2 × m, in the marked day's
        // column.
        for (const QString& m : marked) {
            const QStringList dm = m.split(u'.');
            const int c = columnOf(expected, dm[0].toInt(), dm[1].toInt());
            expected.text(c, 2 * dm[1].toInt()) = QStringLiteral("ZS");
        }
        // The loops cover 28 rows and 43 columns, so every cell except the marked shift cells must
        // match an unmarked sheet.
        for (int r = 0; r < 28; ++r)
            for (int c = 0; c < 43; ++c)
                QCOMPARE(sheet.text(c, r), expected.text(c, r));
    }

    void overlay_leapYearFebruary() {
        // In 2024 February has 29 days, so the run from 24.2 takes in 29.2 and ends at 1.3. The
        // run from 26.12 is cut at 31.12 after six days.
        Grid sheet = yearSheet(2024);
        markRescueTurns(sheet, 2024, {"24.02.2022", "26.12.2024"});
        QCOMPARE(rescueMarks(sheet),
                 (QStringList{"24.2", "25.2", "26.2", "27.2", "28.2", "29.2", "1.3", "26.12",
                              "27.12", "28.12", "29.12", "30.12", "31.12"}));
    }

    void overlay_twiceGivesTheSameSheet() {
        // Marking the same turns a second time on an already marked copy must leave both text and
        // bold of every cell as they were.
        Grid once = yearSheet(2021);
        markRescueTurns(once, 2021, {"01.07.2021", "", "30.12.2021"});
        Grid twice = once;
        markRescueTurns(twice, 2021, {"01.07.2021", "", "30.12.2021"});
        for (int r = 0; r < 28; ++r)
            for (int c = 0; c < 43; ++c) {
                QCOMPARE(twice.text(c, r), once.text(c, r));
                QCOMPARE(twice.isBold(c, r), once.isBold(c, r));
            }
    }

    void overlay_badStart_endsWithTheTextAndKeepsEarlierMarks() {
        // The start is read as numbers between the dots. A part that is no number throws an error
        // quoting that part. The marks of earlier turns stay, and later turns are not marked.
        Grid sheet = yearSheet(2021);
        QCOMPARE(errorOf([&] {
                     markRescueTurns(sheet, 2021, {"01.07.2021", "xy.08.2021", "05.08.2021"});
                 }),
                 QStringLiteral("„xy“ není platné celé číslo."));
        QCOMPARE(rescueMarks(sheet),
                 (QStringList{"1.7", "2.7", "3.7", "4.7", "5.7", "6.7", "7.7"}));
        // Here the month part fails on the only turn, so nothing is marked.
        Grid sheet2 = yearSheet(2021);
        QCOMPARE(errorOf([&] { markRescueTurns(sheet2, 2021, {"01.a7.2021"}); }),
                 QStringLiteral("„a7“ není platné celé číslo."));
        QVERIFY(rescueMarks(sheet2).isEmpty());
    }
};

VELORIM_TEST_MAIN_CORE(RosterTest)
#include "tst_roster.moc"
