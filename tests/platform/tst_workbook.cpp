// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet writer, read back with openpyxl.
#include "OutputReaders.h"
#include "TestEnvironment.h"
#include "UserErrorText.h"

#include "UserError.h"
#include "writers/SpreadsheetWriter.h"
#include "writers/ZipPackage.h"

#include <QDir>
#include <QJsonArray>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

using velorim::test::errorOf;
using namespace velorim;
using namespace velorim::output;

Q_DECLARE_METATYPE(velorim::output::PageSetup)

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
    g.colWidth(0) = 70;
    g.colWidth(1) = 21;
    g.colWidth(2) = 35;
    g.setAllRowHeights(22);
    g.rowHeight(3) = 30;
    g.text(0, 0) = marker;
    g.text(1, 0) = QStringLiteral("Ʃ");
    g.fontStyle(1, 0) = FontStyle::Bold;
    g.fontColor(1, 0) = colors::Red;
    g.color(1, 0) = colors::Yellow;
    g.mergeCells(1, 1, 2, 1);
    g.text(1, 1) = QStringLiteral("Příliš žluťoučký");
    g.color(2, 2) = colors::Silver;
    g.colorTo(2, 2) = colors::White;
    g.text(1, 2) = QStringLiteral("12");
    g.text(0, 3) = QStringLiteral("5. 3.\rDO");
    return g;
}

// A title row and under it `count` rows of a longer sheet from its row
// `first`, as a band of that sheet: row w of the sheet says its number, has a
// lime middle cell when w is even and a note over its last two cells every
// fifth row; row 4 is taller, row 6 hidden.
Grid titledRows(int first, int count) {
    Grid g(3, 1 + count);
    g.colWidth(0) = 70;
    g.setAllRowHeights(22);
    g.text(0, 0) = QStringLiteral("Jméno");
    g.mergeCells(1, 0, 2, 1);
    g.text(1, 0) = QStringLiteral("Leden");
    g.fontStyle(1, 0) = FontStyle::Bold;
    for (int n = 0; n < count; ++n) {
        const int w = first + n, r = 1 + n;
        g.text(0, r) = QStringLiteral("Řádek %1").arg(w);
        if (w % 2 == 0) g.color(1, r) = colors::Lime;
        g.text(2, r) = QString::number(w);
        if (w % 5 == 0) {
            g.mergeCells(1, r, 2, 1);
            g.text(1, r) = QStringLiteral("pozn. & <%1>").arg(w);
        }
        if (w == 4) g.rowHeight(r) = 30;
        if (w == 6) g.hideRow(r);
    }
    return g;
}

// The rows 1 to 11 of that sheet in bands of three under the title row, with
// the lines of the whole sheet; `stopAt` raises Stop at that band asked for.
struct Stop {};
GridBands bandsOfTitledRows(Grid& band, int stopAt = 0) {
    return GridBands{12, 1, 3, [&band, stopAt, asked = 0](int first, int count) mutable {
                         if (++asked == stopAt) throw Stop{};
                         band = titledRows(first, count);
                         return GridSource{band, [first](int c, int r) {
                                               return lines(c, r < 1 ? r : r - 1 + first);
                                           }};
                     }};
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

// The local names of the children of a part's root element, in order.
QStringList childrenOf(const QString& path, const QString& part) {
    const QString script = QStringLiteral(R"py(
import sys, zipfile, xml.etree.ElementTree as ET
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))
print(" ".join(child.tag.split("}")[-1] for child in root))
)py");
    return test::runPython(script, {path, part}).out.simplified().split(u' ', Qt::SkipEmptyParts);
}

PageSetup pageOf(QPageSize::PageSizeId size, QPageLayout::Orientation orientation,
                 const QMarginsF& margins, bool fit, bool repeatFirstColumn, int titleRows) {
    PageSetup page;
    page.pageSize = QPageSize(size);
    page.orientation = orientation;
    page.margins = margins;
    page.fitToPageWidth = fit;
    page.repeatFirstColumn = repeatFirstColumn;
    page.titleRows = titleRows;
    return page;
}

} // namespace

class WorkbookTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::freshWorkingDirectory(); }

    void newWorkbook_showsTheSheetAsOnTheScreen() {
        const Grid g = sheet(QStringLiteral("Leden"));
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines}, {});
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
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines}, {});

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
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines}, {});
        QVERIFY(test::runPython(QStringLiteral(R"py(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
wb.create_sheet("Poznámky")["B2"] = "přidáno ručně"
wb.save(sys.argv[1])
)py"),
                                {workbookPath()})
                    .status == 0);
        g.text(0, 0) = QStringLiteral("druhý");
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines}, {});
        const QJsonObject second = test::workbookDump(workbookPath());
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines}, {});
        const QJsonObject third = test::workbookDump(workbookPath());

        QCOMPARE(third[u"sheets"].toArray(),
                 (QJsonArray{QStringLiteral("Směna A"), QStringLiteral("Poznámky")}));
        QCOMPARE(cell(third, u"Směna A"_qs, u"A1"_qs)[u"v"].toString(), QStringLiteral("druhý"));
        QCOMPARE(cell(third, u"Poznámky"_qs, u"B2"_qs)[u"v"].toString(),
                 QStringLiteral("přidáno ručně"));
        QCOMPARE(third[u"cellXfs"].toInt(), second[u"cellXfs"].toInt());
    }

    // What a spreadsheet program prints by: paper, orientation, margins,
    // fitting and the titles of each page.
    void pageSetup_isWrittenAsGiven_data() {
        QTest::addColumn<PageSetup>("page");
        QTest::addColumn<QJsonObject>("expected");
        const QJsonValue none;
        // fitted: one band of columns, so no column to repeat
        QTest::newRow("C4 portrait, one page wide")
            << pageOf(QPageSize::EnvelopeC4, QPageLayout::Portrait, QMarginsF(20, 50, 20, 20), true,
                      true, 0)
            << QJsonObject{{"paperSize", 30},   {"orientation", "portrait"},
                           {"fitToPage", true}, {"fitToWidth", 1},
                           {"fitToHeight", 0},  {"pageOrder", "overThenDown"},
                           {"titleRows", none}, {"titleCols", none}};
        QTest::newRow("A3 landscape, names and headings on each page")
            << pageOf(QPageSize::A3, QPageLayout::Landscape, QMarginsF(10, 30, 15, 40), false, true,
                      2)
            << QJsonObject{{"paperSize", 8},      {"orientation", "landscape"},
                           {"fitToPage", false},  {"fitToWidth", none},
                           {"fitToHeight", none}, {"pageOrder", "overThenDown"},
                           {"titleRows", "1:2"},  {"titleCols", "A:A"}};
        QTest::newRow("Letter, one title row, no column")
            << pageOf(QPageSize::Letter, QPageLayout::Portrait, QMarginsF(72, 36, 72, 36), false,
                      false, 1)
            << QJsonObject{{"paperSize", 1},
                           {"orientation", "portrait"},
                           {"fitToPage", false},
                           {"titleRows", "1:1"},
                           {"titleCols", none}};
        QTest::newRow("a size without a code, title rows over the whole grid")
            << pageOf(QPageSize::B5, QPageLayout::Landscape, QMarginsF(), false, false, 4)
            << QJsonObject{{"paperSize", none}, {"orientation", "landscape"}, {"titleRows", none}};
    }
    void pageSetup_isWrittenAsGiven() {
        QFETCH(PageSetup, page);
        QFETCH(QJsonObject, expected);
        const Grid g = sheet(QStringLiteral("Leden"));
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines}, page);

        const QJsonObject setup =
            test::workbookPageSetups(workbookPath())[u"sheets"][u"Směna A"].toObject();
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(setup[it.key()] == it.value(), qPrintable(it.key()));
        QVERIFY(test::sameMargins(setup[u"margins"].toObject(), page.margins));
        // the order the format's schema gives the parts of a sheet
        QStringList order{QStringLiteral("dimension"),     QStringLiteral("sheetViews"),
                          QStringLiteral("sheetFormatPr"), QStringLiteral("cols"),
                          QStringLiteral("sheetData"),     QStringLiteral("mergeCells"),
                          QStringLiteral("pageMargins"),   QStringLiteral("pageSetup")};
        if (page.fitToPageWidth) order.prepend(QStringLiteral("sheetPr"));
        QCOMPARE(childrenOf(workbookPath(), QStringLiteral("xl/worksheets/sheet1.xml")), order);
    }

    // The titles of a sheet are a name of the workbook local to the sheet; the
    // names of the other sheets, and the workbook's own, stay.
    void printTitles_replaceOnlyTheSheetsOwn() {
        QVERIFY(test::runPython(QStringLiteral(R"py(
import sys, openpyxl
from openpyxl.workbook.defined_name import DefinedName
wb = openpyxl.Workbook()
other = wb.active
other.title = "Jiný"
other.print_title_rows = "1:3"
other.print_area = "A1:C9"
own = wb.create_sheet("Směna A")
own.print_title_rows = "1:5"
own.print_area = "A1:B2"
wb.defined_names.append(DefinedName("Sazba", attr_text="'Jiný'!$A$1"))
wb.save(sys.argv[1])
)py"),
                                {workbookPath()})
                    .status == 0);
        const Grid g = sheet(QStringLiteral("Leden"));
        const PageSetup titled =
            pageOf(QPageSize::A3, QPageLayout::Landscape, QMarginsF(), false, true, 2);
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines}, titled);
        writeGridWorkbook(workbookPath(), QStringLiteral("Třetí"), GridSource{g, lines}, titled);

        QJsonObject book = test::workbookPageSetups(workbookPath());
        const QJsonObject other = book[u"sheets"][u"Jiný"].toObject();
        QCOMPARE(other[u"titleRows"].toString(), QStringLiteral("1:3"));
        QCOMPARE(other[u"printArea"].toString(), QStringLiteral("A1:C9"));
        for (const QString& name : {QStringLiteral("Směna A"), QStringLiteral("Třetí")}) {
            const QJsonObject own = book[u"sheets"][name].toObject();
            QCOMPARE(own[u"titleRows"].toString(), QStringLiteral("1:2"));
            QCOMPARE(own[u"titleCols"].toString(), QStringLiteral("A:A"));
            QVERIFY(own[u"printArea"].isNull());
        }
        const QJsonArray rate{QStringLiteral("Sazba"), QJsonValue(), QStringLiteral("'Jiný'!$A$1")};
        QCOMPARE(book[u"names"].toArray(), QJsonArray{QJsonValue(rate)});
        const QStringList parts = childrenOf(workbookPath(), QStringLiteral("xl/workbook.xml"));
        QVERIFY2(parts.indexOf(u"sheets"_qs) + 1 == parts.indexOf(u"definedNames"_qs) &&
                     parts.indexOf(u"definedNames"_qs) + 1 == parts.indexOf(u"calcPr"_qs),
                 qPrintable(parts.join(u' ')));

        // a sheet without titles (one page wide) leaves no name behind
        const PageSetup fitted =
            pageOf(QPageSize::A4, QPageLayout::Portrait, QMarginsF(), true, true, 0);
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines}, fitted);
        book = test::workbookPageSetups(workbookPath());
        QVERIFY(book[u"sheets"][u"Směna A"][u"titleRows"].isNull());
        QVERIFY(book[u"sheets"][u"Směna A"][u"titleCols"].isNull());
        QCOMPARE(book[u"sheets"][u"Jiný"][u"titleRows"].toString(), QStringLiteral("1:3"));
        QCOMPARE(book[u"sheets"][u"Třetí"][u"titleRows"].toString(), QStringLiteral("1:2"));
        QCOMPARE(book[u"names"].toArray(), QJsonArray{QJsonValue(rate)});
    }

    // A sheet written a band of rows at a time is the sheet of the whole grid.
    void sheetInBands_isTheSheetOfTheWholeGrid() {
        const Grid whole = titledRows(1, 11);
        writeGridWorkbook(QStringLiteral("celek.xlsx"), QStringLiteral("Směna A"),
                          GridSource{whole, lines}, {});
        Grid band;
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), bandsOfTitledRows(band), {});

        const QJsonObject dump = test::workbookDump(workbookPath());
        QCOMPARE(dump, test::workbookDump(QStringLiteral("celek.xlsx")));
        const QJsonObject s = dump[u"book"][u"Směna A"].toObject();
        QCOMPARE(s[u"merged"].toArray(),
                 (QJsonArray{QStringLiteral("B11:C11"), QStringLiteral("B1:C1"),
                             QStringLiteral("B6:C6")}));
        QCOMPARE(cell(dump, u"Směna A"_qs, u"A12"_qs)[u"v"].toString(), QStringLiteral("Řádek 11"));
        QCOMPARE(cell(dump, u"Směna A"_qs, u"C12"_qs)[u"v"].toInt(), 11);
        QCOMPARE(cell(dump, u"Směna A"_qs, u"B11"_qs)[u"v"].toString(),
                 QStringLiteral("pozn. & <10>"));
        QCOMPARE(cell(dump, u"Směna A"_qs, u"B3"_qs)[u"fill"].toString(),
                 QStringLiteral("FF00FF00"));
        QVERIFY(!cell(dump, u"Směna A"_qs, u"B4"_qs).contains(u"fill"));
        // the lines of the whole sheet's rows: under its row 1, left of column B
        const QJsonArray medium{QStringLiteral("medium"), QStringLiteral("FF000000")};
        QCOMPARE(cell(dump, u"Směna A"_qs, u"C2"_qs)[u"bottom"].toArray(), medium);
        QCOMPARE(cell(dump, u"Směna A"_qs, u"B9"_qs)[u"left"].toArray(),
                 (QJsonArray{QStringLiteral("thin"), QStringLiteral("FF0000FF")}));
        QCOMPARE(s[u"heights"][u"5"].toDouble(), 22.5);
        QCOMPARE(s[u"hidden"].toArray(), QJsonArray{7});
    }

    // Whatever a band raises, the first one asked for the columns before the
    // file is opened or one while the rows are written, ends the writing: the
    // old file stays, no temporary is left.
    void bandThatRaises_leavesTheOldFileAndNoTemporary_data() {
        QTest::addColumn<int>("stopAt");
        QTest::newRow("the first band") << 1;
        QTest::newRow("writing the rows") << 3;
    }
    void bandThatRaises_leavesTheOldFileAndNoTemporary() {
        QFETCH(int, stopAt);
        const Grid g = sheet(QStringLiteral("Leden"));
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines}, {});
        const QByteArray before = test::readFile(workbookPath());
        Grid band;
        QVERIFY_THROWS_EXCEPTION(Stop, writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"),
                                                         bandsOfTitledRows(band, stopAt), {}));
        QCOMPARE(test::readFile(workbookPath()), before);
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(workbookPath()).fileName()});
    }

    // A part larger than is held at once goes into the archive as it comes
    // and comes out of it a piece at a time, from the start each time it is
    // asked for; what its pieces raise ends the archive.
    void largePart_isPackedAndUnpackedAsItComes_andWhatItRaisesEndsIt() {
        constexpr int pieceCount = 9;
        const auto piece = [](int n) {
            return QByteArray::number(n).repeated(1 << 20).left(1 << 20);
        };
        const auto pieces = [&piece](int raiseAt) {
            return [raiseAt, piece, n = 0]() mutable {
                if (++n == raiseAt) throw Stop{};
                return n > pieceCount ? QByteArray() : piece(n);
            };
        };
        const auto unpacked = [](const ZipEntry& e) {
            QByteArray all;
            for (QByteArray p = e.pieces(); !p.isEmpty(); p = e.pieces())
                all += p;
            return all;
        };
        QByteArray whole;
        for (int n = 1; n <= pieceCount; ++n)
            whole += piece(n);

        const QByteArray archive = writeZip({ZipEntry{QStringLiteral("a.txt"), "a", {}},
                                             ZipEntry{QStringLiteral("velký.xml"), {}, pieces(0)}});
        const std::vector<ZipEntry> back = readZip(archive);
        QCOMPARE(back.size(), std::size_t(2));
        QCOMPARE(back[0].data, QByteArray("a"));
        QCOMPARE(back[1].name, QStringLiteral("velký.xml"));
        QVERIFY(back[1].data.isEmpty() && back[1].pieces);
        QVERIFY(unpacked(back[1]) == whole);
        QVERIFY(unpacked(back[1]) == whole);
        // written again as it was read
        const std::vector<ZipEntry> again = readZip(writeZip(back));
        QCOMPARE(again[0].data, QByteArray("a"));
        QVERIFY(unpacked(again[1]) == whole);

        QVERIFY_THROWS_EXCEPTION(
            Stop, writeZip({ZipEntry{QStringLiteral("velký.xml"), {}, pieces(pieceCount + 1)}}));
    }

    // A late part (the styles a sheet gathers as its rows are written) is
    // asked for once the other parts are written: in its place when they are
    // held, at the end of the archive when one of them streams.
    void latePart_isAskedForAfterTheOthers_data() {
        QTest::addColumn<int>("megabytes");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("held") << 2 << QStringList{u"a.txt"_qs, u"styly.xml"_qs, u"list.xml"_qs};
        QTest::newRow("streamed") << 9 << QStringList{u"a.txt"_qs, u"list.xml"_qs, u"styly.xml"_qs};
    }
    void latePart_isAskedForAfterTheOthers() {
        QFETCH(int, megabytes);
        QFETCH(QStringList, order);
        auto given = std::make_shared<int>(0);
        const auto sheet = [given, megabytes]() {
            return ++*given > megabytes ? QByteArray() : QByteArray(1 << 20, 'x');
        };
        const auto styles = [given, asked = false]() mutable {
            asked = !asked;
            return asked ? QByteArray::number(*given) : QByteArray();
        };
        const std::vector<ZipEntry> back =
            readZip(writeZip({ZipEntry{QStringLiteral("a.txt"), "a", {}},
                              ZipEntry{QStringLiteral("styly.xml"), {}, styles, true},
                              ZipEntry{QStringLiteral("list.xml"), {}, sheet}}));
        QStringList names;
        for (const ZipEntry& e : back)
            names << e.name;
        QCOMPARE(names, order);
        // the sheet's pieces and the empty one that ended them
        const ZipEntry& late = back[std::size_t(order.indexOf(u"styly.xml"_qs))];
        QCOMPARE(late.data, QByteArray::number(megabytes + 1));
    }

    // A disk that takes no more (here a limit on the file's size) ends the
    // workbook with that reason, not as a file that is no workbook; the old
    // file stays and no temporary is left.
    void fullDisk_tellsTheReasonAndKeepsTheOldFile() {
        const Grid g = sheet(QStringLiteral("Leden"));
        writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines}, {});
        const QByteArray before = test::readFile(workbookPath());
        QVERIFY(before.size() > 1000);
        const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
        rlimit was{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &was), 0);
        rlimit small = was;
        small.rlim_cur = 1000;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString error = errorOf([&] {
            writeGridWorkbook(workbookPath(), QStringLiteral("Směna B"), GridSource{g, lines}, {});
        });
        setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, ignored);
        QCOMPARE(error, QStringLiteral("Soubor %1 nelze uložit: Soubor by byl větší, než systém "
                                       "dovoluje")
                            .arg(workbookPath()));
        QCOMPARE(test::readFile(workbookPath()), before);
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(workbookPath()).fileName()});
    }

    void fileThatIsNoWorkbook_isLeftAsItWas() {
        test::writeFile(QStringLiteral("Velorim 2021 - Směna A.xlsx"), "jen text");
        const Grid g = sheet(QStringLiteral("Leden"));
        const QString error = errorOf([&] {
            writeGridWorkbook(workbookPath(), QStringLiteral("Směna A"), GridSource{g, lines}, {});
        });
        QVERIFY2(error.contains(workbookPath()), qPrintable(error));
        QCOMPARE(test::readFile(QStringLiteral("Velorim 2021 - Směna A.xlsx")),
                 QByteArray("jen text"));
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

VELORIM_TEST_MAIN_GUI(WorkbookTest)
#include "tst_workbook.moc"
