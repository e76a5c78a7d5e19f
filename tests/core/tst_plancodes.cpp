// SPDX-License-Identifier: GPL-3.0-or-later
// The table of plan codes: what each code takes from the funds, how it is
// drawn, whether a saved plan holds it and when the planner offers it.
#include "TestEnvironment.h"

#include "vacation/PlanCodes.h"

#include <QtTest>

using namespace velorim;
using namespace velorim::vacation;

// This registration is needed so Color values can be stored in the QTest data columns of the look
// test.
Q_DECLARE_METATYPE(velorim::Color)

namespace {

// An unknown name stops the whole run with qFatal, so callers never dereference a null code.
const PlanCode& codeNamed(const QString& name) {
    const PlanCode* code = findPlanCode(name);
    if (!code) qFatal("no plan code %s", qPrintable(name));
    return *code;
}

} // namespace

class PlanCodesTest : public QObject {
    Q_OBJECT

private slots:
    void codes_inTheOrderTheTeamOverviewCountsThem() {
        // Both the order and the contents must match. Lookup is case-sensitive, so "do" is not
        // found although "Do" is, and neither "SV" nor a blank name is a plan code.
        QCOMPARE(plannedCodes(), (QStringList{"DO", "Do", "KV", "Kv", "DK", "NV", "ZS"}));
        for (const QString& name : plannedCodes())
            QCOMPARE(findPlanCode(name)->code, name);
        QVERIFY(!findPlanCode(QStringLiteral("SV")));
        QVERIFY(!findPlanCode(QStringLiteral("do")));
        QVERIFY(!findPlanCode(QStringLiteral("  ")));
    }

    // A part day worth 0.45 and a sliding rest of 8 hours (30 hours: two
    // sliding days of 11 and 8 over).
    void cost_ofEachCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("vacationDays");
        QTest::addColumn<int>("slidingHours");
        QTest::addColumn<int>("substituteDays");
        QTest::addColumn<bool>("stored");
        QTest::newRow("DO") << "DO" << 1.0 << 0 << 0 << true;
        QTest::newRow("Do") << "Do" << 0.45 << 0 << 0 << true;
        QTest::newRow("KV") << "KV" << 0.0 << 11 << 0 << true;
        QTest::newRow("Kv") << "Kv" << 0.0 << 8 << 0 << true;
        // DK combines both rests: a 0.45 part day and the 8-hour sliding rest.
        QTest::newRow("DK") << "DK" << 0.45 << 8 << 0 << true;
        QTest::newRow("NV") << "NV" << 0.0 << 0 << 1 << true;
        // ZS costs nothing, and it is the only planned code that a saved plan does not hold.
        QTest::newRow("ZS") << "ZS" << 0.0 << 0 << 0 << false;
    }
    void cost_ofEachCode() {
        QFETCH(QString, code);
        QFETCH(double, vacationDays);
        QFETCH(int, slidingHours);
        QFETCH(int, substituteDays);
        QFETCH(bool, stored);
        // The part day of 0.45 and the sliding rest of 8 are passed in here, so the rows above
        // show them directly in the costs of Do, Kv and DK.
        const Remaining cost = costOf(codeNamed(code), 0.45, 8);
        QCOMPARE(cost.vacationDays, vacationDays);
        QCOMPARE(cost.slidingHours, slidingHours);
        QCOMPARE(cost.substituteDays, substituteDays);
        QCOMPARE(isStoredCode(code), stored);
        // Only a vacation day is free on a public holiday.
        QCOMPARE(codeNamed(code).freeOnHoliday, code == QLatin1String("DO"));
    }

    void look_ofEachCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Color>("background");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<Color>("fontColor");
        QTest::newRow("DO") << "DO" << colors::Yellow << true << colors::Black;
        // On a red holiday background, DO is the one code here whose font turns white. Do and DK
        // stay black, and NV keeps the same font color it has on yellow.
        QTest::newRow("DO on a holiday") << "DO" << colors::Red << true << colors::White;
        QTest::newRow("Do on a holiday") << "Do" << colors::Red << true << colors::Black;
        QTest::newRow("KV") << "KV" << colors::Yellow << true << colors::Black;
        QTest::newRow("Kv") << "Kv" << colors::Yellow << true << colors::Black;
        QTest::newRow("DK on a holiday") << "DK" << colors::Red << true << colors::Black;
        QTest::newRow("NV") << "NV" << colors::Yellow << true << Color::hex(0x008000);
        QTest::newRow("NV on a holiday") << "NV" << colors::Red << true << Color::hex(0x008000);
        QTest::newRow("ZS") << "ZS" << colors::Yellow << true << colors::Blue;
        // SV and the empty code are not plan codes, so they come out plain: not bold, with a black
        // font.
        QTest::newRow("SV") << "SV" << colors::Red << false << colors::Black;
        QTest::newRow("empty") << "" << colors::Yellow << false << colors::Black;
    }
    void look_ofEachCode() {
        QFETCH(QString, code);
        QFETCH(Color, background);
        QFETCH(bool, bold);
        QFETCH(Color, fontColor);
        // The background is passed in, and only the font style and color that result are checked.
        const CodeLook look = plannedCodeLook(code, background);
        QCOMPARE(look.style == FontStyle::Bold, bold);
        QCOMPARE(look.fontColor, fontColor);
    }

    void offered_whenTheFundsLeftCoverIt_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("morningCrew");
        QTest::addColumn<double>("vacationDays");
        QTest::addColumn<int>("slidingHours");
        QTest::addColumn<int>("substituteDays");
        QTest::addColumn<bool>("offered");
        // For DO, 0.95 days left is enough but 0.9 is not. The Ranní rows show a morning crew gets
        // DO with 0.5 left, but not with nothing.
        QTest::newRow("DO, a day left") << "DO" << false << 0.95 << 0 << 0 << true;
        QTest::newRow("DO, less than a day") << "DO" << false << 0.9 << 0 << 0 << false;
        QTest::newRow("DO, Ranní, a part day") << "DO" << true << 0.5 << 0 << 0 << true;
        QTest::newRow("DO, Ranní, nothing") << "DO" << true << 0.0 << 0 << 0 << false;
        // Do is offered with 20.45 left but not with 3.05 or 3.95, so a large enough total alone
        // does not make it offered. A morning crew never gets Do.
        QTest::newRow("Do, a part day") << "Do" << false << 20.45 << 0 << 0 << true;
        QTest::newRow("Do, a tenth") << "Do" << false << 3.05 << 0 << 0 << false;
        QTest::newRow("Do, nearly a day") << "Do" << false << 3.95 << 0 << 0 << false;
        QTest::newRow("Do, Ranní") << "Do" << true << 0.45 << 0 << 0 << false;
        // KV needs one sliding day of 11 hours: 11 is enough and 10 is not. A morning crew is
        // refused KV even with 30 hours.
        QTest::newRow("KV, one sliding day") << "KV" << false << 0.0 << 11 << 0 << true;
        QTest::newRow("KV, less") << "KV" << false << 0.0 << 10 << 0 << false;
        QTest::newRow("KV, Ranní") << "KV" << true << 0.0 << 30 << 0 << false;
        // Kv is offered at 30 hours, two sliding days and 8 over. At 22 hours, exactly two sliding
        // days with nothing over, it is not offered.
        QTest::newRow("Kv, a rest") << "Kv" << false << 0.0 << 30 << 0 << true;
        QTest::newRow("Kv, whole days only") << "Kv" << false << 0.0 << 22 << 0 << false;
        QTest::newRow("DK, both rests") << "DK" << false << 0.45 << 5 << 0 << true;
        QTest::newRow("DK, rest too long") << "DK" << false << 0.45 << 6 << 0 << false;
        QTest::newRow("DK, no part day") << "DK" << false << 1.0 << 5 << 0 << false;
        // NV depends on substitute days only: it is refused with none left despite plenty of
        // vacation and sliding hours. ZS is refused even when every fund has something left.
        QTest::newRow("NV") << "NV" << false << 0.0 << 0 << 1 << true;
        QTest::newRow("NV, Ranní") << "NV" << true << 0.0 << 0 << 2 << true;
        QTest::newRow("NV, none left") << "NV" << false << 5.0 << 30 << 0 << false;
        QTest::newRow("ZS") << "ZS" << false << 5.0 << 30 << 3 << false;
    }
    void offered_whenTheFundsLeftCoverIt() {
        QFETCH(QString, code);
        QFETCH(bool, morningCrew);
        QFETCH(double, vacationDays);
        QFETCH(int, slidingHours);
        QFETCH(int, substituteDays);
        QFETCH(bool, offered);
        // Remaining takes the three funds in the order vacation days, sliding hours, substitute
        // days.
        QCOMPARE(isOffered(codeNamed(code), morningCrew,
                           Remaining{vacationDays, slidingHours, substituteDays}),
                 offered);
    }
};

VELORIM_TEST_MAIN_CORE(PlanCodesTest)
#include "tst_plancodes.moc"
