// SPDX-License-Identifier: GPL-3.0-or-later
// The rescue duty roster window and the "Záchranka" menu of the main window.
#include "HomeFolders.h"
#include "MainWindowFixture.h"
#include "OutputReaders.h"
#include "WindowTestBase.h"
#include "YearSheetFixture.h"

#include "rescueroster/RescueCommands.h"
#include "rescueroster/RescueRosterDialog.h"
#include "sync/AutoSync.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace velorim;
using namespace velorim::test;

namespace {

// Expected text of the message shown when a start date is refused; the Friday rows below show it,
// while Thursdays pass.
const QString Friday = QStringLiteral("Turnus musí záčínat čtvrtkem!");

// The year sheet of 2021, every shift "V" but those given.
Grid sheet2021(const QList<std::pair<QDate, QString>>& shifts = {}) {
    // With the default empty list the sheet keeps every shift "V"; each pair overwrites one day,
    // so a test can set the shift on a turn's start day.
    Grid g = yearSheet(2021);
    for (const auto& [date, shift] : shifts)
        setShift(g, date.day(), date.month(), shift);
    return g;
}

// Builds one INI section "[Směna-<crew>]" with keys Turnus-1, Turnus-2 and so on, numbered from 1
// in list order. Two results can be concatenated to give a file with two crews' sections.
QByteArray rescueFile(const QString& crew, const QStringList& turns) {
    QString text = QStringLiteral("[Směna-%1]\n").arg(crew);
    for (int i = 0; i < turns.size(); ++i)
        text += QStringLiteral("Turnus-%1=%2\n").arg(i + 1).arg(turns[i]);
    return ini(text);
}

// Column `c` of rows 1 to 12.
QStringList column(const RescueRosterDialog& w, int c) {
    // Reads table rows 0 to 11, which the window shows as turns 1 to 12. It assumes each cell
    // holds an item, as the dialog provides for all 12 rows.
    QStringList out;
    for (int r = 0; r < 12; ++r)
        out << w.turnsTable->item(r, c)->text();
    return out;
}

// Fills a short expected list with empty strings up to 12 entries, so it can be compared with
// column(). For example, padded({"01.07.2021"}) is that date followed by eleven empty strings.
QStringList padded(QStringList list) {
    while (list.size() < 12)
        list << QString();
    return list;
}

} // namespace

// Exercises the rescue roster dialog directly and through the main window's menu. Each test writes
// the INI files it needs, builds a 2021 year sheet and checks the table, the saved file, the shown
// messages or the exported PDF.
class RescueTest : public WindowTestBase {
    Q_OBJECT

private slots:
    // The recorders get one fixed moment in 2021 for the whole test case; removeRecorders in
    // cleanupTestCase undoes this.
    void initTestCase() { installRecorders(QDateTime(QDate(2021, 6, 1), QTime(12, 0))); }
    // Runs before every test. Tests read and write the same file names in the current directory,
    // such as zachranka2021.dat, and compare the collected messages, so each test starts from a
    // new directory, empty user folders and no records.
    void init() {
        freshWorkingDirectory();
        emptyUserFolders();
        clearRecords();
    }
    void cleanupTestCase() { removeRecorders(); }

    void window_isLaidOutAsDesigned() {
        writeFile(QStringLiteral("Norvata-2021.dat"),
                  ini(QStringLiteral("[Dovolená]\nJméno-Směna A=Jan Novák\n")));
        const Grid sheet = sheet2021();
        RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna A"));
        QVERIFY(showWindow(w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Báňská záchranná služba"));
        // Minimum and maximum size are equal, so the window cannot be resized.
        QCOMPARE(w.size(), QSize(467, 398));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QTableWidget* g = w.turnsTable;
        QCOMPARE(g->columnCount(), 4);
        QCOMPARE(g->rowCount(), 12);
        QStringList headings;
        QList<int> widths;
        for (int c = 0; c < 4; ++c) {
            headings << g->horizontalHeaderItem(c)->text();
            widths << g->columnWidth(c);
        }
        QCOMPARE(headings,
                 (QStringList{"Turnus", "Začátek turnusu", "Konec turnusu", "Náhradní volno"}));
        QCOMPARE(widths, (QList<int>{90, 121, 121, 121}));
        QCOMPARE(column(w, 0),
                 (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
        QCOMPARE(g->rowHeight(5), 22);
        QVERIFY(g->alternatingRowColors());
        // Only column 1, the turn start, is editable. The end and the day count are filled in by
        // the dialog.
        for (int c = 0; c < 4; ++c)
            QCOMPARE(bool(g->item(3, c)->flags() & Qt::ItemIsEditable), c == 1);
        QCOMPARE(g->item(3, 2)->textAlignment(), int(Qt::AlignCenter));
        QVERIFY(g->geometry().bottom() < w.saveButton->geometry().top());
        // The whole table is visible.
        QCOMPARE(g->viewport()->height(), 12 * 22);

        QCOMPARE(w.workerNameEdit->text(), QStringLiteral("Jan Novák"));
        QStringList crews;
        for (int i = 0; i < w.crewBox->count(); ++i)
            crews << w.crewBox->itemText(i);
        QCOMPARE(crews, (QStringList{"Ranní", "Denní A", "Denní B", "Směna A", "Směna B", "Směna C",
                                     "Směna D"}));
        // Index 3 is "Směna A" in the list above, the crew the dialog was opened with.
        QCOMPARE(w.crewBox->currentIndex(), 3);
        QCOMPARE(w.shownCrew, QStringLiteral("Směna A"));
        QCOMPARE(w.turnToDeleteBox->minimum(), 0);
        QCOMPARE(w.turnToDeleteBox->maximum(), 12);
        QCOMPARE(w.turnToDeleteBox->value(), 0);
        QCOMPARE((QStringList{w.deleteTurnButton->text(), w.saveButton->text(),
                              w.saveAndCloseButton->text(), w.closeWithoutSavingButton->text()}),
                 (QStringList{"Smaž turnus", "Uložit", "Uložit a zavřít", "Zavřít bez uložení"}));
        QStringList menu;
        for (const QAction* a : w.mainMenu->actions())
            menu << a->text();
        QCOMPARE(menu,
                 (QStringList{"Exportovat", "Uložit", "Uložit a zavřít", "Zavřít bez uložení"}));
        QCOMPARE(w.exportMenu->actions().value(0)->text(), QStringLiteral("Do PDF"));
        // The current cell starts on the last row's start date.
        QCOMPARE(g->currentRow(), 11);
        QCOMPARE(g->currentColumn(), 1);
    }

    // "Směna E" is not among the seven crews, so the box selects nothing and no crew is shown.
    void crewOutsideTheBox_leavesItWithoutSelection() {
        const Grid sheet = sheet2021();
        RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna E"));
        QCOMPARE(w.crewBox->currentIndex(), -1);
        QVERIFY(w.shownCrew.isEmpty());
    }

    // Turns read at opening are checked at once: a Friday is removed with the
    // message, a Thursday gets its end and its days.
    void opening_checksTheTurnsRead() {
        writeFile(QStringLiteral("zachranka2021.dat"),
                  rescueFile(QStringLiteral("Směna A"), {"01.07.2021", "02.07.2021", "30.12.2021",
                                                         "09.09.2021", "03.09.2021"}));
        const Grid sheet = sheet2021(
            {{QDate(2021, 7, 1), "D"}, {QDate(2021, 12, 30), "N"}, {QDate(2021, 9, 9), "R"}});
        RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna A"));
        QVERIFY(column(w, 2).join(QString()).isEmpty()); // not before the window is up
        QVERIFY(showWindow(w));
        // The two Friday starts, 02.07 and 03.09, each produce the message once. Their rows are
        // emptied, while the other rows keep their order.
        QCOMPARE(messages, (QStringList{Friday, Friday}));
        QCOMPARE(column(w, 1), padded({"01.07.2021", "", "30.12.2021", "09.09.2021", ""}));
        // Each end is the start plus 7 days. For example, 30.12.2021 ends on 06.01.2022, across
        // the year boundary.
        QCOMPARE(column(w, 2), padded({"08.07.2021", "", "06.01.2022", "16.09.2021", ""}));
        // With the sheet's shifts on the start days, 01.07 on "D" and 30.12 on "N" give 2 days
        // each, and 09.09 on "R" gives 1.
        QCOMPARE(column(w, 3), padded({"2", "", "2", "1", ""}));
    }

    // Unlike a Friday, text that is not a date stays in its cell. Only the rows before it get an
    // end, so the third row's 08.07.2021 is left without one.
    void textThatIsNoDate_showsTheConversionError() {
        writeFile(QStringLiteral("zachranka2021.dat"),
                  rescueFile(QStringLiteral("Směna A"), {"01.07.2021", "zítra", "08.07.2021"}));
        const Grid sheet = sheet2021();
        RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna A"));
        QVERIFY(showWindow(w));
        QCOMPARE(messages, QStringList{"„zítra“ není platné datum."});
        QCOMPARE(column(w, 2), padded({"08.07.2021"}));
        QCOMPARE(column(w, 1), padded({"01.07.2021", "zítra", "08.07.2021"}));
    }

    // A date typed as the column shows it is that date, never another one.
    void typedDate_isTheDateTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key"); // the key that leaves the cell
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("shown");
        const int tab = Qt::Key_Tab;
        const int enter = Qt::Key_Return;
        QTest::newRow("Thursday in April") << "22.04.2021" << tab << "22.04.2021" << QStringList();
        QTest::newRow("Thursday in October")
            << "21.10.2021" << tab << "21.10.2021" << QStringList();
        // Day and month without leading zeros are accepted and rewritten with two digits.
        QTest::newRow("without zeros") << "2.9.2021" << tab << "02.09.2021" << QStringList();
        QTest::newRow("a Friday") << "23.04.2021" << tab << "" << QStringList{Friday};
        QTest::newRow("no such day") << "31.04.2021" << tab << "31.04.2021"
                                     << QStringList{"„31.04.2021“ není platné datum."};
        QTest::newRow("no date") << "22.4." << tab << "22.4."
                                 << QStringList{"„22.4.“ není platné datum."};
        // Eight digits without dots: day, month and year.
        QTest::newRow("digits, Enter") << "01072021" << enter << "01.07.2021" << QStringList();
        QTest::newRow("digits, Tab") << "21102021" << tab << "21.10.2021" << QStringList();
        QTest::newRow("digits of a Friday") << "23042021" << enter << "" << QStringList{Friday};
        // Only exactly eight digits are read as a date, so seven or nine digits are refused like
        // any other text.
        QTest::newRow("seven digits")
            << "0107202" << enter << "0107202" << QStringList{"„0107202“ není platné datum."};
        QTest::newRow("nine digits")
            << "010720211" << enter << "010720211" << QStringList{"„010720211“ není platné datum."};
        QTest::newRow("digits of no such day")
            << "32072021" << enter << "32072021" << QStringList{"„32072021“ není platné datum."};
        QTest::newRow("digits of no such month")
            << "01132021" << enter << "01132021" << QStringList{"„01132021“ není platné datum."};
    }
    void typedDate_isTheDateTyped() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, start);
        QFETCH(QStringList, shown);
        const Grid sheet = sheet2021();
        RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna B"));
        QVERIFY(showActiveWindow(w));
        // Messages from opening the window are dropped, so only those caused by typing are
        // compared.
        messages.clear();
        QTableWidget* g = w.turnsTable;
        const QPoint cell = g->visualItemRect(g->item(0, 1)).center();
        // The first click selects the start cell of turn 1 and the double click opens its editor,
        // which then holds focus.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key(key));
        // The QTRY variants wait, because the committed text may be checked only after the key has
        // been processed.
        QTRY_COMPARE(column(w, 1).first(), start);
        QTRY_COMPARE(messages, shown);
        // A start that is accepted gets an end 7 days later. For example, 22.04.2021 gives
        // 29.04.2021. A refused start leaves the end empty.
        const QString end =
            shown.isEmpty()
                ? QDate::fromString(start, u"dd.MM.yyyy").addDays(7).toString(u"dd.MM.yyyy")
                : QString();
        QTRY_COMPARE(column(w, 2).first(), end);
    }

    // 14.01.2021 is set to "N" so that the picked date earns 2 days, as checked at the end.
    void datePicker_writesThePickedDateAndItIsCheckedAtOnce() {
        const Grid sheet = sheet2021({{QDate(2021, 1, 14), "N"}});
        RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna B"));
        QVERIFY(showActiveWindow(w));
        QTableWidget* g = w.turnsTable;
        const QPoint cell = g->visualItemRect(g->item(0, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        QTest::keyClick(editor, Qt::Key_F4); // the calendar, on the first Thursday
        auto* calendar = editor->findChild<QCalendarWidget*>();
        QVERIFY(calendar);
        QTRY_VERIFY(calendar->isVisible());
        // 1 January 2021 is a Friday, so the calendar opens on the 7th, the year's first Thursday.
        QCOMPARE(calendar->selectedDate(), QDate(2021, 1, 7));
        QWidget* days = QApplication::focusWidget();
        QVERIFY(days && calendar->isAncestorOf(days));
        // Down moves the selection one week, from 7 to 14 January, and Return writes it into the
        // cell.
        QTest::keyClick(days, Qt::Key_Down); // a week later
        QTest::keyClick(days, Qt::Key_Return);
        QTRY_COMPARE(column(w, 1).first(), QStringLiteral("14.01.2021"));
        QTRY_COMPARE(column(w, 2).first(), QStringLiteral("21.01.2021"));
        QCOMPARE(column(w, 3).first(), QStringLiteral("2"));
        QCOMPARE(messages, QStringList());
    }

    // The three blocks share one file. The first save produces the state that the second block
    // must leave unchanged and that the third block starts from.
    void saving_writesAllKeysAndTheSum_closingWithoutSavingWritesNothing() {
        // Směna B's turn and four of Směna A.
        writeFile(QStringLiteral("zachranka2021.dat"),
                  fixture(QStringLiteral("rescue/zachranka2021-two-crews.dat")));
        const Grid sheet = sheet2021({{QDate(2021, 7, 1), "D"}, {QDate(2021, 9, 2), "N"}});
        {
            RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna A"));
            QVERIFY(showWindow(w));
            // Turn 4 of Směna A's four is deleted. Deleting also renumbers the turns, so their
            // days become 2, 1 and 2.
            w.turnToDeleteBox->setValue(4);
            w.deleteTurnButton->click(); // three turns stay, earning 2, 1 and 2
            w.saveButton->click();
            // Uložit writes the file but keeps the window open, unlike Uložit a zavřít.
            QVERIFY(w.isVisible());
        }
        // Směna B as it was, Směna A with every key and the sum.
        const QByteArray saved = readFile(QStringLiteral("zachranka2021.dat"));
        // The whole file is compared, so Směna B's section must come through the save byte for
        // byte.
        QCOMPARE(saved, fixture(QStringLiteral("rescue/zachranka2021-two-crews-saved.dat")));
        {
            RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna A"));
            QVERIFY(showWindow(w));
            w.turnToDeleteBox->setValue(1);
            w.deleteTurnButton->click();
            w.closeWithoutSavingButton->click();
            // Closing without saving rejects the dialog, and the deletion never reaches the file,
            // as the comparison below shows.
            QCOMPARE(w.result(), int(QDialog::Rejected));
        }
        QCOMPARE(readFile(QStringLiteral("zachranka2021.dat")), saved);
        {
            RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna A"));
            QVERIFY(showWindow(w));
            // The spin box is at its default value 0, which deletes turn 1, the 01.07 turn saved
            // above.
            w.deleteTurnButton->click(); // 0 takes the first turn
            QCOMPARE(column(w, 1), padded({"05.08.2021", "02.09.2021"}));
            // 05.08 on the default "V" shift earns 1 and 02.09 on "N" earns 2.
            QCOMPARE(column(w, 3), padded({"1", "2"}));
            w.saveAndCloseButton->click();
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QVERIFY(!w.isVisible());
        }
        QVERIFY(readFile(QStringLiteral("zachranka2021.dat"))
                    .contains("Turnus-1=05.08.2021\r\nTurnus-2=02.09.2021\r\nTurnus-3=\r\n"));
        // NV is the sum of the day column, here 1 + 2 = 3.
        QVERIFY(readFile(QStringLiteral("zachranka2021.dat")).endsWith("NV=3\r\n"));
    }

    // A saved roster is told to the automatic calendar sync, for its crew
    // and year; closing without saving tells nothing.
    void saving_isToldToTheCalendarSync() {
        QList<std::pair<QString, int>> told;
        // The listener is the connection's context object, so the connection ends when the
        // listener goes out of scope at the end of this test.
        QObject listener;
        connect(&app::EventSourceNotifier::instance(), &app::EventSourceNotifier::changed,
                &listener, [&told](const app::EventSourceChange& change) {
                    // This QVERIFY can only return from the lambda, so a failure is recorded
                    // without stopping the slot early.
                    QVERIFY(change.calendarType.isEmpty());
                    told.append({change.crew, change.year});
                });
        const Grid sheet = sheet2021();
        {
            RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna B"));
            QVERIFY(showWindow(w));
            QTest::mouseClick(w.closeWithoutSavingButton, Qt::LeftButton);
        }
        QCOMPARE(told, (QList<std::pair<QString, int>>{}));
        RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna B"));
        QVERIFY(showWindow(w));
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        // A single save is reported once, with the crew shown and the dialog's year.
        QCOMPARE(told, (QList<std::pair<QString, int>>{{QStringLiteral("Směna B"), 2021}}));
    }

    void refusedWrites_showTheErrorAndKeepTheWindow() {
        // A folder with the file's name makes the write fail, because a file cannot replace a
        // folder.
        QVERIFY(QDir().mkdir(QStringLiteral("zachranka2021.dat"))); // no file can take its place
        writeFile(QStringLiteral("Nastaveni.dat"), ini(QStringLiteral("[Zprávy]\nzprava-pdf=1\n")));
        const Grid sheet = sheet2021();
        RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna A"));
        QVERIFY(showWindow(w));
        w.saveAndCloseButton->click();
        // The error names the full path, built from the current directory the file is written to.
        const QString file = QDir::currentPath() + QStringLiteral("/zachranka2021.dat");
        QCOMPARE(messages,
                 QStringList{QStringLiteral("Soubor ") + file +
                             QStringLiteral(" nelze uložit: Na místě souboru je složka")});
        QVERIFY(w.isVisible());
        messages.clear();
        // The desktop folder is replaced by a plain file, so the PDF path runs through a file and
        // cannot be created.
        QVERIFY(QDir(desktop()).removeRecursively());
        writeFileAt(desktop(), "a file where the folder should be");
        w.exportPdfAction->trigger();
        // The blocking file is removed before the comparison, so it is gone even if the QCOMPARE
        // fails and returns early.
        QFile::remove(desktop());
        QCOMPARE(messages,
                 QStringList{
                     QStringLiteral("Soubor ") + desktop() +
                     QStringLiteral("/BZS2021Směna A.pdf nelze uložit: Část cesty není složka")});
    }

    // Switching crews reloads the worker's name and turns for the new crew from the two files
    // written here.
    void crewChange_showsThatCrewsTurnsAndName() {
        writeFile(
            QStringLiteral("Norvata-2021.dat"),
            ini(QStringLiteral("[Dovolená]\nJméno-Směna A=Jan Novák\nJméno-Směna C=Eva Malá\n")));
        writeFile(QStringLiteral("zachranka2021.dat"),
                  rescueFile(QStringLiteral("Směna A"), {"01.07.2021", "08.07.2021"}) +
                      rescueFile(QStringLiteral("Směna C"), {"15.07.2021"}));
        const Grid sheet = sheet2021();
        RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna A"));
        QVERIFY(showWindow(w));
        w.crewBox->setCurrentIndex(5);
        QCOMPARE(w.shownCrew, QStringLiteral("Směna C"));
        QCOMPARE(w.workerNameEdit->text(), QStringLiteral("Eva Malá"));
        QCOMPARE(column(w, 1), padded({"15.07.2021"}));
        QCOMPARE(column(w, 2), padded({"22.07.2021"}));
        // Index 6, "Směna D", has neither a section nor a name, so both are shown empty without
        // any message.
        w.crewBox->setCurrentIndex(6);
        QVERIFY(w.workerNameEdit->text().isEmpty());
        QCOMPARE(column(w, 1), padded({}));
        QCOMPARE(column(w, 2), padded({}));
        QVERIFY(messages.isEmpty());
    }

    // With this settings file the export shows the path and opens the PDF. pdf_withoutSettings
    // checks that neither happens without it.
    void pdf_holdsTheRosterUnderTheNameHeader() {
        writeFile(QStringLiteral("Nastaveni.dat"),
                  ini(QStringLiteral("[Zobraz PDF-XLS]\nzobrazPDF=2\n[Zprávy]\nzprava-pdf=1\n")));
        writeFile(QStringLiteral("Norvata-2021.dat"),
                  ini(QStringLiteral("[Dovolená]\nJméno-Směna A=Jan Novák\n")));
        writeFile(QStringLiteral("zachranka2021.dat"),
                  rescueFile(QStringLiteral("Směna A"), {"01.07.2021", "30.12.2021"}));
        const Grid sheet = sheet2021({{QDate(2021, 7, 1), "D"}});
        RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna A"));
        QVERIFY(showWindow(w));
        w.exportPdfAction->trigger();
        const QString path = desktop() + QStringLiteral("/BZS2021Směna A.pdf");
        QCOMPARE(messages,
                 QStringList{"Byla vyexportován ve formátu PDF, do adresáře: \n\n" + path});
        QCOMPARE(opened, QStringList{path});
        // The page size reported for the exported PDF is letter, 612 by 792 points.
        QCOMPARE(pdfInfo(path).value("Page size"), QStringLiteral("612 x 792 pts (letter)"));
        const QStringList lines = pdfLines(path, true);
        QCOMPARE(lines.value(0), QStringLiteral("Jan Novák - rozpis služeb na BZS Vrchlov"));
        QCOMPARE(lines.value(1),
                 QStringLiteral("Turnus Začátek turnusu Konec turnusu Náhradní volno"));
        QCOMPARE(lines.value(2), QStringLiteral("1 01.07.2021 08.07.2021 2"));
        // With every shift "V", 30.12.2021 earns 1 day, while 01.07 on "D" above earns 2.
        QCOMPARE(lines.value(3), QStringLiteral("2 30.12.2021 06.01.2022 1"));
        QCOMPARE(lines.value(4), QStringLiteral("3"));
        QCOMPARE(lines.value(13), QStringLiteral("12"));
        QCOMPARE(lines.value(14), QStringLiteral("Vytvořeno programem Velorim v3.0"));
        // One name line, one heading line, 12 rows and one closing line make 15.
        QCOMPARE(lines.size(), 15);
    }

    void pdf_withoutSettings_noMessageAndNamedAfterTheCrewShown() {
        const Grid sheet = sheet2021();
        RescueRosterDialog w(sheet, 2021, QStringLiteral("Směna A"));
        QVERIFY(showWindow(w));
        // Index 0 is "Ranní". The file is named after the crew shown, not the crew the dialog was
        // opened with.
        w.crewBox->setCurrentIndex(0);
        w.exportPdfAction->trigger();
        QVERIFY(QFile::exists(desktop() + QStringLiteral("/BZS2021Ranní.pdf")));
        QVERIFY(messages.isEmpty());
        QVERIFY(opened.isEmpty());
        // "Ranní" has no worker name here, so the header begins with the dash.
        QCOMPARE(pdfLines(desktop() + QStringLiteral("/BZS2021Ranní.pdf")).value(0),
                 QStringLiteral("- rozpis služeb na BZS Vrchlov"));
    }

    // Each mark is "day.month". A turn marks its start day and the six days after it, but not the
    // day its end falls on, and nothing past 31.12.
    void mainMenu_loadRescue_marksTheCrewsTurns_data() {
        QTest::addColumn<QStringList>("turns");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("July and across July and August")
            << QStringList{"01.07.2021", "29.07.2021"}
            << QStringList{"1.7",  "2.7",  "3.7",  "4.7", "5.7", "6.7", "7.7",
                           "29.7", "30.7", "31.7", "1.8", "2.8", "3.8", "4.8"}
            << QStringList{};
        QTest::newRow("year's end")
            << QStringList{"30.12.2021"} << QStringList{"30.12", "31.12"} << QStringList{};
        // An empty first turn shows the message, yet the turn after it is still marked.
        QTest::newRow("empty first turn")
            << QStringList{"", "07.10.2021"}
            << QStringList{"7.10", "8.10", "9.10", "10.10", "11.10", "12.10", "13.10"}
            << QStringList{NoRescueDutyMessage};
        QTest::newRow("nothing stored")
            << QStringList{} << QStringList{} << QStringList{NoRescueDutyMessage};
    }
    // Směna B's turn is stored too, so a mark on 4.11 would show that another crew's turns were
    // read.
    void mainMenu_loadRescue_marksTheCrewsTurns() {
        QFETCH(QStringList, turns);
        QFETCH(QStringList, marked);
        QFETCH(QStringList, shown);
        const auto w = makeWindow({{QStringLiteral("zachranka2021.dat"),
                                    rescueFile(QStringLiteral("Směna A"), turns) +
                                        rescueFile(QStringLiteral("Směna B"), {"04.11.2021"})}});
        // Tab 3 makes Směna A the document's crew, as the next line checks.
        crewTabs(*w)->setCurrentIndex(3);
        QCOMPARE(w->document().crew(), QStringLiteral("Směna A"));
        QCOMPARE(int(w->document().year()), 2021);
        messages.clear();
        const Grid before = w->document().grid();
        QVERIFY(mainMenu(*w).loadRescueAction->isEnabled());
        mainMenu(*w).loadRescueAction->trigger();
        QCOMPARE(messages, shown);
        const Grid& sheet = w->document().grid();
        QCOMPARE(rescueMarks(sheet), marked);
        // The view shows the marks.
        for (const QString& m : marked) {
            // The month picks the sheet row 2 * month - 1 holding day numbers. The view row 2 *
            // month below it must show "ZS" wherever that row holds the marked day.
            const int month = m.section(u'.', 1).toInt();
            // Columns 1 to 37 are searched, so a day is found wherever the sheet places it in its
            // month row.
            for (int c = 1; c <= 37; ++c)
                if (sheet.text(c, 2 * month - 1) == m.section(u'.', 0, 0))
                    QCOMPARE(sheetView(*w)->model()->index(2 * month, c).data().toString(),
                             QStringLiteral("ZS"));
        }
        // Colours stay; a second run changes nothing.
        for (int r = 0; r < sheet.rowCount(); ++r)
            for (int c = 0; c < sheet.colCount(); ++c)
                QCOMPARE(sheet.color(c, r), before.color(c, r));
        // A copy of the once-marked sheet. A second load must leave text and bold state unchanged,
        // so marks are not doubled or moved.
        const Grid once = sheet;
        mainMenu(*w).loadRescueAction->trigger();
        for (int r = 0; r < sheet.rowCount(); ++r)
            for (int c = 0; c < sheet.colCount(); ++c) {
                QCOMPARE(sheet.text(c, r), once.text(c, r));
                QCOMPARE(sheet.isBold(c, r), once.isBold(c, r));
            }
    }

    void mainMenu_loadRescue_badStartEndsWithTheErrorAndKeepsEarlierMarks() {
        const auto w = makeWindow(
            {{QStringLiteral("zachranka2021.dat"),
              rescueFile(QStringLiteral("Směna A"), {"01.07.2021", "ab.08.2021", "05.08.2021"})}});
        crewTabs(*w)->setCurrentIndex(3);
        messages.clear();
        mainMenu(*w).loadRescueAction->trigger();
        // The error comes from the bad day field "ab" of the second start.
        QCOMPARE(messages, QStringList{"„ab“ není platné celé číslo."});
        // The 01.07 turn read before the error stays marked, and 05.08 after it is never reached.
        QCOMPARE(rescueMarks(w->document().grid()),
                 (QStringList{"1.7", "2.7", "3.7", "4.7", "5.7", "6.7", "7.7"}));
    }

    void mainMenu_planRescue_opensTheRosterForTheCrewShown() {
        const auto w = makeWindow({{QStringLiteral("zachranka2021.dat"),
                                    rescueFile(QStringLiteral("Směna C"), {"01.07.2021"})}});
        // Tab 5 makes Směna C the crew shown, so the roster must open on that crew.
        crewTabs(*w)->setCurrentIndex(5);
        QVERIFY(mainMenu(*w).planRescueAction->isEnabled());
        QString crew;
        QStringList starts;
        // The first function triggers the action, and the second one runs inside the modal dialog.
        // Closing it there ends the modal loop so the trigger can return.
        QVERIFY(inModalWindow<RescueRosterDialog>([&] { mainMenu(*w).planRescueAction->trigger(); },
                                                  [&](RescueRosterDialog& roster) {
                                                      QVERIFY(roster.isModal());
                                                      crew = roster.crewBox->currentText();
                                                      starts = column(roster, 1);
                                                      roster.closeWithoutSavingButton->click();
                                                  }));
        QCOMPARE(crew, QStringLiteral("Směna C"));
        QCOMPARE(starts, padded({"01.07.2021"}));
    }
};

VELORIM_TEST_MAIN_GUI(RescueTest)
#include "tst_rescue.moc"
