// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom of the main window ("Zvětšit zobrazení" and fitting the sheet to
// the window): rows, fonts and the fixed column that fit, and what the zoom
// reads again, as the type box does.

#include "MainWindowFixture.h"
#include "WindowTestBase.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

using namespace velorim;
using namespace velorim::test;

// Each test builds its own window through makeWindow; the recorders are installed once for the
// class and only their records are cleared between tests.
class TestMainWindowZoom : public WindowTestBase {
    Q_OBJECT

private slots:
    // Every case below expects the year 2024 in file names and headings, which agrees with the
    // date and time passed here.
    void initTestCase() { installRecorders(QDateTime(QDate(2024, 6, 1), QTime(12, 0))); }
    // Runs before each test function, so the records checked later (such as `messages`) hold only
    // what the current test produced.
    void init() { clearRecords(); }
    void cleanupTestCase() { removeRecorders(); }

    // Worked row for 1920x1000: (1000-599)/29 = 13.83, so rows 13+22 = 35 and font trunc(6.91)+8 =
    // 14; (1920-894)/42 = 24.43, so the fixed column is 24+65 = 89.
    void fitToWindow_fitsRowsFontsAndFixedColumn_data() {
        QTest::addColumn<QSize>("gridSize");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("fixedWidth");
        // rows trunc((H-599)/29)+22, font trunc((H-599)/29*0.5)+8, fixed trunc((W-894)/42)+65
        QTest::newRow("design 959x600") << QSize(959, 600) << 22 << 8 << 66;
        // (570-599)/29 is exactly -1, giving 21 rows; the font term -0.5 truncates to 0, so the
        // font stays at 8.
        QTest::newRow("570 high: trunc(-1)") << QSize(959, 570) << 21 << 8 << 66;
        // Truncation goes toward zero, not down: -2.03 becomes -2 (not -3) for 20 rows, and the
        // font term -1.02 becomes -1 for 7 points.
        QTest::newRow("540 high: trunc(-2.03)") << QSize(959, 540) << 20 << 7 << 66;
        QTest::newRow("1000 high: trunc(13.8)") << QSize(1920, 1000) << 35 << 14 << 89;
        // A width under 894 makes the column term negative: (800-894)/42 = -2.24 truncates to -2,
        // so 63; the height 658 still adds 2 rows and 1 point.
        QTest::newRow("narrower than 894") << QSize(800, 658) << 24 << 9 << 63;
    }
    void fitToWindow_fitsRowsFontsAndFixedColumn() {
        QFETCH(QSize, gridSize);
        QFETCH(int, rowHeight);
        QFETCH(int, points);
        QFETCH(int, fixedWidth);
        // The year is set to 2025 before the zoom so the check below can show the zoom keeps it.
        const auto w = makeWindow();
        yearBox(*w)->setValue(2025);
        // Fixing the sheet view's size makes the area the zoom reads equal to the data row,
        // whatever the screen size.
        sheetView(*w)->setFixedSize(gridSize);
        w->fitToWindow();

        const Grid& g = w->document().grid();
        // After the zoom the window is in the same start mode that picking from the type box
        // gives.
        QCOMPARE(w->startMode(), MainWindow::StartMode::FromTypeBox);
        // Every row of the grid is checked, not only the first, so a row left at its old height
        // fails.
        for (int r = 0; r < g.rowCount(); ++r)
            QCOMPARE(g.rowHeight(r), rowHeight);
        // The view's own row height must follow the grid's, not only the document's value.
        QCOMPARE(sheetView(*w)->rowHeight(27), rowHeight);
        QCOMPARE(g.fontSize(), points);
        QCOMPARE(g.fixedFontSize(), points);
        QCOMPARE(g.fixedColWidth(), fixedWidth);
        // The zoom recomputes without going back to the settings or this year.
        QCOMPARE(w->document().year(), 2025);

        // Rows and fonts stay through the next recomputation.
        computeButton(*w)->click();
        // After a compute the rows and fonts keep their zoomed values instead of falling back to
        // the design ones.
        QCOMPARE(g.rowHeight(5), rowHeight);
        QCOMPARE(g.fontSize(), points);
    }

    // The first click maximises the window; the second restores the 959x600 sheet, and the values
    // then match the "design 959x600" data row (22, 8, 66).
    void zoomButton_togglesCaptionAndWindowState() {
        const auto w = makeWindow();
        QVERIFY(showWindow(*w));
        zoomButton(*w)->click();
        QCOMPARE(zoomButton(*w)->text(), QStringLiteral("Původní zobrazení"));
        QVERIFY(w->isMaximized());
        QCOMPARE(w->startMode(), MainWindow::StartMode::FromTypeBox);
        zoomButton(*w)->click();
        QCOMPARE(zoomButton(*w)->text(), QStringLiteral("Zvětšit zobrazení"));
        QVERIFY(!w->isMaximized());
        QCOMPARE(sheetView(*w)->size(), QSize(959, 600));
        QCOMPARE(w->document().grid().rowHeight(0), 22);
        QCOMPARE(w->document().grid().fontSize(), 8);
        QCOMPARE(w->document().grid().fixedColWidth(), 66);
    }

    // Both rows expect the same title, so the type box and the zoom must read the firm name from
    // the type's file in the same way.
    void typeBoxAndZoom_rereadFirmAndQuartersButNotCrewOrRules_data() {
        QTest::addColumn<QString>("type"); // picked in the box; empty: the zoom
        QTest::addColumn<QString>("title");
        QTest::newRow("type box") << "Cyklonky I"
                                  << "Velorim - Důl Jih";
        QTest::newRow("zoom") << ""
                              << "Velorim - Důl Jih";
    }
    void typeBoxAndZoom_rereadFirmAndQuartersButNotCrewOrRules() {
        QFETCH(QString, type);
        QFETCH(QString, title);
        const auto w = makeWindow();
        // With no type picked, the file and the firm key are named after Norvata, the type the
        // window starts with here.
        const QString file = (type.isEmpty() ? QStringLiteral("Norvata") : type) + u"-2024.dat";
        const QString firmKey = type.isEmpty() ? QStringLiteral("Norvata") : type;
        // The file is written after the window is made, so only what the type box or the zoom
        // reads again can take its values.
        writeFile(file, ini(QStringLiteral("[Nastavená Směna]\nSměna=Směna C\n"
                                           "[Podnik]\n%1=Důl Jih\n"
                                           "[Kvartal]\nBarva=0\n"
                                           "[Dovolená]\nVypočti=0\n"
                                           "[Klouzavé Volno]\nVypočti=0\n")
                                .arg(firmKey)));
        // A placeholder firm name, so the comparison below proves the name was read again and not
        // left over.
        w->document().setSettingsFirmName(QStringLiteral("stale"));
        if (type.isEmpty())
            w->fitToWindow();
        else
            pickType(*w, type);

        // Both ways of getting here must leave the window in the type-box start mode.
        QCOMPARE(w->startMode(), MainWindow::StartMode::FromTypeBox);
        QCOMPARE(w->document().settingsFirmName(), QStringLiteral("Důl Jih"));
        QCOMPARE(w->windowTitle(), title);
        QVERIFY(w->document().colorQuarters());
        // Quarter 1 in its built-in colour, #E5FFFF.
        QVERIFY(w->document().grid().color(0, 1) == Color::hex(0xE5FFFF));
        // The crew stays "Ranní" although the file names "Směna C", and the two compute flags are
        // checked as false.
        QCOMPARE(w->document().crew(), QStringLiteral("Ranní"));
        QVERIFY(!w->document().computeSlidingDays());
        QVERIFY(!w->document().computeVacationFund());
        // Neither the type box nor the zoom may show any message on this path.
        QVERIFY(messages.isEmpty());
    }

    // Rows: a saved "Směna A" under "Ranní směna" becomes "Ranní" on tab 0; "Ranní" chosen under
    // "Ranní semitský" becomes "Denní A" on tab 1; Norvata keeps "Směna B" on tab 4.
    void zoom_takesTheCrewOfTheMorningTypes_data() {
        QTest::addColumn<QString>("savedType");
        QTest::addColumn<QString>("savedCrew");
        QTest::addColumn<QString>("item"); // crew item chosen before the zoom
        QTest::addColumn<QString>("crewBefore");
        QTest::addColumn<QString>("crewAfter");
        QTest::addColumn<int>("tabAfter");
        QTest::newRow("Ranní směna, saved Směna A") << "Ranní směna"
                                                    << "Směna A"
                                                    << ""
                                                    << "Směna A"
                                                    << "Ranní" << 0;
        QTest::newRow("Ranní semitský, Ranní chosen") << "Ranní semitský"
                                                      << ""
                                                      << "ranniAction"
                                                      << "Ranní"
                                                      << "Denní A" << 1;
        QTest::newRow("Norvata keeps its crew") << "Norvata"
                                                << "Směna B"
                                                << ""
                                                << "Směna B"
                                                << "Směna B" << 4;
    }
    void zoom_takesTheCrewOfTheMorningTypes() {
        QFETCH(QString, savedType);
        QFETCH(QString, savedCrew);
        QFETCH(QString, item);
        QFETCH(QString, crewBefore);
        QFETCH(QString, crewAfter);
        QFETCH(int, tabAfter);
        // The settings file selects the saved type; a type file with the saved crew is added only
        // when that row names one.
        Files files{{"Nastaveni.dat", ini(u"[Kalendář]\nPro podnik=" + savedType)}};
        if (!savedCrew.isEmpty())
            files.append({savedType + u"-2024.dat", ini(u"[Nastavená Směna]\nSměna=" + savedCrew)});
        const auto w = makeWindow(files);
        QCOMPARE(w->document().calendarType(), savedType);
        // The crew item is found by its object name and triggered as a menu pick would be.
        if (!item.isEmpty()) w->findChild<QAction*>(item)->trigger();
        QCOMPARE(w->document().crew(), crewBefore);

        w->fitToWindow();
        QCOMPARE(w->document().crew(), crewAfter);
        QCOMPARE(crewTabs(*w)->currentIndex(), tabAfter);
        // The heading is rebuilt from the crew the zoom took and the year 2024.
        QCOMPARE(headingLabel(*w)->text(),
                 QStringLiteral("<P align=\"center\">%1, rok - 2024</P>").arg(crewAfter));
        QVERIFY(messages.isEmpty());
    }
};

VELORIM_TEST_MAIN_GUI(TestMainWindowZoom)
#include "tst_mainwindow_zoom.moc"
