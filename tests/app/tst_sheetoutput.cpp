// SPDX-License-Identifier: GPL-3.0-or-later
// The year sheet's export, preview and print commands of the main window.
#include "MainWindowFixture.h"
#include "OutputReaders.h"
#include "OutputTestBase.h"

#include "Clock.h"
#include "Messages.h"
#include "output/SheetOutput.h"
#include "widgets/LongWork.h"
#include "writers/OpenWithProgram.h"
#include "writers/PrintPreviewWindow.h"
#include "writers/PrinterAccess.h"

#include <QJsonArray>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>

using namespace velorim;
using namespace velorim::test;

namespace {

const QString Row27 = QStringLiteral("ŘÁDEK POD PŘEHLEDEM");

// Triggers the export action directly, without the menu. Any kind other than "pdf" or "xls" falls
// through to the calendar export.
void exportAs(const QString& kind, MainWindow& w) {
    if (kind == u"pdf")
        mainMenu(w).exportPdfAction->trigger();
    else if (kind == u"xls")
        mainMenu(w).exportXlsAction->trigger();
    else
        mainMenu(w).exportIcsAction->trigger();
}

// Gives the expected file name for each kind. The PDF name has no " - " between the year and the
// crew, while the workbook and calendar names do. An unknown kind gets the calendar's name.
QString fileOf(const QString& kind) {
    if (kind == u"pdf") return QStringLiteral("Velorim 2021 Směna A.pdf");
    if (kind == u"xls") return QStringLiteral("Velorim 2021 - Směna A.xlsx");
    return QStringLiteral("Velorim 2021 - Směna A.ics");
}

// Chooses an item of "Export" in the menu bar with the mouse.
bool chooseExport(MainWindow& w, const QString& kind) {
    // Works like a user. It clicks the centre of the "Export" title in the menu bar, waits for the
    // menu to appear, then clicks the centre of the chosen item.
    QMenuBar* bar = w.menuBar();
    QMenu* menu = mainMenu(w).exportMenu;
    QAction* item = kind == u"pdf"   ? mainMenu(w).exportPdfAction
                    : kind == u"xls" ? mainMenu(w).exportXlsAction
                                     : mainMenu(w).exportIcsAction;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    // QTest::qWaitFor gives up after its default timeout. A false result here tells the caller
    // that the menu never opened, so no item was clicked.
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    return true;
}

// Every file and folder in the user's folders, hidden ones (a save's
// temporary file) included.
QStringList userFolderEntries() {
    // An empty result means the export left nothing behind in either folder, neither a finished
    // file nor a hidden temporary one.
    QStringList out;
    for (const QString& dir : {desktop(), documents()})
        out << QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    return out;
}

// The confirmation of the year sheet's PDF written to `path`.
QString pdfConfirmation(const QString& path) {
    // The PDF wording differs from the workbook and calendar wording. It has no "na rok", and it
    // has a comma before "do adresáře".
    return QStringLiteral("Velorim 2021, pro Směna A.\nByl vyexportován ve formátu PDF, do "
                          "adresáře: \n\n") +
           path;
}

// Chooses the export with its work held (LongWork::setHeld) and runs `work`
// on its progress window; false when the menu or the window did not come up.
template <typename Work> bool inHeldExport(MainWindow& w, const QString& kind, Work work) {
    // The work is held before the menu is clicked, so the progress window is sure to be on screen
    // while the export waits.
    LongWork::setHeld(true);
    // Releases the hold on every way out, including when a failed QVERIFY inside `work` returns
    // early. Otherwise later tests would start with their work held.
    const auto letGo = qScopeGuard([] { LongWork::setHeld(false); });
    bool chosen = false;
    // The menu click starts the modal progress window, and `work` then runs on it. Both the click
    // and the window's appearance must succeed for a true result.
    const bool seen = inModalWindow<LongWorkWindow>([&] { chosen = chooseExport(w, kind); }, work);
    return chosen && seen;
}

} // namespace

// Each test builds its own main window. The output hooks are installed once, reset before every
// test and removed at the end. The tests then compare the recorded `messages`, the files passed to
// `opened` and the `printed` output with what the settings ask for.
class SheetOutputTest : public OutputTestBase {
    Q_OBJECT

    // The window on 2021 and crew "Směna A", with text in row 27 to follow it.
    std::unique_ptr<MainWindow> window(const QByteArray& settings = {}) {
        // A null QByteArray means there is no settings file at all, which differs from an empty
        // one. Only a non-null value writes "Nastaveni.dat".
        auto w = makeWindow(settings.isNull() ? Files{}
                                              : Files{{QStringLiteral("Nastaveni.dat"), settings}});
        // Tab index 3 is the crew "Směna A". The vacation test shows that index 4 gives "Směna B".
        crewTabs(*w)->setCurrentIndex(3);
        // Writes the Row27 text into column 0 of grid row 27. The workbook later shows it in cell
        // A28.
        w->document().editGrid([&](Grid& g) { g.text(0, 27) = Row27; });
        // Drops any messages produced while the window was built, so the tests see only the
        // messages their own action causes.
        messages.clear();
        return w;
    }

private slots:
    void initTestCase() { installOutputHooks(); }
    void init() { resetOutputHooks(); }
    void cleanupTestCase() { removeOutputHooks(); }

    // The rows encode the rules the settings follow. cesta=5 puts the file in Documents and any
    // other number puts it on the desktop. Any non-zero zobraz value opens the file, but only
    // zprava=1 confirms it. The calendar reads the workbook's keys, never the PDF's keys.
    void exports_followTheSettings_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("inDocuments");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("confirms");
        QTest::newRow("pdf, no settings file") << QString() << "pdf" << false << false << false;
        QTest::newRow("pdf, documents, open, confirm")
            << "[Ulož PDF]\ncesta=5\n[Zobraz PDF-XLS]\nzobrazPDF=1\n[Zprávy]\nzprava-pdf=1\n"
            << "pdf" << true << true << true;
        QTest::newRow("pdf, any value but 0 opens, only 1 confirms")
            << "[Zobraz PDF-XLS]\nzobrazPDF=2\n[Zprávy]\nzprava-pdf=2\n"
            << "pdf" << false << true << false;
        QTest::newRow("pdf, another folder number is the desktop")
            << "[Ulož PDF]\ncesta=16\n"
            << "pdf" << false << false << false;
        QTest::newRow("pdf, the workbook's settings do not count")
            << "[Ulož XLS]\ncesta=5\n[Zobraz PDF-XLS]\nzobrazXLS=1\n[Zprávy]\nzprava-xls=1\n"
            << "pdf" << false << false << false;
        QTest::newRow("xls, no settings file") << QString() << "xls" << false << false << false;
        QTest::newRow("xls, documents, open, confirm")
            << "[Ulož XLS]\ncesta=5\n[Zobraz PDF-XLS]\nzobrazXLS=3\n[Zprávy]\nzprava-xls=1\n"
            << "xls" << true << true << true;
        QTest::newRow("xls, the pdf's settings do not count")
            << "[Ulož PDF]\ncesta=5\n[Zobraz PDF-XLS]\nzobrazPDF=1\n[Zprávy]\nzprava-pdf=1\n"
            << "xls" << false << false << false;
        // the calendar follows the workbook's settings
        QTest::newRow("ics, no settings file") << QString() << "ics" << false << false << false;
        QTest::newRow("ics, the workbook's folder, opening and message")
            << "[Ulož XLS]\ncesta=5\n[Zobraz PDF-XLS]\nzobrazXLS=1\n[Zprávy]\nzprava-xls=1\n"
            << "ics" << true << true << true;
        QTest::newRow("ics, the pdf's settings do not count")
            << "[Ulož PDF]\ncesta=5\n[Zobraz PDF-XLS]\nzobrazPDF=1\n[Zprávy]\nzprava-pdf=1\n"
            << "ics" << false << false << false;
    }
    void exports_followTheSettings() {
        QFETCH(QString, settings);
        QFETCH(QString, kind);
        QFETCH(bool, inDocuments);
        QFETCH(bool, opens);
        QFETCH(bool, confirms);
        // A null settings string stays a null byte array, so the window gets no settings file. Any
        // other string is passed through ini() into the file's contents.
        const auto w = window(settings.isNull() ? QByteArray() : ini(settings));
        exportAs(kind, *w);

        const QString path = (inDocuments ? documents() : desktop()) + u'/' + fileOf(kind);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // The folder that was not chosen must hold no files. This shows the export wrote exactly
        // one copy, in the right place.
        QCOMPARE(QDir(inDocuments ? desktop() : documents()).entryList(QDir::Files), QStringList());
        QCOMPARE(opened, opens ? QStringList{path} : QStringList());
        // For the workbook and the calendar, the format name is the kind in upper case. For
        // example, "xls" becomes "XLS" even though the file ends in .xlsx, and "ics" becomes
        // "ICS".
        QString confirmation = QStringLiteral("Velorim na rok 2021, pro Směna A.\n"
                                              "Byl vyexportován ve formátu ") +
                               kind.toUpper() + QStringLiteral(" do adresáře: \n\n") + path;
        // The PDF confirmation replaces the general wording, as in pdfConfirmation().
        if (kind == u"pdf")
            confirmation = QStringLiteral("Velorim 2021, pro Směna A.\n"
                                          "Byl vyexportován ve formátu PDF, do adresáře: \n\n") +
                           path;
        QCOMPARE(messages, confirms ? QStringList{confirmation} : QStringList());
    }

    // From the menu, as the user starts it: the file is written, opened with
    // its program, and only then confirmed.
    void exportMenu_opensTheFileBeforeConfirming_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pdf") << "pdf";
        QTest::newRow("xls") << "xls";
        QTest::newRow("ics") << "ics";
    }
    void exportMenu_opensTheFileBeforeConfirming() {
        QFETCH(QString, kind);
        // Asks for both opening and confirmation for every kind, so the order between the two can
        // be seen.
        const auto w = window(ini(QStringLiteral(
            "[Zobraz PDF-XLS]\nzobrazPDF=1\nzobrazXLS=1\n[Zprávy]\nzprava-pdf=1\nzprava-xls=1\n")));
        QStringList steps;
        // Keeps only the first line of each message, which is enough to tell the PDF wording from
        // the other kinds' wording.
        setMessageRecorder([&steps](const QString& text) { steps << text.section(u'\n', 0, 0); });
        // Records whether the file already existed when the opener was called. "open missing"
        // would show that the opener ran before the file was written.
        output::setFileOpener([&steps](const QString& path) {
            steps << (QFileInfo::exists(path) ? QStringLiteral("open ")
                                              : QStringLiteral("open missing ")) +
                         QFileInfo(path).fileName();
        });
        // The recorder and opener capture the local `steps` by reference. Reinstalling the
        // standard hooks on exit keeps them from outliving it.
        const auto restoreHooks = qScopeGuard([this] { installOutputHooks(); });
        QAction* action = kind == u"pdf"   ? mainMenu(*w).exportPdfAction
                          : kind == u"xls" ? mainMenu(*w).exportXlsAction
                                           : mainMenu(*w).exportIcsAction;
        action->trigger();
        // The opener's step must come before the confirmation's step, and there must be exactly
        // one of each.
        QCOMPARE(steps, (QStringList{QStringLiteral("open ") + fileOf(kind),
                                     kind == u"pdf"
                                         ? QStringLiteral("Velorim 2021, pro Směna A.")
                                         : QStringLiteral("Velorim na rok 2021, pro Směna A.")}));
    }

    // The export runs on its own thread behind a progress window; "Zrušit",
    // by Escape or by Tab and Space, stops it: no file, no temporary file, no
    // message, nothing opened.
    void exportCancelledFromTheKeyboard_leavesNoFile_data() {
        QTest::addColumn<QString>("kind");
        // Keys are stored as ints and converted back to Qt::Key when they are sent.
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("pdf, Escape") << "pdf" << QList<int>{Qt::Key_Escape};
        QTest::newRow("xls, Tab and Space") << "xls" << QList<int>{Qt::Key_Tab, Qt::Key_Space};
        QTest::newRow("ics, Escape") << "ics" << QList<int>{Qt::Key_Escape};
    }
    void exportCancelledFromTheKeyboard_leavesNoFile() {
        QFETCH(QString, kind);
        QFETCH(QList<int>, keys);
        const auto w = window(ini(QStringLiteral(
            "[Zobraz PDF-XLS]\nzobrazPDF=1\nzobrazXLS=1\n[Zprávy]\nzprava-pdf=1\nzprava-xls=1\n")));
        // The window must be shown for the menu bar click and the keyboard focus to work.
        QVERIFY(showWindow(*w));
        const bool seen = inHeldExport(*w, kind, [&](LongWorkWindow& progress) {
            QVERIFY(progress.isVisible());
            // The cancel button starts with focus, so Escape or Space reaches it without a click.
            QCOMPARE(progress.focusWidget(), progress.cancelButton());
            // Each key goes to whichever widget has focus at that moment, so Tab's focus move
            // decides what Space presses.
            for (int key : keys)
                QTest::keyClick(progress.focusWidget(), Qt::Key(key));
            // The progress window must close as soon as the keys are sent, without waiting for the
            // work.
            QVERIFY(!progress.isVisible());
        });
        QVERIFY(seen);
        // Hidden entries are listed too, so a temporary file left by the stopped save would also
        // fail this check.
        QCOMPARE(userFolderEntries(), QStringList());
        QCOMPARE(messages, QStringList());
        QCOMPARE(opened, QStringList());
    }

    // An export that goes on to its end behind the progress window writes the
    // file and confirms it as a quick one does.
    void exportBehindTheProgressWindow_writesTheFile() {
        // Only the PDF confirmation is asked for. With no cesta setting the file goes to the
        // desktop, and nothing is opened.
        const auto w = window(ini(QStringLiteral("[Zprávy]\nzprava-pdf=1\n")));
        QVERIFY(showWindow(*w));
        const QString path = desktop() + u'/' + fileOf(QStringLiteral("pdf"));
        const bool seen = inHeldExport(*w, QStringLiteral("pdf"), [&](LongWorkWindow& progress) {
            QCOMPARE(progress.findChild<QLabel*>(QStringLiteral("longWorkText"))->text(),
                     QStringLiteral("Probíhá export…"));
            // While the work is held, nothing has reached the target path yet.
            QVERIFY(!QFile::exists(path));
            // Releases the work from inside the modal window. The scope guard in inHeldExport
            // later sets the same value again, which does no harm.
            LongWork::setHeld(false);
            // The window closes only once the event loop delivers the work's end, so the check is
            // retried rather than made once.
            QTRY_VERIFY(!progress.isVisible());
        });
        QVERIFY(seen);
        // Exactly one entry on the desktop, so no hidden temporary file remains beside the PDF.
        QCOMPARE(QDir(desktop()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{fileOf(QStringLiteral("pdf"))});
        // The PDF's second text line is its title, with the year and the crew.
        QCOMPARE(pdfLines(path).value(1), QStringLiteral("Velorim 2021 Směna A"));
        QCOMPARE(messages, QStringList{pdfConfirmation(path)});
    }

    // "Zrušit" pressed when the file has just been written comes too late:
    // the export ends as it would have, confirmed, so that no file is left
    // the user takes for cancelled.
    void exportCancelledTooLate_confirmsTheFile() {
        const auto w = window(ini(QStringLiteral("[Zprávy]\nzprava-pdf=1\n")));
        QVERIFY(showWindow(*w));
        const QString path = desktop() + u'/' + fileOf(QStringLiteral("pdf"));
        const bool seen = inHeldExport(*w, QStringLiteral("pdf"), [&](LongWorkWindow& progress) {
            // The work starts and waits; let go, it writes the file, and
            // the key comes without a turn of the event loop, which would
            // bring the work's end to the window first.
            QCoreApplication::processEvents();
            LongWork::setHeld(false);
            // Gives the worker up to 10 seconds to write the file.
            const QDeadlineTimer deadline(10000);
            // Yields the thread instead of processing events. That keeps the work's end from
            // reaching the window before the Escape key does.
            while (!QFile::exists(path) && !deadline.hasExpired())
                QThread::yieldCurrentThread();
            QVERIFY(QFile::exists(path));
            // Escape goes straight to the cancel button while the finished file already exists.
            QTest::keyClick(progress.cancelButton(), Qt::Key_Escape);
            QVERIFY(!progress.isVisible());
        });
        QVERIFY(seen);
        // Even though Zrušit was pressed, the written file is confirmed exactly as in a normal
        // export.
        QCOMPARE(messages, QStringList{pdfConfirmation(path)});
    }

    // The calendar holds what the sheet shows, a vacation day drawn on it included.
    void calendar_holdsTheSheetAsShown() {
        // No settings file, so the calendar is written to the desktop.
        const auto w = window();
        // January 2021 starts on a Friday: 4 January, a night, is column 8
        w->document().editGrid([&](Grid& g) { g.text(8, 2) = QStringLiteral("DO"); });
        mainMenu(*w).exportIcsAction->trigger();
        const QJsonObject cal =
            calendarDump(desktop() + QStringLiteral("/Velorim 2021 - Směna A.ics"));
        QCOMPARE(cal[u"name"].toString(), QStringLiteral("Velorim - Směna A"));
        const QJsonArray events = cal[u"events"].toArray();
        // 182 events for the whole year of this crew's sheet as shown, the vacation day included.
        QCOMPARE(events.size(), 182);
        // The first event is the drawn vacation day, which now replaces the night that was on 4
        // January.
        QCOMPARE(events.at(0)[u"start"].toString(), QStringLiteral("2021-01-04"));
        QCOMPARE(events.at(0)[u"summary"].toString(), QStringLiteral("Dovolená (DO)"));
        QCOMPARE(events.at(1)[u"summary"].toString(), QStringLiteral("Noční (N)"));
        QCOMPARE(events.at(1)[u"description"].toString(),
                 QStringLiteral("Pracovní doba 11 h\nNorvata, Směna A"));
        // the program's clock, in UTC
        QCOMPARE(events.at(1)[u"stamp"].toString(),
                 currentDateTime().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss+00:00")));
    }

    void calendar_withoutAnyShift_saysSoAndWritesNothing() {
        const auto w = window(ini(QStringLiteral("[Zprávy]\nzprava-xls=1\n")));
        // Each month m has its day cells in row 2*m, columns 1 to 37. A space in every one of them
        // leaves the year with no shift.
        w->document().editGrid([](Grid& g) {
            for (int m = 1; m <= 12; ++m)
                for (int c = 1; c <= 37; ++c)
                    g.text(c, 2 * m) = QStringLiteral(" ");
        });
        // The message appears even though only zprava-xls is set. Creating nothing is always
        // reported, not just confirmed when asked.
        mainMenu(*w).exportIcsAction->trigger();
        QCOMPARE(messages, QStringList{QStringLiteral("Pro Směna A není v roce 2021 žádná směna.\n"
                                                      "Kalendář ICS nebyl vytvořen.")});
        QVERIFY(QDir(desktop()).entryList(QDir::Files).isEmpty());
        QVERIFY(opened.isEmpty());
    }

    void pdf_leavesOutRow27_workbookKeepsIt() {
        const auto w = window();
        mainMenu(*w).exportPdfAction->trigger();
        mainMenu(*w).exportXlsAction->trigger();
        // Neither export leaves row 27 hidden in the document's own grid.
        QVERIFY(!w->document().grid().isRowHidden(27));
        // Without a settings file, neither export confirms anything.
        QVERIFY(messages.isEmpty());

        const QString pdf = desktop() + QStringLiteral("/Velorim 2021 Směna A.pdf");
        // The exported PDF uses its own page size, not the A4 the printer test checks.
        QCOMPARE(pdfInfo(pdf).value(QStringLiteral("Page size")), QStringLiteral("649 x 918 pts"));
        const QStringList lines = pdfLines(pdf);
        QCOMPARE(lines.value(0), QStringLiteral("PKS Norvata s. p. Zbrodov"));
        QCOMPARE(lines.value(1), QStringLiteral("Velorim 2021 Směna A"));
        QVERIFY(lines.contains(QStringLiteral("Prosinec")));
        // The Ʃ sign marks the sheet's totals, which must survive the PDF text encoding.
        QVERIFY(lines.join(u' ').contains(QStringLiteral("Ʃ")));
        QVERIFY(!lines.join(u' ').contains(Row27));

        const QJsonObject book =
            workbookDump(desktop() + QStringLiteral("/Velorim 2021 - Směna A.xlsx"));
        QCOMPARE(book[u"sheets"].toArray(), QJsonArray{QStringLiteral("Směna A")});
        const QJsonObject sheet = book[u"book"][u"Směna A"].toObject();
        // Grid row 27, column 0 becomes cell A28. The workbook keeps the row the PDF leaves out.
        QCOMPARE(sheet[u"cells"][u"A28"][u"v"].toString(), Row27);
        QCOMPARE(sheet[u"cells"][u"A2"][u"v"].toString(), QStringLiteral("Leden"));
        // Row 27's text spans columns A through AQ in one merged cell.
        QVERIFY(sheet[u"merged"].toArray().contains(QStringLiteral("A28:AQ28")));
        QVERIFY(sheet[u"hidden"].toArray().isEmpty());
    }

    void vacationOverlay_namesOnlyThePdf() {
        const auto w = window();
        // With the vacation overlay on, only the PDF name gains "a dovolená". The workbook name
        // stays the same.
        w->document().setVacationShown(true);
        mainMenu(*w).exportPdfAction->trigger();
        mainMenu(*w).exportXlsAction->trigger();
        // Switching crews ends the overlay, so Směna B's PDF has the plain name.
        crewTabs(*w)->setCurrentIndex(4); // another crew ends the overlay
        mainMenu(*w).exportPdfAction->trigger();
        QStringList files = QDir(desktop()).entryList(QDir::Files);
        // Sorted so the comparison does not depend on the order the folder is listed in.
        files.sort();
        QCOMPARE(files, (QStringList{QStringLiteral("Velorim 2021 - Směna A.xlsx"),
                                     QStringLiteral("Velorim 2021 Směna B.pdf"),
                                     QStringLiteral("Velorim 2021 a dovolená Směna A.pdf")}));
    }

    // The desktop folder is a file: a refusal that holds for root too.
    void failedWrite_showsTheErrorOnly_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pdf") << "pdf";
        QTest::newRow("xls") << "xls";
        QTest::newRow("ics") << "ics";
    }
    void failedWrite_showsTheErrorOnly() {
        QFETCH(QString, kind);
        const auto w = window(ini(QStringLiteral(
            "[Zobraz PDF-XLS]\nzobrazPDF=1\nzobrazXLS=1\n[Zprávy]\nzprava-pdf=1\nzprava-xls=1\n")));
        // Replaces the desktop folder with an ordinary file. Any path beneath it then fails with
        // "not a folder", whatever the user's rights.
        QVERIFY(QDir(desktop()).removeRecursively());
        QFile file(desktop());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        exportAs(kind, *w);
        // Removes the blocking file once the export has run. It does this before any check, so a
        // failed QCOMPARE cannot leave it behind.
        QFile::remove(desktop());

        const QString path = desktop() + u'/' + fileOf(kind);
        // Only the error is shown, even though the settings ask for both a confirmation and
        // opening.
        QCOMPARE(messages, QStringList{QStringLiteral("Soubor ") + path +
                                       QStringLiteral(" nelze uložit: Část cesty není složka")});
        QVERIFY(opened.isEmpty());
        // A failed export still leaves row 27 visible in the document.
        QVERIFY(!w->document().grid().isRowHidden(27));
    }

    void print_confirmsOnlyWhenAsked_data() {
        QTest::addColumn<int>("printMessage");
        QTest::addColumn<bool>("confirms");
        QTest::newRow("1 confirms") << 1 << true;
        QTest::newRow("2 does not") << 2 << false;
    }
    void print_confirmsOnlyWhenAsked() {
        QFETCH(int, printMessage);
        QFETCH(bool, confirms);
        // The value of zprava-tisk is filled in from the data row: 1 confirms and 2 stays silent.
        const auto w = window(ini(QStringLiteral("[Zprávy]\nzprava-tisk=%1\n").arg(printMessage)));
        mainMenu(*w).printAction->trigger();
        QCOMPARE(messages,
                 confirms ? QStringList{QStringLiteral(
                                "Velorim na rok 2021, pro Směna A.\n\nByl odeslán na tiskárnu")}
                          : QStringList());
        // The print goes to landscape A4, unlike the exported PDF.
        QCOMPARE(pdfInfo(printed).value(QStringLiteral("Page size")),
                 QStringLiteral("842 x 595 pts (A4)"));
        const QStringList lines = pdfLines(printed, true);
        QCOMPARE(lines.value(0), QStringLiteral("Velorim 2021 Směna A"));
        // Printing keeps row 27, which the PDF export leaves out.
        QVERIFY(lines.join(u' ').contains(Row27));
    }

    void print_withoutPrinter_saysSoAndNothingElse() {
        // The provider hands out no printer, which stands for a system without any printer
        // installed.
        output::setPrinterProvider([] { return std::unique_ptr<QPrinter>(); });
        const auto w = window(ini(QStringLiteral("[Zprávy]\nzprava-tisk=1\n")));
        mainMenu(*w).printAction->trigger();
        // Only the refusal is shown. The print confirmation asked for by zprava-tisk=1 never
        // appears.
        QCOMPARE(messages, QStringList{QStringLiteral(
                               "Tisk není možný: v systému není nainstalována žádná tiskárna.")});
    }

    void preview_showsTheSheetAndPrintsWithoutMessage() {
        const auto w = window(ini(QStringLiteral("[Zprávy]\nzprava-tisk=1\n")));
        bool shown = false;
        // The presenter receives the preview window before it is shown. It checks the window's
        // parent, title and single page, and then prints from it.
        output::setPreviewPresenter([&](output::PrintPreviewWindow& p) {
            shown = true;
            QCOMPARE(p.parentWidget(), w.get());
            QCOMPARE(p.windowTitle(), QStringLiteral("Náhled tisku"));
            QCOMPARE(p.preview()->pageCount(), 1);
            p.show();
            QTest::mouseClick(p.printButton(), Qt::LeftButton);
            // Printing from the preview leaves the preview window open.
            QVERIFY(p.isVisible());
        });
        mainMenu(*w).previewAction->trigger();
        QVERIFY(shown);
        // Printing from the preview is never confirmed, even with zprava-tisk=1.
        QVERIFY(messages.isEmpty());
        QCOMPARE(pdfLines(printed, true).value(0), QStringLiteral("Velorim 2021 Směna A"));
    }
};

VELORIM_TEST_MAIN_GUI(SheetOutputTest)
#include "tst_sheetoutput.moc"
