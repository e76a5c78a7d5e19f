// SPDX-License-Identifier: GPL-3.0-or-later
// The leave advice: held against a brute force over whole years of several
// rotas, and against cases worked out by hand.
#include "LeaveAdviceBruteForce.h"
#include "TestEnvironment.h"
#include "YearSheetFixture.h"
#include "calendar/CustomRotas.h"
#include "vacation/LeaveAdvice.h"
#include "vacation/PlanFile.h"
#include "vacation/Planner.h"

#include <QtTest>
#include <algorithm>
#include <map>

using namespace velorim;
using namespace velorim::vacation;
using velorim::test::bruteAdvice;
using velorim::test::BruteDay;
using velorim::test::bruteDays;

namespace {

const QString CustomName = QStringLiteral("Pětidenní");

// A rota of five days: three shifts of eight hours, two days off.
calendar::CustomRota fiveDayRota() {
    calendar::CustomRota r;
    r.name = CustomName;
    r.cycle = 5;
    r.rulesAs = QStringLiteral("Zidoz ever AR");
    r.patterns = {{QStringLiteral("Směna A"), QStringLiteral("RO-n-")}};
    return r;
}

// The planner of a crew as it opens from the computed year sheet, with
// `plan` loaded into it.
struct OpenedPlanner {
    Grid yearSheet;
    Planner planner;
};

OpenedPlanner openWithPlan(const QString& type, const QString& crew, int year,
                           const QString& plan = {}, const QList<QDate>& rescue = {}) {
    OpenedPlanner out;
    out.yearSheet = test::computedYearSheet(type, crew, year);
    for (const QDate& d : rescue)
        test::setShift(out.yearSheet, d.day(), d.month(), QStringLiteral("ZS"));
    out.planner = openPlanner(PlannerInput{type, crew, year, QString(), false, out.yearSheet});
    QString unplaced;
    loadPlan(out.planner.sheet, out.planner.layout, plan, unplaced);
    countPlan(out.planner.sheet, out.planner.layout, out.planner.funds);
    return out;
}

QList<LeaveProposal> advice(const OpenedPlanner& opened, const QString& type, const QString& crew,
                            int year, int shifts, double shiftHours, QSet<int> teamFull = {}) {
    AdviceInput in;
    in.calendarType = type;
    in.crew = crew;
    in.year = year;
    in.shownSheet = &opened.yearSheet;
    in.planner = &opened.planner.sheet;
    in.layout = opened.planner.layout;
    in.shiftHours = shiftHours;
    in.teamFullDays = std::move(teamFull);
    return adviseLeave(adviceDays(in), shifts);
}

QString describe(const QList<LeaveProposal>& list) {
    QStringList lines;
    for (const LeaveProposal& p : list)
        lines << proposalText(p);
    return lines.join(u'\n');
}

QDate date(int y, int m, int d) {
    return QDate(y, m, d);
}

QString dayOff(int day, int month) {
    return entryText(day, month, QStringLiteral("DO"));
}

} // namespace

class LeaveAdviceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { calendar::setCustomRotas({fiveDayRota()}); }
    void cleanupTestCase() { calendar::setCustomRotas({}); }
    void init() { test::freshWorkingDirectory(); }

    // The shift lengths are the defaults less the unpaid breaks: 11 h of a
    // twelve-hour shift, 7.5 h of an eight-hour one.
    void advice_matchesBruteForce_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("crew");
        QTest::addColumn<double>("shiftHours");
        QTest::addColumn<bool>("holidaysCostNothing");
        QTest::addColumn<int>("year");
        for (const int year : {2024, 2025}) {
            const QString y = QString::number(year);
            QTest::newRow(qPrintable("twelve-hour continuous " + y))
                << "Norvata"
                << "Směna A" << 11.0 << true << year;
            QTest::newRow(qPrintable("weekday " + y)) << "Norvata"
                                                      << "Ranní" << 7.5 << false << year;
            QTest::newRow(qPrintable("eight-hour three-shift " + y))
                << "Zidoz ever AR"
                << "Směna C" << 7.5 << false << year;
            QTest::newRow(qPrintable("custom cycle of five " + y))
                << CustomName << "Směna A" << 7.5 << false << year;
        }
    }
    void advice_matchesBruteForce() {
        QFETCH(QString, type);
        QFETCH(QString, crew);
        QFETCH(double, shiftHours);
        QFETCH(bool, holidaysCostNothing);
        QFETCH(int, year);
        // Two days already planned, so that planned days count as free too.
        const OpenedPlanner opened = openWithPlan(type, crew, year);
        QString plan;
        for (const QDate& d : {date(year, 3, 12), date(year, 7, 1), date(year, 7, 2)})
            if (entryColumn(opened.planner.sheet, opened.planner.layout, d) != 0)
                plan += entryText(d.day(), d.month(), QStringLiteral("DO"));
        const OpenedPlanner planned = openWithPlan(type, crew, year, plan);
        QVERIFY(!plan.isEmpty());
        QCOMPARE(plannerShiftHours(type, year, crew), shiftHours);
        const std::vector<BruteDay> days =
            bruteDays(type, crew, year, planned.planner.sheet, shiftHours, holidaysCostNothing);
        for (int k = 1; k <= 5; ++k) {
            const QList<LeaveProposal> expected = bruteAdvice(days, k);
            const QList<LeaveProposal> got = advice(planned, type, crew, year, k, shiftHours);
            QVERIFY(!expected.isEmpty());
            QVERIFY2(got == expected,
                     qPrintable(QStringLiteral("k = %1\n%2\n---- expected\n%3")
                                    .arg(QString::number(k), describe(got), describe(expected))));
        }
    }

    // Hand-worked, for the weekday crew "Ranní" of 2024 (7.5 h a shift).
    // December 2024: Fri 20, Sat 21, Sun 22, Mon 23, holidays Tue 24 to Thu
    // 26, Fri 27, Sat 28, Sun 29, Mon 30, Tue 31; Wed 1 January 2025 a
    // holiday, then Thu 2 and Fri 3 workdays. Nine days with three workdays
    // at most need two holidays between two weekends: only Christmas has them
    // in 2024 (Easter gives 7 days for 3 shifts, a plain week 9 for 5).
    // - Christmas, 3 shifts: 20, 23, 27 give 20.–29.12. and 23, 27, 30 give
    //   21.–30.12., 10 days each at the same cost: the earlier one leads.
    // - Over New Year, 4 shifts: 23, 27, 30, 31 give 21.12.–1.1.2025, 12 days
    //   (20, 23, 27, 30 give 11); 2.1.2025 is worked and not proposed in a
    //   plan of 2024.
    // - Leap February: with 26.–28.2. and 1.3. planned, 1 shift (Thu 29.2.)
    //   gives Sat 24.2. to Sun 3.3., 9 days; one shift elsewhere gives 6 at
    //   most (23.12.: 21.–26.12.).
    // - A plan with vacation: 23.12. planned, 2 shifts: 20, 27 give 20.–29.12.
    //   and 27, 30 give 21.–30.12., 10 days each: the earlier leads, and
    //   23.12. is not proposed again.
    // - The team at its limit on 20.12. and 30.12.: with 3 shifts the best is
    //   23 and 27, 21.–29.12., 9 days, and the proposal names both days.
    // - Rescue duty ("ZS") on 20.12. and 30.12.: the same stretch, and no
    //   word of the team.
    void advice_handWorkedCases_data() {
        QTest::addColumn<int>("shifts");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QList<QDate>>("teamFull");
        QTest::addColumn<QList<QDate>>("rescue");
        QTest::addColumn<QString>("first");
        QTest::newRow("christmas") << 3 << QString() << QList<QDate>{} << QList<QDate>{}
                                   << "20.12.2024 – 29.12.2024: 10 dní volna za 3 směny (20.12., "
                                      "23.12., 27.12.), 22,5 h dovolené";
        QTest::newRow("over new year") << 4 << QString() << QList<QDate>{} << QList<QDate>{}
                                       << "21.12.2024 – 1.1.2025: 12 dní volna za 4 směny "
                                          "(23.12., 27.12., 30.12., 31.12.), 30 h dovolené";
        QTest::newRow("leap february")
            << 1 << dayOff(26, 2) + dayOff(27, 2) + dayOff(28, 2) + dayOff(1, 3) << QList<QDate>{}
            << QList<QDate>{}
            << "24.2.2024 – 3.3.2024: 9 dní volna za 1 směnu (29.2.), 7,5 h dovolené";
        QTest::newRow("planned vacation")
            << 2 << dayOff(23, 12) << QList<QDate>{} << QList<QDate>{}
            << "20.12.2024 – 29.12.2024: 10 dní volna za 2 směny (20.12., 27.12.), 15 h dovolené";
        QTest::newRow("team at its limit")
            << 3 << QString() << QList<QDate>{date(2024, 12, 20), date(2024, 12, 30)}
            << QList<QDate>{}
            << "21.12.2024 – 29.12.2024: 9 dní volna za 2 směny (23.12., 27.12.), 15 h "
               "dovolené; tým na limitu 20.12., 30.12.";
        QTest::newRow("rescue duty")
            << 3 << QString() << QList<QDate>{}
            << QList<QDate>{date(2024, 12, 20), date(2024, 12, 30)}
            << "21.12.2024 – 29.12.2024: 9 dní volna za 2 směny (23.12., 27.12.), 15 h dovolené";
    }

    void advice_handWorkedCases() {
        QFETCH(int, shifts);
        QFETCH(QString, plan);
        QFETCH(QList<QDate>, teamFull);
        QFETCH(QList<QDate>, rescue);
        QFETCH(QString, first);
        const QString type = QStringLiteral("Norvata"), crew = QStringLiteral("Ranní");
        const OpenedPlanner opened = openWithPlan(type, crew, 2024, plan, rescue);
        QSet<int> full;
        for (const QDate& d : teamFull)
            full.insert(d.dayOfYear() - 1);
        const QList<LeaveProposal> got = advice(opened, type, crew, 2024, shifts, 7.5, full);
        QVERIFY(!got.isEmpty());
        QCOMPARE(proposalText(got.first()), first);
        for (const LeaveProposal& p : got) {
            for (const QDate& d : p.vacation) {
                QCOMPARE(d.year(), 2024);
                QVERIFY(!teamFull.contains(d) && !rescue.contains(d));
                QVERIFY(plan.isEmpty() || !plan.contains(dayOff(d.day(), d.month())));
            }
        }
    }

    // "DO" is offered while more than 0.9 of a day is left (more than
    // nothing for the morning crew, which takes a part day as a whole one).
    void affordableShifts_followTheCodeList_data() {
        QTest::addColumn<double>("left");
        QTest::addColumn<bool>("morningCrew");
        QTest::addColumn<int>("shifts");
        QTest::newRow("plenty, at most ten") << 20.45 << false << 10;
        QTest::newRow("2.95") << 2.95 << false << 3;
        QTest::newRow("2.5") << 2.5 << false << 2;
        QTest::newRow("2.5 morning crew") << 2.5 << true << 3;
        QTest::newRow("0.9") << 0.9 << false << 0;
        QTest::newRow("none") << 0.0 << true << 0;
    }
    void affordableShifts_followTheCodeList() {
        QFETCH(double, left);
        QFETCH(bool, morningCrew);
        QFETCH(int, shifts);
        QCOMPARE(affordableShifts(Remaining{left, 0, 0}, morningCrew), shifts);
    }

    // A day is full when as many are off as the limit allows.
    void teamFullDays_areThoseAtTheLimit() {
        QCOMPARE(teamFullDays({0, 2, 3, 1, 2}, 2), (QSet<int>{1, 2, 4}));
    }
};

QTEST_GUILESS_MAIN(LeaveAdviceTest)
#include "tst_leaveadvice.moc"
