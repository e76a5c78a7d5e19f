// SPDX-License-Identifier: GPL-3.0-or-later
// The vacation planner window and the vacation overlay of the main window.
#include "HomeFolders.h"
#include "MainWindowFixture.h"
#include "WindowFixture.h"

#include "Clock.h"
#include "Messages.h"
#include "UserErrorText.h"
#include "YearSheetFixture.h"
#include "calendar/YearSheet.h"
#include "planner/CodeEditor.h"
#include "planner/LeaveAdviceDialog.h"
#include "planner/VacationPlannerWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <functional>

using namespace velorim;
using namespace velorim::test;

namespace {

const QString Norvata = QStringLiteral("Norvata");
const QString CrewA = QStringLiteral("Směna A");

// Every planner in these tests gets the same firm header text and a year sheet computed for the
// given type, crew and year; the year is 2021 unless given.
vacation::PlannerInput input(const QString& type, const QString& crew, int year = 2021) {
    return vacation::PlannerInput{type,  crew,
                                  year,  QStringLiteral("PKS Norvata s. p.   Zbrodov"),
                                  false, computedYearSheet(type, crew, year)};
}

// Picks `code` from the list of the entry cell (col, row) as the user does.
void choose(VacationPlannerWindow& f, int col, int row, const QString& code) {
    // Clicking the cell is what opens the editor's code list; cells that take no editor leave it
    // null.
    f.onCellClicked(col, row);
    QComboBox* list = f.editor()->list();
    // A failing QVERIFY returns only from this helper; the calling test goes on running.
    QVERIFY2(list, "no list opened");
    const int index = list->findText(code);
    QVERIFY2(index >= 0, qPrintable(code));
    // The popup is closed first so that nothing waits on it when the index is set.
    list->hidePopup();
    list->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which only user picks emit; emitting it here
    // also lets a pick of the index already current take effect.
    emit list->activated(index);
}

// Clicks the cell (col, row) of the planner's sheet as the user does.
void clickCell(VacationPlannerWindow& f, int col, int row) {
    GridView* view = f.planView;
    const QModelIndex index = view->model()->index(row, col);
    // Scrolling first keeps the cell inside the viewport, so the click lands on it and not on some
    // other cell.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// The column of day `day` in month m on the planner, -1 when it is no planning day.
int columnOfDay(const VacationPlannerWindow& f, int m, int day) {
    // Row 2m-1 holds the day numbers of month m and row 2m holds its codes; column 0 is skipped
    // and the first matching column is returned.
    const Grid& s = f.planView->grid();
    for (int c = 1; c < s.colCount(); ++c)
        if (s.text(c, 2 * m - 1) == QString::number(day)) return c;
    return -1;
}

QStringList listItems(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Day number of the first planning day of month m on the planner.
int firstDay(const VacationPlannerWindow& f, int m) {
    // toInt gives 0 for an empty cell, so a month without planning days yields 0.
    return f.planView->grid().text(1, 2 * m - 1).toInt();
}

// A plan file of tests/data/plans, as stored (Windows-1250, CR LF).
QByteArray planFixture(const QString& name) {
    return fixture(QStringLiteral("plans/") + name);
}

// Day and month are each padded to two digits before the code: entry(2, 1, "DO") gives "0201DO",
// the format of the stored "dny=" lines.
QString entry(int day, int month, const char* code) {
    return QStringLiteral("%1%2%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(code));
}

} // namespace

// Each test starts in a fresh working directory with no desktop folder and no recorded messages;
// messages are recorded for the whole class.
class PlannerTest : public QObject {
    Q_OBJECT

    QStringList messages;

private slots:
    void initTestCase() {
        // Every message text shown during a test is appended here, so tests compare the exact list
        // of messages.
        setMessageRecorder([this](const QString& t) { messages << t; });
    }
    // The recorder is reset so nothing writes into this object after the class finishes.
    void cleanupTestCase() { setMessageRecorder({}); }
    void init() {
        // Files from earlier tests would otherwise change funds, plans and settings read by the
        // next one.
        freshWorkingDirectory();
        // Sends write their file to the desktop folder, so it is emptied before each test.
        QDir(desktop()).removeRecursively();
        messages.clear();
    }

    // The column count depends on the layout of the type and crew; only the Norvata rows here show
    // the rescue menu.
    void window_partsForEachLayout_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("crew");
        QTest::addColumn<int>("cols");
        QTest::addColumn<bool>("rescueMenu");
        QTest::newRow("twelve-hour") << Norvata << CrewA << 21 << true;
        QTest::newRow("morning") << Norvata << QStringLiteral("Ranní") << 27 << true;
        QTest::newRow("eight-hour")
            << QStringLiteral("Třísměnný týdenní I") << QStringLiteral("Směna B") << 27 << false;
        QTest::newRow("shop") << QStringLiteral("Prodejna ranní - odpolední") << CrewA << 29
                              << false;
    }
    void window_partsForEachLayout() {
        QFETCH(QString, type);
        QFETCH(QString, crew);
        QFETCH(int, cols);
        QFETCH(bool, rescueMenu);
        VacationPlannerWindow f(input(type, crew));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Plánování dovolené"));
        QCOMPARE(f.width(), 986);
        QCOMPARE(f.planView->size(), QSize(980, 582));
        QCOMPARE(f.planView->grid().colCount(), cols);
        QCOMPARE(f.headingLabel->text(),
                 QStringLiteral("<P align=\"center\">PKS Norvata s. p.   Zbrodov - ") + crew +
                     QStringLiteral(",  dovolená - 2021</P>"));
        // Only visible top-level actions are collected, since some menus are hidden per layout.
        QStringList menus;
        for (const QAction* a : f.mainMenu->actions())
            if (a->isVisible()) menus << a->text();
        QStringList expected{"Dovolená", "Export", "Tisk", "Záchranka", "Poslat", "Zpět"};
        // The rescue menu is left out of the expected order rather than listed separately, so the
        // order of the others is still checked.
        if (!rescueMenu) expected.removeOne(QStringLiteral("Záchranka"));
        QCOMPARE(menus, expected);
        QCOMPARE(visibleItems(f.vacationMenu),
                 (QStringList{"Načíst", "—", "Kontrola", "Poradit volno…", "—", "Uložit"}));
        QCOMPARE(visibleItems(f.exportMenu), (QStringList{"Kalendář", "—", "Dovolená"}));
        QCOMPARE(visibleItems(f.calendarExportMenu),
                 (QStringList{"Export do PDF", "Export do Excelu"}));
        QCOMPARE(visibleItems(f.vacationExportMenu),
                 (QStringList{"Export do PDF", "Export do XLS"}));
        QCOMPARE(visibleItems(f.printMenu), (QStringList{"Náhled", "—", "Vytisknout"}));
        // Every month has its planning days, none is left out.
        for (int m = 1; m <= 12; ++m)
            QVERIFY(firstDay(f, m) >= 1);
        // When the variable names a folder, a screenshot of each layout is saved there under the
        // data tag's name.
        const QString shots = qEnvironmentVariable("VELORIM_SCREENSHOTS");
        if (!shots.isEmpty())
            f.grab().save(shots + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()) +
                          QStringLiteral(".png"));
    }

    // A sliding fund of 30 hours for Směna A makes KV and Kv appear in the code list.
    void editor_offersTheCodesTheFundsAllow() {
        writeFile(QStringLiteral("Norvata-2021.dat"),
                  ini(QStringLiteral("[Klouzavé Volno]\nSměna A=30\nPoužij=0\n")));
        VacationPlannerWindow f(input(Norvata, CrewA));
        Grid& s = f.planView->ownGrid();
        f.onCellClicked(1, 2);
        QVERIFY(f.editor()->list());
        QCOMPARE(listItems(f.editor()->list()), (QStringList{"DO", "KV", "Do", "Kv", "  "}));
        // Choosing KV on the first January day puts 11 into column 20 of that row, and the fund
        // line becomes 30 - 11 = 19 left.
        choose(f, 1, 2, QStringLiteral("KV"));
        QCOMPARE(s.text(1, 2), QStringLiteral("KV"));
        QCOMPARE(s.text(20, 2), QStringLiteral("11"));
        QCOMPARE(
            s.text(10, 25),
            QStringLiteral("Fond klouzavého volna - 30 hodin.   Naplánováno - 11.   Zbývá - 19"));
        // A day number and a cell without a day above take no editor.
        f.onCellClicked(1, 1);
        QVERIFY(!f.editor()->list());
        // Column 18 of January has no day number in row 3, so its code cell in row 4 takes no
        // editor either.
        f.onCellClicked(18, 4);
        QVERIFY(s.text(18, 3).isEmpty());
        QVERIFY(!f.editor()->list());
    }

    void morningCrew_listOffersOnlyItsOwnCodes() {
        writeFile(QStringLiteral("Cyklonky I-2025.dat"),
                  ini(QStringLiteral("[Dovolená]\nRanní=200\n")));
        // clickCell needs a shown window, because it clicks the view's viewport at the cell's
        // visual position.
        VacationPlannerWindow f(input(QStringLiteral("Cyklonky I"), QStringLiteral("Ranní"), 2025));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int col = columnOfDay(f, 1, 2);
        QVERIFY(col > 0);
        clickCell(f, col, 2);
        QVERIFY(f.editor()->list());
        // 25 days in the fund, no substitute days: "DO" and the blank only.
        QCOMPARE(listItems(f.editor()->list()), (QStringList{"DO", "  "}));
    }

    // A plan drawn onto the year sheet makes its days planning days, so a
    // load finds them and the next save keeps them.
    void overlaidPlan_loadsWholeAndSavesWhole() {
        // A fixed clock makes the window start on 2024; the guard clears it again even when a
        // check returns early.
        setFixedDateTime(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        const auto restoreClock = qScopeGuard([] { setFixedDateTime(QDateTime()); });
        const QString type = QStringLiteral("Zirod Urereruz");
        // Entries in "ddmmCODE" form; the DK on 3.1. and the KV on 1.2. are checked in the planner
        // below.
        const QByteArray plan("0201DO0301DK0102KV2903DO2712DO");
        const auto w = makeWindow(
            {{"Nastaveni.dat", ini(QStringLiteral("[Kalendář]\nPro podnik=") + type)},
             {type + "-2024.dat", ini(QStringLiteral("[Nastavená Směna]\nSměna=Směna B\n"))},
             {type + "-dovolena-2024.dat", "[Sm\xecna B]\r\ndny=" + plan + "\r\nKV=0\r\n"}});
        QCOMPARE(w->document().crew(), QStringLiteral("Směna B"));
        // Loading the plan turns the overlay on, which is what draws these days onto the year
        // sheet.
        mainMenu(*w).loadVacationAction->trigger(); // "Dovolená" > "Načíst"
        QCOMPARE(w->document().vacationShown(), true);
        // Messages from the load are dropped so that only the planner's messages are checked
        // below.
        messages.clear();
        // inModalWindow runs the trigger and passes the modal planner to the second callback; it
        // returns whether a planner opened.
        const bool opened = inModalWindow<VacationPlannerWindow>(
            [&] { mainMenu(*w).planVacationAction->trigger(); },
            [&](VacationPlannerWindow& f) {
                QVERIFY(QTest::qWaitForWindowExposed(&f));
                QVERIFY(columnOfDay(f, 1, 3) > 0);
                QCOMPARE(f.planView->grid().text(columnOfDay(f, 1, 3), 2), QStringLiteral("DK"));
                // A load followed by a save must keep every entry, including those the overlay
                // brought in.
                QTest::mouseClick(f.loadPlanButton, Qt::LeftButton); // "Načti dovolenou"
                QTest::mouseClick(f.saveButton, Qt::LeftButton);     // "Uložit"
                const Grid& s = f.planView->grid();
                QVERIFY(columnOfDay(f, 2, 1) > 0);
                QCOMPARE(s.text(columnOfDay(f, 2, 1), 4), QStringLiteral("KV"));
                // Rejecting ends the modal planner so the trigger call can return.
                f.reject();
            });
        QVERIFY(opened);
        QCOMPARE(messages, QStringList());
        // The file must come back byte for byte: all five entries and KV=0 written as before.
        QCOMPARE(readFile(type + "-dovolena-2024.dat"),
                 "[Sm\xecna B]\r\ndny=" + plan + "\r\nKV=0\r\n");
    }

    // A section of another crew is already in the file; saving Směna A must leave it and add its
    // own section after it.
    void save_replacesOwnSectionAndLoadsBack() {
        writeFile(QStringLiteral("Norvata-dovolena-2021.dat"),
                  "[Sm\xecna B]\r\ndny=0101DO\r\nKV=3\r\n");
        // The window is built and destroyed inside the lambda, so the file is read only after the
        // planner has gone.
        const QString plan = []() -> QString {
            VacationPlannerWindow f(input(Norvata, CrewA));
            // Row 6 holds the codes of March and row 24 those of December; entries are rebuilt
            // from the day numbers shown above the chosen cells.
            choose(f, 1, 6, QStringLiteral("DO"));  // March
            choose(f, 2, 24, QStringLiteral("Do")); // December
            f.saveButton->click();
            return entry(firstDay(f, 3), 3, "DO") +
                   entry(f.planView->grid().text(2, 23).toInt(), 12, "Do");
        }();
        // An ordinary save shows nothing unless the settings ask for a confirmation.
        QCOMPARE(messages, QStringList()); // no confirmation asked for
        QCOMPARE(readFile(QStringLiteral("Norvata-dovolena-2021.dat")),
                 QByteArray("[Sm\xecna B]\r\ndny=0101DO\r\nKV=3\r\n[Sm\xecna A]\r\ndny=") +
                     plan.toLatin1() + "\r\nKV=0\r\n");

        // A second planner loads the saved section back into the same cells.
        VacationPlannerWindow g(input(Norvata, CrewA));
        g.loadPlanButton->click();
        QCOMPARE(g.planView->grid().text(1, 6), QStringLiteral("DO"));
        QCOMPARE(g.planView->grid().text(2, 24), QStringLiteral("Do"));
        QCOMPARE(g.planView->grid().text(0, 25),
                 QStringLiteral("Fond dovolené - 20,45 dne.   Naplánováno - 1,45.   Zbývá - 19"));
    }

    void save_confirmsOnlyWhenAskedAndNeverOnSaveAndClose() {
        // This setting asks for a confirmation after a save.
        writeFile(QStringLiteral("Nastaveni.dat"),
                  ini(QStringLiteral("[Zprávy]\nzprava-ulozeno=1\n")));
        VacationPlannerWindow f(input(Norvata, CrewA));
        choose(f, 1, 2, QStringLiteral("DO"));
        f.saveAction->trigger();
        QCOMPARE(messages, QStringList{QStringLiteral("Rozpis dovolené byl uložen.")});
        messages.clear();
        // Save and close never confirms, even with the setting on, and accepts the dialog.
        f.saveAndCloseButton->click();
        QCOMPARE(messages, QStringList());
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    void save_emptyPlanWritesNothing() {
        const QByteArray kept = planFixture(QStringLiteral("crew-a-one-day.dat"));
        writeFile(QStringLiteral("Norvata-dovolena-2021.dat"), kept);
        VacationPlannerWindow f(input(Norvata, CrewA));
        choose(f, 1, 2, QStringLiteral("DO"));
        // Choosing the blank on the same cell clears it again, so the plan is empty when saved.
        choose(f, 1, 2, QStringLiteral("  ")); // cleared again
        f.saveButton->click();
        QCOMPARE(messages, QStringList{QStringLiteral("Není co uložit")});
        // With nothing to save the file holds exactly its earlier bytes.
        QCOMPARE(readFile(QStringLiteral("Norvata-dovolena-2021.dat")), kept);
    }

    void refusedSave_keepsTheWindowAndThePlan() {
        const QByteArray kept = planFixture(QStringLiteral("crew-a-one-day.dat"));
        writeFile(QStringLiteral("Norvata-dovolena-2021.dat"), kept);
        // An owner-read-only file makes the save fail.
        QVERIFY(QFile::setPermissions(QStringLiteral("Norvata-dovolena-2021.dat"),
                                      QFileDevice::ReadOwner));
        VacationPlannerWindow f(input(Norvata, CrewA));
        choose(f, 1, 6, QStringLiteral("DO"));
        f.saveAndCloseButton->click(); // "Uložit a zavřít"
        // Write permission is restored before any check, since a failing check returns early and
        // would leave the file read-only.
        QFile::setPermissions(QStringLiteral("Norvata-dovolena-2021.dat"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(messages,
                 QStringList{QStringLiteral("Soubor ") +
                             QDir::current().filePath(QStringLiteral("Norvata-dovolena-2021.dat")) +
                             QStringLiteral(" nelze uložit: Přístup odepřen")});
        // A failed save and close keeps the dialog open with the chosen code still in its cell.
        QCOMPARE(f.result(), int(QDialog::Rejected)); // not closed: nothing planned is lost
        QCOMPARE(f.planView->grid().text(1, 6), QStringLiteral("DO"));
        QCOMPARE(readFile(QStringLiteral("Norvata-dovolena-2021.dat")), kept);
    }

    void send_writesDesktopFileUnderWorkerName() {
        // The worker name for Směna A names the sheet and, in the sent file, the section.
        writeFile(QStringLiteral("Norvata-2021.dat"),
                  ini(QStringLiteral("[Dovolená]\nJméno-Směna A=Jan Novák\n")));
        VacationPlannerWindow f(input(Norvata, CrewA));
        QCOMPARE(f.planView->grid().text(0, 0),
                 QStringLiteral("Jan Novák, plán dovolené na rok 2021"));
        // Sending an empty plan only reports it and leaves sendRunning false.
        f.sendAction->trigger();
        QCOMPARE(messages, QStringList{QStringLiteral("Není co poslat")});
        QCOMPARE(f.sendRunning, false);
        messages.clear();

        choose(f, 1, 2, QStringLiteral("DO"));
        f.sendAction->trigger();
        QCOMPARE(f.sendRunning, false);
        // The desktop file name is built from the year and the crew, not from the worker.
        const QString name = QStringLiteral("dovolena-2021-Směna A.dat");
        QCOMPARE(messages, QStringList{QStringLiteral("Soubor k odeslání s rozpisem dovolené,\nbyl "
                                                      "uložen na Plochu, pod názvem:\n\n") +
                                       name});
        QCOMPARE(fileContents(desktop() + QLatin1Char('/') + name),
                 QByteArray("[Jan Nov\xe1k]\r\ndny=") + entry(firstDay(f, 1), 1, "DO").toLatin1() +
                     "\r\n");
        // Sending writes only the desktop file, never the plan file of the type.
        QVERIFY(!QFile::exists(QStringLiteral("Norvata-dovolena-2021.dat"))); // a send is no save

        messages.clear();
        // A save after a send still writes the plan file and shows nothing.
        f.saveButton->click(); // an ordinary save afterwards
        QVERIFY(QFile::exists(QStringLiteral("Norvata-dovolena-2021.dat")));
        QCOMPARE(messages, QStringList());
    }

    void load_takesSlidingHoursAndKeepsDaysThatAreNoPlanningDays() {
        // A probe planner supplies the first March planning day and, by the search below, the
        // lowest March day missing from row 5, columns 1 to 18.
        VacationPlannerWindow probe(input(Norvata, CrewA));
        const int day = firstDay(probe, 3);
        // A March day the crew does not work: not in the planner's row.
        int off = 1;
        const Grid& s = probe.planView->grid();
        const auto planned = [&s](int d) {
            for (int c = 1; c <= 18; ++c)
                if (s.text(c, 5) == QString::number(d)) return true;
            return false;
        };
        while (planned(off))
            ++off;
        writeFile(QStringLiteral("Norvata-dovolena-2021.dat"),
                  "[Sm\xecna A]\r\ndny=" + (entry(day, 3, "KV") + entry(off, 3, "DO")).toLatin1() +
                      "\r\nKV=22\r\n");
        VacationPlannerWindow f(input(Norvata, CrewA));
        // The KV day is shown; the DO day has no cell, so it is reported once in the message.
        f.loadPlanAction->trigger();
        // The entry without a day is named once and kept for the next save.
        QCOMPARE(messages,
                 QStringList{QStringLiteral(
                                 "Tyto dny plánu nejsou v plánovači mezi dny k plánování, a proto "
                                 "se nezobrazí:\n%1.03. DO\n\nPři uložení zůstanou v souboru "
                                 "dovolené beze změny.")
                                 .arg(off, 2, 10, QLatin1Char('0'))});
        // The sliding hours come from the KV line of the loaded section.
        QCOMPARE(f.funds.slidingHours, 22);
        QCOMPARE(f.planView->grid().text(1, 6), QStringLiteral("KV"));
        QCOMPARE(f.planView->grid().text(0, 25),
                 QStringLiteral("Fond dovolené - 20,45 dne.   Naplánováno - 0.   Zbývá - 20,45"));
        QCOMPARE(
            f.planView->grid().text(10, 25),
            QStringLiteral("Fond klouzavého volna - 22 hodin.   Naplánováno - 11.   Zbývá - 11"));

        messages.clear();
        QTest::mouseClick(f.saveButton, Qt::LeftButton); // "Uložit"
        QCOMPARE(messages, QStringList());
        // The saved entries are ordered by day, whichever of the two comes first.
        const QByteArray saved = (day < off ? entry(day, 3, "KV") + entry(off, 3, "DO")
                                            : entry(off, 3, "DO") + entry(day, 3, "KV"))
                                     .toLatin1();
        QCOMPARE(readFile(QStringLiteral("Norvata-dovolena-2021.dat")),
                 "[Sm\xecna A]\r\ndny=" + saved + "\r\nKV=22\r\n");

        // Směna B has no section in this file, so its load only reports that.
        VacationPlannerWindow none(input(Norvata, QStringLiteral("Směna B")));
        messages.clear();
        none.loadPlanButton->click();
        QCOMPARE(messages, QStringList{QStringLiteral("Pro vybranou směnu není dovolená zapsána")});
    }

    void rescue_marksTurnAndCountsSubstituteDays() {
        // A rescue file with a turn starting 29.07.2021 and NV=2 for Směna A.
        writeFile(QStringLiteral("zachranka2021.dat"),
                  "[Sm\xecna-Sm\xecna A]\r\nTurnus-1=29.07.2021\r\nNV=2\r\n");
        VacationPlannerWindow f(input(Norvata, CrewA));
        f.loadRescueAction->trigger();
        const Grid& s = f.planView->grid();
        QStringList marked;
        // Codes of July and August sit in rows 14 and 16; each ZS is recorded as "day.month".
        for (int m = 7; m <= 8; ++m)
            for (int c = 1; c <= 18; ++c)
                if (s.text(c, 2 * m) == QLatin1String("ZS"))
                    marked << s.text(c, 2 * m - 1) + u'.' + QString::number(m);
        QVERIFY(!marked.isEmpty());
        // Every ZS must fall within 29.7. to 4.8.
        for (const QString& d : marked)
            QVERIFY2(QStringList({"29.7", "30.7", "31.7", "1.8", "2.8", "3.8", "4.8"}).contains(d),
                     qPrintable(d));
        QCOMPARE(s.text(19, 25), QStringLiteral("NV=2  PL-0"));
        // In the first August cell the font is blue exactly when the cell holds ZS.
        QCOMPARE(s.fontColor(1, 16) == colors::Blue, s.text(1, 16) == QLatin1String("ZS"));
    }

    void zeroShiftLength_isReportedInsteadOfDividing() {
        // The type file is named after the current year, since the window is made for it.
        const auto w = makeWindow({{QStringLiteral("Norvata-%1.dat").arg(today().year()),
                                    ini(QStringLiteral("[Pracovní doba]\nDenní=1\n"))}});
        // Tab 3 is the crew whose plan is asked for.
        crewTabs(*w)->setCurrentIndex(3);
        messages.clear();
        mainMenu(*w).planVacationAction->trigger(); // no planner opens, so nothing waits here
        // Exactly one message is expected, and no planner is left waiting.
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith(QStringLiteral("Délka směny je 0 hodin")));
    }

    void zoom_togglesCaptionRowsAndFonts() {
        VacationPlannerWindow f(input(Norvata, CrewA));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.zoomButton->click();
        QCOMPARE(f.zoomButton->text(), QStringLiteral("Původní zobrazení"));
        f.zoomButton->click();
        QCOMPARE(f.zoomButton->text(), QStringLiteral("Zvětšit zobrazení"));
        // The height is polled until it settles at 582, since it may not be applied at once after
        // the click.
        QTRY_COMPARE(f.planView->height(), 582);
        const Grid& s = f.planView->grid();
        QCOMPARE(s.rowHeight(26), 22);
        QCOMPARE(s.cellFontSize(5, 6), 8);
        QCOMPARE(s.fontSize(), 8);
    }

    // "Poradit volno…" on the weekday crew's plan of 2024: 4 shifts give
    // 21.12.2024 – 1.1.2025 (worked out in tst_leaveadvice). "Použít" writes
    // "DO" on those days as the code list does: the count follows at once,
    // the list is computed again without them, and only "Uložit" saves.
    void leaveAdvice_appliesAProposalAndSavesOnlyOnSave() {
        const QString crew = QStringLiteral("Ranní");
        VacationPlannerWindow f(input(Norvata, crew, 2024));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QStringList firstRows;
        int fundsAfterApply = -1;
        // The advice dialog is modal, so this callback runs inside its event loop once the button
        // click below opens it.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<LeaveAdviceDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            // The guard closes the dialog on any early return from a failing check, so the button
            // click can return.
            const auto closeDialog =
                qScopeGuard([d] { QTest::mouseClick(d->closeButton, Qt::LeftButton); });
            QCOMPARE(d->shiftsBox->value(), LeaveAdviceDialog::DefaultShifts);
            QCOMPARE(d->shiftsBox->maximum(), 10);
            d->shiftsBox->setFocus();
            // Ctrl+A selects the old value so typing "4" replaces it instead of appending.
            QTest::keyClick(d->shiftsBox, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d->shiftsBox, QStringLiteral("4"));
            QCOMPARE(d->shiftsBox->value(), 4);
            QListWidget* list = d->proposalList;
            QVERIFY(list->count() > 1);
            firstRows << list->item(0)->text();
            // Apply stays disabled until a proposal row is selected.
            QVERIFY(!d->applyButton->isEnabled());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
            QVERIFY(d->applyButton->isEnabled());
            const QString shots = qEnvironmentVariable("VELORIM_SCREENSHOTS");
            if (!shots.isEmpty()) d->grab().save(shots + QStringLiteral("/leave-advice.png"));
            QTest::mouseClick(d->applyButton, Qt::LeftButton);
            // The first row is read again after applying, since the list is computed anew without
            // the applied days.
            firstRows << list->item(0)->text();
            fundsAfterApply = d->shiftsBox->maximum();
        });
        QTest::mouseClick(f.adviceButton, Qt::LeftButton);
        QCOMPARE(firstRows.value(0), QStringLiteral("21.12.2024 – 1.1.2025: 12 dní volna za 4 "
                                                    "směny (23.12., 27.12., 30.12., 31.12.), 30 h "
                                                    "dovolené"));
        QVERIFY(!firstRows.value(1).isEmpty());
        QVERIFY(!firstRows.value(1).contains(QStringLiteral("(23.12.")));
        QCOMPARE(fundsAfterApply, 10); // 26 days are left

        const Grid& s = f.planView->grid();
        for (const int day : {23, 27, 30, 31})
            QCOMPARE(s.text(columnOfDay(f, 12, day), 24), QStringLiteral("DO"));
        // With 30 days in the fund and 4 applied, 26 are left.
        QCOMPARE(s.text(0, 25),
                 QStringLiteral("Fond dovolené - 30 dní.    Naplánováno - 4.    Zbývá - 26"));
        // Undone as any code: by choosing the blank in the cell's list.
        choose(f, columnOfDay(f, 12, 31), 24, QStringLiteral("  "));
        QCOMPARE(s.text(0, 25),
                 QStringLiteral("Fond dovolené - 30 dní.    Naplánováno - 3.    Zbývá - 27"));

        // Applying writes only to the sheet; the file appears only after "Uložit".
        QVERIFY(!QFile::exists(QStringLiteral("Norvata-dovolena-2024.dat")));
        QTest::mouseClick(f.saveButton, Qt::LeftButton);
        QCOMPARE(readFile(QStringLiteral("Norvata-dovolena-2024.dat")),
                 QByteArray("[Rann\xed]\r\ndny=2312DO2712DO3012DO\r\nKV=0\r\n"));
    }

    // With a team folder set up in "Přehled týmu…" (limit 1) where a worker
    // is off on 20.12. and 30.12., those days are not proposed: 3 shifts give
    // 23 and 27, 21.–29.12. (worked out in tst_leaveadvice), and the row and
    // the dialog say why.
    void leaveAdvice_keepsToTheTeamLimit() {
        // The team folder is "tym" with a limit of 1 worker off per day.
        writeFile(QStringLiteral("Nastaveni.dat"),
                  ini(QStringLiteral("[Přehled týmu]\ncesta=tym\nlimit=1\n")));
        QDir().mkpath(QStringLiteral("tym"));
        // One team member's file: Jana is off on 20.12. and 30.12.
        writeFile(QStringLiteral("tym/dovolena-2024-Ranní.dat"),
                  ini(QStringLiteral("[Jana]\ndny=2012DO3012DO\n")));
        VacationPlannerWindow f(input(Norvata, QStringLiteral("Ranní"), 2024));
        QString firstRow, note;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<LeaveAdviceDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            firstRow = d->proposalList->item(0)->text();
            note = d->teamLabel->text();
            QTest::mouseClick(d->closeButton, Qt::LeftButton);
        });
        // The menu action opens the same dialog as the button; the planner need not be shown for
        // it.
        f.adviceAction->trigger();
        QCOMPARE(firstRow, QStringLiteral("21.12.2024 – 29.12.2024: 9 dní volna za 2 směny "
                                          "(23.12., 27.12.), 15 h dovolené; tým na limitu 20.12., "
                                          "30.12."));
        QVERIFY2(note.contains(QStringLiteral("na limitu 1")), qPrintable(note));
        QCOMPARE(messages, QStringList());
    }

    void mainWindow_planOpensPlannerAndOverlayDrawsPlan() {
        const auto w = makeWindow();
        // Tab 3 selects Směna A, which has no plan file yet.
        crewTabs(*w)->setCurrentIndex(3); // Směna A
        messages.clear();
        mainMenu(*w).loadVacationAction->trigger();
        QCOMPARE(messages, QStringList{QStringLiteral("Pro vybranou směnu není dovolená zapsána")});
        QCOMPARE(w->document().vacationShown(), false);

        QString opened;
        // The planner is modal, so this runs once it is open; it records its crew and rejects it.
        QTimer::singleShot(0, [&opened] {
            if (auto* f = qobject_cast<VacationPlannerWindow*>(QApplication::activeModalWidget())) {
                opened = f->input.crew;
                f->reject();
            }
        });
        mainMenu(*w).planVacationAction->trigger();
        QCOMPARE(opened, CrewA);

        // A one-day plan for Směna A on 24.12. in the window's year.
        writeFile(QStringLiteral("Norvata-dovolena-%1.dat").arg(w->document().year()),
                  "[Sm\xecna A]\r\ndny=2412DO\r\n");
        messages.clear();
        mainMenu(*w).loadVacationAction->trigger();
        QCOMPARE(messages, QStringList());
        QCOMPARE(w->document().vacationShown(), true);
        // Row 23 holds the December day numbers and row 24 its codes on the year sheet; an empty
        // pair is returned when day 24 is not found.
        const auto dec24 = [&w]() -> std::pair<QString, Color> {
            const Grid& g = w->document().grid();
            for (int i = 1; i <= 37; ++i)
                if (g.text(i, 23) == QLatin1String("24")) return {g.text(i, 24), g.color(i, 24)};
            return {};
        };
        QCOMPARE(dec24().first, QStringLiteral("DO"));
        QVERIFY(dec24().second == colors::Blue);
        // The zoom recomputes the sheet and must draw the plan again.
        w->fitToWindow(); // recomputes and draws the plan again
        QCOMPARE(dec24().first, QStringLiteral("DO"));
        // Switching to another tab and back turns the overlay off, and the 24.12. cell no longer
        // shows DO.
        crewTabs(*w)->setCurrentIndex(4);
        crewTabs(*w)->setCurrentIndex(3);
        QCOMPARE(w->document().vacationShown(), false);
        QVERIFY(dec24().first != QLatin1String("DO"));
    }
};

VELORIM_TEST_MAIN_GUI(PlannerTest)
#include "tst_planner.moc"
