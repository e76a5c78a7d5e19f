// SPDX-License-Identifier: GPL-3.0-or-later
// The crew tabs and the "Směny" menu of the main window: the crews each
// calendar type offers, the crew that stays selected, the check mark.

#include "MainWindowFixture.h"
#include "WindowTestBase.h"

#include <QLabel>
#include <QStatusBar>

using namespace velorim;
using namespace velorim::test;

namespace {

// One group of calendar types that offer the same crews: name tags the data row, tabs lists the
// indices of the visible crew tabs, and menu lists the visible crew menu items with "—" for
// separators.
struct OfferRow {
    const char* name;
    QStringList types;
    QList<int> tabs;
    QStringList menu;
};

// The four crews shared by several rows below.
const QStringList CrewsAToD{"Směna A", "Směna B", "Směna C", "Směna D"};

// The crews offered, type by type.
QList<OfferRow> offerTable() {
    // The seven groups hold 41 types in all, the count of the calendar type box;
    // offerTable_namesEveryTypeOfTheBoxOnce checks the names one by one. Only the default type
    // shows tabs 1 and 2, and only "Ranní semitský" shows tab 1 under that name with no separator
    // in the menu.
    return {
        {"Norvata",
         {"Norvata"},
         {0, 1, 2, 3, 4, 5, 6},
         QStringList{"Ranní", "—", "Denní A", "Denní B", "—"} + CrewsAToD},
        {"Ranní směna", {"Ranní směna"}, {0}, {"Ranní"}},
        {"Ranní semitský", {"Ranní semitský"}, {0, 1}, {"Ranní", "Ranní semitský"}},
        {"crews A to C",
         {"Zidoz ever AR", "Celodenní", "Mini víkendy", "Pekařský", "Třísměnný týdenní I",
          "Třísměnný týdenní II", "Třísměnný půlený", "Třísměnný semitský"},
         {0, 3, 4, 5},
         {"Ranní", "—", "Směna A", "Směna B", "Směna C"}},
        {"crews A and B",
         {"Zirod Urereruz", "Dvousměnný", "Dvousměnný semitský", "Krátký - dlouhý denní",
          "Krátký - dlouhý noční", "Prodejna krátký - dlouhý", "Prodejna ranní - odpolední"},
         {0, 3, 4},
         {"Ranní", "—", "Směna A", "Směna B"}},
        {"crews A to E",
         {"Nepřetržitý 6-4 I", "Nepřetržitý 6-4 II", "Přesýpačky", "Signálky"},
         {0, 3, 4, 5, 6, 7},
         QStringList{"Ranní", "—"} + CrewsAToD + QStringList{"Směna E"}},
        {"crews A to D",
         {"Cyklonky I", "Cyklonky II", "Čtyřdenky I", "Čtyřdenky II", "Dvoudenky I", "Dvoudenky II",
          "Hybridky I", "Hybridky II", "Kolotoč 4x2 I", "Kolotoč 4x2 II", "Krácená neděle",
          "Krátký - Dlouhý střídačka", "Krátký - Dlouhý 14+14 I", "Krátký - Dlouhý 14+14 II",
          "Nepřetržitý 2-2", "Obdenky", "Postupky", "Střílečky I", "Střílečky II"},
         {0, 3, 4, 5, 6},
         QStringList{"Ranní", "—"} + CrewsAToD},
    };
}

// Day columns 1 to 37 of all twelve shift rows hold no text.
bool shiftRowsEmpty(const Grid& g) {
    // The shift row of month m is row 2 * m, so rows 2 to 24 are checked over day columns 1 to 37.
    for (int month = 1; month <= 12; ++month)
        for (int c = 1; c <= 37; ++c)
            if (!g.text(c, 2 * month).isEmpty()) return false;
    return true;
}

} // namespace

class TestMainWindowCrews : public WindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { installRecorders(QDateTime(QDate(2024, 6, 1), QTime(12, 0))); }
    void init() { clearRecords(); }
    // Any message raised during a test fails it, with all recorded messages joined by "|" in the
    // failure text.
    void cleanup() { QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'|'))); }
    void cleanupTestCase() { removeRecorders(); }

    // Tab 7, "Směna E", stays hidden for the type used without settings files.
    void startWithoutFiles_offersTheCrewsOfNorvata() {
        const auto w = makeWindow();
        QCOMPARE(w->document().crew(), QStringLiteral("Ranní"));
        QCOMPARE(crewTabs(*w)->currentIndex(), 0);
        QCOMPARE(visibleTabs(crewTabs(*w)), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        QCOMPARE(visibleItems(mainMenu(*w).crewMenu),
                 (QStringList{"Ranní", "—", "Denní A", "Denní B", "—", "Směna A", "Směna B",
                              "Směna C", "Směna D"}));
        QCOMPARE(checkedCrewItems(*w), QStringList{"Ranní"});
        // The rescue menu is visible under this type.
        QVERIFY(mainMenu(*w).rescueMenu->menuAction()->isVisible());
    }

    // Both lists are sorted before comparing, so order does not matter, but a type listed twice or
    // missing on either side does.
    void offerTable_namesEveryTypeOfTheBoxOnce() {
        const auto w = makeWindow();
        QStringList inTable;
        for (const OfferRow& row : offerTable())
            inTable += row.types;
        QStringList inBox;
        for (int i = 0; i < calendarTypeBox(*w)->count(); ++i)
            inBox << calendarTypeBox(*w)->itemText(i);
        inTable.sort();
        inBox.sort();
        QCOMPARE(inTable, inBox);
    }

    void typeBox_showsTheCrewsOfTheType_data() {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QList<int>>("tabs");
        QTest::addColumn<QStringList>("menu");
        // One data row per group; the test then walks every type of that group.
        for (const OfferRow& row : offerTable())
            QTest::newRow(row.name) << row.types << row.tabs << row.menu;
    }
    // Each type is picked after each of three other types, so the result cannot depend on what the
    // previous type left shown or renamed.
    void typeBox_showsTheCrewsOfTheType() {
        QFETCH(QStringList, types);
        QFETCH(QList<int>, tabs);
        QFETCH(QStringList, menu);
        const auto w = makeWindow();
        // From the type with the fewest crews, the one with the most and the
        // one that renames tab 1.
        const QStringList before{"Ranní směna", "Nepřetržitý 6-4 I", "Ranní semitský"};
        for (const QString& type : types) {
            for (const QString& previous : before) {
                // Picking the previous type first is what sets up the state the target type has to
                // clear.
                pickType(*w, previous);
                pickType(*w, type);
                // The failure text names the pair, such as "Ranní směna > Cyklonky I".
                const QByteArray where = (previous + u" > " + type).toUtf8();
                QVERIFY2(visibleTabs(crewTabs(*w)) == tabs, where);
                QVERIFY2(visibleItems(mainMenu(*w).crewMenu) == menu, where);
                // Only "Ranní semitský" renames tab 1; every other type must leave or restore the
                // name "Denní A".
                const QString tab1 = type == u"Ranní semitský" ? "Ranní semitský" : "Denní A";
                QVERIFY2(crewTabs(*w)->tabText(1) == tab1, where);
            }
        }
    }

    void savedCrewNotOffered_staysSelectedOnItsHiddenTab() {
        // The saved crew is read from the file of the type and year; the ini helper builds its
        // contents.
        const auto w =
            makeWindow({{"Norvata-2024.dat", ini("[Nastavená Směna]\nSměna=Směna E\n")}});
        QCOMPARE(w->document().crew(), QStringLiteral("Směna E"));
        // The saved crew wins over the offer: its tab is current even though hidden.
        QCOMPARE(crewTabs(*w)->currentIndex(), 7);
        QVERIFY(!crewTabs(*w)->isTabVisible(7));
        QVERIFY(!mainMenu(*w).crewEAction->isVisible());
        QCOMPARE(statusLabel(*w)->text(),
                 QStringLiteral("PKS Norvata s. p.   Zbrodov - Směna E, rok - 2024"));
        // Norvata has no rota for "Směna E".
        QVERIFY(shiftRowsEmpty(w->document().grid()));

        // Choosing the type again keeps the crew on its hidden tab.
        pickType(*w, QStringLiteral("Norvata"));
        QCOMPARE(crewTabs(*w)->currentIndex(), 7);
        QCOMPARE(w->document().crew(), QStringLiteral("Směna E"));
    }

    // Here the crew saved for the type is ignored, and the type's single tab decides the crew.
    void startWithRanniSemitsky_takesItsOneCrewWhateverWasSaved() {
        // Showing the type makes tab 1 active, and with it its crew.
        const auto w =
            makeWindow({{"Nastaveni.dat", ini("[Kalendář]\nPro podnik=Ranní semitský\n")},
                        {"Ranní semitský-2024.dat", ini("[Nastavená Směna]\nSměna=Směna A\n")}});
        QCOMPARE(w->document().calendarType(), QStringLiteral("Ranní semitský"));
        // The crew is "Denní A" because tab 1 carries that crew under the name "Ranní semitský";
        // the saved "Směna A" is dropped.
        QCOMPARE(w->document().crew(), QStringLiteral("Denní A"));
        QCOMPARE(crewTabs(*w)->currentIndex(), 1);
        QCOMPARE(crewTabs(*w)->tabText(1), QStringLiteral("Ranní semitský"));
        QCOMPARE(checkedCrewItems(*w), QStringList{"Ranní semitský"});
        QCOMPARE(calendarTypeBox(*w)->currentText(), QStringLiteral("Ranní semitský"));
    }

    void typeBox_keepsACrewTheNewTypeDoesNotOffer() {
        const auto w = makeWindow();
        mainMenu(*w).denniBAction->trigger();
        QCOMPARE(w->document().crew(), QStringLiteral("Denní B"));
        // The vacation flag is turned on so that a change of active tab, which clears it, would
        // show.
        w->document().setVacationShown(true);

        pickType(*w, QStringLiteral("Cyklonky I"));
        QCOMPARE(w->document().crew(), QStringLiteral("Denní B"));
        QCOMPARE(crewTabs(*w)->currentIndex(), 2);
        QVERIFY(!crewTabs(*w)->isTabVisible(2));
        QCOMPARE(w->document().vacationShown(), true); // the active tab did not change
        // Under this type the status line begins with the type name rather than the firm name
        // shown under the default type.
        QCOMPARE(statusLabel(*w)->text(), QStringLiteral("Cyklonky I - Denní B, rok - 2024"));
        // The new type has no rota for "Denní B", so its shift rows are left empty.
        QVERIFY(shiftRowsEmpty(w->document().grid()));
    }

    void typeBox_ranniSemitskyShowsDenniAUnderItsNameAndNorvataRenamesItBack() {
        const auto w = makeWindow();
        pickType(*w, QStringLiteral("Ranní semitský"));
        QCOMPARE(w->document().crew(), QStringLiteral("Denní A"));
        QCOMPARE(crewTabs(*w)->currentIndex(), 1);
        QCOMPARE(crewTabs(*w)->tabText(1), QStringLiteral("Ranní semitský"));
        QCOMPARE(checkedCrewItems(*w), QStringList{"Ranní semitský"});
        QCOMPARE(statusLabel(*w)->text(), QStringLiteral("Ranní semitský - Denní A, rok - 2024"));
        // "RRRR--R" from a Monday: Monday to Thursday and Sunday. January 2024
        // starts on a Monday: Thursday 4th in column 4, Friday 5th, Saturday 6th,
        // Sunday 7th.
        const Grid& g = w->document().grid();
        QCOMPARE(g.text(4, 2), QStringLiteral("R"));
        QVERIFY(g.text(5, 2) != QStringLiteral("R"));
        QVERIFY(g.text(6, 2) != QStringLiteral("R"));
        QCOMPARE(g.text(7, 2), QStringLiteral("R"));

        // Going back to the default type must rename tab 1 and swap which of the two menu items is
        // visible, without changing the crew.
        pickType(*w, QStringLiteral("Norvata"));
        QCOMPARE(crewTabs(*w)->tabText(1), QStringLiteral("Denní A"));
        QCOMPARE(crewTabs(*w)->currentIndex(), 1);
        QCOMPARE(w->document().crew(), QStringLiteral("Denní A"));
        QCOMPARE(checkedCrewItems(*w), QStringList{"Denní A"});
        QVERIFY(mainMenu(*w).denniAAction->isVisible());
        QVERIFY(!mainMenu(*w).ranniSemitskyAction->isVisible());
        // Norvata "Denní A", "DD  DDD  DD   ...", 28 days from 4 January 2021;
        // 1 January 2024 is 1092 = 39 x 28 days later: position 1.
        QCOMPARE(g.text(1, 2), QStringLiteral("D"));
        // Position 3 of the rota is a blank, so 3 January has no "D".
        QVERIFY(g.text(3, 2) != QStringLiteral("D"));
        QCOMPARE(g.text(5, 2), QStringLiteral("D"));
    }

    void typeBox_afterRanniSmena_cyklonkyShowsRanniSeparatorAndCrewsAToD() {
        const auto w = makeWindow();
        // That type offers only "Ranní", so the separator and the crews A to D are hidden first.
        pickType(*w, QStringLiteral("Ranní směna"));
        QCOMPARE(visibleItems(mainMenu(*w).crewMenu), QStringList{"Ranní"});
        pickType(*w, QStringLiteral("Cyklonky I"));
        QCOMPARE(visibleItems(mainMenu(*w).crewMenu),
                 (QStringList{"Ranní", "—", "Směna A", "Směna B", "Směna C", "Směna D"}));
        QCOMPARE(visibleTabs(crewTabs(*w)), (QList<int>{0, 3, 4, 5, 6}));
        // "Ranní" is offered by both types, so the crew does not change.
        QCOMPARE(w->document().crew(), QStringLiteral("Ranní"));
    }

    // item is the object name of the menu action, tab the index it must activate and crew the crew
    // the document then holds. "Směna E" is tried under "Signálky", a type that offers it, and
    // "Ranní semitský" leads to tab 1 with crew "Denní A".
    void crewItems_makeTheirTabActive_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("crew");
        QTest::newRow("Denní A") << "Norvata"
                                 << "denniAAction" << 1 << "Denní A";
        QTest::newRow("Denní B") << "Norvata"
                                 << "denniBAction" << 2 << "Denní B";
        QTest::newRow("Směna A") << "Norvata"
                                 << "crewAAction" << 3 << "Směna A";
        QTest::newRow("Směna B") << "Norvata"
                                 << "crewBAction" << 4 << "Směna B";
        QTest::newRow("Směna C") << "Norvata"
                                 << "crewCAction" << 5 << "Směna C";
        QTest::newRow("Směna D") << "Norvata"
                                 << "crewDAction" << 6 << "Směna D";
        QTest::newRow("Směna E") << "Signálky"
                                 << "crewEAction" << 7 << "Směna E";
        QTest::newRow("Ranní semitský") << "Ranní semitský"
                                        << "ranniSemitskyAction" << 1 << "Denní A";
    }
    void crewItems_makeTheirTabActive() {
        QFETCH(QString, type);
        QFETCH(QString, item);
        QFETCH(int, tab);
        QFETCH(QString, crew);
        const auto w = makeWindow();
        pickType(*w, type);
        // Starting from "Ranní" makes each item a real change of crew, since picking the crew
        // already active does nothing.
        mainMenu(*w).ranniAction->trigger();
        QCOMPARE(w->document().crew(), QStringLiteral("Ranní"));
        w->document().setVacationShown(true);

        auto* action = w->findChild<QAction*>(item);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(crewTabs(*w)->currentIndex(), tab);
        QCOMPARE(w->document().crew(), crew);
        // Changing the crew clears the vacation flag set just before.
        QCOMPARE(w->document().vacationShown(), false);
        // Exactly one crew item is checked, the one triggered.
        QCOMPARE(checkedCrewItems(*w), QStringList{action->text()});
        // The heading shows the crew, so for "Ranní semitský" it reads "Denní A".
        QCOMPARE(headingLabel(*w)->text(),
                 QStringLiteral("<P align=\"center\">%1, rok - 2024</P>").arg(crew));

        mainMenu(*w).ranniAction->trigger();
        QCOMPARE(crewTabs(*w)->currentIndex(), 0);
        QCOMPARE(checkedCrewItems(*w), QStringList{"Ranní"});
    }

    // Setting the tab index directly must do what a crew item does: change the crew, clear the
    // vacation flag and move the check mark.
    void crewTab_recomputesForTheCrewAndMovesTheCheckMark() {
        const auto w = makeWindow();
        w->document().setVacationShown(true);
        crewTabs(*w)->setCurrentIndex(3);
        QCOMPARE(w->document().crew(), QStringLiteral("Směna A"));
        QCOMPARE(w->document().vacationShown(), false);
        QCOMPARE(statusLabel(*w)->text(),
                 QStringLiteral("PKS Norvata s. p.   Zbrodov - Směna A, rok - 2024"));
        QVERIFY(mainMenu(*w).crewAAction->isChecked());
        QVERIFY(!mainMenu(*w).ranniAction->isChecked());

        // A crew item makes its tab active; clicking the checked one keeps the mark.
        mainMenu(*w).denniBAction->trigger();
        QCOMPARE(crewTabs(*w)->currentIndex(), 2);
        QCOMPARE(w->document().crew(), QStringLiteral("Denní B"));
        mainMenu(*w).denniBAction->trigger();
        QVERIFY(mainMenu(*w).denniBAction->isChecked());
        QVERIFY(!mainMenu(*w).crewAAction->isChecked());
    }

    void sameCrewAgain_doesNothing_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("byTab");
        QTest::newRow("Ranní, menu") << "Norvata"
                                     << "ranniAction" << false;
        QTest::newRow("Ranní, tab") << "Norvata"
                                    << "ranniAction" << true;
        QTest::newRow("Směna B, menu") << "Norvata"
                                       << "crewBAction" << false;
        QTest::newRow("Směna B, tab") << "Norvata"
                                      << "crewBAction" << true;
        QTest::newRow("Ranní semitský, menu") << "Ranní semitský"
                                              << "ranniSemitskyAction" << false;
        QTest::newRow("Ranní semitský, tab") << "Ranní semitský"
                                             << "ranniSemitskyAction" << true;
    }
    void sameCrewAgain_doesNothing() {
        QFETCH(QString, type);
        QFETCH(QString, item);
        QFETCH(bool, byTab);
        const auto w = makeWindow();
        // The window is shown so that the tabs clicked by clickTab have real geometry.
        QVERIFY(showWindow(*w));
        pickType(*w, type);
        auto* action = w->findChild<QAction*>(item);
        QVERIFY(action);
        // Triggering the item first makes its crew the active one, which is the crew picked again
        // below.
        action->trigger();
        const int tab = crewTabs(*w)->currentIndex();
        const QString crew = w->document().crew();

        // A mark no recomputation would leave, and the overlay flag on.
        w->document().editGrid([](Grid& g) { g.text(10, 2) = QStringLiteral("marker"); });
        // The reference stays on the document's grid, so reading it after each click shows whether
        // the grid was recomputed.
        const Grid& g = w->document().grid();
        w->document().setVacationShown(true);

        if (byTab) {
            clickTab(crewTabs(*w), tab);
        } else {
            action->trigger();
        }
        // Picking the active crew again must leave the grid, the vacation flag, the tab, the crew
        // and the check mark as they were.
        QCOMPARE(g.text(10, 2), QStringLiteral("marker"));
        QCOMPARE(w->document().vacationShown(), true);
        QCOMPARE(crewTabs(*w)->currentIndex(), tab);
        QCOMPARE(w->document().crew(), crew);
        QCOMPARE(checkedCrewItems(*w), QStringList{action->text()});

        // Another tab clicked the same way does recompute.
        const int other = tab == 0 ? 3 : 0;
        if (byTab) {
            clickTab(crewTabs(*w), other);
        } else {
            mainMenu(*w).crewItemForTab(other, false)->trigger();
        }
        QCOMPARE(crewTabs(*w)->currentIndex(), other);
        // The marker is gone, so this time the grid was recomputed.
        QVERIFY(g.text(10, 2) != QStringLiteral("marker"));
        QCOMPARE(w->document().vacationShown(), false);
    }
};

VELORIM_TEST_MAIN_GUI(TestMainWindowCrews)
#include "tst_mainwindow_crews.moc"
