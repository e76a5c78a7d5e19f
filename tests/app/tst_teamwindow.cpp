// SPDX-License-Identifier: GPL-3.0-or-later
// "Dovolená" › "Přehled týmu…": the send files of a folder side by side.
#include "HomeFolders.h"
#include "MainWindowFixture.h"
#include "OutputReaders.h"
#include "WindowTestBase.h"

#include "Fonts.h"
#include "GridView.h"
#include "team/TeamOverviewWindow.h"
#include "vacation/TeamSheet.h"
#include "widgets/LongWork.h"
#include "writers/PrintPreviewWindow.h"
#include "writers/PrinterAccess.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velorim;
using namespace velorim::test;
using vacation::TeamDayRow;
using vacation::TeamFirstDayCol;
using vacation::TeamMonthRow;

namespace {

// Maps the name of each entry that QDir::Files lists directly in `dir` (no subfolders, no hidden
// files) to its bytes, so that a snapshot taken before the window opens can be compared whole with
// one taken after, showing the folder was only read.
QMap<QString, QByteArray> folderBytes(const QString& dir) {
    QMap<QString, QByteArray> out;
    for (const QString& name : QDir(dir).entryList(QDir::Files))
        out.insert(name, fileContents(dir + u'/' + name));
    return out;
}

// Unlike a soft test failure, a missing widget ends the whole run through qFatal, so a renamed
// object name stops every test here instead of failing one check with a null pointer.
template <typename T> T* child(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no widget %s", name);
    return found;
}

// The count row's cell under the day of the month, as the window shows it;
// null when the day is not shown.
const Cell* countCell(const Grid& g, const QString& month, int day) {
    // The count row is taken to be the grid's last row, and the day is matched as plain number
    // text, so day 5 is found as "5", not "05"; both the month row and the day row must match,
    // because the same day number appears once in every month.
    for (int c = TeamFirstDayCol; c < g.colCount(); ++c)
        if (g.text(c, TeamMonthRow) == month && g.text(c, TeamDayRow) == QString::number(day))
            return &g.cellAt(c, g.rowCount() - 1);
    return nullptr;
}

// Pages through the days with the scroll bar's keys until August shows.
bool scrollToAugust(TeamOverviewWindow& w) {
    // Runs in two bounded phases: PageDown at most 20 times until 9 August is in view, then Left
    // at most 40 times until 5 August is too, which undoes a page that went past it. True only
    // when both ends, and so 5 to 9 August, are shown; a grid that never reaches August gives
    // false instead of a hang.
    auto* days = child<QScrollBar>(w, "dayBar");
    const GridView& view = *child<GridView>(w, "sheetView");
    for (int page = 0; page < 20 && !countCell(view.grid(), QStringLiteral("Srpen"), 9); ++page)
        QTest::keyClick(days, Qt::Key_PageDown);
    for (int step = 0; step < 40 && !countCell(view.grid(), QStringLiteral("Srpen"), 5); ++step)
        QTest::keyClick(days, Qt::Key_Left);
    return countCell(view.grid(), QStringLiteral("Srpen"), 5) &&
           countCell(view.grid(), QStringLiteral("Srpen"), 9);
}

// A main window whose team overview reads the fixture team from "tym", with
// `moreSettings` after that line of "Nastaveni.dat".
std::unique_ptr<MainWindow> windowOverFixtureTeam(const QString& moreSettings = {}) {
    // The settings file points the overview at "tym", and the fixture team is copied there before
    // any test opens the overview, which reads the folder only when it opens.
    auto main = makeWindow({{QStringLiteral("Nastaveni.dat"),
                             ini(QStringLiteral("[Přehled týmu]\ncesta=tym\n") + moreSettings)}});
    copyFixtureFolder(QStringLiteral("team"), QStringLiteral("tym"));
    return main;
}

} // namespace

// Each test opens the overview from the main window's menu and drives it inside inModalWindow's
// second callback; `messages` collects what the program reported, and every test expects it to
// stay empty.
class TeamWindowTest : public WindowTestBase {
    Q_OBJECT

private slots:
    // The recorders fix the clock at 1 June 2024 12:00, which is why every title reads 2024. The
    // printer provider makes each print a high-resolution A4 PDF at printer.pdf under the test
    // root, so tests can read back what the printer got.
    void initTestCase() {
        registerSheetFonts();
        installRecorders(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        // The printer prints into a PDF.
        output::setPrinterProvider([] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(testRoot() + QStringLiteral("/printer.pdf"));
            p->setPageSize(QPageSize(QPageSize::A4));
            return p;
        });
    }
    // Runs before every test, so each one starts with no recorded messages and no user folders,
    // and an empty desktop really means this test wrote nothing there.
    void init() {
        clearRecords();
        removeUserFolders();
    }
    // An empty provider replaces the PDF printer set in initTestCase.
    void cleanupTestCase() {
        removeRecorders();
        output::setPrinterProvider({});
    }

    // Limit 2 is the default. In the fixture, 5 and 6 August have 3 absent (over 2, so red), 7
    // August has 2 (not over) and 8 August nobody (shown empty, not "0"). One step down to limit 1
    // adds 7 August, with its 2, to the list. The second opening checks that the folder and limit
    // were saved and read back.
    void folderTypedIn_showsCountsAndDaysOverTheLimit_andIsRemembered() {
        const auto main = makeWindow();
        copyFixtureFolder(QStringLiteral("team"), QStringLiteral("tym"));
        const QString folder = QDir::current().filePath(QStringLiteral("tym"));
        const QMap<QString, QByteArray> before = folderBytes(folder);
        QVERIFY(showWindow(*main));

        const bool opened = inModalWindow<TeamOverviewWindow>(
            [&] { mainMenu(*main).teamOverviewAction->trigger(); },
            [&](TeamOverviewWindow& w) {
                auto* edit = child<QLineEdit>(w, "folderEdit");
                auto* limit = child<QSpinBox>(w, "limitBox");
                auto* overLimit = child<QLabel>(w, "overLimitLabel");
                const GridView& view = *child<GridView>(w, "sheetView");
                QCOMPARE(limit->value(), 2); // the default
                edit->selectAll();
                QTest::keyClicks(edit, folder);
                QTest::keyClick(edit, Qt::Key_Return);
                // Loading runs in the background, so the test polls until it has ended and all 9
                // rows are there.
                QTRY_VERIFY(!w.isLoading() && view.grid().rowCount() == 9);

                QCOMPARE(view.grid().text(0, 2),
                         QStringLiteral("Jan Novák – dovolena-2024-Směna A.dat"));
                QCOMPARE(view.grid().text(0, 3), QStringLiteral("Petr Šťastný"));
                QCOMPARE(view.grid().text(0, 8), QStringLiteral("Nepřítomných"));
                QCOMPARE(overLimit->text(),
                         QStringLiteral("Víc nepřítomných než 2: 05.08. (3), 06.08. (3)"));
                // The entry the message names as no day of 2024 is reported with its file and
                // line, and the rest of that file and of the folder still loads.
                QVERIFY(child<QPlainTextEdit>(w, "problemsBox")
                            ->toPlainText()
                            .startsWith(QStringLiteral("dovolena-2024-Směna B.dat, řádek 7: "
                                                       "Záznam „3102DO“ není den roku 2024.\n")));

                QVERIFY(scrollToAugust(w));
                QCOMPARE(countCell(view.grid(), QStringLiteral("Srpen"), 5)->text,
                         QStringLiteral("3"));
                QCOMPARE(countCell(view.grid(), QStringLiteral("Srpen"), 5)->color, colors::Red);
                QCOMPARE(countCell(view.grid(), QStringLiteral("Srpen"), 7)->text,
                         QStringLiteral("2"));
                QVERIFY(countCell(view.grid(), QStringLiteral("Srpen"), 7)->color.isNone());
                QVERIFY(countCell(view.grid(), QStringLiteral("Srpen"), 8)->text.isEmpty());

                // One less allowed: 7 August is over the limit too.
                limit->setFocus();
                // Key_Down lowers the spin box from 2 to 1, and a plain QCOMPARE follows because
                // the label and colours change at once, with no reload of the folder.
                QTest::keyClick(limit, Qt::Key_Down);
                QCOMPARE(overLimit->text(), QStringLiteral("Víc nepřítomných než 1: 05.08. (3), "
                                                           "06.08. (3), 07.08. (2)"));
                QCOMPARE(countCell(view.grid(), QStringLiteral("Srpen"), 7)->color, colors::Red);
                w.close();
            });
        QVERIFY(opened);
        QCOMPARE(messages, QStringList());

        // Opened again: the folder and the limit are remembered and read at once.
        const bool again = inModalWindow<TeamOverviewWindow>(
            [&] { mainMenu(*main).teamOverviewAction->trigger(); },
            [&](TeamOverviewWindow& w) {
                QCOMPARE(child<QLineEdit>(w, "folderEdit")->text(), folder);
                QCOMPARE(child<QSpinBox>(w, "limitBox")->value(), 1);
                // QTRY here, because opening the window with a remembered folder starts a fresh
                // background load.
                QTRY_COMPARE(child<QLabel>(w, "overLimitLabel")->text(),
                             QStringLiteral("Víc nepřítomných než 1: 05.08. (3), 06.08. (3), "
                                            "07.08. (2)"));
                // The whole overview goes to the desktop as PDF and workbook, and to the printer.
                // The exports are written off the window's thread, one at a time.
                QTest::mouseClick(child<QPushButton>(w, "pdfButton"), Qt::LeftButton);
                // Each export is awaited before the next button is clicked, because while one runs
                // its start buttons are disabled (see the cancel test), so an early click would be
                // lost.
                QTRY_VERIFY(!w.isExporting());
                QTest::mouseClick(child<QPushButton>(w, "workbookButton"), Qt::LeftButton);
                QTRY_VERIFY(!w.isExporting());
                QTest::mouseClick(child<QPushButton>(w, "printButton"), Qt::LeftButton);
            });
        QVERIFY(again);
        QCOMPARE(messages, QStringList());
        QCOMPARE(pdfLines(testRoot() + QStringLiteral("/printer.pdf")).value(0),
                 QStringLiteral("Přehled dovolené 2024"));
        const QJsonObject book =
            workbookDump(desktop() + QStringLiteral("/Přehled dovolené 2024.xlsx"));
        // Grid row 3 holds Petr Šťastný, and the workbook starts at row 1, so the same worker
        // lands in cell A4.
        QCOMPARE(book[QStringLiteral("book")][QStringLiteral("Přehled dovolené 2024")]
                     [QStringLiteral("cells")][QStringLiteral("A4")][QStringLiteral("v")]
                         .toString(),
                 QStringLiteral("Petr Šťastný"));
        const QStringList pdf = pdfLines(desktop() + QStringLiteral("/Přehled dovolené 2024.pdf"));
        QVERIFY(pdf.contains(QStringLiteral("Přehled dovolené 2024")));
        QVERIFY(
            pdf.join(u' ').contains(QStringLiteral("Karel Dvořák – dovolena-2024-Směna B.dat")));
        // The whole settings file is compared, so it must hold exactly the folder and the lowered
        // limit of 1 and nothing more.
        QCOMPARE(fileContents(QStringLiteral("Nastaveni.dat")),
                 ini(QStringLiteral("[Přehled týmu]\ncesta=%1\nlimit=1\n").arg(folder)));
        QCOMPARE(folderBytes(folder), before); // the files read stay as they were
    }

    // An export started and stopped with "Zrušit" from the keyboard: the
    // window is free again and neither the file nor a temporary one is left.
    void exportCancelledFromTheKeyboard_leavesNoFile() {
        // For each export: the start button becomes disabled, the cancel button appears and takes
        // focus, so Space presses it. The cancel takes effect before the next line, since the
        // checks right after it do not wait. The desktop listing includes hidden entries, so a
        // leftover temporary file would show too.
        const auto main = windowOverFixtureTeam();
        QVERIFY(showWindow(*main));
        const bool opened = inModalWindow<TeamOverviewWindow>(
            [&] { mainMenu(*main).teamOverviewAction->trigger(); },
            [&](TeamOverviewWindow& w) {
                QTRY_VERIFY(!w.isLoading() && !w.overview().workers.empty());
                auto* cancel = child<QPushButton>(w, "cancelButton");
                QVERIFY(!cancel->isVisible());
                for (const char* name : {"pdfButton", "workbookButton"}) {
                    auto* start = child<QPushButton>(w, name);
                    QTest::mouseClick(start, Qt::LeftButton);
                    QVERIFY(w.isExporting());
                    QVERIFY(cancel->isVisible());
                    QVERIFY(!start->isEnabled());
                    QCOMPARE(w.focusWidget(), cancel);
                    QTest::keyClick(cancel, Qt::Key_Space);
                    QVERIFY(!w.isExporting());
                    QVERIFY(!cancel->isVisible());
                    QVERIFY(start->isEnabled());
                }
            });
        QVERIFY(opened);
        QCOMPARE(messages, QStringList());
        QCOMPARE(QDir(desktop()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A PDF stopped half-written, the work waiting after its first rows: no
    // file is there then, nor after the cancel, nor a temporary one (the
    // system may keep that one nameless until the file is complete).
    void pdfCancelledWhileWriting_leavesNoFile() {
        // The hold keeps the export from finishing after its rows are written; the scope guard
        // lets it go even when a check fails early, so later tests are not left held.
        const auto main = windowOverFixtureTeam();
        QVERIFY(showWindow(*main));
        LongWork::setHeld(true);
        const auto letGo = qScopeGuard([] { LongWork::setHeld(false); });
        // Counts hidden entries as well, so a named temporary file would also make the list
        // non-empty.
        const auto desktopEntries = [] {
            return QDir(desktop()).entryList(QDir::AllEntries | QDir::Hidden |
                                             QDir::NoDotAndDotDot);
        };
        const bool opened = inModalWindow<TeamOverviewWindow>(
            [&] { mainMenu(*main).teamOverviewAction->trigger(); },
            [&](TeamOverviewWindow& w) {
                QTRY_VERIFY(!w.isLoading() && !w.overview().workers.empty());
                auto* bar = child<QProgressBar>(w, "exportBar");
                QTest::mouseClick(child<QPushButton>(w, "pdfButton"), Qt::LeftButton);
                // The bar says the rows have been written.
                QTRY_VERIFY(bar->maximum() > 0 && bar->value() == bar->maximum());
                QCOMPARE(desktopEntries(), QStringList());
                QVERIFY(w.isExporting());
                QTest::keyClick(child<QPushButton>(w, "cancelButton"), Qt::Key_Space);
                QVERIFY(!w.isExporting());
            });
        QVERIFY(opened);
        QCOMPARE(messages, QStringList());
        QCOMPARE(desktopEntries(), QStringList());
    }

    // "Náhled" and "Vytisknout" lay the overview out on a thread of their
    // own behind a progress window; "Zrušit" from the keyboard shows and
    // prints nothing.
    void previewAndPrintCancelledFromTheKeyboard_showAndPrintNothing_data() {
        // Each row gives the button's object name, the text the progress window must show and the
        // keys sent to whatever has focus, one after another, starting on its cancel button.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("preview, Escape") << "previewButton"
                                         << "Připravuje se náhled…" << QList<int>{Qt::Key_Escape};
        QTest::newRow("print, Tab and Space")
            << "printButton"
            << "Probíhá tisk…" << QList<int>{Qt::Key_Tab, Qt::Key_Space};
    }
    void previewAndPrintCancelledFromTheKeyboard_showAndPrintNothing() {
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(QList<int>, keys);
        const auto main = windowOverFixtureTeam(QStringLiteral("[Zprávy]\nzprava-tisk=1\n"));
        const QString printed = testRoot() + QStringLiteral("/printer.pdf");
        QFile::remove(printed);
        bool previewShown = false;
        // The presenter only records that a preview would have been shown, so no preview window
        // opens during the test.
        output::setPreviewPresenter([&](output::PrintPreviewWindow&) { previewShown = true; });
        // Restores the presenter and releases the hold even when a check fails halfway, because
        // the hold is turned on inside the callback.
        const auto restore = qScopeGuard([] {
            output::setPreviewPresenter({});
            LongWork::setHeld(false);
        });
        QVERIFY(showWindow(*main));
        bool progressSeen = false;
        const bool opened = inModalWindow<TeamOverviewWindow>(
            [&] { mainMenu(*main).teamOverviewAction->trigger(); },
            [&](TeamOverviewWindow& w) {
                QTRY_VERIFY(!w.isLoading() && !w.overview().workers.empty());
                // Turned on only after the folder has loaded, so only the work the button starts
                // is held and the progress window stays up long enough to be cancelled.
                LongWork::setHeld(true);
                progressSeen = inModalWindow<LongWorkWindow>(
                    [&] {
                        QTest::mouseClick(child<QPushButton>(w, qPrintable(button)),
                                          Qt::LeftButton);
                    },
                    [&](LongWorkWindow& progress) {
                        QCOMPARE(progress.parentWidget(), &w);
                        QCOMPARE(child<QLabel>(progress, "longWorkText")->text(), text);
                        QCOMPARE(progress.focusWidget(), progress.cancelButton());
                        for (int key : keys)
                            QTest::keyClick(progress.focusWidget(), Qt::Key(key));
                        // The progress window must be gone right after the keys, with no wait, so
                        // the cancel acts at once.
                        QVERIFY(!progress.isVisible());
                    });
            });
        QVERIFY(opened);
        QVERIFY(progressSeen);
        QVERIFY(!previewShown);
        // printer.pdf was removed before the test, so its absence shows that the cancelled print
        // sent nothing to the printer.
        QVERIFY(!QFile::exists(printed));
        QCOMPARE(messages, QStringList());
    }

    // The preview shows every page the printer gets, one at a time, and
    // prints from there without the print's message.
    void preview_pagesThroughWhatThePrinterGets() {
        const auto main = windowOverFixtureTeam(QStringLiteral("[Zprávy]\nzprava-tisk=1\n"));
        const QString printed = testRoot() + QStringLiteral("/printer.pdf");
        QFile::remove(printed);
        int pages = 0;
        // Starts on page 1 with "previous" disabled, clicks "next" once for each of pages 2 to the
        // last, checking the current page each time, then expects "next" disabled and "previous"
        // enabled. Printing from there must produce printer.pdf while the preview stays open.
        output::setPreviewPresenter([&](output::PrintPreviewWindow& p) {
            p.show();
            pages = p.preview()->pageCount();
            QVERIFY(!p.previousButton()->isEnabled());
            for (int page = 2; page <= pages; ++page) {
                QTest::mouseClick(p.nextButton(), Qt::LeftButton);
                QCOMPARE(p.preview()->currentPage(), page);
            }
            QVERIFY(!p.nextButton()->isEnabled());
            QVERIFY(p.previousButton()->isEnabled());
            QTest::mouseClick(p.printButton(), Qt::LeftButton);
            QTRY_VERIFY(QFile::exists(printed));
            QVERIFY(p.isVisible());
        });
        const auto restore = qScopeGuard([] { output::setPreviewPresenter({}); });
        QVERIFY(showWindow(*main));
        const bool opened = inModalWindow<TeamOverviewWindow>(
            [&] { mainMenu(*main).teamOverviewAction->trigger(); },
            [&](TeamOverviewWindow& w) {
                QTRY_VERIFY(!w.isLoading() && !w.overview().workers.empty());
                QTest::mouseClick(child<QPushButton>(w, "previewButton"), Qt::LeftButton);
            });
        QVERIFY(opened);
        QVERIFY(pages > 1); // a year of days is wider than a page
        // The printed PDF must have as many pages as the preview showed, and the title once on
        // each page, so every printed page carries the heading.
        QCOMPARE(pdfInfo(printed).value(QStringLiteral("Pages")).toInt(), pages);
        QCOMPARE(pdfLines(printed).count(QStringLiteral("Přehled dovolené 2024")), pages);
        QCOMPARE(messages, QStringList());
    }

    // A FIFO and a link out of the folder: the window reads the rest, lists
    // both as problems and shows nothing of the linked file.
    void folderWithAFifoAndALinkOut_loadsTheRestAndListsThem() {
        // The private file lies outside "tym" and only its owner may read or write it; inside the
        // folder a FIFO and a link to that file are added under names of the "dovolena-2024-…"
        // form that the overview reads.
        const auto main = windowOverFixtureTeam();
        writeFile(QStringLiteral("soukromy.dat"), "[Tajné jméno]\r\ndny=0101DO\r\n");
        QVERIFY(QFile::setPermissions(QStringLiteral("soukromy.dat"),
                                      QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray fifo = QFile::encodeName(QStringLiteral("tym/dovolena-2024-Fronta.dat"));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("../soukromy.dat"),
                            QStringLiteral("tym/dovolena-2024-Cizí.dat")));
        QVERIFY(showWindow(*main));
        const bool opened = inModalWindow<TeamOverviewWindow>(
            [&] { mainMenu(*main).teamOverviewAction->trigger(); },
            [&](TeamOverviewWindow& w) {
                // Should the reading block all the same, a writer opened once
                // lets it go on, so that the window can close.
                const auto release = qScopeGuard([&] {
                    // Opening the write end without blocking wakes a reader stuck opening the
                    // FIFO. When no reader is waiting, the open fails, and there is nothing to
                    // close.
                    const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) ::close(fd);
                });
                const GridView& view = *child<GridView>(w, "sheetView");
                QTRY_VERIFY(!w.isLoading() && view.grid().rowCount() == 9);
                const QString problems = child<QPlainTextEdit>(w, "problemsBox")->toPlainText();
                // Both files are listed as problems, the link first, and the folder's other files
                // still give the usual 9 rows.
                QVERIFY(problems.startsWith(
                    QStringLiteral("dovolena-2024-Cizí.dat: Odkaz vede mimo složku; nečte se.\n"
                                   "dovolena-2024-Fronta.dat: Není to obyčejný soubor; nečte "
                                   "se.\n")));
                // No row's name cell and no problem line may carry the private file's heading,
                // which proves the link target was never read.
                for (int r = 0; r < view.grid().rowCount(); ++r)
                    QVERIFY(!view.grid().text(0, r).contains(QStringLiteral("Tajné")));
                QVERIFY(!problems.contains(QStringLiteral("Tajné")));
            });
        QVERIFY(opened);
        QCOMPARE(messages, QStringList());
    }

    // The worker's own plan and name come from the Norvata files in the working directory, not
    // from "tym". With limit 3, no day is over it until the box is ticked; the worker's own row
    // then makes 5 August 4, one above the 3 absent there in the fixture folder.
    void ownPlan_addsTheWorkersOwnRow() {
        const auto main =
            makeWindow({{QStringLiteral("Norvata-dovolena-2024.dat"),
                         ini(QStringLiteral("[Ranní]\ndny=0508DO0708KV\nKV=11\n"))},
                        {QStringLiteral("Norvata-2024.dat"),
                         ini(QStringLiteral("[Dovolená]\nJméno-Ranní=Ivana Bílá\n"))},
                        {QStringLiteral("Nastaveni.dat"),
                         ini(QStringLiteral("[Přehled týmu]\ncesta=tym\nlimit=3\n"))}});
        copyFixtureFolder(QStringLiteral("team"), QStringLiteral("tym"));
        const QByteArray plan = readFile(QStringLiteral("Norvata-dovolena-2024.dat"));
        QVERIFY(showWindow(*main));
        const bool opened = inModalWindow<TeamOverviewWindow>(
            [&] { mainMenu(*main).teamOverviewAction->trigger(); },
            [&](TeamOverviewWindow& w) {
                auto* overLimit = child<QLabel>(w, "overLimitLabel");
                QTRY_COMPARE(overLimit->text(),
                             QStringLiteral("Žádný den nemá víc nepřítomných než 3."));
                QTest::mouseClick(child<QCheckBox>(w, "ownPlanBox"), Qt::LeftButton);
                QTRY_COMPARE(overLimit->text(),
                             QStringLiteral("Víc nepřítomných než 3: 05.08. (4)"));
                const Grid& g = child<GridView>(w, "sheetView")->grid();
                // The own row is added second to last, just above the count row, with the crew
                // taken from the plan's section name.
                QCOMPARE(g.text(0, g.rowCount() - 2), QStringLiteral("Ivana Bílá"));
                QCOMPARE(g.text(vacation::TeamCrewCol, g.rowCount() - 2), QStringLiteral("Ranní"));
            });
        QVERIFY(opened);
        // The plan is only read: its bytes stay exactly as written.
        QCOMPARE(readFile(QStringLiteral("Norvata-dovolena-2024.dat")), plan);
        // The ticked box is kept in the settings file, checked as raw bytes with a CRLF line end.
        QVERIFY(readFile(QStringLiteral("Nastaveni.dat")).contains("vlastn\xed pl\xe1n=1\r\n"));
    }
};

VELORIM_TEST_MAIN_GUI(TeamWindowTest)
#include "tst_teamwindow.moc"
