// SPDX-License-Identifier: GPL-3.0-or-later
// PDF, printer and preview of a grid: what readers of the written files find.
#include "OutputReaders.h"
#include "TestEnvironment.h"
#include "UserErrorText.h"
#include "WindowTestBase.h"

#include "Messages.h"
#include "UserError.h"
#include "writers/GridPages.h"
#include "writers/PdfWriter.h"
#include "writers/PrintPreviewWindow.h"
#include "writers/PrinterAccess.h"
#include "writers/SpreadsheetWriter.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

using velorim::test::errorOf;
using namespace velorim;
using namespace velorim::output;

namespace {

Grid smallSheet() {
    Grid g(4, 3);
    for (int c = 0; c < 4; ++c)
        g.colWidth(c) = 100;
    g.mergeCells(1, 0, 3, 1);
    g.text(0, 0) = QStringLiteral("Leden");
    g.text(1, 0) = QStringLiteral("Příliš žluťoučký kůň");
    g.text(1, 1) = QStringLiteral("Ʃ");
    g.fontStyle(1, 1) = FontStyle::Bold;
    g.text(2, 2) = QStringLiteral("SKRYTÝ");
    g.hideRow(2);
    return g;
}

PdfSettings plainSettings() {
    PdfSettings s;
    s.pageSize = QPageSize(QPageSize::A4);
    s.margins = QMarginsF(20, 50, 20, 20);
    return s;
}

// A printer that writes a PDF file, in place of the default printer.
std::unique_ptr<QPrinter> pdfPrinter(const QString& path) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(path);
    p->setPageSize(QPageSize(QPageSize::A4));
    return p;
}

} // namespace

class GridOutputTest : public test::WindowTestBase {
    Q_OBJECT

    QString printed; // file the test printer writes

private slots:
    void initTestCase() { installRecorders(); }
    void init() {
        clearRecords();
        printed = test::freshWorkingDirectory() + QStringLiteral("/printer.pdf");
        setPrinterProvider([this] { return pdfPrinter(printed); });
    }
    void cleanupTestCase() {
        removeRecorders();
        setPrinterProvider({});
        setPreviewPresenter({});
    }

    void pages_cutColumnsAndRowsToThePage_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("titleRows");
        QTest::addColumn<QString>("expected"); // page: cols/rows; pages split by "|"
        // columns 10, 20, 20, 20, 20 wide; rows 0, 1, 3 shown, 10 high each
        QTest::newRow("all on one page") << 90.0 << 30.0 << true << 0 << "0,1,2,3,4/0,1,3";
        QTest::newRow("fixed column repeated")
            << 50.0 << 30.0 << true << 0 << "0,1,2/0,1,3|0,3,4/0,1,3";
        QTest::newRow("not repeated") << 50.0 << 30.0 << false << 0 << "0,1,2/0,1,3|3,4/0,1,3";
        QTest::newRow("rows go on") << 90.0 << 25.0 << true << 0 << "0,1,2,3,4/0,1|0,1,2,3,4/3";
        QTest::newRow("title row repeated")
            << 90.0 << 25.0 << true << 1 << "0,1,2,3,4/0,1|0,1,2,3,4/0,3";
        QTest::newRow("hidden title row left out")
            << 90.0 << 25.0 << true << 3 << "0,1,2,3,4/0,1,3";
        QTest::newRow("title rows without other rows go on as rows")
            << 90.0 << 25.0 << true << 4 << "0,1,2,3,4/0,1|0,1,2,3,4/3";
        QTest::newRow("a column wider than the page still gets one")
            << 15.0 << 30.0 << false << 0 << "0/0,1,3|1/0,1,3|2/0,1,3|3/0,1,3|4/0,1,3";
    }
    void pages_cutColumnsAndRowsToThePage() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, repeat);
        QFETCH(int, titleRows);
        QFETCH(QString, expected);
        Grid g(5, 4);
        const int widths[] = {10, 20, 20, 20, 20};
        for (int c = 0; c < 5; ++c)
            g.colWidth(c) = widths[c];
        g.setAllRowHeights(10);
        g.hideRow(2);
        QStringList pages;
        const GridPages cut(g, width, height, repeat, titleRows);
        for (const GridPage& p : cut.pages()) {
            QStringList cols, rows;
            for (int c : p.cols)
                cols << QString::number(c);
            for (int r : p.rows)
                rows << QString::number(r);
            pages << cols.join(u',') + u'/' + rows.join(u',');
        }
        QCOMPARE(pages.join(u'|'), expected);
    }

    void pdf_hasPageHeaderDocumentInfoAndText() {
        const Grid g = smallSheet();
        PdfSettings s = plainSettings();
        s.pageSize = QPageSize(QPageSize::EnvelopeC4);
        s.fitToPageWidth = true;
        PageBand header;
        header.text = QStringLiteral("Firma s. r. o.\rVelorim 2021 Směna A");
        header.font = QFont(QStringLiteral("Arial"), 13);
        header.height = 50;
        header.margins = QMarginsF(5, 5, 5, 5);
        s.header = header;
        s.info = {QStringLiteral("Velorim"), QStringLiteral("Velorim"),
                  QStringLiteral("Autor"),   QStringLiteral("program Velorim v.3"),
                  QStringLiteral("Qt"),      QDateTime()};
        const QString path = QDir::current().filePath(QStringLiteral("list.pdf"));
        writeGridPdf(path, GridSource{g, {}}, s);

        const QMap<QString, QString> info = test::pdfInfo(path);
        QCOMPARE(info.value(QStringLiteral("Page size")), QStringLiteral("649 x 918 pts"));
        QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
        QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Velorim"));
        QCOMPARE(info.value(QStringLiteral("Subject")), QStringLiteral("Velorim"));
        QCOMPARE(info.value(QStringLiteral("Author")), QStringLiteral("Autor"));
        QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("program Velorim v.3"));

        const QStringList lines = test::pdfLines(path);
        QCOMPARE(lines.value(0), QStringLiteral("Firma s. r. o."));
        QCOMPARE(lines.value(1), QStringLiteral("Velorim 2021 Směna A"));
        QVERIFY2(lines.contains(QStringLiteral("Příliš žluťoučký kůň")),
                 qPrintable(lines.join(u'|')));
        QVERIFY(lines.contains(QStringLiteral("Leden")));
        QVERIFY(lines.contains(QStringLiteral("Ʃ")));
        QVERIFY(!lines.join(u' ').contains(QStringLiteral("SKRYTÝ"))); // hidden row left out

        const QList<bool> embedded = test::pdfFontsEmbedded(path);
        QVERIFY(!embedded.isEmpty());
        QVERIFY(!embedded.contains(false));
    }

    // A row the settings leave out is drawn as a hidden one would be, and the
    // grid given keeps it shown.
    void pdf_rowLeftOut_sameAsHiddenAndGridUntouched() {
        // Qt's writer stamps each file with the second it was made in.
        const auto undated = [](const GridSource& source, const PdfSettings& settings) {
            QByteArray pdf = gridPdf(source, settings);
            const qsizetype at = pdf.indexOf("/CreationDate (D:");
            return at < 0 ? pdf : pdf.remove(at, pdf.indexOf(')', at) + 1 - at);
        };
        Grid g = smallSheet();
        g.showRow(2);
        PdfSettings s = plainSettings();
        s.rowsLeftOut = {1};
        const QByteArray leftOut = undated(GridSource{g, {}}, s);
        QVERIFY(!g.isRowHidden(1));
        QVERIFY(!leftOut.contains("/CreationDate"));

        Grid hidden = g;
        hidden.hideRow(1);
        QCOMPARE(leftOut, undated(GridSource{hidden, {}}, plainSettings()));
        QVERIFY(leftOut != undated(GridSource{g, {}}, plainSettings()));

        const QString path = QDir::current().filePath(QStringLiteral("vynechany.pdf"));
        writeGridPdf(path, GridSource{g, {}}, s);
        const QString text = test::pdfLines(path).join(u' ');
        QVERIFY(text.contains(QStringLiteral("SKRYTÝ")));
        QVERIFY(!text.contains(QStringLiteral("Ʃ")));
    }

    void pdf_paintsCellColoursWhereTheCellsAre() {
        // 100 x 40 pixel cells at 0.75 point a pixel from (20, 50) points
        Grid g(2, 2);
        g.colWidth(0) = g.colWidth(1) = 100;
        g.setAllRowHeights(40);
        g.color(1, 0) = colors::Red;
        g.color(0, 1) = colors::Blue;
        g.colorTo(0, 1) = colors::Yellow;
        const QString path = QDir::current().filePath(QStringLiteral("barvy.pdf"));
        writeGridPdf(path, GridSource{g, {}}, plainSettings());
        QCOMPARE(test::runProgram(QStringLiteral("pdftoppm"),
                                  {QStringLiteral("-r"), QStringLiteral("72"),
                                   QStringLiteral("-png"), QStringLiteral("-singlefile"), path,
                                   QDir::current().filePath(QStringLiteral("barvy"))})
                     .status,
                 0);
        const QImage page(QDir::current().filePath(QStringLiteral("barvy.png")));
        QCOMPARE(page.size(), QSize(595, 842)); // A4 at one pixel a point
        // cell (1, 0): x 95 to 170, y 50 to 80
        QCOMPARE(page.pixelColor(132, 65), QColor(255, 0, 0));
        QCOMPARE(page.pixelColor(132, 45), QColor(255, 255, 255)); // above the grid
        // cell (0, 1): x 20 to 95, y 80 to 110, blue at the top turning yellow
        const QColor top = page.pixelColor(57, 81), bottom = page.pixelColor(57, 109);
        QVERIFY2(top.blue() > 200 && top.red() < 40, qPrintable(top.name()));
        QVERIFY2(bottom.red() > 200 && bottom.green() > 200 && bottom.blue() < 40,
                 qPrintable(bottom.name()));
    }

    void pdf_tallGridGoesOnOverPages() {
        // 848.4 points under the margins of C4 hold 51 rows of 16.5 points
        Grid g(1, 120);
        g.setAllRowHeights(22);
        PdfSettings s = plainSettings();
        s.pageSize = QPageSize(QPageSize::EnvelopeC4);
        const QString path = QDir::current().filePath(QStringLiteral("dlouhy.pdf"));
        writeGridPdf(path, GridSource{g, {}}, s);
        QCOMPARE(test::pdfInfo(path).value(QStringLiteral("Pages")), QStringLiteral("3"));
    }

    // A grid given a band of rows at a time gives the pages of the whole
    // grid, also when there are more pages than the writer takes ahead of
    // the one it draws; a write that stops half way (as a cancelled export
    // does) leaves neither the file nor a temporary one.
    void pdfInParts_givesThePagesOfTheWhole_andAStopLeavesNothing_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("stopAfter"); // parts
        QTest::newRow("3 pages, stop after the first") << 120 << 3 << 1;
        QTest::newRow("11 pages, stop after the eighth") << 520 << 11 << 8;
    }
    void pdfInParts_givesThePagesOfTheWhole_andAStopLeavesNothing() {
        QFETCH(int, rows);
        QFETCH(int, pages);
        QFETCH(int, stopAfter);
        Grid whole(1, rows);
        whole.colWidth(0) = 200;
        whole.setAllRowHeights(22);
        whole.text(0, 0) = QStringLiteral("Nadpis");
        for (int r = 1; r < rows; ++r)
            whole.text(0, r) = QStringLiteral("Řádek %1").arg(r);
        PdfSettings s = plainSettings();
        s.pageSize = QPageSize(QPageSize::EnvelopeC4);
        s.titleRows = 1;
        s.info.title = QStringLiteral("Přehled");
        s.info.author = QStringLiteral("Autor");
        const QString dir = QDir::currentPath();
        writeGridPdf(dir + QStringLiteral("/celek.pdf"), GridSource{whole, {}}, s);

        // 848.4 points under the margins hold 51 rows: the title and 50 more.
        const auto addBands = [&](GridPdfStream& pdf, int stop) {
            QCOMPARE(int(pdf.pageHeight() / 22), 51);
            for (int first = 1, n = 0; first < rows; first += 50, ++n) {
                if (n == stop) throw std::runtime_error("stopped");
                Grid part(1, 1 + std::min(50, rows - first));
                part.colWidth(0) = 200;
                part.setAllRowHeights(22);
                part.text(0, 0) = whole.text(0, 0);
                for (int r = 1; r < part.rowCount(); ++r)
                    part.text(0, r) = whole.text(0, first + r - 1);
                pdf.addPart(GridSource{part, {}});
            }
        };
        const QString path = dir + QStringLiteral("/po-castech.pdf");
        writeGridPdfInParts(path, s, 200, [&](GridPdfStream& pdf) { addBands(pdf, -1); });
        const QMap<QString, QString> info = test::pdfInfo(path);
        QCOMPARE(info.value(QStringLiteral("Pages")), QString::number(pages));
        QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Přehled"));
        QCOMPARE(info.value(QStringLiteral("Author")), QStringLiteral("Autor"));
        const QStringList lines = test::pdfLines(path);
        QCOMPARE(lines, test::pdfLines(dir + QStringLiteral("/celek.pdf")));
        QCOMPARE(lines.count(QStringLiteral("Nadpis")), pages);
        QCOMPARE(lines.value(lines.indexOf(QStringLiteral("Řádek 50")) + 1),
                 QStringLiteral("Nadpis"));
        QCOMPARE(lines.value(lines.indexOf(QStringLiteral("Řádek %1").arg(rows - 1)) + 1),
                 QString());

        const QStringList before =
            QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QString stopped = dir + QStringLiteral("/zastaveny.pdf");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 writeGridPdfInParts(stopped, s, 200, [&](GridPdfStream& pdf) {
                                     addBands(pdf, stopAfter);
                                 }));
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 before);
    }

    // Refusals that hold for root too: a folder that is a file, and a file
    // name taken by a folder.
    void refusedWrite_namesThePathAndLeavesNothing_data() {
        QTest::addColumn<bool>("workbook");
        QTest::addColumn<bool>("folderIsAFile");
        QTest::newRow("pdf, folder is a file") << false << true;
        QTest::newRow("pdf, name taken by a folder") << false << false;
        QTest::newRow("workbook, folder is a file") << true << true;
        QTest::newRow("workbook, name taken by a folder") << true << false;
    }
    void refusedWrite_namesThePathAndLeavesNothing() {
        QFETCH(bool, workbook);
        QFETCH(bool, folderIsAFile);
        const QString dir = QDir::currentPath();
        QString path;
        if (folderIsAFile) {
            test::writeFile(QStringLiteral("Plocha"), "not a folder");
            path = dir + QStringLiteral("/Plocha/Velorim 2021 Směna A") +
                   (workbook ? QStringLiteral(".xlsx") : QStringLiteral(".pdf"));
        } else {
            path = dir + QStringLiteral("/Velorim 2021 Směna A") +
                   (workbook ? QStringLiteral(".xlsx") : QStringLiteral(".pdf"));
            QVERIFY(QDir().mkdir(path));
        }
        const QStringList before =
            QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const Grid g = smallSheet();
        const QString error = errorOf([&] {
            if (workbook)
                writeGridWorkbook(path, QStringLiteral("Směna A"), GridSource{g, {}}, {});
            else
                writeGridPdf(path, GridSource{g, {}}, plainSettings());
        });
        QCOMPARE(error, QStringLiteral("Soubor ") + path + QStringLiteral(" nelze uložit: ") +
                            (folderIsAFile ? QStringLiteral("Část cesty není složka")
                                           : QStringLiteral("Na místě souboru je složka")));
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 before);
        if (!folderIsAFile) QVERIFY(QDir(path).isEmpty());
    }

    void print_goesToTheDefaultPrinterInLandscapeWithTitle() {
        Grid g = smallSheet();
        g.showRow(2);
        PrintSettings s;
        s.title = QStringLiteral("Velorim 2021      Směna A");
        printGrid(GridSource{g, {}}, s);
        const QMap<QString, QString> info = test::pdfInfo(printed);
        QCOMPARE(info.value(QStringLiteral("Page size")), QStringLiteral("842 x 595 pts (A4)"));
        QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
        const QStringList lines = test::pdfLines(printed, true);
        QCOMPARE(lines.value(0), QStringLiteral("Velorim 2021 Směna A"));
        QVERIFY2(lines.join(u' ').contains(QStringLiteral("SKRYTÝ")), qPrintable(lines.join(u'|')));
        QVERIFY(messages.isEmpty());
    }

    void print_withoutPrinter_saysSoInCzech() {
        setPrinterProvider([] { return std::unique_ptr<QPrinter>(); });
        const Grid g = smallSheet();
        QCOMPARE(errorOf([&] {
                     printGrid(GridSource{g, {}}, PrintSettings{});
                 }),
                 QStringLiteral("Tisk není možný: v systému není nainstalována žádná tiskárna."));
        QVERIFY(!QFile::exists(printed));
    }

    // The print preview records the pages as pictures and plays them back;
    // the cells must come out of a recording as they are drawn directly.
    void pages_recordedForThePreviewShowTheirText() {
        Grid g(4, 2);
        for (int c = 0; c < 4; ++c) {
            g.colWidth(c) = 60;
            g.text(c, 0) = QStringLiteral("Čt %1").arg(c + 1);
            g.color(c, 1) = Color::hex(0xFFFF00);
            g.text(c, 1) = QStringLiteral("N");
        }
        const GridPage page{{0, 1, 2, 3}, {0, 1}};
        const auto inked = [](const QImage& img) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += qGray(img.pixel(x, y)) < 100;
            return n;
        };
        QImage direct(240, 44, QImage::Format_RGB32);
        direct.fill(Qt::white);
        {
            QPainter p(&direct);
            GridPages::paint(p, GridSource{g, {}}, page);
        }
        QPicture recorded;
        {
            QPainter p(&recorded);
            GridPages::paint(p, GridSource{g, {}}, page);
        }
        QImage played(240, 44, QImage::Format_RGB32);
        played.fill(Qt::white);
        {
            QPainter p(&played);
            recorded.play(&p);
        }
        QVERIFY2(inked(direct) > 40, qPrintable(QString::number(inked(direct))));
        QVERIFY2(inked(played) > inked(direct) / 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(inked(played)).arg(inked(direct))));
        QCOMPARE(played.pixel(70, 40), qRgb(0xFF, 0xFF, 0)); // a yellow cell
    }

    // The preview paints the page it shows and no other: a red cell on the
    // second page (column 20, see above) shows only once the user goes there.
    void preview_paintsThePageShown() {
        Grid g(21, 3);
        g.colWidth(0) = 65;
        for (int c = 1; c <= 20; ++c)
            g.colWidth(c) = 50;
        g.color(20, 1) = colors::Red;
        const auto reds = [](const QImage& image) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixel(x, y) == qRgb(0xFF, 0, 0);
            return n;
        };
        PrintPreviewWindow window(GridSource{g, {}}, PrintSettings{});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(reds(window.preview()->grab().toImage()), 0);
        QTest::mouseClick(window.nextButton(), Qt::LeftButton);
        QVERIFY(reds(window.preview()->grab().toImage()) > 20);
    }

    void preview_pagesThroughAndPrintsStayingOpen() {
        // 65 + 20 x 50 pixels: A4 landscape less 2 x 20 mm holds 971 pixels,
        // so columns 0 to 18 on page 1, the fixed column and 19, 20 on page 2
        Grid g(21, 3);
        g.colWidth(0) = 65;
        for (int c = 1; c <= 20; ++c)
            g.colWidth(c) = 50;
        g.text(0, 0) = QStringLiteral("Leden");
        g.text(20, 0) = QStringLiteral("Poslední");
        PrintSettings s;
        s.title = QStringLiteral("Náhled");
        bool shown = false;
        setPreviewPresenter([&](PrintPreviewWindow& w) {
            shown = true;
            w.show();
            QCOMPARE(w.windowTitle(), QStringLiteral("Náhled tisku"));
            QCOMPARE(w.size(), QSize(1000, 640));
            QCOMPARE(w.previousButton()->text(), QStringLiteral("Předešlá"));
            QCOMPARE(w.nextButton()->text(), QStringLiteral("Další"));
            QCOMPARE(w.printButton()->text(), QStringLiteral("Tisknout"));
            QCOMPARE(w.closeButton()->text(), QStringLiteral("Zavřít"));
            QCOMPARE(w.preview()->pageCount(), 2);
            QVERIFY(!w.previousButton()->isEnabled());
            QTest::mouseClick(w.nextButton(), Qt::LeftButton);
            QCOMPARE(w.preview()->currentPage(), 2);
            QVERIFY(w.previousButton()->isEnabled());
            QVERIFY(!w.nextButton()->isEnabled());
            QTest::mouseClick(w.printButton(), Qt::LeftButton);
            QVERIFY(w.isVisible());
            QTest::mouseClick(w.closeButton(), Qt::LeftButton);
            QVERIFY(!w.isVisible());
        });
        PrintPreviewWindow window(GridSource{g, {}}, s);
        showPreview(window);
        QVERIFY(shown);
        QCOMPARE(test::pdfInfo(printed).value(QStringLiteral("Pages")), QStringLiteral("2"));
        const QStringList lines = test::pdfLines(printed);
        QCOMPARE(lines.count(QStringLiteral("Náhled")), 2);        // the title on both pages
        QCOMPARE(lines.filter(QStringLiteral("Leden")).size(), 2); // fixed column repeated
        QVERIFY(messages.isEmpty());
    }
};

VELORIM_TEST_MAIN_GUI(GridOutputTest)
#include "tst_gridoutput.moc"
