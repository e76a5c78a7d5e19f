// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet writer, read back with openpyxl.
#include "OutputReaders.h"
#include "TestEnvironment.h"
#include "UserErrorText.h"

#include "UserError.h"
#include "writers/SpreadsheetWriter.h"

#include <QDir>
#include <QJsonArray>
#include <QtTest>

using velorim::test::errorOf;
using namespace velorim;
using namespace velorim::output;

namespace {

// A blue line left of column 1 and a black one under row 1, as a sheet draws
// its own lines.
CellBorders lines(int col, int row) {
    CellBorders b;
    if (col == 1) b.left = BorderLine{QColor(0, 0, 255), 1};
    if (row == 1) b.bottom = BorderLine{QColor(0, 0, 0), 2};
    return b;
}

Grid sheet(const QString& marker) {
    Grid g(3, 4);
    g.ColWidths(0) = 70;
    g.ColWidths(1) = 21;
    g.ColWidths(2) = 35;
    g.SetAllRowHeights(22);
    g.RowHeights(3) = 30;
    g.Cells(0, 0) = marker;
    g.Cells(1, 0) = QStringLiteral("Ʃ");
    g.FontStyles(1, 0) = FontStyle::Bold;
    g.FontColors(1, 0) = colors::Red;
    g.Colors(1, 0) = colors::Yellow;
    g.MergeCells(1, 1, 2, 1);
    g.Cells(1, 1) = QStringLiteral("Příliš žluťoučký");
    g.Colors(2, 2) = colors::Silver;
    g.ColorsTo(2, 2) = colors::White;
    g.Cells(1, 2) = QStringLiteral("12");
    g.Cells(0, 3) = QStringLiteral("5. 3.\rDO");
    return g;
}

QString workbookPath() {
    return QDir::current().filePath(QStringLiteral("Velorim 2021 - Směna A.xlsx"));
}

// A workbook made by openpyxl with the named sheets; every sheet's A1 holds
// "ručně" in bold red on green.
bool makeWorkbookByHand(const QString& path, const QStringList& sheets) {
    const QString script = QStringLiteral(R"py(
import sys, openpyxl
from openpyxl.styles import Font, PatternFill
wb = openpyxl.Workbook()
wb.remove(wb.active)
for name in sys.argv[2:]:
    ws = wb.create_sheet(name)
    ws["A1"] = "ručně"
    ws["A1"].font = Font(bold=True, color="FFFF0000")
    ws["A1"].fill = PatternFill("solid", fgColor="FF00FF00")
wb.save(sys.argv[1])
)py");
    return test::runPython(script, QStringList{path} + sheets).status == 0;
}

QJsonObject cell(const QJsonObject& dump, const QString& sheet, const QString& address) {
    return dump[u"book"][sheet][u"cells"][address].toObject();
}

} // namespace

class WorkbookTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::freshWorkingDirectory(); }

    void newWorkbook_showsTheSheetAsOnTheScreen() {
        const Grid g = sheet(QStringLiteral("Leden"));
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines});
        const QJsonObject dump = test::workbookDump(workbookPath());
        QCOMPARE(dump[u"sheets"].toArray(), QJsonArray{QStringLiteral("Směna A")});
        QCOMPARE(dump[u"active"].toString(), QStringLiteral("Směna A"));
        const QJsonObject s = dump[u"book"][u"Směna A"].toObject();

        // the fixed column has its grey, a cell without colour no fill
        QCOMPARE(cell(dump, u"Směna A"_qs, u"A1"_qs)[u"v"].toString(), QStringLiteral("Leden"));
        QCOMPARE(cell(dump, u"Směna A"_qs, u"A1"_qs)[u"fill"].toString(),
                 QStringLiteral("FFF0F0F0"));
        const QJsonObject sigma = cell(dump, u"Směna A"_qs, u"B1"_qs);
        QCOMPARE(sigma[u"v"].toString(), QStringLiteral("Ʃ"));
        QCOMPARE(sigma[u"bold"].toBool(), true);
        QCOMPARE(sigma[u"color"].toString(), QStringLiteral("FFFF0000"));
        QCOMPARE(sigma[u"fill"].toString(), QStringLiteral("FFFFFF00"));
        QCOMPARE(sigma[u"left"].toArray(),
                 (QJsonArray{QStringLiteral("thin"), QStringLiteral("FF0000FF")}));
        QVERIFY(!cell(dump, u"Směna A"_qs, u"C1"_qs).contains(u"fill"));

        // a merged block: text in its first cell, its bottom line under all its cells
        QCOMPARE(s[u"merged"].toArray(), QJsonArray{QStringLiteral("B2:C2")});
        QCOMPARE(cell(dump, u"Směna A"_qs, u"B2"_qs)[u"v"].toString(),
                 QStringLiteral("Příliš žluťoučký"));
        const QJsonArray medium{QStringLiteral("medium"), QStringLiteral("FF000000")};
        QCOMPARE(cell(dump, u"Směna A"_qs, u"B2"_qs)[u"bottom"].toArray(), medium);
        QCOMPARE(cell(dump, u"Směna A"_qs, u"C2"_qs)[u"bottom"].toArray(), medium);

        QCOMPARE(cell(dump, u"Směna A"_qs, u"B3"_qs)[u"v"].toInt(),
                 12); // a plain number is a number
        QCOMPARE(cell(dump, u"Směna A"_qs, u"C3"_qs)[u"gradient"].toArray(),
                 (QJsonArray{QStringLiteral("FFC0C0C0"), QStringLiteral("FFFFFFFF")}));
        QCOMPARE(cell(dump, u"Směna A"_qs, u"A4"_qs)[u"v"].toString(), QStringLiteral("5. 3.\nDO"));
        QCOMPARE(cell(dump, u"Směna A"_qs, u"A4"_qs)[u"wrap"].toBool(), true);

        // 7 pixels a character; 0.75 point a pixel
        QCOMPARE(s[u"widths"][u"A"].toDouble(), 10.0);
        QCOMPARE(s[u"widths"][u"B"].toDouble(), 3.0);
        QCOMPARE(s[u"widths"][u"C"].toDouble(), 5.0);
        QCOMPARE(s[u"heights"][u"1"].toDouble(), 16.5);
        QCOMPARE(s[u"heights"][u"4"].toDouble(), 22.5);
    }

    void existingWorkbook_keepsItsOtherSheets_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("appended at the end")
            << QStringList{QStringLiteral("Jiný")}
            << QStringList{QStringLiteral("Jiný"), QStringLiteral("Směna A")};
        QTest::newRow("replaced in its place")
            << QStringList{QStringLiteral("Směna A"), QStringLiteral("Jiný")}
            << QStringList{QStringLiteral("Směna A"), QStringLiteral("Jiný")};
        QTest::newRow("name matched ignoring case")
            << QStringList{QStringLiteral("Jiný"), QStringLiteral("SMĚNA A"),
                           QStringLiteral("Třetí")}
            << QStringList{QStringLiteral("Jiný"), QStringLiteral("Směna A"),
                           QStringLiteral("Třetí")};
    }
    void existingWorkbook_keepsItsOtherSheets() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QVERIFY(makeWorkbookByHand(workbookPath(), before));
        const Grid g = sheet(QStringLiteral("Nový"));
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines});

        const QJsonObject dump = test::workbookDump(workbookPath());
        QCOMPARE(dump[u"sheets"].toArray(), QJsonArray::fromStringList(after));
        QCOMPARE(dump[u"active"].toString(), QStringLiteral("Směna A"));
        QCOMPARE(cell(dump, u"Směna A"_qs, u"A1"_qs)[u"v"].toString(), QStringLiteral("Nový"));
        // the sheet was cleared: nothing of the hand-made sheet of that name is left
        QVERIFY(!cell(dump, u"Směna A"_qs, u"A1"_qs).contains(u"bold"));
        for (const QString& other : after) {
            if (other == QStringLiteral("Směna A")) continue;
            const QJsonObject hand = cell(dump, other, u"A1"_qs);
            QCOMPARE(hand[u"v"].toString(), QStringLiteral("ručně"));
            QCOMPARE(hand[u"bold"].toBool(), true);
            QCOMPARE(hand[u"color"].toString(), QStringLiteral("FFFF0000"));
            QCOMPARE(hand[u"fill"].toString(), QStringLiteral("FF00FF00"));
        }
    }

    void secondExport_leavesOneSheetOfTheNameAndAddsNoStyles() {
        Grid g = sheet(QStringLiteral("první"));
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines});
        QVERIFY(test::runPython(QStringLiteral(R"py(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
wb.create_sheet("Poznámky")["B2"] = "přidáno ručně"
wb.save(sys.argv[1])
)py"),
                                {workbookPath()})
                    .status == 0);
        g.Cells(0, 0) = QStringLiteral("druhý");
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines});
        const QJsonObject second = test::workbookDump(workbookPath());
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines});
        const QJsonObject third = test::workbookDump(workbookPath());

        QCOMPARE(third[u"sheets"].toArray(),
                 (QJsonArray{QStringLiteral("Směna A"), QStringLiteral("Poznámky")}));
        QCOMPARE(cell(third, u"Směna A"_qs, u"A1"_qs)[u"v"].toString(), QStringLiteral("druhý"));
        QCOMPARE(cell(third, u"Poznámky"_qs, u"B2"_qs)[u"v"].toString(),
                 QStringLiteral("přidáno ručně"));
        QCOMPARE(third[u"cellXfs"].toInt(), second[u"cellXfs"].toInt());
    }

    void fileThatIsNoWorkbook_isLeftAsItWas() {
        test::writeFile(QStringLiteral("Velorim 2021 - Směna A.xlsx"), "jen text");
        const Grid g = sheet(QStringLiteral("Leden"));
        const QString error = errorOf([&] {
            writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines});
        });
        QVERIFY2(error.contains(workbookPath()), qPrintable(error));
        QCOMPARE(test::readFile(QStringLiteral("Velorim 2021 - Směna A.xlsx")),
                 QByteArray("jen text"));
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

VELORIM_TEST_MAIN_GUI(WorkbookTest)
#include "tst_workbook.moc"
