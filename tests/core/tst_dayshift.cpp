// SPDX-License-Identifier: GPL-3.0-or-later
// One day of the year sheet in words and hours: the rule shared by the
// calendar export, `velorim dalsi` and the status bar.
#include "TestEnvironment.h"
#include "YearSheetFixture.h"
#include "calendar/YearSheet.h"
#include "output/ShiftCalendar.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

#include <QtTest>

using namespace velorim;
using namespace velorim::output;
using namespace velorim::test;

namespace {

std::optional<DayShift> dayOnComputedSheet(const QString& type, const QString& crew,
                                           const QDate& date) {
    const Grid sheet = computedYearSheet(type, crew, date.year());
    const IniFile settings(settings::calendarFilePath(type, date.year()));
    return sheetDayShift(sheet, date, calendar::readShiftHours(settings));
}

} // namespace

class DayShiftTest : public QObject {
    Q_OBJECT

private slots:
    void init() { freshWorkingDirectory(); }

    // Worked out by hand. Every rota starts on Monday 4 January 2021, so a day
    // takes the pattern's character at (days since then) mod cycle; without
    // settings files the breaks are unpaid: D and N count 12 - 1 = 11 hours,
    // R, O and a paid holiday (SV, counted as a morning) 8 - 0.5 = 7.5.
    // - 1 January 2024 is 1092 days on, 1092 = 39 * 28: Norvata starts 2024
    //   at position 0. "Směna A" is "NN  DDD  NN   DD  NNN  DD   ".
    //   31 December 2024 is 365 days into the year: 365 mod 28 = 1, a night
    //   running into New Year; 1 January 2025 (366 mod 28 = 2) is free, and
    //   3 January (position 4) a day shift.
    // - 29 February 2024 is 59 days into the year: 59 mod 28 = 3, for
    //   "Směna C" ("  NN   DD  NNN  DD   NN  DDD") a night.
    // - "Zidoz ever AR" has a cycle of 21 and 1092 = 52 * 21, so it too starts
    //   2024 at position 0; "Směna A" is "RRRRR  nnnnn  OOOOO  ". 1 May 2024,
    //   a Wednesday, is 121 days on: 121 mod 21 = 16, an afternoon; being a
    //   public holiday on a weekday of a weekday type, it is a paid day off.
    //   30 April (position 15) is an afternoon as planned.
    void computedDay_givesCodeWordsAndHours_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("crew");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("weekday");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<double>("hours"); // -1: none

        const QString norvata = QStringLiteral("Norvata"), zidoz = QStringLiteral("Zidoz ever AR");
        const QString a = QStringLiteral("Směna A"), c = QStringLiteral("Směna C");
        QTest::newRow("night on 31 December") << norvata << a << QDate(2024, 12, 31) << "Út"
                                              << "N"
                                              << "Noční (N)" << 11.0;
        QTest::newRow("New Year after it is free") << norvata << a << QDate(2025, 1, 1) << "St"
                                                   << ""
                                                   << "volno" << -1.0;
        QTest::newRow("a day shift on 3 January") << norvata << a << QDate(2025, 1, 3) << "Pá"
                                                  << "D"
                                                  << "Denní (D)" << 11.0;
        QTest::newRow("29 February") << norvata << c << QDate(2024, 2, 29) << "Čt"
                                     << "N"
                                     << "Noční (N)" << 11.0;
        QTest::newRow("holiday on a weekday type") << zidoz << a << QDate(2024, 5, 1) << "St"
                                                   << "SV"
                                                   << "Svátek (SV)" << 7.5;
        QTest::newRow("the day before it") << zidoz << a << QDate(2024, 4, 30) << "Út"
                                           << "O"
                                           << "Odpolední (O)" << 7.5;
    }
    void computedDay_givesCodeWordsAndHours() {
        QFETCH(QString, type);
        QFETCH(QString, crew);
        QFETCH(QDate, date);
        QFETCH(QString, weekday);
        QFETCH(QString, code);
        QFETCH(QString, summary);
        QFETCH(double, hours);
        const std::optional<DayShift> day = dayOnComputedSheet(type, crew, date);
        QVERIFY(day);
        QCOMPARE(day->date, date);
        QCOMPARE(day->weekday, weekday);
        QCOMPARE(day->code, code);
        QCOMPARE(day->summary(), summary);
        QCOMPARE(day->hours.value_or(-1), hours);
    }

    // The words of a text as the sheet may show it: a code of an overlay, a
    // text that is no code, nothing.
    void words_ofAnyCellText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("summary");
        QTest::newRow("vacation") << "DO"
                                  << "Dovolená"
                                  << "Dovolená (DO)";
        QTest::newRow("rescue") << "ZS"
                                << "Záchranka"
                                << "Záchranka (ZS)";
        QTest::newRow("sliding day off") << "KV"
                                         << "Klouzavé volno"
                                         << "Klouzavé volno (KV)";
        QTest::newRow("unknown text") << " X "
                                      << "X"
                                      << "X";
        QTest::newRow("spaces") << " "
                                << "volno"
                                << "volno";
    }
    void words_ofAnyCellText() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, summary);
        const Grid sheet = yearSheet(2024, text);
        const std::optional<DayShift> day =
            sheetDayShift(sheet, QDate(2024, 3, 15), calendar::ShiftHours{});
        QVERIFY(day);
        QCOMPARE(day->name(), name);
        QCOMPARE(day->summary(), summary);
        QVERIFY(!day->hours); // none of these counts hours
    }

    // A sheet of another year holds another day in that cell: nothing is read.
    void dateOfAnotherYear_isNotOnTheSheet() {
        const Grid sheet = yearSheet(2024, QStringLiteral("N"));
        QVERIFY(sheetDayShift(sheet, QDate(2024, 12, 31), calendar::ShiftHours{}));
        QVERIFY(!sheetDayShift(sheet, QDate(2025, 1, 1), calendar::ShiftHours{}));
        QVERIFY(!sheetDayShift(Grid(), QDate(2024, 1, 1), calendar::ShiftHours{}));
    }
};

VELORIM_TEST_MAIN_CORE(DayShiftTest)
#include "tst_dayshift.moc"
