// SPDX-License-Identifier: GPL-3.0-or-later
// Shifts laid over the year, the month counts, the totals and the stored funds.
#include "DataFiles.h"
#include "TestEnvironment.h"
#include "UserError.h"
#include "calendar/YearSheet.h"
#include "calendar/YearSheetDocument.h"
#include "grid/NumberText.h"
#include "settings/IniFile.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velorim;
using namespace velorim::calendar;

namespace {

// Builds a SheetRequest from the arguments and runs computeYearSheetAndStoreFunds. That call fills
// the grid and, as the tests below show, writes any fund it computed to "<type>-<year>.dat" in the
// working directory. Both flags default to false, so most tests get a sheet without computing or
// storing a fund.
SheetResult compute(Grid& g, const QString& type, const QString& crew, int year,
                    bool slidingDays = false, bool vacationFund = false) {
    SheetRequest req;
    req.calendarType = type;
    req.crew = crew;
    req.year = year;
    req.computeSlidingDays = slidingDays;
    req.computeVacationFund = vacationFund;
    return computeYearSheetAndStoreFunds(g, req);
}

// Shift texts of a month, one character a day ("SV" shows as 'S').
QString monthShifts(const Grid& g, int year, int month) {
    // Qt gives the weekday of the first of the month as 1 for Monday through 7 for Sunday. Day d
    // sits in column w + d - 1, so the day columns carry the weekday offset. For example, 1
    // January 2024 is a Monday, so w is 1 and day 1 is in column 1; 1 March 2024 is a Friday, so w
    // is 5 and day 1 is in column 5.
    const int w = QDate(year, month, 1).dayOfWeek();
    QString s;
    for (int d = 1; d <= QDate(year, month, 1).daysInMonth(); ++d)
        s += g.text(w + d - 1, shiftRow(month)).left(1);
    return s;
}

} // namespace

// Qt Test runs each private slot as a test, and the *_data slots feed rows to the slot of the same
// name. Every test runs in its own working directory, so files one test writes are never seen by
// another.
class ShiftsTest : public QObject {
    Q_OBJECT

private slots:
    // Several tests assert that no .dat file exists or read one back, and those checks hold only
    // because each test starts with an empty directory.
    void init() { test::freshWorkingDirectory(); }

    // Continuous two-shift type, crew A, 2024, with both funds computed and stored; most later
    // tests lean on these numbers.
    void norvataCrewA2024_workedExample() {
        Grid g;
        const SheetResult r =
            compute(g, QStringLiteral("Norvata"), QStringLiteral("Směna A"), 2024, true, true);
        // 91 day and 93 night shifts give 184 shifts. At 11 hours each, the default for D and N,
        // they give the 2024 hours below; paid holidays add no hours here.
        QCOMPARE(r.totals.dayShifts, 91);
        QCOMPARE(r.totals.nightShifts, 93);
        QCOMPARE(r.totals.shifts, 184);
        QCOMPARE(r.totals.paidHolidays, 8);
        QCOMPARE(r.totals.hours, 2024.0);
        QCOMPARE(r.totals.vacationHours, 229.0);
        QCOMPARE(r.totals.slidingHours, 63);
        // The vacation fund is turned into days of this crew's 11-hour shift: 229 = 20 × 11 + 9,
        // so it shows 20 days and 9 hours. The sliding part is appended because slidingHours is
        // positive.
        QCOMPARE(g.text(0, OverviewRow),
                 QStringLiteral("184 - směn, placené svátky - 8, celkem - 2024 hodin.   Dovolená - "
                                "229 hodin, to je 20 dní a 9 hodin.  Klouzavé volno - 63 hodin"));
        // Callers can take the overview text from the result without reading row 0 of the grid.
        QCOMPARE(r.overview, g.text(0, OverviewRow));

        // January: 1 January 2024 is position 1 of the 28-day pattern
        QCOMPARE(monthShifts(g, 2024, 1), QStringLiteral("NN  DDD  NN   DD  NNN  DD   NN "));
        // Columns 38 to 42 of a month's row hold its counts. In January the string above has 3 + 2
        // + 2 = 7 D and 2 + 2 + 3 + 2 = 9 N, which gives the bold total of 16 in column 41.
        QCOMPARE(g.text(38, 2), QStringLiteral("7"));
        QCOMPARE(g.text(40, 2), QStringLiteral("9"));
        QCOMPARE(g.text(41, 2), QStringLiteral("16"));
        QVERIFY(g.isBold(41, 2));
        QCOMPARE(g.text(42, 2), QStringLiteral("1")); // the night of 1 January is paid
        QCOMPARE(g.fontColor(42, 2), colors::Red);
        QCOMPARE(g.text(42, 1), QStringLiteral("1")); // one holiday in January
        QCOMPARE(g.color(42, 1), colors::WeekendBlue);
        QCOMPARE(g.text(38, 1), QStringLiteral("D"));
        QCOMPARE(g.text(39, 1), QString()); // no afternoons: heading emptied
        QCOMPARE(g.text(40, 1), QStringLiteral("N"));
        QCOMPARE(g.text(41, 1), QStringLiteral("Ʃ"));
        // The afternoon count stays empty along with its heading, because this type has no
        // afternoon shifts.
        QVERIFY(g.text(39, 2).isEmpty());

        // looks of the shift cells
        QCOMPARE(g.color(1, 2), colors::White);
        // Shift cells are drawn as a gradient from color to colorTo. The night of 1 January ends
        // in Grey, and the day shift of 5 January ends in MenuHilight.
        QCOMPARE(g.colorTo(1, 2), colors::Grey);
        QVERIFY(!g.isBold(1, 2));
        QCOMPARE(g.colorTo(5, 2), colors::MenuHilight); // 5 January: D
        QVERIFY(g.color(3, 2).isNone());                // a day off keeps no colour
        QCOMPARE(g.text(3, 2), QStringLiteral(" "));
        QVERIFY(g.color(13, 2).isNone()); // no weekend shading on continuous types

        // the funds are stored for the crew
        const IniFile ini(QDir::current().filePath(QStringLiteral("Norvata-2024.dat")));
        // Funds are stored as integer text in the sections "Dovolená" and "Klouzavé Volno", keyed
        // by the crew name.
        QCOMPARE(ini.readString(QStringLiteral("Dovolená"), QStringLiteral("Směna A"), QString()),
                 QStringLiteral("229"));
        QCOMPARE(
            ini.readString(QStringLiteral("Klouzavé Volno"), QStringLiteral("Směna A"), QString()),
            QStringLiteral("63"));
        // The print title puts the year and the crew into one line with fixed spacing.
        QCOMPARE(g.printTitle(), QStringLiteral("Velorim 2024      Směna A"));
        // The window builds its caption, status bar and top panel of these.
        QCOMPARE(r.rotaInfo.firmName, QStringLiteral("PKS Norvata s. p.   Zbrodov"));
        // The crew and year text come back from the request unchanged, while the firm name and
        // sidebar caption come from the calendar type.
        QCOMPARE(r.rotaInfo.crew, QStringLiteral("Směna A"));
        QCOMPARE(r.rotaInfo.yearText, QStringLiteral("2024"));
        QCOMPARE(r.rotaInfo.sidebarCaption, QStringLiteral("PKS  Norvata s. p."));
    }

    // The morning crew has weekday shifts only, and neither fund is computed, so nothing may be
    // written.
    void morningCrew2024_workedExample() {
        Grid g;
        const SheetResult r = compute(g, QStringLiteral("Norvata"), QStringLiteral("Ranní"), 2024);
        // There are 252 shifts plus 10 paid holidays, 262 days of 7.5 hours, which gives 1965
        // hours. The vacation of 225 hours is 30 days of 7.5, so no hour part is shown, and no
        // sliding part appears.
        QCOMPARE(
            g.text(0, OverviewRow),
            QStringLiteral("252 - směn, placené svátky - 10, celkem - 1965 hodin.   Dovolená - "
                           "225 hodin, to je 30 dní"));
        QCOMPARE(r.totals.hours, 1965.0);
        // January 2024: 1st a holiday on Monday, 22 weekdays in all
        QCOMPARE(g.text(1, 2), QStringLiteral("SV"));
        QCOMPARE(g.fontColor(1, 2), colors::Red);
        QVERIFY(g.isBold(1, 2));
        QCOMPARE(g.text(2, 2), QStringLiteral("R"));
        // Column 6 is 6 January, a Saturday: it is shaded and left empty, not filled with " ".
        QCOMPARE(g.color(6, 2), colors::WeekendBlue);
        QVERIFY(g.text(6, 2).isEmpty());
        // January 2024 has 23 weekdays. Less the holiday that leaves 22 R, and the total in column
        // 41 is also 22, because SV is counted in column 42 and not as a shift.
        QCOMPARE(g.text(38, 2), QStringLiteral("22"));
        QCOMPARE(g.text(41, 2), QStringLiteral("22"));
        QCOMPARE(g.text(42, 2), QStringLiteral("1"));
        QCOMPARE(g.text(38, 1), QStringLiteral("R"));
        QVERIFY(g.text(39, 1).isEmpty());
        QVERIFY(g.text(40, 1).isEmpty());
        // nothing was computed, so nothing is stored
        QVERIFY(!QFile::exists(QStringLiteral("Norvata-2024.dat")));
    }

    // Weekday two-shift type with paid breaks, so each shift counts 8 hours.
    void weekdayType2024_workedExample() {
        // The settings file must exist before computing, because the computation reads its
        // working-time section from it.
        test::writeFile(QStringLiteral("Zirod Urereruz-2024.dat"),
                        test::ini(QStringLiteral("[Pracovní doba]\nPřestávka-placená=0\n")));
        Grid g;
        const SheetResult r = compute(g, QStringLiteral("Zirod Urereruz"),
                                      QStringLiteral("Směna A"), 2024, false, true);
        // 128 + 124 = 252 shifts plus 10 holidays off make 262 days, and 262 × 8 = 2096 hours.
        QCOMPARE(r.totals.morningShifts, 128);
        QCOMPARE(r.totals.afternoonShifts, 124);
        QCOMPARE(r.totals.holidaysOff, 10);
        QCOMPARE(r.totals.hours, 2096.0);
        QCOMPARE(r.totals.vacationHours, 238.0);
        // 238 hours = 29 × 8 + 6, so the overview shows 29 days and 6 hours.
        QVERIFY(g.text(0, OverviewRow)
                    .endsWith(QStringLiteral("Dovolená - 238 hodin, to je 29 dní a 6 hodin")));
        // 1 January 2024, a Monday holiday, is a paid day off; weekends shaded
        QCOMPARE(g.text(1, 2), QStringLiteral("SV"));
        // On this type the paid holiday cell ends in White, where the morning crew's holiday cell
        // is bold red.
        QCOMPARE(g.colorTo(1, 2), colors::White);
        // Columns 6 and 7 are Saturday 6 and Sunday 7 January, shaded on this weekday type, unlike
        // the continuous type.
        QCOMPARE(g.color(6, 2), colors::WeekendBlue);
        QCOMPARE(g.color(7, 2), colors::WeekendBlue);
        // 1 January 2024 is position 1: mornings that week, afternoons the next
        QCOMPARE(monthShifts(g, 2024, 1).mid(7, 14), QStringLiteral("OOOOO  RRRRR  "));
        // Column 15 is Monday 15 January, an R day, ending in Lime; column 8 is Monday 8 January,
        // an O day, ending in MenuHilight.
        QCOMPARE(g.colorTo(15, 2), colors::Lime);
        QCOMPARE(g.colorTo(8, 2), colors::MenuHilight);
    }

    void patternStart_beforeTheAnchor() {
        // 1 January 2001 lies exactly 261 cycles of 28 days before 4 January 2021
        Grid g;
        // 20 years with 5 leap days give 7305 + 3 = 7308 = 261 × 28 days, so this January starts
        // at position 1 like January 2024.
        compute(g, QStringLiteral("Norvata"), QStringLiteral("Směna A"), 2001);
        QCOMPARE(monthShifts(g, 2001, 1).left(8), QStringLiteral("NN  DDD "));
        // 2020: 1 January is 369 days before the anchor, position 28 - 369 mod 28 + 1 = 24
        compute(g, QStringLiteral("Norvata"), QStringLiteral("Směna A"), 2020);
        // 369 = 13 × 28 + 5. Positions 24 to 28 are "DD   ", and the pattern then wraps to "NN" at
        // position 1; the same run shows on days 24 to 30 of January 2024.
        QCOMPARE(monthShifts(g, 2020, 1).left(7), QStringLiteral("DD   NN"));
    }

    void rotaExamples() {
        Grid g;
        // A weekday-style crew whose week is not Monday to Friday.
        compute(g, QStringLiteral("Ranní semitský"), QStringLiteral("Denní A"), 2024);
        // February 2024 starts on a Thursday: Th R, Fr -, Sa -, Su R, Mo R ...
        QCOMPARE(monthShifts(g, 2024, 2).left(7), QStringLiteral("R  RRRR"));
        // Celodenní: exactly one of the three crews is on every day
        QString a, b, c;
        // Each compute overwrites the same grid, so each crew's March has to be read straight
        // after its own compute.
        compute(g, QStringLiteral("Celodenní"), QStringLiteral("Směna A"), 2024);
        a = monthShifts(g, 2024, 3);
        compute(g, QStringLiteral("Celodenní"), QStringLiteral("Směna B"), 2024);
        b = monthShifts(g, 2024, 3);
        compute(g, QStringLiteral("Celodenní"), QStringLiteral("Směna C"), 2024);
        c = monthShifts(g, 2024, 3);
        // The check counts spaces, so on each day two crews must show " " and one a shift letter.
        for (int i = 0; i < a.size(); ++i) {
            const QString day = QString(a[i]) + b[i] + c[i];
            QCOMPARE(day.count(QLatin1Char(' ')), 2);
        }
        // indexOf gives the 0-based day of the first C in March, and adding the weekday of 1 March
        // gives its column by the same rule as monthShifts. That C cell must be drawn in
        // MenuHilight.
        QCOMPARE(g.color(c.indexOf(QLatin1Char('C')) + QDate(2024, 3, 1).dayOfWeek(), 6),
                 colors::MenuHilight);
    }

    // With paid breaks a morning vacation day is 8 hours, so 160 = 20 × 8 leaves no rest. A rest
    // of 1 takes "hodina", 3 and 4 take "hodiny", and 7 takes "hodin", following Czech number
    // agreement.
    void overviewPluralForms_data() {
        QTest::addColumn<QString>("fund");
        QTest::addColumn<QString>("ending");
        // breaks paid: a vacation day of 8 hours
        QTest::newRow("rest 0") << "160" << QStringLiteral("to je 20 dní");
        QTest::newRow("rest 1") << "161" << QStringLiteral("to je 20 dní a 1 hodina");
        QTest::newRow("rest 3") << "163" << QStringLiteral("to je 20 dní a 3 hodiny");
        QTest::newRow("rest 4") << "164" << QStringLiteral("to je 20 dní a 4 hodiny");
        QTest::newRow("rest 7") << "167" << QStringLiteral("to je 20 dní a 7 hodin");
    }
    void overviewPluralForms() {
        QFETCH(QString, fund);
        QFETCH(QString, ending);
        // The stored fund alone drives the vacation part, because this compute asks for no funds.
        test::writeFile(
            QStringLiteral("Norvata-2024.dat"),
            test::ini(u"[Pracovní doba]\nPřestávka-placená=0\n[Dovolená]\nRanní=" + fund + u"\n"));
        Grid g;
        compute(g, QStringLiteral("Norvata"), QStringLiteral("Ranní"), 2024);
        QVERIFY2(g.text(0, OverviewRow).endsWith(ending), qPrintable(g.text(0, OverviewRow)));
    }

    // The sliding part is shown only when the stored value reads as a whole number above zero.
    // "12,5" is not one, so it is hidden like zero and negative values.
    void slidingDaysOff_shownOnlyWhenPositive_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("positive") << "40" << true;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("negative") << "-12" << false;
        QTest::newRow("not a number") << "12,5" << false;
    }
    void slidingDaysOff_shownOnlyWhenPositive() {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        // No fund is computed, so the overview can only take the sliding hours from this stored
        // entry.
        test::writeFile(QStringLiteral("Norvata-2024.dat"),
                        test::ini(u"[Klouzavé Volno]\nSměna B=" + stored + u"\n"));
        Grid g;
        compute(g, QStringLiteral("Norvata"), QStringLiteral("Směna B"), 2024);
        // Only the "positive" row stores 40, so the ending matches exactly when the part is shown.
        QCOMPARE(g.text(0, OverviewRow).endsWith(QStringLiteral(".  Klouzavé volno - 40 hodin")),
                 shown);
        // A hidden part must leave no trace, not even an empty "Klouzavé" label.
        QVERIFY(!g.text(0, OverviewRow).contains(QStringLiteral("Klouzavé")) || shown);
    }

    void storedFunds_onlyWhenComputedAndOnlyForSlidingTypes() {
        Grid g;
        // Signálky computes no sliding days off, but does compute the vacation
        compute(g, QStringLiteral("Signálky"), QStringLiteral("Směna A"), 2024, true, true);
        IniFile ini(QDir::current().filePath(QStringLiteral("Signálky-2024.dat")));
        // The vacation is computed and stored even though this type computes no sliding days off.
        QVERIFY(!ini.readString(QStringLiteral("Dovolená"), QStringLiteral("Směna A"), QString())
                     .isEmpty());
        // A default of "none" tells a missing key apart from a stored empty value.
        QCOMPARE(ini.readString(QStringLiteral("Klouzavé Volno"), QStringLiteral("Směna A"),
                                QStringLiteral("none")),
                 QStringLiteral("none"));
        // the morning crew never stores sliding days off
        compute(g, QStringLiteral("Norvata"), QStringLiteral("Ranní"), 2025, true, false);
        // With sliding days asked for but vacation not, the morning crew writes no file at all.
        QVERIFY(!QFile::exists(QStringLiteral("Norvata-2025.dat")));
    }

    // The computation writes no file: with both funds asked for it hands them
    // back, and run again over its own sheet it gives the same sheet.
    void computation_writesNoFileAndGivesTheSameSheetTwice() {
        // computeYearSheet is called directly here, not through the compute helper, so the
        // no-write and same-sheet behaviour is checked for it alone.
        SheetRequest req;
        req.calendarType = QStringLiteral("Norvata");
        req.crew = QStringLiteral("Směna A");
        req.year = 2024;
        req.computeSlidingDays = true;
        req.computeVacationFund = true;
        // A changed directory listing would reveal any file the computation wrote.
        const QStringList before = test::directoryListing();
        Grid g;
        const SheetResult first = computeYearSheet(g, req);
        // The copy is taken before the second run, which then runs over the first run's own
        // output.
        const Grid firstSheet = g;
        const SheetResult second = computeYearSheet(g, req);
        QCOMPARE(test::directoryListing(), before);

        // the funds of the worked example above
        for (const SheetResult* r : {&first, &second}) {
            // The funds come back as optionals set because both flags are on. They equal the 63
            // and 229 of the first worked example.
            QCOMPARE(r->funds.slidingHours, std::optional<int>(63));
            QCOMPARE(r->funds.vacationHours, std::optional<int>(229));
            QCOMPARE(r->overview, first.overview);
        }
        // Dimensions, merged ranges and the title are compared first. Then every cell's text,
        // colours, style and balloon must match, so nothing from the first run may build up.
        QCOMPARE(g.colCount(), firstSheet.colCount());
        QCOMPARE(g.rowCount(), firstSheet.rowCount());
        QVERIFY(g.mergedRanges() == firstSheet.mergedRanges());
        QCOMPARE(g.printTitle(), firstSheet.printTitle());
        for (int r = 0; r < g.rowCount(); ++r)
            for (int c = 0; c < g.colCount(); ++c) {
                const Cell& now = g.cellAt(c, r);
                const Cell& then = firstSheet.cellAt(c, r);
                QCOMPARE(now.text, then.text);
                QVERIFY(now.color == then.color && now.colorTo == then.colorTo &&
                        now.fontColor == then.fontColor && now.style == then.style &&
                        now.balloon == then.balloon);
            }
        // (the worked example above stores these funds as the window does)
    }

    // The document computes the sheet of its request as the window asks for
    // it: the funds of the worked example above stored, the sheet and the
    // result kept, one signal. A year that is no year, or a refused write,
    // changes nothing and says nothing.
    void document_computesStoresAndSaysSo() {
        YearSheetDocument d;
        d.setCalendarType(QStringLiteral("Norvata"));
        d.setCrew(QStringLiteral("Směna A"));
        d.setComputeSlidingDays(true);
        d.setComputeVacationFund(true);
        // The spy is attached before compute, so the one changed signal that compute emits is
        // counted.
        QSignalSpy changed(&d, &YearSheetDocument::changed);
        // The year is passed as text, because the document parses it itself.
        d.compute(QStringLiteral("2024"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(d.year(), 2024);
        QCOMPARE(d.firmName(), QStringLiteral("PKS Norvata s. p.   Zbrodov"));
        QCOMPARE(d.result().funds.vacationHours, std::optional<int>(229));
        QCOMPARE(d.grid().printTitle(), QStringLiteral("Velorim 2024      Směna A"));
        QCOMPARE(monthShifts(d.grid(), 2024, 1), QStringLiteral("NN  DDD  NN   DD  NNN  DD   NN "));
        const IniFile ini(QDir::current().filePath(QStringLiteral("Norvata-2024.dat")));
        QCOMPARE(ini.readString(QStringLiteral("Dovolená"), QStringLiteral("Směna A"), QString()),
                 QStringLiteral("229"));

        // A snapshot taken before the failing calls lets them be compared with it.
        const Grid before = d.grid();
        for (const QString& yearText : {QStringLiteral("20x4"), QStringLiteral("10000")}) {
            // Text that is not a number and a five-digit year both throw UserError and keep the
            // year at 2024.
            QVERIFY_THROWS_EXCEPTION(UserError, d.compute(yearText));
            QCOMPARE(d.year(), 2024);
        }
        // The calendar settings file of 2025 cannot be written: a folder stands there.
        QVERIFY(QDir::current().mkdir(QStringLiteral("Norvata-2025.dat")));
        // The directory standing where the 2025 file should be makes storing the funds fail, and
        // compute throws.
        QVERIFY_THROWS_EXCEPTION(UserError, d.compute(QStringLiteral("2025")));
        // The signal count stays 1, and the grid, title and January shifts still match the
        // snapshot, so a failed compute leaves the 2024 sheet shown.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(d.grid().text(1, 1), before.text(1, 1));
        QCOMPARE(d.grid().printTitle(), before.printTitle());
        QCOMPARE(monthShifts(d.grid(), 2024, 1), monthShifts(before, 2024, 1));
    }

    // An edit of the sheet (an overlay) is told, also when it stops half way;
    // what it did stays.
    void document_editIsToldAlsoWhenItFails() {
        YearSheetDocument d;
        d.setCalendarType(QStringLiteral("Norvata"));
        d.setCrew(QStringLiteral("Směna A"));
        // The sheet is computed before the spy is attached, so only the edit's signal is counted.
        d.compute(QStringLiteral("2024"));
        QSignalSpy changed(&d, &YearSheetDocument::changed);
        // editGrid hands the grid by reference to the callable. Its exception reaches the caller,
        // yet the signal is emitted and the written "X" is kept, with no rollback.
        QVERIFY_THROWS_EXCEPTION(UserError, d.editGrid([](Grid& g) {
            g.text(10, 2) = QStringLiteral("X");
            throw UserError(QStringLiteral("chyba"));
        }));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(d.grid().text(10, 2), QStringLiteral("X"));
    }

    // The hours of each day's shift add up to the sheet's total of the worked
    // examples above (the Zirod example with paid breaks).
    void hoursOfEachShift_addUpToTheWorkedExamples_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("crew");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<double>("total");
        // The first two rows use no settings file, so the default unpaid breaks apply; the third
        // writes paid breaks.
        QTest::newRow("Norvata, Směna A") << "Norvata"
                                          << "Směna A" << QByteArray() << 2024.0;
        QTest::newRow("morning crew") << "Norvata"
                                      << "Ranní" << QByteArray() << 1965.0;
        QTest::newRow("Zirod, Směna A")
            << "Zirod Urereruz"
            << "Směna A" << test::ini(QStringLiteral("[Pracovní doba]\nPřestávka-placená=0\n"))
            << 2096.0;
    }
    void hoursOfEachShift_addUpToTheWorkedExamples() {
        QFETCH(QString, type);
        QFETCH(QString, crew);
        QFETCH(QByteArray, settings);
        QFETCH(double, total);
        // The same "<type>-<year>.dat" name the computation reads its settings from.
        const QString file = type + QStringLiteral("-2024.dat");
        // Without settings no file is written, and readShiftHours then falls back to the defaults,
        // as hoursOfShift_byLetter shows with a file that does not exist.
        if (!settings.isEmpty()) test::writeFile(file, settings);
        Grid g;
        compute(g, type, crew, 2024);
        const ShiftHours hours = readShiftHours(IniFile(QDir::current().filePath(file)));
        double sum = 0;
        int days = 0;
        // Columns 1 to 37 cover every day column: a 31-day month starting on a Sunday has w = 7
        // and ends in column 7 + 31 - 1 = 37.
        for (int m = 1; m <= 12; ++m)
            for (int c = 1; c <= 37; ++c)
                if (const auto h = hoursOfShift(hours, g.text(c, shiftRow(m)))) {
                    sum += *h;
                    ++days;
                }
        QCOMPARE(sum, total);
        // The day count makes sure the loop really found the shifts; the continuous crew alone has
        // 184.
        QVERIFY(days > 180);
    }

    void hoursOfShift_byLetter_data() {
        QTest::addColumn<QString>("text");
        // The test reads an empty optional as -1 through value_or.
        QTest::addColumn<double>("hours"); // -1: not a shift
        // unpaid breaks (the default): 8 - 0,5, 12 - 1, 24 - 2
        QTest::newRow("R") << "R" << 7.5;
        QTest::newRow("O") << "O" << 7.5;
        QTest::newRow("n") << "n" << 7.5;
        QTest::newRow("D") << "D" << 11.0;
        QTest::newRow("N") << "N" << 11.0;
        QTest::newRow("A") << "A" << 22.0;
        QTest::newRow("C") << "C" << 22.0;
        QTest::newRow("SV") << "SV" << 7.5;
        QTest::newRow("free") << " " << -1.0;
        QTest::newRow("DO") << "DO" << -1.0;
        QTest::newRow("ZS") << "ZS" << -1.0;
        // Letter case matters: "r" gives no hours even though "R" does.
        QTest::newRow("lower r is not on a sheet") << "r" << -1.0;
    }
    void hoursOfShift_byLetter() {
        QFETCH(QString, text);
        QFETCH(double, hours);
        // "none.dat" does not exist in the fresh directory, so the default working times apply.
        const auto h = hoursOfShift(readShiftHours(IniFile(QStringLiteral("none.dat"))), text);
        QCOMPARE(h.value_or(-1), hours);
    }

    void halfHourWorkingTimes_countAsTheirValue_data() {
        QTest::addColumn<QString>("hours");
        // The working time reads the same whether it is written with a decimal comma or a decimal
        // point.
        QTest::newRow("comma") << "7,5";
        QTest::newRow("point") << "7.5";
    }
    void halfHourWorkingTimes_countAsTheirValue() {
        QFETCH(QString, hours);
        // breaks paid, so 7,5 stays 7,5: the same hours as the default 8 less the break
        test::writeFile(QStringLiteral("Norvata-2024.dat"),
                        test::ini(u"[Pracovní doba]\nRanní=" + hours + u"\nPřestávka-placená=0\n"));
        Grid g;
        const SheetResult r = compute(g, QStringLiteral("Norvata"), QStringLiteral("Ranní"), 2024);
        // 262 days × 7.5 gives the same 1965 hours as the default of 8 less the half-hour break.
        QCOMPARE(r.totals.hours, 1965.0);
    }

    void fractionalHours_areWrittenWithDecimalComma() {
        test::writeFile(
            QStringLiteral("Norvata-2024.dat"),
            test::ini(QStringLiteral("[Pracovní doba]\nRanní=7,25\nPřestávka-placená=0\n")));
        Grid g;
        // 262 × 7.25 = 1899.5, which the overview writes with a decimal comma.
        compute(g, QStringLiteral("Norvata"), QStringLiteral("Ranní"), 2024);
        // (252 + 10) x 7,25
        QVERIFY2(g.text(0, OverviewRow).contains(QStringLiteral("celkem - 1899,5 hodin.")),
                 qPrintable(g.text(0, OverviewRow)));
    }

    void crewWithoutRota_getsEmptyRowsAndZeroTotals_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("crew");
        // A crew the type has no rota for, and a type that has no rota for crew A.
        QTest::newRow("Norvata E") << QStringLiteral("Norvata") << QStringLiteral("Směna E");
        QTest::newRow("Ranní směna A")
            << QStringLiteral("Ranní směna") << QStringLiteral("Směna A");
    }
    void crewWithoutRota_getsEmptyRowsAndZeroTotals() {
        QFETCH(QString, type);
        QFETCH(QString, crew);
        Grid g;
        // An earlier full sheet on the same grid shows that an empty rota clears the old shifts
        // instead of leaving them.
        compute(g, QStringLiteral("Norvata"), QStringLiteral("Směna A"), 2024); // an earlier sheet
        const SheetResult r = compute(g, type, crew, 2024);
        QCOMPARE(r.totals.shifts, 0);
        QCOMPARE(r.totals.hours, 0.0);
        for (int m = 1; m <= 12; ++m)
            for (int c = 1; c <= 37; ++c)
                QVERIFY(g.text(c, shiftRow(m)).isEmpty());
        // The overview is still written, with every count at zero.
        QVERIFY(g.text(0, OverviewRow)
                    .startsWith(QStringLiteral("0 - směn, placené svátky - 0, celkem - 0 hodin.")));
    }

    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Whole values lose the fraction and half values use a comma. 0.1 + 0.2 reads as 0,3
        // because of rounding to 15 significant digits, and 1e16 is written in full without an
        // exponent.
        QTest::newRow("half") << 1312.5 << QStringLiteral("1312,5");
        QTest::newRow("whole") << 2024.0 << QStringLiteral("2024");
        QTest::newRow("negative") << -63.0 << QStringLiteral("-63");
        QTest::newRow("15 digits") << 0.1 + 0.2 << QStringLiteral("0,3");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        QTest::newRow("large") << 1e16 << QStringLiteral("10000000000000000");
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(velorim::numberText(value), text);
    }

    void roundHalfEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        // Ties go to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2, -2.5 to -2. Values that are
        // not ties, such as 229.33 and 8.99, go to the nearest whole number.
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("229.33") << 229.33 << 229.0;
        QTest::newRow("8.99") << 8.99 << 9.0;
    }
    void roundHalfEven() {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(velorim::roundHalfEven(value), rounded);
    }
};

VELORIM_TEST_MAIN_CORE(ShiftsTest)
#include "tst_shifts.moc"
