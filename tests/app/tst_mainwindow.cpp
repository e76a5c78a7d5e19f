// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it starts: what it shows without settings files, its
// size, its menus and what they enable, the names read to assistive
// technology, the lines of the sheet, and "Konec".

#include "MainWindowFixture.h"
#include "WindowTestBase.h"

#include "SideBarMenu.h"
#include "output/SheetOutput.h"
#include "sync/SyncDialog.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

using namespace velorim;
using namespace velorim::test;

namespace {

// The texts of a drop-down, a separator written as "—".
QStringList itemTexts(const QMenu* menu) {
    // Walks every action of the menu in order, hidden ones included, because actions() does not
    // filter by visibility; each separator becomes "—" so the expected lists show where separators
    // fall.
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return out;
}

} // namespace

class TestMainWindow : public WindowTestBase {
    Q_OBJECT

private slots:
    // The clock is held at noon on 1 June 2024, which is why every sheet, heading and status text
    // in these tests expects the year 2024.
    void initTestCase() { installRecorders(QDateTime(QDate(2024, 6, 1), QTime(12, 0))); }
    // Records are cleared before each test so that messages checked at the end of one test cannot
    // come from an earlier one.
    void init() { clearRecords(); }
    void cleanupTestCase() { removeRecorders(); }

    // With no files passed, makeWindow has nothing to read, so each value checked here is what the
    // window falls back to.
    void startsWithoutSettingsFiles() {
        const auto w = makeWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Velorim - PKS Norvata s. p.   Zbrodov"));
        QCOMPARE(statusLabel(*w)->text(),
                 QStringLiteral("PKS Norvata s. p.   Zbrodov - Ranní, rok - 2024"));
        QCOMPARE(headingLabel(*w)->text(),
                 QStringLiteral("<P align=\"center\">Ranní, rok - 2024</P>"));
        QCOMPARE(SideBarMenu::caption(), QStringLiteral("PKS  Norvata s. p."));
        QCOMPARE(w->document().calendarType(), QStringLiteral("Norvata"));
        QCOMPARE(w->document().crew(), QStringLiteral("Ranní"));
        QCOMPARE(w->document().year(), 2024);
        QCOMPARE(yearBox(*w)->value(), 2024);
        QCOMPARE(w->document().firmName(), QStringLiteral("PKS Norvata s. p.   Zbrodov"));
        QVERIFY(!w->document().computeSlidingDays());
        QVERIFY(!w->document().computeVacationFund());
        QVERIFY(!w->document().colorQuarters());
        // The firm name shown comes from elsewhere: the settings copy stays empty while firmName()
        // already holds the full text.
        QCOMPARE(w->document().settingsFirmName(), QString());
        QCOMPARE(w->startMode(), MainWindow::StartMode::FromSettings);
        QCOMPARE(w->document().vacationShown(), false);
        QCOMPARE(w->document().workingDir(), QDir::currentPath());

        const QStringList tabs{QStringLiteral("Ranní"),   QStringLiteral("Denní A"),
                               QStringLiteral("Denní B"), QStringLiteral("Směna A"),
                               QStringLiteral("Směna B"), QStringLiteral("Směna C"),
                               QStringLiteral("Směna D"), QStringLiteral("Směna E")};
        // All eight tabs exist at start; which of them are visible is checked type by type in the
        // crews tests.
        QCOMPARE(crewTabs(*w)->count(), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(crewTabs(*w)->tabText(i), tabs[i]);
        QCOMPARE(crewTabs(*w)->currentIndex(), 0);
        // The checked menu item follows the active tab 0.
        QVERIFY(mainMenu(*w).ranniAction->isChecked());

        // 41 is the sum of the type groups in offerTable of the crews tests: 1 + 1 + 1 + 8 + 7 + 4
        // + 19.
        QCOMPARE(calendarTypeBox(*w)->count(), 41);
        QVERIFY(!calendarTypeBox(*w)->isEditable());
        QCOMPARE(calendarTypeBox(*w)->currentText(), QStringLiteral("Norvata"));
        QCOMPARE(yearBox(*w)->minimum(), 1);
        QCOMPARE(yearBox(*w)->maximum(), 9999);
        QCOMPARE(computeButton(*w)->text(), QStringLiteral("Vypočítat"));
        QCOMPARE(zoomButton(*w)->text(), QStringLiteral("Zvětšit zobrazení"));

        // The sheet is on screen: January 2024 begins on a Monday.
        const Grid& g = w->document().grid();
        // 28 rows are the heading row 0, a day row and a shift row for each of the twelve months
        // (rows 1 to 24), then rows 25, 26 and 27. The 43 columns are the month name, 37 day
        // columns and five count columns (38 to 42).
        QCOMPARE(sheetView(*w)->model()->rowCount(), 28);
        QCOMPARE(sheetView(*w)->model()->columnCount(), 43);
        // January starts on a Monday, so its first day falls in day column 1 of its day row 1.
        QCOMPARE(sheetView(*w)->model()->index(1, 1).data().toString(), QStringLiteral("1"));
        // The month name in column 0 covers both the day row and the shift row of its month.
        QCOMPARE(sheetView(*w)->rowSpan(1, 0), 2);
        QCOMPARE(sheetView(*w)->rowHeight(0), 22);
        // The month name sits at row 1 of column 0, the top of its two-row block.
        QCOMPARE(g.text(0, 1), QStringLiteral("Leden"));
        // Starting without settings files must not raise any message.
        QVERIFY(messages.isEmpty());
    }

    void designSize_sheetIs959By600AndWindowHasNoMaximiseButton() {
        const auto w = makeWindow();
        QVERIFY(showWindow(*w));
        // The viewport, not the window, is what has the fixed 959 by 600 size.
        QCOMPARE(sheetView(*w)->viewport()->size(), QSize(959, 600));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        // Columns in proportion 65 : 21 x 37 : 20, 20, 20, 30, 20 of 952.
        int total = 0;
        // The widths must add up to exactly the viewport width; 65 + 37 x 21 + 20 + 20 + 20 + 30 +
        // 20 gives the 952 of the proportion.
        for (int c = 0; c < 43; ++c)
            total += sheetView(*w)->columnWidth(c);
        QCOMPARE(total, 959);
        QCOMPARE(sheetView(*w)->columnWidth(0), 65);  // 65 / 952 * 959 = 65.5
        // Column 41 is the fourth of the five count columns, the only one with weight 30.
        QCOMPARE(sheetView(*w)->columnWidth(41), 30); // 30 / 952 * 959 = 30.2
    }

    // "Nastavení" and "Konec" are top-level actions with no drop-down of their own, so they appear
    // here but have no row in mainMenu_dropDowns.
    void mainMenu_topLevelItemsInOrder() {
        const auto w = makeWindow();
        QStringList titles;
        for (const QAction* a : w->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{"Směny", "Dovolená", "Záchranka", "Export", "Tisk",
                                      "Nastavení", "Údržba", "Informace", "Konec"}));
    }

    void mainMenu_dropDowns_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        // Each row names a SideBarMenu by its object name; the crew menu lists all its items,
        // hidden ones included, since itemTexts does not filter.
        QTest::newRow("Směny") << "crewMenu" << QStringList{"Ranní",   "Ranní semitský", "—",
                                                            "Denní A", "Denní B",        "—",
                                                            "Směna A", "Směna B",        "Směna C",
                                                            "Směna D", "Směna E"};
        QTest::newRow("Dovolená") << "vacationMenu"
                                  << QStringList{"Načíst", "—", "Plánovat", "—", "Přehled týmu…"};
        QTest::newRow("Záchranka") << "rescueMenu" << QStringList{"Načíst", "—", "Plánovat"};
        QTest::newRow("Export") << "exportMenu" << QStringList{"Export do PDF",
                                                               "—",
                                                               "Export do XLS",
                                                               "—",
                                                               "Export do kalendáře (ICS)",
                                                               "—",
                                                               "Synchronizace kalendáře…"};
        QTest::newRow("Tisk") << "printMenu" << QStringList{"Náhled", "—", "Tisknout"};
        QTest::newRow("Údržba") << "maintenanceMenu"
                                << QStringList{"Restart",    "—", "Záloha dat",
                                               "Obnova dat", "—", "Odstranit data"};
        QTest::newRow("Informace")
            << "infoMenu" << QStringList{"Plánovací kalendář", "—", "Nápověda",
                                         "Nápověda PDF",       "—", "O programu"};
    }
    void mainMenu_dropDowns() {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        const auto w = makeWindow();
        // The menu is looked up by object name, so renaming a menu object breaks its row here.
        const auto* menu = w->findChild<SideBarMenu*>(name);
        QVERIFY(menu);
        QCOMPARE(itemTexts(menu), items);
    }

    // Lists every enabled command across the menu bar in menu order, then compares the whole list
    // at once.
    void mainMenu_onlyWorkingCommandsAreEnabled() {
        const auto w = makeWindow();
        QStringList enabled;
        for (const QAction* top : w->menuBar()->actions()) {
            // A top-level action without a drop-down counts by its own enabled state; top-level
            // actions with a drop-down are never listed themselves.
            if (!top->menu()) {
                if (top->isEnabled()) enabled << top->text();
                continue;
            }
            for (const QAction* a : top->menu()->actions())
                if (!a->isSeparator() && a->isEnabled()) enabled << a->text();
        }
        // Hidden items ("Ranní semitský", "Směna E" for Norvata) count as disabled.
        QCOMPARE(enabled, (QStringList{"Ranní",
                                       "Denní A",
                                       "Denní B",
                                       "Směna A",
                                       "Směna B",
                                       "Směna C",
                                       "Směna D",
                                       "Načíst",
                                       "Plánovat",
                                       "Přehled týmu…",
                                       "Načíst",
                                       "Plánovat",
                                       "Export do PDF",
                                       "Export do XLS",
                                       "Export do kalendáře (ICS)",
                                       "Synchronizace kalendáře…",
                                       "Náhled",
                                       "Tisknout",
                                       "Nastavení",
                                       "Restart",
                                       "Záloha dat",
                                       "Obnova dat",
                                       "Odstranit data",
                                       "Nápověda",
                                       "Nápověda PDF",
                                       "O programu",
                                       "Konec"}));
        // "Plánovací kalendář" is missing from the enabled list because it is not visible.
        QVERIFY(!mainMenu(*w).planningCalendarAction->isVisible());
    }

    void accessibleNames_followCaptionsAndLabels() {
        const auto w = makeWindow();
        const auto name = [](QObject* o) {
            return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
        };
        QCOMPARE(name(computeButton(*w)), QStringLiteral("Vypočítat"));
        QCOMPARE(name(zoomButton(*w)), QStringLiteral("Zvětšit zobrazení"));
        // The year box name keeps its trailing space after the dash.
        QCOMPARE(name(yearBox(*w)), QStringLiteral("Rok - "));
        // The calendar type box is named through its label, so the label must have the box as its
        // buddy.
        QCOMPARE(calendarTypeLabel(*w)->buddy(), calendarTypeBox(*w));
        QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(crewTabs(*w));
        // Only a lower bound is checked, since the tab bar may expose more accessible children
        // than its eight tabs.
        QCOMPARE(tabs->childCount() >= 8, true);
        // Child 3 is tab 3, the first of crews A to E.
        QCOMPARE(tabs->child(3)->text(QAccessible::Name), QStringLiteral("Směna A"));
    }

    // Left is a blue line at Monday columns 1, 8, 15, 22, 29 and 36, those with (col - 1) % 7 ==
    // 0; bottom is a black line on even rows from 2 to 26. Row 0 and row 27 have no bottom, and
    // column 37 is no Monday since 36 % 7 is 1.
    void gridLines_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("bottom");
        QTest::newRow("Monday heading") << 1 << 0 << true << false;
        QTest::newRow("Monday, day row") << 8 << 1 << true << false;
        QTest::newRow("Monday, shift row") << 15 << 2 << true << true;
        QTest::newRow("last Monday, December shifts") << 36 << 24 << true << true;
        QTest::newRow("Monday, repeated heading") << 29 << 25 << true << false;
        QTest::newRow("Monday, overview line") << 22 << 26 << true << true;
        QTest::newRow("Monday, last row") << 1 << 27 << true << false;
        QTest::newRow("Tuesday, shift row") << 2 << 2 << false << true;
        QTest::newRow("month name, shift row") << 0 << 12 << false << true;
        QTest::newRow("Sunday, day row") << 7 << 3 << false << false;
        QTest::newRow("counts, shift row") << 41 << 4 << false << true;
        QTest::newRow("row 0 is even but above the months") << 5 << 0 << false << false;
        QTest::newRow("column 37") << 37 << 27 << false << false;
    }
    void gridLines() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, left);
        QFETCH(bool, bottom);
        // The borders depend on column and row alone, not on the year or on what the cells hold.
        const CellBorders b = output::yearSheetBorders(col, row);
        // A default CellBorders has no side set, so a row that expects no lines compares against
        // it unchanged.
        CellBorders expected;
        if (left) expected.left = BorderLine{QColor(0x00, 0x00, 0xFF), 1};
        if (bottom) expected.bottom = BorderLine{QColor(0x00, 0x00, 0x00), 1};
        QCOMPARE(b, expected);
    }

    void gridLines_monthLineRunsUnderTheMonthName() {
        const auto w = makeWindow();
        // Column 0 of a month is one block over its two rows.
        const CellBorders b = sheetView(*w)->bordersAt(0, 3);
        QCOMPARE(b.bottom, std::optional(BorderLine{QColor(0, 0, 0), 1}));
    }

    void quitCommand_closesTheWindow() {
        const auto w = makeWindow();
        QVERIFY(showWindow(*w));
        mainMenu(*w).quitAction->trigger();
        // The window must be shown first so that hiding it can be observed.
        QVERIFY(!w->isVisible());
    }

    // "Synchronizace kalendáře…" opens the sync set to the sheet shown.
    void syncCommand_opensTheSyncOfTheSheetShown() {
        const auto w = makeWindow();
        QVERIFY(showWindow(*w));
        const calendar::YearSheetDocument& sheet = w->document();
        // Non-empty type and crew keep the dialog checks below from passing on two empty combo
        // boxes.
        QVERIFY(!sheet.calendarType().isEmpty() && !sheet.crew().isEmpty());
        // The first lambda opens the dialog, the second inspects it while it is open, and the
        // result tells whether the dialog appeared at all. A failed QVERIFY inside the second
        // lambda only returns from that lambda, but the failure is still recorded.
        const bool opened = inModalWindow<app::SyncDialog>(
            [&] { mainMenu(*w).syncAction->trigger(); },
            [&](app::SyncDialog& dialog) {
                const auto* type = dialog.findChild<QComboBox*>(QStringLiteral("calendarType"));
                const auto* crew = dialog.findChild<QComboBox*>(QStringLiteral("crew"));
                const auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("fromYear"));
                QVERIFY(type && crew && from);
                QCOMPARE(type->currentText(), sheet.calendarType());
                QCOMPARE(crew->currentText(), sheet.crew());
                // The sync starts from the year of the sheet shown.
                QCOMPARE(from->value(), sheet.year());
            });
        QVERIFY(opened);
    }
};

VELORIM_TEST_MAIN_GUI(TestMainWindow)
#include "tst_mainwindow.moc"
