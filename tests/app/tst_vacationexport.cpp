// SPDX-License-Identifier: GPL-3.0-or-later
// The vacation planner's outputs: its own sheet to PDF, workbook, preview and
// printer, and the export preview window built from the saved plan.
#include "MainWindowFixture.h"
#include "OutputReaders.h"
#include "OutputTestBase.h"

#include "Clock.h"
#include "GridView.h"
#include "Messages.h"
#include "planner/PlannerOutput.h"
#include "planner/VacationExportPreview.h"
#include "vacation/PlanFile.h"
#include "writers/OpenWithProgram.h"
#include "writers/PrintPreviewWindow.h"
#include "writers/PrinterAccess.h"
#include "writers/SpreadsheetWriter.h"

#include <QJsonArray>
#include <QPrinter>
#include <QPushButton>

using namespace velorim;
using namespace velorim::test;

namespace {

// Text for row 26, the grid's last row. The planner's PDF must leave it out. The workbook and
// printing must keep it, so it shows which outputs drop that row.
const QString Row26 = QStringLiteral("ŘÁDEK POD SOUHRNEM");
// Text for the merged summary line in row 25. Every planner output checked below is expected to
// contain it.
const QString Summary = QStringLiteral("Fond dovolené - 20,45 dne.");

// The year and the last field of this value make up the export file names checked below, e.g.
// "Dovolena - 2021 - Směna A.pdf" or "Dovolená 2021 - Směna A.xlsx".
vacation::PlannerInfo plannerInfo() {
    return vacation::PlannerInfo{QStringLiteral("Norvata"),
                                 QStringLiteral("PKS Norvata s. p.   Zbrodov"), 2021,
                                 QStringLiteral("Směna A")};
}

// A planner sheet of 27 rows as the planner window shows it, with text in
// the summary line and in row 26 to follow them.
std::unique_ptr<GridView> plannerSheet() {
    auto view = std::make_unique<GridView>();
    Grid& g = view->ownGrid();
    // The grid has 21 columns by 27 rows, and text() takes the column first: text(0, 26) is row
    // 26. In the workbook the cell at column 1, row 6 becomes B7.
    g = Grid(21, 27);
    // A fixed column of 65 plus 20 columns of 35 gives a sheet 765 pixels wide.
    g.fixedColWidth() = 65;
    for (int c = 1; c < 21; ++c)
        g.colWidth(c) = 35;
    // The title is merged across 19 columns of row 0, so only cell (0, 0) holds its text.
    g.mergeCells(0, 0, 19, 1);
    g.text(0, 0) = QStringLiteral(", plán dovolené na rok 2021");
    // A month header in row 5 and one day with its code in row 6. The workbook test later changes
    // the code at (1, 6) and reads it back from B7.
    g.text(0, 5) = QStringLiteral("Březen");
    g.text(1, 5) = QStringLiteral("5");
    g.text(1, 6) = QStringLiteral("DO");
    // Merges ten columns of row 25 so that the summary text sits in one wide cell.
    g.mergeCells(0, 25, 10, 1);
    g.text(0, 25) = Summary;
    g.text(0, 26) = Row26;
    // The view is sized and refreshed before it is returned, so the outputs work on a laid-out
    // sheet.
    view->resize(980, 582);
    view->refresh();
    return view;
}

// Writes a settings or data file into the working directory through ini(). The tests use it both
// for the program settings and for the per-year data file.
void writeSettingsFile(const QString& name, const QString& text) {
    writeFile(name, ini(text));
}

} // namespace

// After each call, the tests compare the messages, opened and printed records with what the
// planner should have shown, opened or printed.
class VacationExportTest : public OutputTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { installOutputHooks(); }
    // Each test starts in a fresh working directory with empty records, so settings files and
    // exports from an earlier test cannot change the result.
    void init() {
        freshWorkingDirectory();
        resetOutputHooks();
    }
    // Also clears the export window presenter, which several tests replace.
    void cleanupTestCase() {
        removeOutputHooks();
        setExportWindowPresenter({});
    }

    // ---- the planner's own sheet ------------------------------------------

    void plannerExports_followTheSettings_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("workbook");
        QTest::addColumn<bool>("inDocuments");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("confirms");
        // With no settings file, the PDF goes to the desktop, nothing is opened and no
        // confirmation is shown.
        QTest::newRow("pdf, no settings file") << QString() << false << false << false << false;
        QTest::newRow("pdf, documents, open, confirm")
            << "[Ulož PDF]\ncesta=5\n[Zobraz PDF-XLS]\nzobrazPDF=1\n[Zprávy]\nzprava-pdf=1\n"
            << false << true << true << true;
        // Only the value 1 of zprava-pdf asks for a confirmation; 2 shows nothing.
        QTest::newRow("pdf, only 1 confirms") << "[Zprávy]\nzprava-pdf=2\n"
                                              << false << false << false << false;
        QTest::newRow("xls, no settings file") << QString() << true << false << false << false;
        // For the workbook, zobrazXLS=1 opens the file, while zprava-xls=2 still shows no
        // confirmation.
        QTest::newRow("xls, open, only 1 confirms")
            << "[Zobraz PDF-XLS]\nzobrazXLS=1\n[Zprávy]\nzprava-xls=2\n"
            << true << false << true << false;
        // In these rows cesta=5 puts the file in the documents folder instead of the desktop.
        QTest::newRow("xls, documents, confirm") << "[Ulož XLS]\ncesta=5\n[Zprávy]\nzprava-xls=1\n"
                                                 << true << true << false << true;
    }
    void plannerExports_followTheSettings() {
        QFETCH(QString, settings);
        QFETCH(bool, workbook);
        QFETCH(bool, inDocuments);
        QFETCH(bool, opens);
        QFETCH(bool, confirms);
        // A null settings string means no file is written at all. This is different from writing
        // an empty file.
        if (!settings.isNull()) writeSettingsFile(QStringLiteral("Nastaveni.dat"), settings);
        const auto sheet = plannerSheet();
        if (workbook)
            vacation::exportPlannerWorkbook(*sheet, plannerInfo(), nullptr);
        else
            vacation::exportPlannerPdf(*sheet, plannerInfo(), nullptr);

        // The two names differ in more than the suffix: the PDF has "Dovolena" without an accent
        // and dashes around the year, the workbook has neither.
        const QString path = (inDocuments ? documents() : desktop()) +
                             (workbook ? QStringLiteral("/Dovolená 2021 - Směna A.xlsx")
                                       : QStringLiteral("/Dovolena - 2021 - Směna A.pdf"));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // The other folder must hold no files, so the export wrote to exactly one place.
        QCOMPARE(QDir(inDocuments ? desktop() : documents()).entryList(QDir::Files), QStringList());
        QCOMPARE(opened, opens ? QStringList{path} : QStringList());
        const QString confirmation =
            workbook ? QStringLiteral("Dovolená na rok 2021, pro Směna A.\n"
                                      "Byl vyexportován ve formátu XLS do adresáře: \n\n") +
                           path
                     : QStringLiteral("Dovolená na rok 2021, pro Směna A.\n"
                                      "Byla vyexportován ve formátu PDF, do adresáře: \n\n") +
                           path;
        // The two confirmations differ in wording ("Byla" and a comma for the PDF, "Byl" for the
        // workbook) and are compared word for word.
        QCOMPARE(messages, confirms ? QStringList{confirmation} : QStringList());
        // Row 26 must be visible again after every export, even though the PDF leaves it out.
        QVERIFY(!sheet->grid().isRowHidden(26));
    }

    void plannerPdf_headerFooter_withoutRow26() {
        const auto sheet = plannerSheet();
        vacation::exportPlannerPdf(*sheet, plannerInfo(), nullptr);
        QVERIFY(!sheet->grid().isRowHidden(26));
        const QString pdf = desktop() + QStringLiteral("/Dovolena - 2021 - Směna A.pdf");
        // The page size is compared as pdfInfo reports it.
        QCOMPARE(pdfInfo(pdf).value(QStringLiteral("Page size")), QStringLiteral("649 x 918 pts"));
        const QStringList lines = pdfLines(pdf);
        // The header's first line is the second PlannerInfo field; its run of three spaces reads
        // back as one.
        QCOMPARE(lines.value(0), QStringLiteral("PKS Norvata s. p. Zbrodov"));
        QCOMPARE(lines.value(1), QStringLiteral("Velorim 2021 Směna A"));
        // The last line of the page is the program footer.
        QCOMPARE(lines.last(), QStringLiteral("Vytvořeno programem Velorim v3.1"));
        const QString text = lines.join(u' ');
        QVERIFY(text.contains(Summary));
        QVERIFY(text.contains(QStringLiteral("Březen")));
        // The summary and the month are printed, but the row-26 text is not.
        QVERIFY(!text.contains(Row26));
    }

    // An existing workbook keeps its other sheets; the crew's sheet is written again.
    void plannerWorkbook_keepsOtherSheets() {
        // A workbook with a different sheet is written first at the export's own path.
        const QString path = desktop() + QStringLiteral("/Dovolená 2021 - Směna A.xlsx");
        Grid other(1, 1);
        other.text(0, 0) = QStringLiteral("vlastní list");
        output::writeGridWorkbook(path, QStringLiteral("Poznámky"), output::GridSource{other, {}},
                                  {});
        const auto sheet = plannerSheet();
        vacation::exportPlannerWorkbook(*sheet, plannerInfo(), nullptr);
        sheet->ownGrid().text(1, 6) = QStringLiteral("Do");
        // Exporting a second time after changing one cell shows that the crew's sheet is replaced,
        // not added again. The sheet list stays at two, in their first order.
        vacation::exportPlannerWorkbook(*sheet, plannerInfo(), nullptr);

        const QJsonObject book = workbookDump(path);
        QCOMPARE(book[u"sheets"].toArray(),
                 (QJsonArray{QStringLiteral("Poznámky"), QStringLiteral("Směna A")}));
        const QJsonObject crew = book[u"book"][u"Směna A"].toObject();
        // B7 is grid column 1, row 6: the cell changed to "Do" before the second export.
        QCOMPARE(crew[u"cells"][u"B7"][u"v"].toString(), QStringLiteral("Do"));
        // A27 is row 26: the workbook keeps it, unlike the PDF.
        QCOMPARE(crew[u"cells"][u"A27"][u"v"].toString(), Row26);
        QCOMPARE(book[u"book"][u"Poznámky"][u"cells"][u"A1"][u"v"].toString(),
                 QStringLiteral("vlastní list"));
        // printed as the planner's PDF: C4 portrait, one page wide
        const QJsonObject page = workbookPageSetups(path)[u"sheets"][u"Směna A"].toObject();
        // The page setup is read from the file itself; the values must match the planner's PDF
        // layout described above.
        QCOMPARE(page[u"paperSize"].toInt(), 30);
        QCOMPARE(page[u"orientation"].toString(), QStringLiteral("portrait"));
        QCOMPARE(page[u"fitToWidth"].toInt(), 1);
    }

    // The desktop folder is a file: the write is refused (for root too).
    void plannerExports_failedWrite_showsTheErrorOnly_data() {
        QTest::addColumn<bool>("workbook");
        QTest::newRow("pdf") << false;
        QTest::newRow("xls") << true;
    }
    void plannerExports_failedWrite_showsTheErrorOnly() {
        QFETCH(bool, workbook);
        writeSettingsFile(QStringLiteral("Nastaveni.dat"),
                          QStringLiteral("[Zobraz PDF-XLS]\nzobrazPDF=1\nzobrazXLS=1\n"
                                         "[Zprávy]\nzprava-pdf=1\nzprava-xls=1\n"));
        // The desktop folder is replaced by an empty file of the same name, so every path under it
        // fails with "part of the path is not a folder".
        QVERIFY(QDir(desktop()).removeRecursively());
        QFile file(desktop());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const auto sheet = plannerSheet();
        if (workbook)
            vacation::exportPlannerWorkbook(*sheet, plannerInfo(), nullptr);
        else
            vacation::exportPlannerPdf(*sheet, plannerInfo(), nullptr);
        // The blocking file is removed straight after the export; the expected message still names
        // the path under it.
        QFile::remove(desktop());

        const QString path =
            desktop() + (workbook ? QStringLiteral("/Dovolená 2021 - Směna A.xlsx")
                                  : QStringLiteral("/Dovolena - 2021 - Směna A.pdf"));
        // Only the error is shown, with no confirmation, even though the settings ask for both
        // messages and for opening the file.
        QCOMPARE(messages, QStringList{QStringLiteral("Soubor ") + path +
                                       QStringLiteral(" nelze uložit: Část cesty není složka")});
        QVERIFY(opened.isEmpty());
        QVERIFY(!sheet->grid().isRowHidden(26));
    }

    void plannerPrint_confirmsOnlyWhenAsked_data() {
        QTest::addColumn<int>("printMessage");
        QTest::addColumn<bool>("confirms");
        QTest::newRow("1 confirms") << 1 << true;
        QTest::newRow("2 does not") << 2 << false;
    }
    void plannerPrint_confirmsOnlyWhenAsked() {
        QFETCH(int, printMessage);
        QFETCH(bool, confirms);
        writeSettingsFile(QStringLiteral("Nastaveni.dat"),
                          QStringLiteral("[Zprávy]\nzprava-tisk=%1\n").arg(printMessage));
        const auto sheet = plannerSheet();
        // printed is read as a PDF, so the printer set up in the output hooks writes to a file.
        vacation::printPlanner(*sheet, nullptr);
        QCOMPARE(messages,
                 confirms ? QStringList{QStringLiteral("Rozpis dovolené byl odeslán na tiskárnu")}
                          : QStringList());
        // The printed page is 842 wide by 595 tall, so the print is A4 landscape, not the PDF
        // export's page.
        QCOMPARE(pdfInfo(printed).value(QStringLiteral("Page size")),
                 QStringLiteral("842 x 595 pts (A4)"));
        const QString text = pdfLines(printed).join(u' ');
        QVERIFY(text.contains(Summary));
        // Printing keeps row 26, unlike the PDF export.
        QVERIFY(text.contains(Row26));
    }

    void plannerPrint_withoutPrinter_saysSo() {
        // A provider that returns an empty pointer makes printPlanner report that no printer is
        // installed, and that message is the only one shown.
        output::setPrinterProvider([] { return std::unique_ptr<QPrinter>(); });
        writeSettingsFile(QStringLiteral("Nastaveni.dat"),
                          QStringLiteral("[Zprávy]\nzprava-tisk=1\n"));
        const auto sheet = plannerSheet();
        vacation::printPlanner(*sheet, nullptr);
        QCOMPARE(messages, QStringList{QStringLiteral(
                               "Tisk není možný: v systému není nainstalována žádná tiskárna.")});
    }

    void plannerPreview_captionsAndPrintWithoutMessage() {
        writeSettingsFile(QStringLiteral("Nastaveni.dat"),
                          QStringLiteral("[Zprávy]\nzprava-tisk=1\n"));
        const auto sheet = plannerSheet();
        QWidget owner;
        bool shown = false;
        // The presenter is called with the built preview instead of the normal display. It checks
        // the parent, the captions and the single page, then prints from the window.
        output::setPreviewPresenter([&](output::PrintPreviewWindow& p) {
            shown = true;
            QCOMPARE(p.parentWidget(), &owner);
            QCOMPARE(p.windowTitle(), QStringLiteral("Náhled tisku"));
            QCOMPARE(p.previousButton()->text(), QStringLiteral("Předešlý"));
            QCOMPARE(p.nextButton()->text(), QStringLiteral("Další"));
            QCOMPARE(p.printButton()->text(), QStringLiteral("Vytisknout"));
            QCOMPARE(p.closeButton()->text(), QStringLiteral("Zavřít"));
            QCOMPARE(p.preview()->pageCount(), 1);
            p.show();
            QTest::mouseClick(p.printButton(), Qt::LeftButton);
            // Printing from the preview leaves the window open.
            QVERIFY(p.isVisible());
        });
        vacation::previewPlanner(*sheet, &owner);
        // Resets the presenter so that later tests do not run these checks.
        output::setPreviewPresenter({});
        QVERIFY(shown);
        // A print started from the preview shows no confirmation, even though zprava-tisk=1 asks
        // for one.
        QVERIFY(messages.isEmpty());
        QVERIFY(pdfLines(printed).join(u' ').contains(Summary));
    }

    // ---- the export preview ----------------------------------------------

    // The window shows the plan as saved, whatever the planner holds, and is
    // built anew at each opening.
    void exportWindow_showsTheSavedPlan() {
        // Each plan entry is four digits of day and month followed by a two-letter code: 0503DO
        // appears in the grid as "5. 3.\nDO".
        vacation::savePlan(QStringLiteral("Norvata"), 2021, QStringLiteral("Směna A"),
                           QStringLiteral("0503DO0603Do2112Kv"), 0);
        QWidget planner;
        int shown = 0;
        setExportWindowPresenter([&](VacationExportPreview& f) {
            ++shown;
            QCOMPARE(f.parentWidget(), &planner);
            QCOMPARE(f.windowTitle(), QStringLiteral("Export dovolené - Náhled"));
            QCOMPARE(f.size(), QSize(VacationExportPreview::DesignWidth,
                                     VacationExportPreview::DesignHeight));
            // The sheet and the button have fixed positions inside the fixed window size.
            QCOMPARE(f.sheetView->geometry(), QRect(3, 2, 826, 500));
            QCOMPARE(f.exportButton->text(), QStringLiteral("Exportovat"));
            QCOMPARE(f.exportButton->geometry(), QRect(680, 505, 145, 25));
            const Grid& g = f.sheetView->grid();
            QCOMPARE(g.colCount(), 12);
            QCOMPARE(g.text(1, 4), QStringLiteral("5. 3.\nDO"));
            // Only the case of the second code changes between the openings ("Do" in the first
            // plan, "DO" in the second). The cell at column 10, row 4 then reads "1,45" the first
            // time and "2" the second, so the window recomputes from the plan saved at that
            // moment.
            QCOMPARE(g.text(10, 4), shown == 1 ? QStringLiteral("1,45") : QStringLiteral("2"));
            QCOMPARE(g.text(11, 14), QStringLiteral("0"));
        });
        // Each call builds a new window, so the presenter runs once per opening and shown ends at
        // 2.
        vacation::openVacationExport(plannerInfo(), vacation::ExportFormat::Pdf, &planner);
        vacation::savePlan(QStringLiteral("Norvata"), 2021, QStringLiteral("Směna A"),
                           QStringLiteral("0503DO0603DO"), 0);
        vacation::openVacationExport(plannerInfo(), vacation::ExportFormat::Pdf, &planner);
        setExportWindowPresenter({});
        QCOMPARE(shown, 2);
        QVERIFY(messages.isEmpty());
    }

    // The PDF always goes to the desktop and always opens, whatever the
    // settings say; the workbook does not open.
    void exportWindow_writesToTheDesktop_data() {
        QTest::addColumn<bool>("workbook");
        QTest::newRow("pdf") << false;
        QTest::newRow("xls") << true;
    }
    void exportWindow_writesToTheDesktop() {
        QFETCH(bool, workbook);
        // These settings would send files to the documents folder and keep the PDF closed. The
        // export window must ignore them.
        writeSettingsFile(QStringLiteral("Nastaveni.dat"),
                          QStringLiteral("[Ulož PDF]\ncesta=5\n[Ulož XLS]\ncesta=5\n"
                                         "[Zobraz PDF-XLS]\nzobrazPDF=0\nzobrazXLS=1\n"));
        // The per-year data file supplies the worker's name for the crew; it appears in the file
        // name and the title.
        writeSettingsFile(QStringLiteral("Norvata-2021.dat"),
                          QStringLiteral("[Dovolená]\nJméno-Směna A=Jan Novák\n"));
        vacation::savePlan(QStringLiteral("Norvata"), 2021, QStringLiteral("Směna A"),
                           QStringLiteral("0503DO0603Do2112Kv"), 0);
        VacationExportPreview form(plannerInfo(), workbook ? vacation::ExportFormat::Workbook
                                                           : vacation::ExportFormat::Pdf);
        QCOMPARE(form.workerName, QStringLiteral("Jan Novák"));
        QTest::mouseClick(form.exportButton, Qt::LeftButton);
        // After two clicks the desktop still holds one file, but each click gives its own message.
        QTest::mouseClick(form.exportButton, Qt::LeftButton); // the same name is replaced

        const QString name = workbook ? QStringLiteral("Dovolená 2021 Jan Novák.xlsx")
                                      : QStringLiteral("Dovolená 2021 Jan Novák.pdf");
        const QString path = desktop() + QLatin1Char('/') + name;
        QCOMPARE(QDir(desktop()).entryList(QDir::Files), QStringList{name});
        const QString message =
            QStringLiteral("Dovolená byla uložena na plochu,\npod názvev ") + name;
        QCOMPARE(messages, (QStringList{message, message}));
        // The PDF is opened on each click even though zobrazPDF=0; the workbook never opens, even
        // though zobrazXLS=1.
        QCOMPARE(opened, workbook ? QStringList() : (QStringList{path, path}));

        if (!workbook) {
            QCOMPARE(pdfInfo(path).value(QStringLiteral("Page size")),
                     QStringLiteral("842 x 595 pts (A4)"));
            const QStringList lines = pdfLines(path);
            QCOMPARE(lines.value(0), QStringLiteral("Jan Novák - plán dovolené na rok 2021"));
            const QString text = lines.join(u' ');
            for (const char* piece :
                 {"Dovolená + klouzavé volno", "KV - hod.", "Březen", "5. 3.", "1,45", "21. 12.",
                  "Celkem:", "Zbývá - 19", "DK - půl dne dovolené + zbytek KV"})
                QVERIFY2(text.contains(QString::fromUtf8(piece)), piece);
        } else {
            const QJsonObject book = workbookDump(path);
            QCOMPARE(book[u"sheets"].toArray(), QJsonArray{QStringLiteral("Dovolená 2021")});
            const QJsonObject cells = book[u"book"][u"Dovolená 2021"][u"cells"].toObject();
            QCOMPARE(cells[u"A1"][u"v"].toString(),
                     QStringLiteral("Jan Novák - plán dovolené na rok 2021"));
            // B5 is grid column 1, row 4, with the same text as the window. Wrapping is on so that
            // the line break shows.
            QCOMPARE(cells[u"B5"][u"v"].toString(), QStringLiteral("5. 3.\nDO"));
            QVERIFY(cells[u"B5"][u"wrap"].toBool());
            QCOMPARE(cells[u"K5"][u"v"].toString(), QStringLiteral("1,45"));
            // K15 is grid column 10, row 14, and holds the same "1,45" as K5 for this one-entry
            // plan.
            QCOMPARE(cells[u"K15"][u"v"].toString(), QStringLiteral("1,45"));
            // Read through toVariant so that "0" matches whether it was stored as a number or as
            // text.
            QCOMPARE(cells[u"L15"][u"v"].toVariant().toString(), QStringLiteral("0"));
            QCOMPARE(cells[u"A15"][u"fill"].toString(), QStringLiteral("FFFFFF80"));
            QVERIFY(book[u"book"][u"Dovolená 2021"][u"merged"].toArray().contains(
                QStringLiteral("A1:L1")));
        }
    }

    // The workbook prints as the PDF: A4 landscape (format code 9), the PDF's
    // margins of 20 points (50 at the top) in inches, one page wide. The PDF
    // scales the 822 pixels of the sheet (64 + 9 x 70 + 2 x 64) to the 1069
    // between its margins; its 496 pixels of rows (26 + 14 x 32 + 22) come to
    // 645 of the 700 left in height: one page.
    void exportWindow_workbookPrintsOnThePagesOfThePdf() {
        writeSettingsFile(QStringLiteral("Norvata-2021.dat"),
                          QStringLiteral("[Dovolená]\nJméno-Směna A=Jan Novák\n"));
        vacation::savePlan(QStringLiteral("Norvata"), 2021, QStringLiteral("Směna A"),
                           QStringLiteral("0503DO0603Do2112Kv"), 0);
        // Each form exports once in its own format, so both files come from the same saved plan.
        for (const auto format : {vacation::ExportFormat::Pdf, vacation::ExportFormat::Workbook}) {
            VacationExportPreview form(plannerInfo(), format);
            QTest::mouseClick(form.exportButton, Qt::LeftButton);
        }
        const QString pdf = desktop() + QStringLiteral("/Dovolená 2021 Jan Novák.pdf");
        const QString xlsx = desktop() + QStringLiteral("/Dovolená 2021 Jan Novák.xlsx");
        QCOMPARE(pdfInfo(pdf).value(QStringLiteral("Pages")), QStringLiteral("1"));

        const QJsonObject page = workbookPageSetups(xlsx)[u"sheets"][u"Dovolená 2021"].toObject();
        QCOMPARE(page[u"paperSize"].toInt(), 9);
        QCOMPARE(page[u"orientation"].toString(), QStringLiteral("landscape"));
        QCOMPARE(page[u"fitToPage"].toBool(), true);
        QCOMPARE(page[u"fitToWidth"].toInt(), 1);
        // isDouble requires fitToHeight to be present as a number; toInt on a missing key would
        // also give 0.
        QVERIFY(page[u"fitToHeight"].isDouble());
        QCOMPARE(page[u"fitToHeight"].toInt(), 0);
        // The margins are given in points, as the PDF uses them: 50 at the top and 20 on the other
        // sides.
        QVERIFY(sameMargins(page[u"margins"].toObject(), QMarginsF(20, 50, 20, 20)));

        // A negative count means the office program is not available, and the page check is
        // skipped.
        const int printed = officePageCount(xlsx);
        if (printed < 0) QSKIP("soffice is not installed: the printed pages are not counted");
        QCOMPARE(printed, 1);
    }

    // A worker's name with separators and ".." cannot place the file anywhere
    // but on the desktop.
    void exportWindow_hostileName_staysOnTheDesktop() {
        writeSettingsFile(QStringLiteral("Norvata-2021.dat"),
                          QStringLiteral("[Dovolená]\nJméno-Směna A=../../x/..\n"));
        VacationExportPreview form(plannerInfo(), vacation::ExportFormat::Pdf);
        QCOMPARE(form.workerName, QStringLiteral("../../x/.."));
        // computeSheet writes the file and returns its path; the path must not be empty.
        const QString path = form.computeSheet();
        QVERIFY(!path.isEmpty());
        // The file must sit directly in the desktop folder. Its name starts as usual and contains
        // no "..", and no file appears in the home folder or in the test root.
        QCOMPARE(QFileInfo(path).absolutePath(), desktop());
        const QStringList files = QDir(desktop()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(desktop() + QLatin1Char('/') + files.first(), path);
        QVERIFY(files.first().startsWith(QStringLiteral("Dovolená 2021 ")));
        QVERIFY(!files.first().contains(QStringLiteral("..")));
        QCOMPARE(QDir(testRoot() + QStringLiteral("/home")).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(testRoot()).entryList(QStringList{QStringLiteral("*.pdf")}, QDir::Files),
                 QStringList());
        // The confirmation names the file as it was actually stored.
        QCOMPARE(messages,
                 QStringList{QStringLiteral("Dovolená byla uložena na plochu,\npod názvev ") +
                             files.first()});
    }

    // A shift length of 0 shows its message; the window still opens on the
    // empty layout and can export it.
    void exportWindow_shiftLengthZero_showsTheError() {
        // With only this entry in the year's data file, the shift length comes out as 0.
        writeSettingsFile(QStringLiteral("Norvata-2021.dat"),
                          QStringLiteral("[Pracovní doba]\nDenní=1\n"));
        vacation::savePlan(QStringLiteral("Norvata"), 2021, QStringLiteral("Směna A"),
                           QStringLiteral("0503DO"), 0);
        VacationExportPreview form(plannerInfo(), vacation::ExportFormat::Workbook);
        // Building the form shows exactly one message, the shift-length error.
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().startsWith(QStringLiteral("Délka směny je 0 hodin")));
        // No worker name is set, so the title starts with " - ".
        QCOMPARE(form.sheetView->grid().text(0, 0), QStringLiteral(" - plán dovolené na rok 2021"));
        // The plan holds 0503DO, yet the cell stays empty: with length 0 the layout is left
        // unfilled.
        QVERIFY(form.sheetView->grid().text(1, 4).isEmpty());
        QVERIFY(!form.computeSheet().isEmpty());
    }
};

// Runs the class with a GUI application, as the views and windows here require.
VELORIM_TEST_MAIN_GUI(VacationExportTest)
#include "tst_vacationexport.moc"
