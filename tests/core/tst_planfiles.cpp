// SPDX-License-Identifier: GPL-3.0-or-later
// The vacation plan file, the rescue duty file and the vacation fund figures.
#include "TestEnvironment.h"
#include "UserError.h"
#include "UserErrorText.h"
#include "rescue/RescueFile.h"
#include "vacation/Funds.h"
#include "vacation/PlanFile.h"

#include <QtTest>

using velorim::test::errorOf;
using namespace velorim;

// This registration is needed so PlannerGroup values can be stored in the data column of the funds
// test.
Q_DECLARE_METATYPE(velorim::vacation::PlannerGroup)

namespace {

// A plan file of tests/data/plans, as stored (Windows-1250, CR LF).
QByteArray planFixture(const QString& name) {
    // VELORIM_TEST_DATA is a path fixed when the tests are built, so the fixtures are found from
    // any working directory.
    const QString path = QStringLiteral(VELORIM_TEST_DATA "/plans/") + name;
    const QByteArray bytes = test::fileContents(path);
    // The text "<missing>" is treated as an absent fixture, which stops the run instead of
    // comparing against it.
    if (bytes == "<missing>") qFatal("missing fixture %s", qPrintable(path));
    return bytes;
}

} // namespace

class PlanFilesTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test, so files written by one test never reach the next.
    void init() { test::freshWorkingDirectory(); }

    void planSave_replacesOnlyItsCrewSection() {
        test::writeFile(QStringLiteral("norvata-DOVOLENA-2021.dat"),
                        planFixture(QStringLiteral("two-crews.dat")));
        vacation::savePlan(QStringLiteral("Norvata"), 2021, QStringLiteral("Směna A"),
                           QStringLiteral("0503DO2112Kv"), 30);
        // The existing file is found ignoring case and the other crew's lines stay byte for byte.
        QCOMPARE(test::readFile(QStringLiteral("norvata-DOVOLENA-2021.dat")),
                 planFixture(QStringLiteral("two-crews-saved.dat")));
        // Crew A reads back exactly what was saved. Crew B's sliding hours come from its untouched
        // section, and crew C, which has no section, reads back an empty plan.
        QCOMPARE(vacation::readPlan(QStringLiteral("Norvata"), 2021, QStringLiteral("Směna A")),
                 QStringLiteral("0503DO2112Kv"));
        QCOMPARE(vacation::readPlanSlidingHours(QStringLiteral("Norvata"), 2021,
                                                QStringLiteral("Směna B")),
                 3);
        QVERIFY(vacation::readPlan(QStringLiteral("Norvata"), 2021, QStringLiteral("Směna C"))
                    .isEmpty());
    }

    void planEntries_parseAndFormat() {
        // The day and month are each padded to two digits before the code, so day 5 of month 12
        // with Kv gives "0512Kv".
        QCOMPARE(vacation::entryText(23, 11, QStringLiteral("DO")), QStringLiteral("2311DO"));
        QCOMPARE(vacation::entryText(5, 12, QStringLiteral("Kv")), QStringLiteral("0512Kv"));
        // Each entry is six characters: day, month and code. Of these 16 characters, two entries
        // take 12 and 4 are left over.
        const QString plan = QStringLiteral("0503DO2112KvXX12");
        QCOMPARE(vacation::entryCount(plan), 2); // the short rest is no entry
        // Index 1 is the second six characters, "2112Kv": day 21, month 12, code Kv.
        const vacation::PlanEntry e = vacation::entryAt(plan, 1);
        QCOMPARE(e.day, 21);
        QCOMPARE(e.month, 12);
        QCOMPARE(e.code, QStringLiteral("Kv"));
        // The day "05" parses, but the month "a3" does not, so the error names "a3".
        QCOMPARE(errorOf([] { vacation::entryAt(QStringLiteral("05a3DO"), 0); }),
                 QStringLiteral("„a3“ není platné celé číslo."));
    }

    void sendFile_nameStaysInItsFolderAndSectionCannotSplit() {
        QCOMPARE(vacation::sendFileName(2021, QStringLiteral("Směna A")),
                 QStringLiteral("dovolena-2021-Směna A.dat"));
        // A crew of "../x" must not put a slash into the name, so the file stays in the folder it
        // is saved to.
        QVERIFY(!vacation::sendFileName(2021, QStringLiteral("../x")).contains(u'/'));
        const QString path = QDir::current().filePath(QStringLiteral("send.dat"));
        // The crew name contains a closing bracket, a line break and an opening bracket. Written
        // raw, it would end the section header and start a new one. After two saves there must be
        // exactly one "[", with the second send's days at the end.
        vacation::saveSendFile(path, QStringLiteral("Jan]\r\n[Novák"), QStringLiteral("0101DO"));
        vacation::saveSendFile(path, QStringLiteral("Jan]\r\n[Novák"), QStringLiteral("0202DO"));
        const QByteArray bytes = test::fileContents(path);
        QCOMPARE(bytes.count('['), 1); // one section, replaced by the second send
        QVERIFY(bytes.endsWith("dny=0202DO\r\n"));
    }

    void roster_writesAllKeysAndKeepsOtherCrews() {
        // The file starts with another crew's section, which holds one turn and an NV of 1. The
        // section must survive the write for crew A.
        test::writeFile(QStringLiteral("zachranka2021.dat"),
                        "[Sm\xecna-Sm\xecna B]\r\nTurnus-1=07.01.2021\r\nNV=1\r\n");
        rescue::writeRoster(2021, QStringLiteral("Směna A"),
                            {QStringLiteral("01.07.2021"), QStringLiteral("08.07.2021"),
                             QStringLiteral("15.07.2021")},
                            5);
        const QStringList turns = rescue::readTurns(2021, QStringLiteral("Směna A"));
        // Twelve turns are always read back: the three written dates first and empty texts after
        // them.
        QCOMPARE(turns.size(), 12);
        QCOMPARE(turns[2], QStringLiteral("15.07.2021"));
        QVERIFY(turns[3].isEmpty());
        QCOMPARE(rescue::readSubstituteDays(2021, QStringLiteral("Směna A")), 5);
        // Crew B's NV of 1 comes from its untouched section.
        QCOMPARE(rescue::readSubstituteDays(2021, QStringLiteral("Směna B")), 1);
        const QByteArray bytes = test::readFile(QStringLiteral("zachranka2021.dat"));
        QVERIFY(bytes.contains("\r\nTurnus-12=\r\nNV=5\r\n")); // empty keys are written too
    }

    // Each row gives a start date and a year, and expects up to seven days walked forward from the
    // start. The walk crosses into the next month and stops at 31 December.
    void turnDays_walkIntoNextMonthAndStopAtYearEnd_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("days");
        QTest::newRow("1 July") << QStringLiteral("01.07.2021") << 2021
                                << QStringLiteral("1.7 2.7 3.7 4.7 5.7 6.7 7.7");
        QTest::newRow("29 July") << QStringLiteral("29.07.2021") << 2021
                                 << QStringLiteral("29.7 30.7 31.7 1.8 2.8 3.8 4.8");
        QTest::newRow("30 December")
            << QStringLiteral("30.12.2021") << 2021 << QStringLiteral("30.12 31.12");
        // The year argument, not the year in the text, decides 29 February. The same start with
        // the year 2021 goes straight from 28.2 to 1.3.
        QTest::newRow("leap February") << QStringLiteral("27.02.2020") << 2020
                                       << QStringLiteral("27.2 28.2 29.2 1.3 2.3 3.3 4.3");
        QTest::newRow("common February") << QStringLiteral("27.02.2020") << 2021
                                         << QStringLiteral("27.2 28.2 1.3 2.3 3.3 4.3 5.3");
        // A month outside 1 to 12 gives no days at all instead of an error.
        QTest::newRow("month 13") << QStringLiteral("01.13.2021") << 2021 << QString();
        QTest::newRow("month 0") << QStringLiteral("01.00.2021") << 2021 << QString();
    }
    void turnDays_walkIntoNextMonthAndStopAtYearEnd() {
        QFETCH(QString, start);
        QFETCH(int, year);
        QFETCH(QString, days);
        QStringList got;
        for (const rescue::DayMonth& d : rescue::turnDays(rescue::turnStart(start), year))
            got << QStringLiteral("%1.%2").arg(d.day).arg(d.month);
        QCOMPARE(got.join(u' '), days);
    }

    void turnStart_refusesTextThatIsNoDate() {
        // The error names only the part of the date that is not a number, "xx" or "ab".
        QCOMPARE(errorOf([] { rescue::turnStart(QStringLiteral("xx.07.2021")); }),
                 QStringLiteral("„xx“ není platné celé číslo."));
        QCOMPARE(errorOf([] { rescue::turnStart(QStringLiteral("01.ab.2021")); }),
                 QStringLiteral("„ab“ není platné celé číslo."));
    }

    void funds_workedValues_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("crew");
        QTest::addColumn<int>("paidBreaks"); // the stored "Přestávka-placená"
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("rest");
        QTest::addColumn<velorim::vacation::PlannerGroup>("group");
        using G = vacation::PlannerGroup;
        // A paidBreaks of 1 passes lessUnpaidBreaks(full), and 0 passes the full hours. A
        // twelve-hour shift is 11 hours with 1 and 12 with 0. The days are 225 divided by the
        // length, 225 / 11 = 20.4545 giving 20.45, and the rest is the part after the whole days,
        // 0.45.
        QTest::newRow("twelve-hour") << "Norvata"
                                     << "Směna A" << 1 << 11.0 << 20.45 << 0.45 << G::TwelveHour;
        QTest::newRow("twelve-hour, paid breaks")
            << "Norvata"
            << "Směna A" << 0 << 12.0 << 18.75 << 0.75 << G::TwelveHour;
        QTest::newRow("Ranní of Norvata") << "Norvata"
                                          << "Ranní" << 1 << 7.5 << 30.0 << 0.0 << G::Morning;
        QTest::newRow("shop short-long") << "Prodejna krátký - dlouhý"
                                         << "Směna A" << 1 << 7.5 << 30.0 << 0.0 << G::TwelveHour;
        // 225 / 8 = 28.125: the half goes to the even neighbour
        QTest::newRow("shop short-long, paid")
            << "Prodejna krátký - dlouhý"
            << "Směna A" << 0 << 8.0 << 28.12 << 0.12 << G::TwelveHour;
        // 225 / 22 = 10.227, which rounds to 10.23 days and leaves a rest of 0.23.
        QTest::newRow("Celodenní") << "Celodenní"
                                   << "Směna B" << 1 << 22.0 << 10.23 << 0.23 << G::TwelveHour;
        // The planner group depends on the type as well as the crew: Směna A is EightHour under
        // Ranní semitský but TwelveHour under Norvata, and Ranní gives Morning under Norvata.
        QTest::newRow("Ranní semitský") << "Ranní semitský"
                                        << "Směna A" << 1 << 7.5 << 30.0 << 0.0 << G::EightHour;
        QTest::newRow("Mini víkendy") << "Mini víkendy"
                                      << "Směna C" << 1 << 7.5 << 30.0 << 0.0 << G::Shop;
    }
    void funds_workedValues() {
        QFETCH(QString, type);
        QFETCH(QString, crew);
        QFETCH(int, paidBreaks);
        QFETCH(double, h);
        QFETCH(double, days);
        QFETCH(double, rest);
        QFETCH(velorim::vacation::PlannerGroup, group);
        // A default-constructed ShiftHours is the full working time before breaks are taken out.
        const calendar::ShiftHours full; // the default working time
        const double length = vacation::shiftLength(
            type, crew, paidBreaks == 1 ? calendar::lessUnpaidBreaks(full) : full);
        QCOMPARE(length, h);
        const vacation::VacationDays v = vacation::vacationDays(225, length);
        QCOMPARE(v.days, days);
        QCOMPARE(v.rest, rest);
        QCOMPARE(vacation::plannerGroup(type, crew), group);
    }

    void funds_zeroShiftLengthIsReportedNotDivided() {
        // A zero shift length gives an error text starting "Délka směny je 0 hodin" instead of a
        // division by zero.
        QVERIFY(errorOf([] {
                    vacation::vacationDays(225, 0);
                }).startsWith(QStringLiteral("Délka směny je 0 hodin")));
    }

    void roundTo2_halvesGoToEven() {
        // Halves go to the even neighbour: 0.125 becomes 0.12 and 0.375 becomes 0.38. A value as
        // large as 1e300 comes back equal.
        QCOMPARE(vacation::roundTo2(0.125), 0.12);
        QCOMPARE(vacation::roundTo2(0.375), 0.38);
        QCOMPARE(vacation::roundTo2(1e300), 1e300);
    }
};

VELORIM_TEST_MAIN_CORE(PlanFilesTest)
#include "tst_planfiles.moc"
