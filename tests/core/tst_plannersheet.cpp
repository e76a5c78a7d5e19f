// SPDX-License-Identifier: GPL-3.0-or-later
// The vacation planner sheet: planning days, the count, the offered codes,
// the plan text and the overlays.
#include "DataFiles.h"
#include "TestEnvironment.h"
#include "UserErrorText.h"
#include "YearSheetFixture.h"
#include "calendar/Catalogue.h"
#include "calendar/CrewOffer.h"
#include "calendar/YearSheet.h"
#include "vacation/Planner.h"
#include "vacation/PlannerSheet.h"

#include <QtTest>

using velorim::test::errorOf;
using namespace velorim;
using namespace velorim::vacation;

// Registers PlannerGroup and Color with Qt's meta-type system, which QTest::addColumn and QFETCH
// need to carry them as columns of the data tables below.
Q_DECLARE_METATYPE(velorim::vacation::PlannerGroup)
Q_DECLARE_METATYPE(velorim::Color)

using namespace velorim::test;

namespace {

// A year sheet with only January: day numbers in row 1, codes in row 2.
Grid januarySheet(const QStringList& codes) {
    // Sized like a real year sheet. Day d goes in column d, with its number in row 1 and its code
    // in row 2. For example, {"R", "D"} gives text(1,1)="1", text(1,2)="R" and text(2,1)="2".
    // Column 0 stays empty.
    Grid y(calendar::SheetCols, calendar::SheetRows);
    for (int i = 0; i < codes.size(); ++i) {
        y.text(i + 1, 1) = QString::number(i + 1);
        y.text(i + 1, 2) = codes[i];
    }
    return y;
}

// A planner sheet where every day of every month is a planning day.
Grid everyDaySheet(const PlannerLayout& layout) {
    // Row 2m-1 holds the day numbers of month m, and row 2m is that month's entry row. The
    // std::min keeps days past the layout's day columns off the sheet. For example, with 18 day
    // columns February gets only days 1 to 18 of its 28.
    Grid s(layout.colCount(), PlannerRows);
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= std::min(QDate(2021, m, 1).daysInMonth(), layout.dayCols); ++d)
            s.text(d, 2 * m - 1) = QString::number(d);
    return s;
}

// The marked entries of a sheet as "day.month=code".
QStringList entries(const Grid& s, int cols) {
    // Scans the entry rows 2m over columns 1 to cols and pairs each non-empty entry with the day
    // number above it. For example, "5" in row 5 over "DO" in row 6 gives "5.3=DO". An entry with
    // no day number above it comes out with an empty day, such as ".3=KV".
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        for (int c = 1; c <= cols; ++c)
            if (!s.text(c, 2 * m).isEmpty())
                out << s.text(c, 2 * m - 1) + u'.' + QString::number(m) + u'=' + s.text(c, 2 * m);
    return out;
}

} // namespace

// QtTest runs every private slot as a test function, and each name_data slot supplies the rows for
// the slot of the same name without the suffix.
class PlannerSheetTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function. Tests that write or read files by relative
    // name, such as Norvata-2021.dat, therefore start from the directory freshWorkingDirectory
    // sets up.
    void init() { test::freshWorkingDirectory(); }

    // Each row gives a type and crew, the planner's expected column count, the column and text of
    // the heading after the day columns, and the summary text. The heading column is always two
    // below the column count (21 and 19, 27 and 25, 29 and 27). Only the twelve-hour fund is
    // fractional and its summary uses three spaces between parts.
    void newPlanner_layoutAndSummary_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("crew");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("headingCol");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("summary");
        QTest::newRow("twelve-hour")
            << "Norvata"
            << "Směna A" << 21 << 19 << "Dov"
            << "Fond dovolené - 20,45 dne.   Naplánováno - 0.   Zbývá - 20,45";
        QTest::newRow("morning") << "Dvousměnný"
                                 << "Ranní" << 27 << 25 << "Dovolená"
                                 << "Fond dovolené - 30 dní.    Naplánováno - 0.    Zbývá - 30";
        QTest::newRow("shop") << "Mini víkendy"
                              << "Směna A" << 29 << 27 << "Dovolená"
                              << "Fond dovolené - 30 dní.    Naplánováno - 0.    Zbývá - 30";
    }
    void newPlanner_layoutAndSummary() {
        QFETCH(QString, type);
        QFETCH(QString, crew);
        QFETCH(int, cols);
        QFETCH(int, headingCol);
        QFETCH(QString, heading);
        QFETCH(QString, summary);
        // Opens a planner for 2021 from the year sheet computed for the same type and crew. The
        // sheet is then checked for 27 rows: the title in row 0, "Prosinec" on December's
        // day-number row 23, and the summary in row 25.
        const Planner p = openPlanner(PlannerInput{type, crew, 2021, QStringLiteral("Firma"), false,
                                                   computedYearSheet(type, crew, 2021)});
        QCOMPARE(p.sheet.colCount(), cols);
        QCOMPARE(p.sheet.rowCount(), 27);
        QCOMPARE(p.sheet.text(headingCol, 1), heading);
        QCOMPARE(p.sheet.text(0, 25), summary);
        QCOMPARE(p.sheet.text(0, 0), QStringLiteral(", plán dovolené na rok 2021"));
        QCOMPARE(p.sheet.text(0, 23), QStringLiteral("Prosinec"));
        // Only the twelve-hour row has 21 columns. There the title spans just the fixed column and
        // the day columns (19), and column 19 is headed "Plánováno". With the false flag passed to
        // PlannerInput, column 20 gets no heading.
        if (cols == 21) {
            QCOMPARE(p.sheet.text(19, 0), QStringLiteral("Plánováno"));
            QCOMPARE(p.sheet.cellSpan(0, 0).cols, 19);
            QVERIFY(p.sheet.text(20, 1).isEmpty()); // sliding time off not planned
        } else {
            QCOMPARE(p.sheet.cellSpan(0, 0).cols, cols);
        }
    }

    // "Použij" stored as 0 plans the sliding time off; any other number does not.
    void funds_onlyAStoredZeroPlansSlidingTimeOff_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("planSliding");
        QTest::newRow("0") << QStringLiteral("0") << true;
        QTest::newRow("1") << QStringLiteral("1") << false;
        QTest::newRow("2") << QStringLiteral("2") << false;
    }
    void funds_onlyAStoredZeroPlansSlidingTimeOff() {
        QFETCH(QString, stored);
        QFETCH(bool, planSliding);
        // Writes the type-year file with a [Klouzavé Volno] section whose Použij key holds the
        // row's value, then reads the funds back for that type, year and crew.
        test::writeFile(QStringLiteral("Norvata-2021.dat"),
                        ini(QStringLiteral("[Klouzavé Volno]\nPoužij=%1\n").arg(stored)));
        const PlannerFunds f =
            readPlannerFunds(QStringLiteral("Norvata"), 2021, QStringLiteral("Směna A"));
        QCOMPARE(f.planSliding, planSliding);
    }

    // Each row puts one code on 1 January with a background and a gradient-end colour, and says
    // whether the group counts that day. Colours matter for some codes: ZS counts for Morning only
    // on a white background, not on WeekendBlue. An N with a Lime gradient end does not count for
    // EightHour. A twelve-hour ZS counts only with a Grey gradient end, and an empty code counts
    // when its gradient end is MenuHilight.
    void planningDays_groupRules_data() {
        QTest::addColumn<velorim::vacation::PlannerGroup>("group");
        QTest::addColumn<QString>("code");
        QTest::addColumn<Color>("background");
        QTest::addColumn<Color>("gradientEnd");
        QTest::addColumn<bool>("accepted");
        using G = PlannerGroup;
        // A default-constructed Color, used where a row sets no colour.
        const Color none;
        QTest::newRow("morning R") << G::Morning << "R" << none << none << true;
        QTest::newRow("morning D") << G::Morning << "D" << none << none << false;
        QTest::newRow("morning ZS weekday")
            << G::Morning << "ZS" << Color::hex(0xFFFFFF) << none << true;
        QTest::newRow("morning ZS weekend")
            << G::Morning << "ZS" << colors::WeekendBlue << none << false;
        QTest::newRow("eight-hour n") << G::EightHour << "n" << none << none << true;
        QTest::newRow("eight-hour N") << G::EightHour << "N" << none << none << true;
        QTest::newRow("eight-hour N lime") << G::EightHour << "N" << none << colors::Lime << false;
        QTest::newRow("shop O") << G::Shop << "O" << none << none << true;
        QTest::newRow("twelve-hour A") << G::TwelveHour << "A" << none << none << true;
        QTest::newRow("twelve-hour O") << G::TwelveHour << "O" << none << none << false;
        QTest::newRow("twelve-hour ZS grey")
            << G::TwelveHour << "ZS" << none << colors::Grey << true;
        QTest::newRow("twelve-hour ZS plain") << G::TwelveHour << "ZS" << none << none << false;
        QTest::newRow("twelve-hour empty highlighted")
            << G::TwelveHour << "" << none << colors::MenuHilight << true;
    }
    void planningDays_groupRules() {
        QFETCH(velorim::vacation::PlannerGroup, group);
        QFETCH(QString, code);
        QFETCH(Color, background);
        QFETCH(Color, gradientEnd);
        QFETCH(bool, accepted);
        Grid y = januarySheet({code});
        y.color(1, 2) = background;
        y.colorTo(1, 2) = gradientEnd;
        // The one-day January sheet can hold at most one planning day, so the count is 1 or 0.
        QCOMPARE(planningDayCount(y, group, 1), accepted ? 1 : 0);
    }

    void fill_takesDaysInDateOrderWithTheirMarks() {
        // 1 Jan a holiday on a working weekday, 2 Jan off, 3 Jan a shift, 4 Jan planned.
        Grid y = januarySheet({"SV", "", "R", "DO"});
        y.color(1, 2) = Color::hex(0x123456);
        // The 1×1 grid is enough because layOutPlanner sizes it; the widening test below finds 34
        // columns after the same call.
        PlannerLayout layout{PlannerGroup::EightHour, 24};
        Grid s(1, 1);
        layOutPlanner(s, layout, false, false, QStringLiteral("Dvousměnný"), 2021);
        const QString html =
            fillPlannerDays(y, s, layout, QStringLiteral("A & B"), QStringLiteral("Směna A"), 2021);
        QCOMPARE(html,
                 QStringLiteral("<P align=\"center\">A &amp; B - Směna A,  dovolená - 2021</P>"));
        // The day off (2 Jan) is skipped, so the planner holds three days in columns 1 to 3. 3 Jan
        // lands in column 2 and keeps an empty entry, while the holiday SV and the planned DO are
        // carried over as entries.
        QCOMPARE(entries(s, 24), (QStringList{"1.1=SV", "4.1=DO"}));
        QCOMPARE(s.text(2, 1), QStringLiteral("3"));
        // The holiday's day number is red, and its entry keeps the year sheet's own colour
        // 0x123456 as its gradient end. 4 Jan in column 3 has a white day number, and the empty
        // entry of 3 Jan is yellow.
        QCOMPARE(s.color(1, 1), colors::Red);
        QCOMPARE(s.colorTo(1, 2), Color::hex(0x123456)); // the shift's colour under the holiday
        QCOMPARE(s.color(3, 1), colors::White);
        QCOMPARE(s.color(2, 2), colors::Yellow);
    }

    void count_doOnHolidayIsAHolidayNotAFundDay() {
        // Twelve-hour rota: a shift on the holiday 1 January and on 2 January.
        Grid y = januarySheet({"D", "N"});
        // A red day number on the year sheet marks 1 January as a holiday; after filling, the
        // planner's entry cell under it is red too.
        y.color(1, 1) = colors::Red;
        const PlannerLayout layout{PlannerGroup::TwelveHour, 18};
        Grid s(1, 1);
        layOutPlanner(s, layout, false, false, QStringLiteral("Norvata"), 2021);
        fillPlannerDays(y, s, layout, QString(), QStringLiteral("Směna A"), 2021);
        QCOMPARE(s.color(1, 2), colors::Red);
        const PlannerFunds f{20.45, 0.45, 0, 0, false, QString()};

        s.text(1, 2) = QStringLiteral("DO");
        // A DO on the holiday leaves the vacation fund at 20.45. Its font turns white, and the
        // month figure in column 19 reads "    1" with the character at index 4 accented red as
        // the holiday's count.
        Remaining left = countPlan(s, layout, f);
        QCOMPARE(left.vacationDays, 20.45);
        QCOMPARE(s.fontColor(1, 2), colors::White);
        QCOMPARE(s.text(19, 2), QStringLiteral("    1"));
        QCOMPARE(s.accent(19, 2), (std::optional<TextAccent>{TextAccent{4, colors::Red}}));

        // A second DO on the ordinary 2 January makes the figure "1 + 1". The red accent stays on
        // index 4, the holiday's "1". This day is drawn black and bold as a day taken from the
        // fund.
        s.text(2, 2) = QStringLiteral("DO");
        left = countPlan(s, layout, f);
        QCOMPARE(s.text(19, 2), QStringLiteral("1 + 1"));
        QCOMPARE(s.accent(19, 2), (std::optional<TextAccent>{TextAccent{4, colors::Red}}));
        QCOMPARE(s.fontColor(2, 2), colors::Black);
        QVERIFY(s.isBold(2, 2));

        // Overwriting the holiday with the blank code "  " drops its count, so the figure is just
        // "1" with no accent.
        s.text(1, 2) = QStringLiteral("  ");
        countPlan(s, layout, f);
        QCOMPARE(s.text(19, 2), QStringLiteral("1"));
        QVERIFY(!s.accent(19, 2));
    }

    // Each row plans codes on the first February days and gives the expected year summary,
    // sliding-time summary and substitute-day text. Twelve-hour: DO, Do, DO count 1 + 0.45 + 1 =
    // 2.45 of 20.45 days, leaving 18. KV takes 11 of 30 sliding hours, leaving 19. Morning: four
    // DO leave 26 of 30.
    void count_summaryTexts_data() {
        QTest::addColumn<velorim::vacation::PlannerGroup>("group");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("summaryCol");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("sliding");
        QTest::addColumn<QString>("substituteDays");
        using G = PlannerGroup;
        QTest::newRow("twelve-hour")
            << G::TwelveHour << QStringList{"DO", "Do", "DO", "KV", "NV"} << 19
            << "Fond dovolené - 20,45 dne.   Naplánováno - 2,45.   Zbývá - 18"
            << "Fond klouzavého volna - 30 hodin.   Naplánováno - 11.   Zbývá - 19"
            << "NV=3  PL-1";
        QTest::newRow("morning") << G::Morning << QStringList{"DO", "DO", "DO", "DO", "NV"} << 25
                                 << "Fond dovolené - 30 dní.    Naplánováno - 4.    Zbývá - 26"
                                 << QString() << "NV=3  PL-1";
    }
    void count_summaryTexts() {
        QFETCH(velorim::vacation::PlannerGroup, group);
        QFETCH(QStringList, codes);
        QFETCH(int, summaryCol);
        QFETCH(QString, summary);
        QFETCH(QString, sliding);
        QFETCH(QString, substituteDays);
        const bool twelve = group == PlannerGroup::TwelveHour;
        const PlannerLayout layout{group, dayColumns(group)};
        Grid s = everyDaySheet(layout);
        // The first flag set to true makes the twelve-hour layout head column 20 "KV", which the
        // tests passing false leave empty.
        layOutPlanner(s, layout, true, false, QStringLiteral("Norvata"), 2021);
        for (int i = 0; i < codes.size(); ++i)
            s.text(i + 1, 4) = codes[i]; // February
        // The twelve-hour funds pair 20.45 days with 0.45, the share a "Do" counts for in the 2.45
        // total above. Both groups get 30 sliding hours and 3 substitute days.
        const PlannerFunds f{twelve ? 20.45 : 30, twelve ? 0.45 : 0, 30, 3, true, QString()};
        countPlan(s, layout, f);
        QCOMPARE(s.text(0, 25), summary);
        QCOMPARE(s.text(summaryCol, 4), twelve ? QStringLiteral("2,45") : QStringLiteral("4"));
        if (twelve) {
            QCOMPARE(s.text(10, 25), sliding);
            QCOMPARE(s.text(20, 4), QStringLiteral("11"));
            QCOMPARE(s.text(20, 1), QStringLiteral("KV"));
        }
        // The substitute-day text sits in the summary column for twelve-hour and one column to its
        // right for the other groups, both in row 25.
        QCOMPARE(s.text(summaryCol + (twelve ? 0 : 1), 25), substituteDays);
        QCOMPARE(s.fontColor(5, 4), Color::hex(0x008000)); // "NV"
    }

    // Each row gives what is left of the three funds and the codes the entry editor offers, and
    // every row ends with "  ", the code that clears a day. For example, 0.75 days allows only
    // "Do". 0.45 days with 5 hours allows "Do", "Kv" and "DK", but 6 hours drops "DK". A morning
    // crew is never offered "Do" or "Kv", even with 30 hours left.
    void offeredCodes_followTheRemainingFunds_data() {
        QTest::addColumn<bool>("morningCrew");
        QTest::addColumn<double>("vacationDays");
        QTest::addColumn<int>("slidingHours");
        QTest::addColumn<int>("substituteDays");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("twelve-hour fund")
            << false << 20.45 << 0 << 0 << QStringList{"DO", "Do", "  "};
        QTest::newRow("paid breaks") << false << 18.75 << 0 << 0 << QStringList{"DO", "Do", "  "};
        QTest::newRow("rest of a day only") << false << 0.75 << 0 << 0 << QStringList{"Do", "  "};
        QTest::newRow("both rests")
            << false << 0.45 << 5 << 0 << QStringList{"Do", "Kv", "DK", "  "};
        QTest::newRow("sliding rest too long for DK")
            << false << 0.45 << 6 << 0 << QStringList{"Do", "Kv", "  "};
        QTest::newRow("substitute day") << false << 0.0 << 0 << 1 << QStringList{"NV", "  "};
        QTest::newRow("Ranní") << true << 0.5 << 30 << 2 << QStringList{"DO", "NV", "  "};
        QTest::newRow("Ranní, nothing left") << true << 0.0 << 0 << 0 << QStringList{"  "};
    }
    void offeredCodes_followTheRemainingFunds() {
        QFETCH(bool, morningCrew);
        QFETCH(double, vacationDays);
        QFETCH(int, slidingHours);
        QFETCH(int, substituteDays);
        QFETCH(QStringList, codes);
        QCOMPARE(offeredCodes(morningCrew, Remaining{vacationDays, slidingHours, substituteDays}),
                 codes);
    }

    void offeredCodes_slidingHoursThirtyStepByStep() {
        // A zero day fund with 30 sliding hours, on a sheet where every day is a planning day.
        const PlannerLayout layout{PlannerGroup::TwelveHour, 18};
        Grid s = everyDaySheet(layout);
        layOutPlanner(s, layout, true, false, QStringLiteral("Norvata"), 2021);
        const PlannerFunds f{0, 0, 30, 0, true, QString()};
        const QList<std::pair<QString, QStringList>> steps{
            {"KV", {"KV", "Kv", "  "}}, // 30 free
            {"KV", {"KV", "Kv", "  "}}, // 19 free
            {"Kv", {"Kv", "  "}},       // 8 free
            {QString(), {"  "}},        // all planned
        };
        for (int i = 0; i < steps.size(); ++i) {
            // The codes are checked before step i places its own code, so each step sees the plan
            // after i codes. After two KV, 30 - 11 - 11 = 8 hours remain, and only Kv and the
            // blank are offered; a Kv then uses up the rest.
            QCOMPARE(offeredCodes(false, countPlan(s, layout, f)), steps[i].second);
            if (!steps[i].first.isEmpty()) s.text(i + 1, 2) = steps[i].first;
        }
        QCOMPARE(countPlan(s, layout, f).slidingHours, 0);
        // Column 20, January's sliding figure, sums the three codes to all 30 hours.
        QCOMPARE(s.text(20, 2), QStringLiteral("30"));
    }

    // Only day 1 of January has a day number ("4" in column 1). An editor with the code list
    // appears only in the entry cell below it. The day-number row, entries without a day, month
    // figures and the fixed column get none, and the spare row 26 gets a free-text editor.
    void editor_onlyUnderADayNumber_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("kind");
        QTest::newRow("entry cell") << 1 << 2 << int(EditorKind::CodeList);
        QTest::newRow("day number") << 1 << 1 << int(EditorKind::None);
        QTest::newRow("entry without a day") << 2 << 2 << int(EditorKind::None);
        QTest::newRow("month figure") << 19 << 2 << int(EditorKind::None);
        QTest::newRow("fixed column") << 0 << 2 << int(EditorKind::None);
        QTest::newRow("spare row") << 5 << 26 << int(EditorKind::Text);
    }
    void editor_onlyUnderADayNumber() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, kind);
        const PlannerLayout layout{PlannerGroup::TwelveHour, 18};
        Grid s(layout.colCount(), PlannerRows);
        s.text(1, 1) = QStringLiteral("4");
        QCOMPARE(int(editorKind(s, layout, false, col, row)), kind);
    }

    // planText writes each stored entry as day, month and code in two characters each, such as
    // "0503DO" for 5 March. Entries come month by month and column by column. A holiday (SV), a
    // cleared day ("  ") and an entry with no day number above it are left out.
    void planText_storesEntriesAndLoadPutsThemBack() {
        const PlannerLayout layout{PlannerGroup::TwelveHour, 18};
        Grid s(layout.colCount(), PlannerRows);
        const auto day = [&s](int col, int m, int d, const char* code) {
            s.text(col, 2 * m - 1) = QString::number(d);
            s.text(col, 2 * m) = QLatin1String(code);
        };
        day(1, 3, 5, "DO");
        day(2, 3, 7, "SV"); // holidays are not stored
        day(3, 3, 9, "  "); // cleared
        day(1, 11, 23, "DK");
        day(1, 12, 5, "Kv");
        day(4, 12, 21, "Kv");
        s.text(5, 24) = QStringLiteral("DO"); // no day above: nothing to store
        QCOMPARE(planText(s, layout), QStringLiteral("0503DO2311DK0512Kv2112Kv"));

        // The target sheet copies only the day-number rows of s, so its entry rows start empty.
        Grid t(layout.colCount(), PlannerRows);
        for (int m = 1; m <= 12; ++m)
            for (int c = 1; c <= 18; ++c)
                t.text(c, 2 * m - 1) = s.text(c, 2 * m - 1);
        t.text(6, 6) = QStringLiteral("KV"); // a cell the plan does not name keeps its code
        // 6 March is no planning day, month 13 does not exist, the short rest is no entry.
        // They are handed back, so that a save keeps them.
        QString unplaced;
        // Each six-character record is placed under its day number. 0603DO has no 6 March on the
        // sheet and 0113DO names month 13, so both go to unplaced in their order. The trailing
        // "05" is too short to be a record and is in neither place.
        loadPlan(t, layout, QStringLiteral("0503DO0603DO0113DO2311DK0512Kv2112Kv05"), unplaced);
        QCOMPARE(entries(t, 18),
                 (QStringList{"5.3=DO", ".3=KV", "23.11=DK", "5.12=Kv", "21.12=Kv"}));
        QCOMPARE(unplaced, QStringLiteral("0603DO0113DO"));
    }

    // A day the main window shows with a code of the plan is a planning day
    // in every group, so that the plan drawn there loads onto its days again.
    void planCodeOnTheSheet_isAPlanningDayInEveryGroup_data() {
        // The group is carried as an int, and each of the four groups is paired with each of the
        // six plan codes.
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("code");
        const QStringList codes{"DO", "Do", "KV", "Kv", "DK", "NV"};
        for (const PlannerGroup g : {PlannerGroup::Morning, PlannerGroup::EightHour,
                                     PlannerGroup::Shop, PlannerGroup::TwelveHour})
            for (const QString& code : codes)
                QTest::addRow("group %d, %s", int(g), qPrintable(code)) << int(g) << code;
    }
    void planCodeOnTheSheet_isAPlanningDayInEveryGroup() {
        QFETCH(int, group);
        QFETCH(QString, code);
        Grid y = yearSheet(2024, QStringLiteral("-")); // no working day at all
        QCOMPARE(planningDayCount(y, PlannerGroup(group), 1), 0);
        setShift(y, 3, 1, code);
        // Setting the plan code on one day of January turns that day into the month's only
        // planning day.
        QCOMPARE(planningDayCount(y, PlannerGroup(group), 1), 1);
    }

    void loadPlan_stopsAtTextThatIsNoNumber() {
        const PlannerLayout layout{PlannerGroup::Morning, 24};
        Grid s = everyDaySheet(layout);
        QString unplaced;
        // "0101DO" is placed before the parse of "x1" as a day fails. The error message quotes the
        // text that failed.
        QCOMPARE(
            errorOf([&] { loadPlan(s, layout, QStringLiteral("0101DOx102DO0301DO"), unplaced); }),
            QStringLiteral("„x1“ není platné celé číslo."));
        QCOMPARE(entries(s, 24), (QStringList{"1.1=DO"}));
        // Everything from the failed record onward, including the never-read 0301DO, is handed
        // back unplaced.
        QCOMPARE(unplaced, QStringLiteral("x102DO0301DO")); // kept, not lost
    }

    void rescueDuties_walkOverMonthEndsAndStopAtYearEnd() {
        // With 31 day columns, everyDaySheet puts every day of every month on the sheet.
        const PlannerLayout layout{PlannerGroup::TwelveHour, 31};
        Grid s = everyDaySheet(layout);
        s.text(31, 13) = QString(); // 31 July is no planning day of this crew
        // The empty date in the middle marks nothing. 29 July marks six planning days: 29 and 30
        // July, then 1 to 4 August, skipping the cleared 31 July. 30 December marks only 30 and 31
        // December, because marking stops at the end of the year.
        markRescueDuties(s, layout,
                         {QStringLiteral("29.07.2021"), QString(), QStringLiteral("30.12.2021")},
                         2021);
        QCOMPARE(entries(s, 31), (QStringList{"29.7=ZS", "30.7=ZS", "1.8=ZS", "2.8=ZS", "3.8=ZS",
                                              "4.8=ZS", "30.12=ZS", "31.12=ZS"}));
        // Row 14 is July's entry row and row 16 is August's; marked entries are drawn bold in
        // blue.
        QVERIFY(s.isBold(29, 14));
        QCOMPARE(s.fontColor(1, 16), colors::Blue);
    }

    void overlay_drawsPlanWhiteOnBlueUnderItsDay() {
        Grid y = computedYearSheet(QStringLiteral("Norvata"), QStringLiteral("Směna A"), 2021);
        const Grid before = y;
        // 24 Dec, 2 Feb twice (the later wins), 31 Apr does not exist, month 13,
        // and a short rest.
        drawVacationOverlay(y, QStringLiteral("2412DO0202DO0202KV3104DO0113DO12"));
        int col24 = -1;
        // A day's column differs from month to month on the year sheet, so the column of 24
        // December is found by its day number in columns 1 to 37.
        for (int i = 1; i <= 37; ++i)
            if (y.text(i, 23) == QLatin1String("24")) col24 = i;
        QCOMPARE(y.text(col24, 24), QStringLiteral("DO"));
        QCOMPARE(y.fontColor(col24, 24), colors::White);
        QCOMPARE(y.color(col24, 24), colors::Blue);
        // Only text, font and background change; the cell's gradient end is kept.
        QCOMPARE(y.colorTo(col24, 24), before.colorTo(col24, 24));
        int changed = 0;
        for (int r = 0; r < y.rowCount(); ++r)
            for (int c = 0; c < y.colCount(); ++c)
                if (y.text(c, r) != before.text(c, r) || y.color(c, r) != before.color(c, r))
                    ++changed;
        // Every cell is compared with the copy taken before drawing, on text and background.
        QCOMPARE(changed, 2); // 24 December and 2 February only
        for (int i = 1; i <= 37; ++i)
            if (y.text(i, 3) == QLatin1String("2")) QCOMPARE(y.text(i, 4), QStringLiteral("KV"));

        // The records before the bad one are still drawn: 1 January shows DO although the call
        // ends with the error on "0a".
        QCOMPARE(errorOf([&] { drawVacationOverlay(y, QStringLiteral("0101DO0a01DO")); }),
                 QStringLiteral("„0a“ není platné celé číslo."));
        for (int i = 1; i <= 37; ++i)
            if (y.text(i, 1) == QLatin1String("1")) QCOMPARE(y.text(i, 2), QStringLiteral("DO"));
    }

    // Whether some month of some year has more planning days than the
    // group's day columns, over every type, every crew it offers and the
    // years 1990 to 2100. None does (the eight-hour and shop groups fill
    // their columns exactly in some months): the extra columns of
    // plannerLayout are only a guard.
    void planningDays_fitTheDayColumnsInEveryYear() {
        // Over every type, each crew tab its offer shows, and the years 1990 to 2100, this records
        // any month with more planning days than the group's day columns, and the most days seen
        // per group.
        QStringList over;
        std::map<PlannerGroup, int> most;
        for (const QString& type : calendar::calendarTypeNames()) {
            const calendar::CrewOffer offer = calendar::crewOffer(type);
            for (int tab = 0; tab < 8; ++tab) {
                if (!offer.tabVisible[std::size_t(tab)]) continue;
                const QString crew = calendar::crewNames().at(tab);
                const PlannerGroup group = plannerGroup(type, crew);
                for (int year = 1990; year <= 2100; ++year) {
                    const Grid y = computedYearSheet(type, crew, year);
                    for (int m = 1; m <= 12; ++m) {
                        const int n = planningDayCount(y, group, m);
                        most[group] = std::max(most[group], n);
                        if (n > dayColumns(group))
                            over << QStringLiteral("%1/%2/%3/%4").arg(type, crew).arg(year).arg(m);
                    }
                }
            }
        }
        // Only the first five overruns are compared, which keeps a failure's message short.
        QCOMPARE(over.mid(0, 5), QStringList());
        // All four groups are reached by some type and crew, and each group's busiest month has at
        // least one planning day and fits its columns.
        QCOMPARE(int(most.size()), 4);
        for (const auto& [group, n] : most)
            QVERIFY(n > 0 && n <= dayColumns(group));
    }

    void layout_widensForAMonthWithMoreDays() {
        QStringList codes;
        for (int d = 1; d <= 31; ++d)
            codes << QStringLiteral("A");
        // 31 January days all coded "A", a twelve-hour planning day as the group rules above show.
        const Grid y = januarySheet(codes);
        const PlannerLayout layout = plannerLayout(PlannerGroup::TwelveHour, y);
        QCOMPARE(layout.dayCols, 31);
        Grid s(1, 1);
        layOutPlanner(s, layout, false, false, QStringLiteral("Norvata"), 2021);
        fillPlannerDays(y, s, layout, QString(), QStringLiteral("Směna A"), 2021);
        // With 31 day columns the sheet has 34 columns, and the "Dov" heading moves to column 32,
        // right after day 31.
        QCOMPARE(s.colCount(), 34);
        QCOMPARE(s.text(31, 1), QStringLiteral("31"));
        QCOMPARE(s.text(32, 1), QStringLiteral("Dov"));
    }
};

VELORIM_TEST_MAIN_CORE(PlannerSheetTest)
#include "tst_plannersheet.moc"
