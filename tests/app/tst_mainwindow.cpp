#include "MainWindowFixture.h"
#include "WindowTestBase.h"

#include "SideBarMenu.h"
#include "mainwindow/SheetOutput.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return out;
}

} // namespace

class TestMainWindow : public WindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { installRecorders(QDateTime(QDate(2024, 6, 1), QTime(12, 0))); }
    void init() { clearRecords(); }
    void cleanupTestCase() { removeRecorders(); }

    void startsWithoutSettingsFiles() {
        const auto w = makeWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Velorim - PKS Norvata s. p.   Zbrodov"));
        QCOMPARE(w->statusLabel->text(),
                 QStringLiteral("PKS Norvata s. p.   Zbrodov - Ranní, rok - 2024"));
        QCOMPARE(w->headingLabel->text(),
                 QStringLiteral("<P align=\"center\">Ranní, rok - 2024</P>"));
        QCOMPARE(SideBarMenu::caption(), QStringLiteral("PKS  Norvata s. p."));
        QCOMPARE(w->calendarType, QStringLiteral("Norvata"));
        QCOMPARE(w->crew, QStringLiteral("Ranní"));
        QCOMPARE(w->year, quint16(2024));
        QCOMPARE(w->yearBox->value(), 2024);
        QCOMPARE(w->firmName, QStringLiteral("PKS Norvata s. p.   Zbrodov"));
        QCOMPARE(w->computeSlidingDaysFlag, 1);
        QCOMPARE(w->computeVacationFundFlag, 1);
        QCOMPARE(w->colorQuartersFlag, 1);
        QCOMPARE(w->settingsFirmName, QString());
        QCOMPARE(w->startMode, 0);
        QCOMPARE(w->vacationShown, false);
        QCOMPARE(w->workingDir, QDir::currentPath());

        const QStringList tabs{QStringLiteral("Ranní"),   QStringLiteral("Denní A"),
                               QStringLiteral("Denní B"), QStringLiteral("Směna A"),
                               QStringLiteral("Směna B"), QStringLiteral("Směna C"),
                               QStringLiteral("Směna D"), QStringLiteral("Směna E")};
        QCOMPARE(w->crewTabs->count(), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(w->crewTabs->tabText(i), tabs[i]);
        QCOMPARE(w->crewTabs->currentIndex(), 0);
        QVERIFY(w->mainMenu.ranniAction->isChecked());

        QCOMPARE(w->calendarTypeBox->count(), 41);
        QVERIFY(!w->calendarTypeBox->isEditable());
        QCOMPARE(w->calendarTypeBox->currentText(), QStringLiteral("Norvata"));
        QCOMPARE(w->yearBox->minimum(), 1);
        QCOMPARE(w->yearBox->maximum(), 9999);
        QCOMPARE(w->computeButton->text(), QStringLiteral("Vypočítat"));
        QCOMPARE(w->zoomButton->text(), QStringLiteral("Zvětšit zobrazení"));

        // The sheet is on screen: January 2024 begins on a Monday.
        const Grid& g = w->sheetView->grid();
        QCOMPARE(w->sheetView->model()->rowCount(), 28);
        QCOMPARE(w->sheetView->model()->columnCount(), 43);
        QCOMPARE(w->sheetView->model()->index(1, 1).data().toString(), QStringLiteral("1"));
        QCOMPARE(w->sheetView->rowSpan(1, 0), 2);
        QCOMPARE(w->sheetView->rowHeight(0), 22);
        QCOMPARE(g.Cells(0, 1), QStringLiteral("Leden"));
        QVERIFY(messages.isEmpty());
    }

    void designSize_sheetIs959By600AndWindowHasNoMaximiseButton() {
        const auto w = makeWindow();
        QVERIFY(showWindow(*w));
        QCOMPARE(w->sheetView->viewport()->size(), QSize(959, 600));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        // Columns in proportion 65 : 21 x 37 : 20, 20, 20, 30, 20 of 952.
        int total = 0;
        for (int c = 0; c < 43; ++c)
            total += w->sheetView->columnWidth(c);
        QCOMPARE(total, 959);
        QCOMPARE(w->sheetView->columnWidth(0), 65);  // 65 / 952 * 959 = 65.5
        QCOMPARE(w->sheetView->columnWidth(41), 30); // 30 / 952 * 959 = 30.2
    }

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
        QTest::newRow("Směny") << "Smeny1" << QStringList{"Ranní",   "Ranní semitský", "—",
                                                          "Denní A", "Denní B",        "—",
                                                          "Směna A", "Směna B",        "Směna C",
                                                          "Směna D", "Směna E"};
        QTest::newRow("Dovolená") << "Dovolena1" << QStringList{"Načíst", "—", "Plánovat"};
        QTest::newRow("Záchranka") << "Zachranka1" << QStringList{"Načíst", "—", "Plánovat"};
        QTest::newRow("Export") << "Export1"
                                << QStringList{"Export do PDF", "—", "Export do XLS", "—",
                                               "Export do kalendáře (ICS)"};
        QTest::newRow("Tisk") << "Tisk1" << QStringList{"Náhled", "—", "Tisknout"};
        QTest::newRow("Údržba") << "Udrzba1" << QStringList{"Restart",    "—", "Záloha dat",
                                                            "Obnova dat", "—", "Odstranit data"};
        QTest::newRow("Informace")
            << "Informace1" << QStringList{"Plánovací kalendář", "—", "Nápověda",
                                           "Nápověda PDF",       "—", "O programu"};
    }
    void mainMenu_dropDowns() {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        const auto w = makeWindow();
        const auto* menu = w->findChild<SideBarMenu*>(name);
        QVERIFY(menu);
        QCOMPARE(itemTexts(menu), items);
    }

    void mainMenu_onlyWorkingCommandsAreEnabled() {
        const auto w = makeWindow();
        QStringList enabled;
        for (const QAction* top : w->menuBar()->actions()) {
            if (!top->menu()) {
                if (top->isEnabled()) enabled << top->text();
                continue;
            }
            for (const QAction* a : top->menu()->actions())
                if (!a->isSeparator() && a->isEnabled()) enabled << a->text();
        }
        // Hidden items ("Ranní semitský", "Směna E" for Norvata) count as disabled.
        QCOMPARE(enabled, (QStringList{"Ranní",          "Denní A",
                                       "Denní B",        "Směna A",
                                       "Směna B",        "Směna C",
                                       "Směna D",        "Načíst",
                                       "Plánovat",       "Načíst",
                                       "Plánovat",       "Export do PDF",
                                       "Export do XLS",  "Export do kalendáře (ICS)",
                                       "Náhled",         "Tisknout",
                                       "Nastavení",      "Restart",
                                       "Záloha dat",     "Obnova dat",
                                       "Odstranit data", "Nápověda",
                                       "Nápověda PDF",   "O programu",
                                       "Konec"}));
        QVERIFY(!w->mainMenu.planningCalendarAction->isVisible());
    }

    void accessibleNames_followCaptionsAndLabels() {
        const auto w = makeWindow();
        const auto name = [](QObject* o) {
            return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
        };
        QCOMPARE(name(w->computeButton), QStringLiteral("Vypočítat"));
        QCOMPARE(name(w->zoomButton), QStringLiteral("Zvětšit zobrazení"));
        QCOMPARE(name(w->yearBox), QStringLiteral("Rok - "));
        QCOMPARE(w->calendarTypeLabel->buddy(), w->calendarTypeBox);
        QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(w->crewTabs);
        QCOMPARE(tabs->childCount() >= 8, true);
        QCOMPARE(tabs->child(3)->text(QAccessible::Name), QStringLiteral("Směna A"));
    }

    void crewTab_recomputesForTheCrewAndMovesTheCheckMark() {
        const auto w = makeWindow();
        w->vacationShown = true;
        w->crewTabs->setCurrentIndex(3);
        QCOMPARE(w->crew, QStringLiteral("Směna A"));
        QCOMPARE(w->vacationShown, false);
        QCOMPARE(w->statusLabel->text(),
                 QStringLiteral("PKS Norvata s. p.   Zbrodov - Směna A, rok - 2024"));
        QVERIFY(w->mainMenu.crewAAction->isChecked());
        QVERIFY(!w->mainMenu.ranniAction->isChecked());

        // A crew item makes its tab active; clicking the checked one keeps the mark.
        w->mainMenu.denniBAction->trigger();
        QCOMPARE(w->crewTabs->currentIndex(), 2);
        QCOMPARE(w->crew, QStringLiteral("Denní B"));
        w->mainMenu.denniBAction->trigger();
        QVERIFY(w->mainMenu.denniBAction->isChecked());
        QVERIFY(!w->mainMenu.crewAAction->isChecked());
    }

    void typeBox_choiceRecomputesForTheType() {
        const auto w = makeWindow();
        const int index = w->calendarTypeBox->findText(QStringLiteral("Celodenní"));
        QVERIFY(index > 0);
        w->calendarTypeBox->setCurrentIndex(index);
        emit w->calendarTypeBox->activated(index);
        QCOMPARE(w->calendarType, QStringLiteral("Celodenní"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Velorim - Celodenní"));
        QCOMPARE(w->startMode, 1);
        QCOMPARE(w->yearBox->value(), 2024);
    }

    void yearButton_recomputesForTheYearInTheBox() {
        const auto w = makeWindow();
        w->yearBox->setValue(2025);
        w->vacationShown = true;
        w->computeButton->click();
        QCOMPARE(w->year, quint16(2025));
        QCOMPARE(w->vacationShown, false);
        QCOMPARE(w->headingLabel->text(),
                 QStringLiteral("<P align=\"center\">Ranní, rok - 2025</P>"));
        // 1 January 2025 is a Wednesday: column 3.
        QCOMPARE(w->sheetView->grid().Cells(3, 1), QStringLiteral("1"));
        QVERIFY(messages.isEmpty());
    }

    void yearButton_badYearLeavesTheSheetAndShowsTheMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "20x4"
                                 << "„20x4“ není platné celé číslo.";
        QTest::newRow("empty") << ""
                               << "„“ není platné celé číslo.";
        QTest::newRow("decimal") << "2024,5"
                                 << "„2024,5“ není platné celé číslo.";
        QTest::newRow("year 0") << "0"
                                << "Rok 0 nelze zobrazit. Zadejte rok od 1 do 9999.";
        QTest::newRow("year 10000") << "10000"
                                    << "Rok 10000 nelze zobrazit. Zadejte rok od 1 do 9999.";
    }
    void yearButton_badYearLeavesTheSheetAndShowsTheMessage() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // "Kopíruj" 0: a year that is no year must not get a file either.
        const auto w = makeWindow({{"Norvata-2024.dat", ini("[Nastavení]\nKopíruj=0\n")}});
        ageFiles();
        const QStringList files = directoryListing();
        Grid& g = w->sheetView->grid();
        g.Cells(10, 2) = QStringLiteral("marker");
        w->vacationShown = true;

        w->yearBox->findChild<QLineEdit*>()->setText(text);
        w->computeButton->click();
        QCOMPARE(messages, QStringList{message});
        QCOMPARE(w->year, quint16(2024));
        QCOMPARE(g.Cells(1, 1), QStringLiteral("1"));
        QCOMPARE(g.Cells(10, 2), QStringLiteral("marker"));
        QCOMPARE(w->headingLabel->text(),
                 QStringLiteral("<P align=\"center\">Ranní, rok - 2024</P>"));
        // The sheet keeps its overlay, so the flag stays.
        QCOMPARE(w->vacationShown, true);
        QCOMPARE(directoryListing(), files);

        // Every recomputation stops the same way: here a crew tab.
        messages.clear();
        w->crewTabs->setCurrentIndex(3);
        QCOMPARE(messages, QStringList{message});
        QCOMPARE(g.Cells(10, 2), QStringLiteral("marker"));
    }

    void zmenVelikost_fitsRowsFontsAndFixedColumn_data() {
        QTest::addColumn<QSize>("gridSize");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("fixedWidth");
        // rows trunc((H-599)/29)+22, font trunc((H-599)/29*0.5)+8, fixed trunc((W-894)/42)+65
        QTest::newRow("design 959x600") << QSize(959, 600) << 22 << 8 << 66;
        QTest::newRow("570 high: trunc(-1)") << QSize(959, 570) << 21 << 8 << 66;
        QTest::newRow("540 high: trunc(-2.03)") << QSize(959, 540) << 20 << 7 << 66;
        QTest::newRow("1000 high: trunc(13.8)") << QSize(1920, 1000) << 35 << 14 << 89;
        QTest::newRow("narrower than 894") << QSize(800, 658) << 24 << 9 << 63;
    }
    void zmenVelikost_fitsRowsFontsAndFixedColumn() {
        QFETCH(QSize, gridSize);
        QFETCH(int, rowHeight);
        QFETCH(int, points);
        QFETCH(int, fixedWidth);
        const auto w = makeWindow();
        w->yearBox->setValue(2025);
        w->sheetView->setFixedSize(gridSize);
        w->fitToWindow();

        const Grid& g = w->sheetView->grid();
        QCOMPARE(w->startMode, 1);
        for (int r = 0; r < g.RowCount(); ++r)
            QCOMPARE(g.RowHeights(r), rowHeight);
        QCOMPARE(w->sheetView->rowHeight(27), rowHeight);
        QCOMPARE(g.FontSize(), points);
        QCOMPARE(g.FixedFontSize(), points);
        QCOMPARE(g.FixedColWidth(), fixedWidth);
        // The zoom recomputes without going back to the settings or this year.
        QCOMPARE(w->year, quint16(2025));

        // Rows and fonts stay through the next recomputation.
        w->computeButton->click();
        QCOMPARE(g.RowHeights(5), rowHeight);
        QCOMPARE(g.FontSize(), points);
    }

    void speedButton_togglesCaptionAndWindowState() {
        const auto w = makeWindow();
        QVERIFY(showWindow(*w));
        w->zoomButton->click();
        QCOMPARE(w->zoomButton->text(), QStringLiteral("Původní zobrazení"));
        QVERIFY(w->isMaximized());
        QCOMPARE(w->startMode, 1);
        w->zoomButton->click();
        QCOMPARE(w->zoomButton->text(), QStringLiteral("Zvětšit zobrazení"));
        QVERIFY(!w->isMaximized());
        QCOMPARE(w->sheetView->size(), QSize(959, 600));
        QCOMPARE(w->sheetView->grid().RowHeights(0), 22);
        QCOMPARE(w->sheetView->grid().FontSize(), 8);
        QCOMPARE(w->sheetView->grid().FixedColWidth(), 66);
    }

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
        const CellBorders b = output::yearSheetBorders(col, row);
        CellBorders expected;
        if (left) expected.left = BorderLine{QColor(0x00, 0x00, 0xFF), 1};
        if (bottom) expected.bottom = BorderLine{QColor(0x00, 0x00, 0x00), 1};
        QCOMPARE(b, expected);
    }

    void gridLines_monthLineRunsUnderTheMonthName() {
        const auto w = makeWindow();
        // Column 0 of a month is one block over its two rows.
        const CellBorders b = w->sheetView->bordersAt(0, 3);
        QCOMPARE(b.bottom, std::optional(BorderLine{QColor(0, 0, 0), 1}));
    }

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
        const QString file = (type.isEmpty() ? QStringLiteral("Norvata") : type) + u"-2024.dat";
        const QString firmKey = type.isEmpty() ? QStringLiteral("Norvata") : type;
        writeFile(file, ini(QStringLiteral("[Nastavená Směna]\nSměna=Směna C\n"
                                           "[Podnik]\n%1=Důl Jih\n"
                                           "[Kvartal]\nBarva=0\n"
                                           "[Dovolená]\nVypočti=0\n"
                                           "[Klouzavé Volno]\nVypočti=0\n")
                                .arg(firmKey)));
        w->settingsFirmName = QStringLiteral("stale");
        if (type.isEmpty())
            w->fitToWindow();
        else
            pickType(*w, type);

        QCOMPARE(w->startMode, 1);
        QCOMPARE(w->settingsFirmName, QStringLiteral("Důl Jih"));
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(w->colorQuartersFlag, 0);
        // Quarter 1 in its built-in colour, #E5FFFF.
        QVERIFY(w->sheetView->grid().Colors(0, 1) == Color::hex(0xE5FFFF));
        QCOMPARE(w->crew, QStringLiteral("Ranní"));
        QCOMPARE(w->computeSlidingDaysFlag, 1);
        QCOMPARE(w->computeVacationFundFlag, 1);
        QVERIFY(messages.isEmpty());
    }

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
                                                      << "Ranni1"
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
        Files files{{"Nastaveni.dat", ini(u"[Kalendář]\nPro podnik=" + savedType)}};
        if (!savedCrew.isEmpty())
            files.append({savedType + u"-2024.dat", ini(u"[Nastavená Směna]\nSměna=" + savedCrew)});
        const auto w = makeWindow(files);
        QCOMPARE(w->calendarType, savedType);
        if (!item.isEmpty()) w->findChild<QAction*>(item)->trigger();
        QCOMPARE(w->crew, crewBefore);

        w->fitToWindow();
        QCOMPARE(w->crew, crewAfter);
        QCOMPARE(w->crewTabs->currentIndex(), tabAfter);
        QCOMPARE(w->headingLabel->text(),
                 QStringLiteral("<P align=\"center\">%1, rok - 2024</P>").arg(crewAfter));
        QVERIFY(messages.isEmpty());
    }

    void restart_bringsBackThisYearAndRereadsTheSettings() {
        const auto w = makeWindow();
        pickType(*w, QStringLiteral("Celodenní"));
        w->yearBox->setValue(2030);
        w->computeButton->click();
        QCOMPARE(w->year, quint16(2030));
        writeFile(QStringLiteral("Nastaveni.dat"),
                  ini(QStringLiteral("[Kalendář]\nPro podnik=Cyklonky I\n")));
        writeFile(QStringLiteral("Cyklonky I-2024.dat"),
                  ini(QStringLiteral("[Nastavená Směna]\nSměna=Směna C\n"
                                     "[Podnik]\nCyklonky I=Důl Jih\n"
                                     "[Kvartal]\nBarva=0\n"
                                     "[Dovolená]\nVypočti=0\n")));

        w->mainMenu.restartAction->trigger();
        QCOMPARE(w->startMode, 0);
        QCOMPARE(w->yearBox->value(), 2024);
        QCOMPARE(w->yearBox->text(), QStringLiteral("2024"));
        QCOMPARE(w->year, quint16(2024));
        QCOMPARE(w->calendarType, QStringLiteral("Cyklonky I"));
        QCOMPARE(w->calendarTypeBox->currentText(), QStringLiteral("Cyklonky I"));
        QCOMPARE(w->crew, QStringLiteral("Směna C"));
        QCOMPARE(w->crewTabs->currentIndex(), 5);
        QCOMPARE(w->settingsFirmName, QStringLiteral("Důl Jih"));
        QCOMPARE(w->colorQuartersFlag, 0);
        QCOMPARE(w->computeVacationFundFlag, 0);
        QCOMPARE(w->computeSlidingDaysFlag, 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Velorim - Důl Jih"));
        QCOMPARE(visibleTabs(w->crewTabs), (QList<int>{0, 3, 4, 5, 6}));
        QVERIFY(!w->mainMenu.rescueMenu->menuAction()->isVisible());
        // 1 January 2024 is a Monday.
        QCOMPARE(w->sheetView->grid().Cells(1, 1), QStringLiteral("1"));
        QVERIFY(messages.isEmpty());
    }

    void restart_afterATextThatIsNoYearShowsThisYear() {
        const auto w = makeWindow();
        w->yearBox->findChild<QLineEdit*>()->setText(QStringLiteral("20x4"));
        w->mainMenu.restartAction->trigger();
        QCOMPARE(w->yearBox->text(), QStringLiteral("2024"));
        QVERIFY(messages.isEmpty());
    }

    void overlayFlag_typeBoxAndRestartKeepItUnlessTheTabChanges_data() {
        QTest::addColumn<QString>("type"); // picked in the box; empty: "Restart"
        QTest::addColumn<QString>("savedCrew");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("flag");
        QTest::newRow("type box, same tab") << "Cyklonky I"
                                            << "" << 0 << 1;
        QTest::newRow("type box, Ranní semitský moves to tab 1") << "Ranní semitský"
                                                                 << "" << 1 << 0;
        QTest::newRow("Restart, same crew") << ""
                                            << "" << 0 << 1;
        QTest::newRow("Restart, saved crew Směna A") << ""
                                                     << "Směna A" << 3 << 0;
    }
    void overlayFlag_typeBoxAndRestartKeepItUnlessTheTabChanges() {
        QFETCH(QString, type);
        QFETCH(QString, savedCrew);
        QFETCH(int, tab);
        QFETCH(int, flag);
        const auto w = makeWindow();
        if (!savedCrew.isEmpty())
            writeFile(QStringLiteral("Norvata-2024.dat"),
                      ini(u"[Nastavená Směna]\nSměna=" + savedCrew));
        Grid& g = w->sheetView->grid();
        g.Cells(10, 2) = QStringLiteral("marker");
        w->vacationShown = true;

        if (type.isEmpty())
            w->mainMenu.restartAction->trigger();
        else
            pickType(*w, type);
        QCOMPARE(w->crewTabs->currentIndex(), tab);
        QCOMPARE(w->vacationShown, flag == 1);
        // Either way the sheet is computed again, without the overlay.
        QVERIFY(g.Cells(10, 2) != QStringLiteral("marker"));
    }

    void zachranka_visibleOnlyForNorvata() {
        const auto w = makeWindow();
        const QAction* zachranka = w->mainMenu.rescueMenu->menuAction();
        for (int i = 0; i < w->calendarTypeBox->count(); ++i) {
            const QString type = w->calendarTypeBox->itemText(i);
            pickType(*w, type);
            QVERIFY2(zachranka->isVisible() == (type == u"Norvata"), qPrintable(type));
        }
        pickType(*w, QStringLiteral("Norvata"));
        QVERIFY(zachranka->isVisible());
        // Restart reads the type again.
        pickType(*w, QStringLiteral("Signálky"));
        w->mainMenu.restartAction->trigger();
        QVERIFY(zachranka->isVisible());
    }

    void savedTypeTheBoxDoesNotList_isShownAndKept() {
        const auto w =
            makeWindow({{"Nastaveni.dat", ini("[Kalendář]\nPro podnik=Starý podnik\n")}});
        QCOMPARE(w->calendarType, QStringLiteral("Starý podnik"));
        QCOMPARE(w->calendarTypeBox->currentIndex(), -1);
        QCOMPARE(w->calendarTypeBox->placeholderText(), QStringLiteral("Starý podnik"));
        QCOMPARE(visibleTabs(w->crewTabs), QList<int>{0});
        QVERIFY(!w->mainMenu.rescueMenu->menuAction()->isVisible());
        // The zoom takes the type from the box, which shows this one.
        w->fitToWindow();
        QCOMPARE(w->calendarType, QStringLiteral("Starý podnik"));
        pickType(*w, QStringLiteral("Norvata"));
        QCOMPARE(w->calendarType, QStringLiteral("Norvata"));
        QCOMPARE(w->calendarTypeBox->placeholderText(), QString());
        QVERIFY(messages.isEmpty());
    }

    void konec_closesTheWindow() {
        const auto w = makeWindow();
        QVERIFY(showWindow(*w));
        w->mainMenu.quitAction->trigger();
        QVERIFY(!w->isVisible());
    }
};

VELORIM_TEST_MAIN_GUI(TestMainWindow)
#include "tst_mainwindow.moc"
