// SPDX-License-Identifier: GPL-3.0-or-later
// The vacation export sheet: layout of both variants, the entries of the saved
// plan, month and year totals, the legend and the funds text.
#include "DataFiles.h"
#include "TestEnvironment.h"
#include "UserErrorText.h"
#include "vacation/ExportSheet.h"
#include "vacation/PlanFile.h"

#include <QtTest>

using velorim::test::errorOf;
using namespace velorim;

namespace {

const QString Norvata = QStringLiteral("Norvata");
const QString CrewA = QStringLiteral("Směna A");
const QString MorningCrew = QStringLiteral("Ranní");

// Saves the plan only when it is non-empty, so an empty plan leaves the sheet with no entries and
// empty totals. The sheet is always built for 2021.
Grid build(const QString& type, const QString& crew, const QString& plan) {
    if (!plan.isEmpty()) vacation::savePlan(type, 2021, crew, plan, 0);
    Grid g;
    vacation::buildExportSheet(g, type, 2021, crew);
    return g;
}

// A sheet entry cell holds the day and month on one line and the code on the next: entry("5. 3.",
// "DO") gives "5. 3.\nDO".
QString entry(const char* dayMonth, const char* code) {
    return QString::fromUtf8(dayMonth) + QLatin1Char('\n') + QString::fromUtf8(code);
}

// The entry cells of a month's row, from column 1 on, up to the first empty one.
QStringList entriesOf(const Grid& g, int month, int lastEntryColumn) {
    // Month m sits on row m + 1, so January is row 2 and December row 13. The loop stops at the
    // first empty cell, and lastEntryColumn keeps it off the totals columns.
    QStringList out;
    for (int c = 1; c <= lastEntryColumn && !g.text(c, month + 1).isEmpty(); ++c)
        out << g.text(c, month + 1);
    return out;
}

} // namespace

// Cells are addressed as (column, row). Each test builds the sheet from plan and settings files it
// writes into its own fresh working directory.
class ExportSheetTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::freshWorkingDirectory(); }

    // Ranní has entry columns 1 to 15 and one total column, 16. Směna A has entry columns 1 to 9
    // and two total columns, 10 (days) and 11 (sliding hours).
    void layout_ofBothVariants_data() {
        QTest::addColumn<QString>("crew");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("entryWidth");
        QTest::addColumn<QStringList>("headings"); // row 1 from column 0, anchors only
        QTest::addColumn<int>("totalsFrom");       // first year-total column
        QTest::newRow("Ranní") << MorningCrew << 17 << 46
                               << QStringList{QStringLiteral("Měsíc"), QStringLiteral("Dovolená"),
                                              QStringLiteral("Dovolená")}
                               << 16;
        QTest::newRow("Směna A") << CrewA << 12 << 70
                                 << QStringList{QStringLiteral("Měsíc"),
                                                QStringLiteral("Dovolená + klouzavé volno"),
                                                QStringLiteral("Dovolená"),
                                                QStringLiteral("KV - hod.")}
                                 << 10;
    }
    void layout_ofBothVariants() {
        QFETCH(QString, crew);
        QFETCH(int, columns);
        QFETCH(int, entryWidth);
        QFETCH(QStringList, headings);
        QFETCH(int, totalsFrom);
        // The holder's name is read from the key Jméno-<crew> and appears in the title cell.
        test::writeFile(
            QStringLiteral("Norvata-2021.dat"),
            test::ini(QStringLiteral("[Dovolená]\nJméno-%1=Jana Dvořáková\n").arg(crew)));
        const Grid g = build(Norvata, crew, QString());
        // Entries start at column 1, so the last entry column is the first totals column minus
        // one: 10 - 1 = 9 for Směna A.
        const int entries = totalsFrom - 1;

        QCOMPARE(g.colCount(), columns);
        QCOMPARE(g.rowCount(), 16);
        QCOMPARE(g.text(0, 0), QStringLiteral("Jana Dvořáková - plán dovolené na rok 2021"));
        QVERIFY(g.isBold(0, 0));
        QCOMPARE(g.cellFontSize(0, 0), 10);
        QCOMPARE(g.cellSpan(0, 0), (MergedRange{0, 0, columns, 1}));
        QCOMPARE(g.cellSpan(1, 1), (MergedRange{1, 1, entries, 1}));
        // A merged heading is taken once, from its anchor, so row1 lists only the distinct
        // headings.
        QStringList row1;
        for (int c = 0; c < columns; ++c)
            if (g.isMergedAnchor(c, 1) || !g.isCoveredByMerge(c, 1)) row1 << g.text(c, 1);
        QCOMPARE(row1, headings);
        QVERIFY(g.isBold(0, 1) && g.isBold(1, 1) && g.isBold(totalsFrom, 1));
        QCOMPARE(g.cellFontSize(1, 1), 9);

        // Row 0 is the title, rows 1 to 13 the heading and the twelve months, row 14 the year
        // totals and row 15 the legend and funds text.
        QCOMPARE(g.rowHeight(0), 26);
        QCOMPARE(g.rowHeight(1), 32);
        QCOMPARE(g.rowHeight(13), 32);
        QCOMPARE(g.rowHeight(14), 22);
        QCOMPARE(g.rowHeight(15), 32);
        QCOMPARE(g.colWidth(1), entryWidth);
        QCOMPARE(g.colWidth(entries), entryWidth);
        QCOMPARE(g.colWidth(totalsFrom), Grid::DefaultColWidth);

        QCOMPARE(g.text(0, 2), QStringLiteral("Leden"));
        QCOMPARE(g.text(0, 13), QStringLiteral("Prosinec"));
        QVERIFY(g.isBold(0, 7) && g.isBold(0, 14));
        // February striped, March plain.
        QCOMPARE(g.color(0, 3), colors::GradientInactiveCaption);
        // In a striped row the entry columns take the month cell's colour, and the totals columns
        // take ThreeDLight. This includes December's last column.
        QCOMPARE(g.color(entries, 3), colors::GradientInactiveCaption);
        QCOMPARE(g.color(totalsFrom, 3), colors::ThreeDLight);
        QCOMPARE(g.color(columns - 1, 13), colors::ThreeDLight);
        QVERIFY(g.color(1, 4).isNone());

        // The "Celkem" label spans every column before the totals and is right-aligned against
        // them.
        QCOMPARE(g.cellSpan(0, 14), (MergedRange{0, 14, totalsFrom, 1}));
        QCOMPARE(g.text(0, 14), QStringLiteral("Celkem: "));
        QCOMPARE(Qt::Alignment(g.alignmentAt(0, 14) & Qt::AlignHorizontal_Mask),
                 Qt::Alignment(Qt::AlignRight));
        QCOMPARE(g.color(0, 14), Color::hex(0xFFFF80));
        for (int c = totalsFrom; c < columns; ++c) {
            QCOMPARE(g.color(c, 14), Color::hex(0xFFFF80));
            QVERIFY(g.isBold(c, 14));
            QVERIFY(g.text(c, 14).isEmpty()); // no plan: no totals
        }
        QVERIFY(g.text(0, 15).isEmpty());
        // Ranní has one legend-row cell across all 17 columns, holding the funds text. Směna A
        // splits the row into two cells of 6: the legend at column 0 and the funds text at column
        // 6.
        if (crew == MorningCrew) {
            QCOMPARE(g.cellSpan(0, 15), (MergedRange{0, 15, 17, 1}));
        } else {
            QCOMPARE(g.cellSpan(0, 15), (MergedRange{0, 15, 6, 1}));
            QCOMPARE(g.cellSpan(6, 15), (MergedRange{6, 15, 6, 1}));
        }
    }

    // No settings file: a twelve-hour crew has 20,45 days, "Do" worth 0,45
    // and no sliding time off.
    void workedExample_norvataWithoutSettings() {
        // Each plan entry is six characters, DDMM plus a two-letter code: "0503DO" is DO on 5
        // March. March counts 1 + 0,45 = 1,45 days, and the funds text leaves 20,45 - 1,45 = 19.
        const Grid g = build(Norvata, CrewA, QStringLiteral("0503DO0603Do2112Kv"));
        QCOMPARE(entriesOf(g, 3, 9), (QStringList{entry("5. 3.", "DO"), entry("6. 3.", "Do")}));
        QCOMPARE(g.text(10, 4), QStringLiteral("1,45"));
        QCOMPARE(g.text(11, 4), QString());
        QCOMPARE(entriesOf(g, 12, 9), QStringList{entry("21. 12.", "Kv")});
        QCOMPARE(g.text(10, 13), QString());
        QCOMPARE(g.text(11, 13), QString());
        QCOMPARE(g.text(10, 14), QStringLiteral("1,45"));
        QCOMPARE(g.text(11, 14), QStringLiteral("0"));
        QCOMPARE(g.text(0, 15),
                 QStringLiteral("DO - dovolená, KV - klouzavé volno, NV - náhradní volno, ZS - "
                                "služba na záchrance\nDo - půl dne dovolené, Kv - zbytek KV, DK - "
                                "půl dne dovolené + zbytek KV"));
        // With no sliding fund, the KV line reads 0 for fund, planned and rest, even though
        // December holds a Kv entry.
        QCOMPARE(g.text(6, 15),
                 QStringLiteral("Fond dovolené - 20,45 dne.   Naplánováno - 1,45.   Zbývá - 19\n"
                                "Fond klouzavého volna - 0 hodin.   Naplánováno - 0.   Zbývá - 0"));
    }

    // A fund of 225,5 hours with paid breaks (12-hour shifts): 18,79 days,
    // "Do" worth 0,79; 30 sliding hours leave a rest of 8.
    void fundWithDecimalComma_andSlidingTimeOff() {
        test::writeFile(
            QStringLiteral("Norvata-2021.dat"),
            test::ini(QStringLiteral("[Dovolená]\nSměna A=225,5\nJméno-Směna A=Jan Novák\n"
                                     "[Klouzavé Volno]\nSměna A=30\n"
                                     "[Pracovní doba]\nPřestávka-placená=0\n")));
        // 225,5 / 12 = 18,79 days. January holds Do, KV and DK, and February holds Kv and NV. Days
        // planned are 0,79 + 0,79 = 1,58, leaving 18,79 - 1,58 = 17,21.
        const Grid g = build(Norvata, CrewA, QStringLiteral("1001Do1101KV1201DK0402Kv0202NV"));
        QCOMPARE(g.text(0, 0), QStringLiteral("Jan Novák - plán dovolené na rok 2021"));
        QCOMPARE(g.text(10, 2), QStringLiteral("1,58"));
        QCOMPARE(g.text(11, 2), QStringLiteral("19"));
        // February's entries keep their plan order, 4. 2. before 2. 2., and are not sorted by day.
        QCOMPARE(entriesOf(g, 2, 9), (QStringList{entry("4. 2.", "Kv"), entry("2. 2.", "NV")}));
        QCOMPARE(g.text(10, 3), QString());
        // Only the Kv entry puts hours in February, so its 8 is the month's sliding total. With
        // January's 19 the year reaches 27, and 30 - 27 = 3 is left.
        QCOMPARE(g.text(11, 3), QStringLiteral("8"));
        QCOMPARE(g.text(10, 14), QStringLiteral("1,58"));
        QCOMPARE(g.text(11, 14), QStringLiteral("27"));
        QCOMPARE(
            g.text(6, 15),
            QStringLiteral("Fond dovolené - 18,79 dne.   Naplánováno - 1,58.   Zbývá - 17,21\n"
                           "Fond klouzavého volna - 30 hodin.   Naplánováno - 27.   Zbývá - 3"));
    }

    // Each row plans more days in May than there are entry columns: 9 for Směna A, 15 for Ranní.
    void fullMonth_showsWhatFitsAndCountsAll_data() {
        QTest::addColumn<QString>("crew");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("totalColumn");
        QTest::newRow("Směna A, 12 entries") << CrewA << 12 << 9 << 10;
        QTest::newRow("Ranní, 17 entries") << MorningCrew << 17 << 15 << 16;
    }
    void fullMonth_showsWhatFitsAndCountsAll() {
        QFETCH(QString, crew);
        QFETCH(int, entries);
        QFETCH(int, shown);
        QFETCH(int, totalColumn);
        QString plan;
        // Day d of May with code DO, for d from 1 to entries.
        for (int d = 1; d <= entries; ++d)
            plan += vacation::entryText(d, 5, QStringLiteral("DO"));
        const Grid g = build(Norvata, crew, plan);
        const QStringList cells = entriesOf(g, 5, totalColumn - 1);
        QCOMPARE(cells.size(), shown);
        QCOMPARE(cells.first(), entry("1. 5.", "DO"));
        // The last cell shown is day `shown`, so the cells that do not fit are the later days.
        QCOMPARE(cells.last(), QString::number(shown) + QStringLiteral(". 5.\nDO"));
        // The month total in row 6 (May) and the year total in row 14 still count every entry, not
        // only those shown.
        QCOMPARE(g.text(totalColumn, 6), QString::number(entries));
        QCOMPARE(g.text(totalColumn, 14), QString::number(entries));
    }

    // The morning crew: 7,5-hour shifts, 30 days, no legend, no sliding column.
    void morningCrew_fundsTextOverTheWholeRow() {
        // The total column for Ranní is 16. February counts 2, November 1 and the year 3. The
        // funds text in column 0 leaves 30 - 3 = 27.
        const Grid g = build(Norvata, MorningCrew, QStringLiteral("0102DO0202DO1511DO"));
        QCOMPARE(g.colCount(), 17);
        QCOMPARE(g.text(16, 3), QStringLiteral("2"));
        QCOMPARE(g.text(16, 12), QStringLiteral("1"));
        QCOMPARE(g.text(16, 14), QStringLiteral("3"));
        QCOMPARE(g.text(0, 15),
                 QStringLiteral("Fond dovolené - 30 dne.   Naplánováno - 3.   Zbývá - 27"));
    }

    // A hand-edited plan out of month order: each entry lands in its own
    // month's row and counts there; a month outside 1 to 12 is skipped.
    void entriesOutOfMonthOrder_stayInTheirMonth() {
        // The plan reads April, March, an entry with month 13, April, March. The month-13 entry
        // appears nowhere and adds nothing: 2 + 2 = 4.
        const Grid g = build(Norvata, CrewA, QStringLiteral("0504DO0503DO0913DO1004DO0603DO"));
        QCOMPARE(entriesOf(g, 3, 9), (QStringList{entry("5. 3.", "DO"), entry("6. 3.", "DO")}));
        QCOMPARE(entriesOf(g, 4, 9), (QStringList{entry("5. 4.", "DO"), entry("10. 4.", "DO")}));
        QCOMPARE(g.text(10, 4), QStringLiteral("2"));
        QCOMPARE(g.text(10, 5), QStringLiteral("2"));
        QCOMPARE(g.text(10, 14), QStringLiteral("4"));
    }

    // firstEntry is what March's first entry cell holds once building stops. In the "no date" row
    // the valid 5 March entry is already placed before "0x" fails. In the settings rows nothing is
    // entered.
    void errors_keepWhatWasBuilt_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("firstEntry"); // March, column 1
        QTest::newRow("entry that is no date")
            << QString() << QStringLiteral("0503DO0x03DO")
            << QStringLiteral("„0x“ není platné celé číslo.") << entry("5. 3.", "DO");
        QTest::newRow("shift length 0")
            << QStringLiteral("[Pracovní doba]\nDenní=1\n") << QStringLiteral("0503DO")
            << QStringLiteral("Délka směny je 0 hodin: fond dovolené nelze přepočítat na dny. "
                              "Opravte pracovní dobu v nastavení kalendáře.")
            << QString();
        QTest::newRow("fund that is no number")
            << QStringLiteral("[Dovolená]\nSměna A=dvě stě\n") << QStringLiteral("0503DO")
            << QStringLiteral("„dvě stě“ není platné číslo.") << QString();
    }
    void errors_keepWhatWasBuilt() {
        QFETCH(QString, settings);
        QFETCH(QString, plan);
        QFETCH(QString, error);
        QFETCH(QString, firstEntry);
        if (!settings.isEmpty())
            test::writeFile(QStringLiteral("Norvata-2021.dat"), test::ini(settings));
        vacation::savePlan(Norvata, 2021, CrewA, plan, 0);
        Grid g;
        // The grid is captured by reference, so after the error it can still be checked for what
        // buildExportSheet laid out before failing.
        QCOMPARE(errorOf([&] { vacation::buildExportSheet(g, Norvata, 2021, CrewA); }), error);
        // 12 columns is the Směna A layout.
        QCOMPARE(g.colCount(), 12); // laid out before the error
        QCOMPARE(g.text(0, 4), QStringLiteral("Březen"));
        QCOMPARE(g.text(1, 4), firstEntry);
        // The year total is never written when building fails.
        QVERIFY(g.text(10, 14).isEmpty());
    }
};

VELORIM_TEST_MAIN_CORE(ExportSheetTest)
#include "tst_exportsheet.moc"
