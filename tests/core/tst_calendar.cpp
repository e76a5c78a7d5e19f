// SPDX-License-Identifier: GPL-3.0-or-later
// Day numbers, weekends, public holidays, Easter and the empty sheet layout.
#include "DataFiles.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"
#include "UserError.h"
#include "calendar/Catalogue.h"
#include "calendar/Holidays.h"
#include "calendar/YearSheet.h"

#include <QtTest>

using namespace velorim;
using namespace velorim::calendar;

class CalendarTest : public QObject {
    Q_OBJECT

private:
    // Builds a filled sheet in two steps: layOutSheet draws the empty sheet for the calendar type
    // and year, then fillDays writes the day numbers and their colours into it. The tests address
    // the grid as (column, row). The day rows seen here are 1, 3, 5 … 23 for January to December.
    // A day's column is its day number plus the weekday of the month's first (Monday 0 … Sunday
    // 6), so 37 columns hold any month.
    static Grid laidOut(int year, bool colorQuarters = false,
                        const QString& type = QStringLiteral("Norvata")) {
        Grid g;
        layOutSheet(g, type, year, colorQuarters);
        fillDays(g, year);
        return g;
    }

private slots:
    // Every test starts in a fresh working directory, so a settings file such as Norvata-2024.dat
    // written by one test cannot colour the sheet of the next.
    void init() { test::freshWorkingDirectory(); }

    // Each row pairs a year with its expected Easter Sunday. The 2038 and 2285 rows hit 25 April
    // and 22 March, which the row names mark as the latest and earliest dates.
    void easter_workedExamples_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("sunday");
        QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
        QTest::newRow("2016") << 2016 << QDate(2016, 3, 27);
        QTest::newRow("2021") << 2021 << QDate(2021, 4, 4);
        QTest::newRow("2038 latest") << 2038 << QDate(2038, 4, 25);
        QTest::newRow("2285 earliest") << 2285 << QDate(2285, 3, 22);
    }
    void easter_workedExamples() {
        QFETCH(int, year);
        QFETCH(QDate, sunday);
        QCOMPARE(easterSunday(year), sunday);
    }

    // Every Gregorian year against python-dateutil's computus.
    void easter_everyYearMatchesIndependentReference() {
        // Python prints one ISO date per line for every year from 1583 to 9999, because range
        // stops before 10000. Line i therefore holds year 1583 + i.
        const test::ProgramRun py = test::runPython(
            QStringLiteral("from dateutil.easter import easter\n"
                           "for y in range(1583, 10000): print(easter(y).isoformat())"),
            {}, 120000);
        // A missing python3 or dateutil shows up here as a failure carrying the script's error
        // output, not as a wrong date.
        QVERIFY2(py.status == 0, qPrintable(u"python3 with dateutil did not answer: " + py.err));
        const QStringList lines = py.out.split(u'\n');
        // 9999 - 1583 + 1 = 8417 years. The >= lets a trailing empty line after the last newline
        // pass, while fewer lines would make the index below run past the list.
        QVERIFY(lines.size() >= 9999 - 1583 + 1);
        for (int y = 1583; y <= 9999; ++y) {
            const QDate expected = QDate::fromString(lines[y - 1583], Qt::ISODate);
            // The first year that differs stops the test, naming the year and both dates.
            if (easterSunday(y) != expected)
                QFAIL(qPrintable(QStringLiteral("Easter %1: %2, expected %3")
                                     .arg(y)
                                     .arg(easterSunday(y).toString(Qt::ISODate),
                                          expected.toString(Qt::ISODate))));
        }
    }

    // Each row gives the row and column of Good Friday and of Easter Monday. Worked for 2024: Good
    // Friday is 29 March, and March starts on a Friday (offset 4), so it sits in column 29 + 4 =
    // 33 of row 5. Easter Monday is 1 April, and April starts on a Monday, so it sits in column 1
    // of row 7. In 2016 and 2285 both days fall in March, so both use row 5.
    void easterDays_landInTheirMonthRows_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("fridayRow");
        QTest::addColumn<int>("fridayCol");
        QTest::addColumn<int>("mondayRow");
        QTest::addColumn<int>("mondayCol");
        // March 2024 starts on a Friday, April 2024 on a Monday.
        QTest::newRow("2024") << 2024 << 5 << 33 << 7 << 1;
        // March 2016 starts on a Tuesday: 25th in column 26, 28th in column 29.
        QTest::newRow("2016") << 2016 << 5 << 26 << 5 << 29;
        // April 2021 starts on a Thursday.
        QTest::newRow("2021") << 2021 << 7 << 5 << 7 << 8;
        // April 2038 starts on a Thursday: Easter Monday 26th in column 29.
        QTest::newRow("2038") << 2038 << 7 << 26 << 7 << 29;
        // March 2285 starts on a Sunday: Good Friday 20th in column 26, Monday 23rd in 29.
        QTest::newRow("2285") << 2285 << 5 << 26 << 5 << 29;
    }
    void easterDays_landInTheirMonthRows() {
        QFETCH(int, year);
        QFETCH(int, fridayRow);
        QFETCH(int, fridayCol);
        QFETCH(int, mondayRow);
        QFETCH(int, mondayCol);
        // Default type with no quarter colours, so only the holiday rules decide the red.
        const Grid g = laidOut(year);
        QCOMPARE(g.color(fridayCol, fridayRow), colors::Red);
        // Good Friday's balloon is compared whole; its text is two spaces rather than empty.
        QCOMPARE(g.balloonAt(fridayCol, fridayRow),
                 (Balloon{QStringLiteral("Velký pátek"), QStringLiteral("  ")}));
        QCOMPARE(g.color(mondayCol, mondayRow), colors::Red);
        // Easter Monday is checked field by field through the optional that balloonAt returns; its
        // text is also two spaces.
        QCOMPARE(g.balloonAt(mondayCol, mondayRow)->title, QStringLiteral("Velikonoční pondělí"));
        QCOMPARE(g.balloonAt(mondayCol, mondayRow)->text, QStringLiteral("  "));
    }

    void holidays_redWhiteBoldWithBalloons() {
        const Grid g = laidOut(2024);
        // 1 January 2024 is a Monday
        QCOMPARE(g.text(1, 1), QStringLiteral("1"));
        // A holiday cell is red with a white bold font, and its balloon carries a title and a
        // longer text. Balloons must also be switched on for the whole grid.
        QCOMPARE(g.color(1, 1), colors::Red);
        QCOMPARE(g.fontColor(1, 1), colors::White);
        QVERIFY(g.isBold(1, 1));
        QCOMPARE(g.balloonAt(1, 1)->title, QStringLiteral("Nový Rok"));
        QCOMPARE(g.balloonAt(1, 1)->text,
                 QStringLiteral("Den obnovy samostatného českého státu 1.1.1993"));
        QVERIFY(g.balloonsEnabled());
        // May 2024 starts on a Wednesday: 8 May in column 10, text one space
        QCOMPARE(g.text(10, 9), QStringLiteral("8"));
        // May starts on a Wednesday, which is offset 2, giving column 8 + 2 = 10. Row 9 is May's
        // day row.
        QCOMPARE(g.balloonAt(10, 9),
                 (Balloon{QStringLiteral("Den vítězství"), QStringLiteral(" ")}));

        // Scans every day cell of the year, 12 rows by columns 1 to 37, and counts the red ones.
        // 2024 must have exactly 13 red day cells, each with a balloon, so a holiday coloured
        // without its balloon, or any extra red cell, fails here.
        int count = 0;
        for (int m = 1; m <= 12; ++m)
            for (int c = 1; c <= 37; ++c)
                if (g.color(c, dayRow(m)) == colors::Red) {
                    ++count;
                    QVERIFY(g.balloonAt(c, dayRow(m)).has_value());
                }
        QCOMPARE(count, 13);
        // an ordinary weekday and weekend day carry no balloon and no font colour
        QVERIFY(!g.balloonAt(2, 1).has_value());
        QVERIFY(g.fontColor(2, 1).isNone());
    }

    void holidayOnWeekend_isRedNotBlue() {
        const Grid g = laidOut(2021);
        // December 2021 starts on a Wednesday: 24th (Friday) column 26, 26th (Sunday) column 28
        QCOMPARE(g.text(26, 23), QStringLiteral("24"));
        // The 26th is a Sunday, so the holiday red must win over weekend blue. These two balloons
        // carry the holiday name in their text field.
        QCOMPARE(g.color(26, 23), colors::Red);
        QCOMPARE(g.balloonAt(26, 23)->text, QStringLiteral("Štědrý den"));
        QCOMPARE(g.text(28, 23), QStringLiteral("26"));
        QCOMPARE(g.color(28, 23), colors::Red);
        QCOMPARE(g.balloonAt(28, 23)->text, QStringLiteral("2. svátek vánoční"));
    }

    void monthPlacement_followsWeekdayOfTheFirst() {
        // August 2021 starts on a Sunday and has 31 days: columns 7 to 37.
        Grid g = laidOut(2021);
        const int aug = dayRow(8);
        // Columns before the first day stay empty: six of them for a month starting on a Sunday.
        for (int c = 1; c <= 6; ++c)
            QVERIFY(g.text(c, aug).isEmpty());
        QCOMPARE(g.text(7, aug), QStringLiteral("1"));
        QCOMPARE(g.text(37, aug), QStringLiteral("31"));
        QCOMPARE(g.color(7, aug), colors::WeekendBlue);
        QVERIFY(g.color(6, aug).isNone()); // no day, no colour
        // Column 36 is Monday 30 August: 30 + 6.
        QCOMPARE(g.color(36, aug), colors::Yellow);
        // February 2021 starts on a Monday and has 28 days: columns 1 to 28.
        const int feb = dayRow(2);
        QCOMPARE(g.text(1, feb), QStringLiteral("1"));
        QCOMPARE(g.text(28, feb), QStringLiteral("28"));
        // February 2021 ends in column 28, leaving columns 29 to 37 with neither text nor colour.
        for (int c = 29; c <= 37; ++c) {
            QVERIFY(g.text(c, feb).isEmpty());
            QVERIFY(g.color(c, feb).isNone());
        }
        // weekdays yellow, weekends blue
        QCOMPARE(g.color(5, feb), colors::Yellow);
        // Column 6 is Saturday the 6th and column 27 is Saturday the 27th. Column 5, Friday the
        // 5th, stays yellow.
        QCOMPARE(g.color(6, feb), colors::WeekendBlue);
        QCOMPARE(g.color(27, feb), colors::WeekendBlue);
    }

    void layout_headingsMergesAndWidths() {
        const Grid g = laidOut(2024);
        // The sheet is 43 columns wide (0 to 42) and 28 rows high. Row 25 exists but is disabled,
        // while row 24 is enabled.
        QCOMPARE(g.colCount(), 43);
        QCOMPARE(g.rowCount(), 28);
        QVERIFY(!g.isRowEnabled(25));
        QVERIFY(g.isRowEnabled(24));
        // Rows 0 and 25 carry the same heading. The weekday names repeat every seven columns, so
        // column 35 is Sunday like column 7, and column 36 is Monday again like column 1.
        for (int row : {0, 25}) {
            QCOMPARE(g.text(1, row), QStringLiteral("Po"));
            QCOMPARE(g.text(4, row), QStringLiteral("Čt"));
            QCOMPARE(g.text(35, row), QStringLiteral("Ne"));
            QCOMPARE(g.text(36, row), QStringLiteral("Po"));
            QCOMPARE(g.text(37, row), QStringLiteral("Út"));
            // Columns 38 to 41 form one merged block per heading row. Reading any cell inside it,
            // here column 41, returns the block's text, and cellSpan of column 40 returns the
            // block's start and size.
            QCOMPARE(g.text(41, row), QStringLiteral("Směny")); // inside the merged block
            QCOMPARE(g.cellSpan(40, row), (MergedRange{38, row, 4, 1}));
            QCOMPARE(g.text(42, row), QStringLiteral("SV"));
        }
        // Heading cells carry a gradient from color to colorTo: silver to white on column 6 of row
        // 0, and white to light grey on column 35 of row 25. Column 5 of row 0 has no colour at
        // all.
        QCOMPARE(g.color(6, 0), colors::Silver);
        QCOMPARE(g.colorTo(6, 0), colors::White);
        QCOMPARE(g.color(35, 25), colors::White);
        QCOMPARE(g.colorTo(35, 25), colors::LightGrey);
        QVERIFY(g.color(5, 0).isNone());

        // Rows 26 and 27 are each one cell across all 43 columns, found from either end. Column 0
        // merges a month's two rows, so row 4 belongs to February's block starting at row 3.
        // December's name is read through row 24 of its block.
        QCOMPARE(g.cellSpan(0, 26), (MergedRange{0, 26, 43, 1}));
        QCOMPARE(g.cellSpan(42, 27), (MergedRange{0, 27, 43, 1}));
        QCOMPARE(g.cellSpan(0, 4), (MergedRange{0, 3, 1, 2}));
        QCOMPARE(g.text(0, 3), QStringLiteral("Únor"));
        QCOMPARE(g.text(0, 24), QStringLiteral("Prosinec"));
        QVERIFY(g.isBold(0, 23));

        // The fixed column is 65 wide and day columns 1 to 37 are 21 each; columns 40, 41 and 42
        // are 20, 30 and 20.
        QCOMPARE(g.fixedColWidth(), 65);
        QCOMPARE(g.colWidth(1), 21);
        QCOMPARE(g.colWidth(37), 21);
        QCOMPARE(g.colWidth(40), 20);
        QCOMPARE(g.colWidth(41), 30);
        QCOMPARE(g.colWidth(42), 20);

        QCOMPARE(g.text(41, 1), QStringLiteral("Ʃ"));
        // The sum sign is also compared by code point, so a look-alike character with another code
        // point fails.
        QCOMPARE(g.text(41, 1).at(0).unicode(), char16_t(0x01A9));
        QVERIFY(g.isBold(38, 23));
        // Each of columns 38 to 41 is checked for its own named system colour, in rows 1, 2 or 24.
        QCOMPARE(g.color(38, 2), colors::GradientInactiveCaption);
        QCOMPARE(g.color(39, 2), colors::InfoBk);
        QCOMPARE(g.color(40, 24), colors::ThreeDLight);
        QCOMPARE(g.color(41, 1), colors::GradientActiveCaption);
        QVERIFY(g.color(0, 1).isNone()); // quarters off
    }

    void quarterColours_builtInOrFromSettings() {
        // The settings file for Norvata 2024 names clRed for the second quarter; the other
        // quarters keep their built-in colours.
        test::writeFile(
            QStringLiteral("Norvata-2024.dat"),
            test::ini(QStringLiteral("[Kvartal]\nBarva2=0\n[Barvy]\nKvartál-2=clRed\n")));
        // With quarters coloured, column 0 of each month row takes its quarter's colour: rows 1, 3
        // and 5 for January to March, on through rows 19, 21 and 23 for October to December.
        const Grid g = laidOut(2024, true);
        for (int row : {1, 3, 5})
            QCOMPARE(g.color(0, row), Color::hex(0xE5FFFF));
        for (int row : {7, 9, 11})
            QCOMPARE(g.color(0, row), Color::hex(0xFF0000));
        QCOMPARE(g.color(0, 8), Color::hex(0xFF0000)); // merged with row 7
        for (int row : {13, 15, 17})
            QCOMPARE(g.color(0, row), Color::hex(0xFFFF80));
        for (int row : {19, 21, 23})
            QCOMPARE(g.color(0, row), Color::hex(0xDFD184));
    }

    void quarterColour_notAColour_stopsWithMessageAndKeepsSheet() {
        test::writeFile(
            QStringLiteral("Norvata-2024.dat"),
            test::ini(QStringLiteral("[Kvartal]\nBarva3=0\n[Barvy]\nKvartál-3=zelena\n")));
        // The grid first holds a complete 2023 sheet, so anything computeYearSheet changed before
        // failing would show below.
        Grid g = laidOut(2023);
        SheetRequest req;
        req.year = 2024;
        req.colorQuarters = true;
        try {
            // The value zelena for the third quarter is not a number and must throw UserError.
            // Reaching the next line fails the test.
            computeYearSheet(g, req);
            QFAIL("no error");
        } catch (const UserError& e) {
            QCOMPARE(e.message(), QStringLiteral("„zelena“ není platné celé číslo."));
        }
        // the 2023 sheet is still there: 1 January 2023 is a Sunday
        QCOMPARE(g.text(7, 1), QStringLiteral("1"));
    }

    void catalogue_isComplete() {
        const QStringList names = calendarTypeNames();
        // The catalogue holds 41 type names in a fixed order; the first, the one at index 32 and
        // the last are checked.
        QCOMPARE(names.size(), 41);
        QCOMPARE(names.first(), QStringLiteral("Norvata"));
        QCOMPARE(names.at(32), QStringLiteral("Ranní směna"));
        QCOMPARE(names.last(), QStringLiteral("Třísměnný semitský"));
        int patterns = 0;
        // Every crew pattern of every type must have at least as many characters as the type's
        // cycle, use only the allowed characters, and name a crew that crewNames knows. Passing
        // p.pattern as the message makes a bad pattern name itself.
        for (const CalendarType& t : catalogue()) {
            for (const CrewPattern& p : t.crews) {
                ++patterns;
                // The pattern is decoded from UTF-8 first, so its length is counted in characters,
                // not bytes.
                const QString pattern = QString::fromUtf8(p.pattern);
                QVERIFY2(pattern.size() >= t.cycle, p.pattern);
                for (QChar ch : pattern)
                    QVERIFY2(QStringLiteral("RrOoDNnABC- ").contains(ch), p.pattern);
                QVERIFY(crewNames().contains(QString::fromUtf8(p.crew)));
            }
        }
        // There are 141 patterns in all across the 41 types.
        QCOMPARE(patterns, 141);
        // Ranní směna has cycle 0 and no rota, even for its own Ranní crew. An unknown crew, or a
        // type name that differs only in case, gives none either.
        QCOMPARE(findCalendarType(QStringLiteral("Ranní směna"))->cycle, 0);
        QVERIFY(!rotaFor(QStringLiteral("Ranní směna"), QStringLiteral("Ranní")));
        QVERIFY(!rotaFor(QStringLiteral("Norvata"), QStringLiteral("Směna E")));
        QVERIFY(!rotaFor(QStringLiteral("norvata"), QStringLiteral("Směna A"))); // exact names
    }

    // Groups of types, checked against their lists by hand.
    void typeGroups() {
        // Each name counts once in every group it belongs to. Signálky shows a type in the
        // long-day group that is not sliding.
        int weekday = 0, sliding = 0, longDay = 0;
        for (const QString& n : calendarTypeNames()) {
            weekday += isWeekdayType(n);
            sliding += isSlidingDayType(n);
            longDay += isLongDayType(n);
        }
        QCOMPARE(weekday, 8);
        QCOMPARE(sliding, 16);
        QCOMPARE(longDay, 17);
        QVERIFY(isLongDayType(QStringLiteral("Signálky")));
        QVERIFY(!isSlidingDayType(QStringLiteral("Signálky")));
    }

    // The types treated in a way of their own, checked by hand against the
    // rules: the rescue duty, the crew a morning type takes, the crew shown
    // under the type's name and the crews working mornings only.
    void typesOfTheirOwn_data() {
        // Per type, the columns hold: whether it has rescue duty, the crew forced on it (empty if
        // none), whether it names its crew, and whether crew Denní A works mornings only in it.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("rescueDuty");
        QTest::addColumn<QString>("forcedCrew");
        QTest::addColumn<bool>("namesItsCrew");
        QTest::addColumn<bool>("denniAMorningsOnly");
        QTest::newRow("Norvata") << "Norvata" << true << QString() << false << false;
        QTest::newRow("Ranní směna") << "Ranní směna" << false << "Ranní" << false << false;
        QTest::newRow("Ranní semitský") << "Ranní semitský" << false << "Denní A" << true << true;
        QTest::newRow("Dvousměnný") << "Dvousměnný" << false << QString() << false << false;
        QTest::newRow("Třísměnný semitský")
            << "Třísměnný semitský" << false << QString() << false << false;
        // A lower-case norvata matches no type, so every answer is the default.
        QTest::newRow("names compared exactly")
            << "norvata" << false << QString() << false << false;
    }

    void typesOfTheirOwn() {
        QFETCH(QString, type);
        QFETCH(bool, rescueDuty);
        QFETCH(QString, forcedCrew);
        QFETCH(bool, namesItsCrew);
        QFETCH(bool, denniAMorningsOnly);
        QCOMPARE(hasRescueDuty(type), rescueDuty);
        QCOMPARE(forcedCrewOf(type), forcedCrew);
        QCOMPARE(calendar::namesItsCrew(type), namesItsCrew);
        QCOMPARE(worksMorningsOnly(type, QStringLiteral("Denní A")), denniAMorningsOnly);
        // the morning crew works mornings in every type
        QVERIFY(worksMorningsOnly(type, QStringLiteral("Ranní")));
        // These names are fixed and do not depend on the row: the rescue-duty type and the type
        // that names its crew.
        QCOMPARE(rescueDutyType(), QStringLiteral("Norvata"));
        QCOMPARE(typeNamingItsCrew(), QStringLiteral("Ranní semitský"));
    }

    void parseYear_refusesBadText() {
        QCOMPARE(parseYear(QStringLiteral("2024")), 2024);
        // Returns the UserError message, or an empty string when parseYear accepts the text, so
        // isEmpty below means the text was accepted.
        const auto message = [](const QString& text) {
            try {
                parseYear(text);
            } catch (const UserError& e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(message(QStringLiteral("20x4")), QStringLiteral("„20x4“ není platné celé číslo."));
        // Bounds 1 and 9999 are accepted, while 0 and 10000 fail with the range message rather
        // than the not-a-number one.
        QVERIFY(message(QStringLiteral("0")).contains(QStringLiteral("od 1 do 9999")));
        QVERIFY(message(QStringLiteral("10000")).contains(QStringLiteral("od 1 do 9999")));
        QVERIFY(message(QStringLiteral("9999")).isEmpty());
        QVERIFY(message(QStringLiteral("1")).isEmpty());
    }

    void extremeYears_layOutWithoutError() {
        // Years 1 and 9999 are the ends parseYear accepts. Each gets a full computeYearSheet with
        // a crew set, and the overview row must have text in column 0.
        for (int year : {1, 9999}) {
            Grid g;
            SheetRequest req;
            req.year = year;
            req.crew = QStringLiteral("Směna A");
            computeYearSheet(g, req);
            QVERIFY(!g.text(0, OverviewRow).isEmpty());
        }
    }
};

VELORIM_TEST_MAIN_CORE(CalendarTest)
#include "tst_calendar.moc"
