// SPDX-License-Identifier: GPL-3.0-or-later
// "Vlastní turnusy…" on the settings dialog's calendar page: the list of the
// custom rotas and the editor of one, used as a user uses them.
#include "KeyTyping.h"
#include "SettingsDialogFixture.h"
#include "WindowFixture.h"

#include "GridView.h"
#include "calendar/CustomRotas.h"
#include "rotaeditor/CustomRotaEditor.h"
#include "rotaeditor/CustomRotasDialog.h"
#include "sync/AutoSync.h"

#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeWidget>

using namespace velorim;
using namespace velorim::test;
using namespace Qt::StringLiterals;
using calendar::CustomRota;

namespace {

// Replaces a field's text as a user does: a click, all selected, typed over.
void retype(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    typeText(field, text);
}

template <typename W> W* child(const QWidget& window, const QString& name) {
    W* widget = window.findChild<W*>(name);
    if (!widget) qFatal("No %s named %s", W::staticMetaObject.className(), qPrintable(name));
    return widget;
}
QLineEdit* field(const QWidget& window, const QString& name) {
    return child<QLineEdit>(window, name);
}
void click(const QWidget& window, const QString& buttonName) {
    QTest::mouseClick(child<QPushButton>(window, buttonName), Qt::LeftButton);
}

CustomRota rota(const QString& name, const QString& patternA = u"DDNN"_s) {
    CustomRota r;
    r.name = name;
    r.cycle = 4;
    r.rulesAs = u"Norvata"_s;
    r.patterns = {{u"Směna A"_s, patternA}};
    return r;
}

QString rotasPath() {
    return calendar::customRotasFilePath();
}

// Registered and stored, as the program has them after start-up.
void haveRotas(const QList<CustomRota>& rotas) {
    calendar::writeCustomRotas(rotasPath(), rotas);
    calendar::setCustomRotas(rotas);
}

QStringList names(const QList<CustomRota>& rotas) {
    QStringList out;
    for (const CustomRota& r : rotas)
        out << r.name;
    return out;
}
QStringList storedNames() {
    const calendar::LoadedRotas loaded = calendar::readCustomRotas(rotasPath());
    return loaded.skipped.isEmpty() ? names(loaded.rotas) : QStringList{u"<damaged>"_s};
}

QTreeWidget* rotaList(const QWidget& dialog) {
    return child<QTreeWidget>(dialog, u"rotaList"_s);
}
QStringList listedNames(const QWidget& dialog) {
    QStringList out;
    for (int i = 0; i < rotaList(dialog)->topLevelItemCount(); ++i)
        out << rotaList(dialog)->topLevelItem(i)->text(0);
    return out;
}
QPoint itemCentre(QTreeWidget* list, const QString& name) {
    const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (found.size() != 1) qFatal("No single rota %s in the list", qPrintable(name));
    return list->visualItemRect(found.front()).center();
}

// The types a main window's type box lists.
QStringList boxItems(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// A preview row, one character a column 1 to 35, "." for an empty cell.
QString previewRow(const GridView* view, int row) {
    QString out;
    for (int c = 1; c <= 35; ++c) {
        const QString text = view->model()->index(row, c).data().toString();
        out += text.isEmpty() ? u"."_s : text;
    }
    return out;
}

// The shifts of the first `days` days of January on the main window's sheet,
// "." for a day without one.
QString januaryShifts(const MainWindow& w, int days) {
    QString out;
    for (int day = 1; day <= days; ++day) {
        const QString shift = w.document()
                                  .grid()
                                  .text(calendar::dayColumn(QDate(w.document().year(), 1, day)),
                                        calendar::shiftRow(1))
                                  .trimmed();
        out += shift.isEmpty() ? u"."_s : shift;
    }
    return out;
}

// As a user comes to the rota list from the main window: "Nastavení" in its
// menu bar, the page "Výběr směny a kalendáře", "Vlastní turnusy…". `work`
// runs on the list; then the settings dialog is closed without saving, its
// calendar type as it was at that moment in `settingsType`. False when a
// window did not come up.
template <typename Work>
bool inRotaListOfTheMainWindow(MainWindow& w, QString& settingsType, Work work) {
    bool listSeen = false;
    const bool settingsSeen = inModalWindow<SettingsDialog>(
        [&] {
            QMenuBar* bar = w.menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(mainMenu(w).settingsAction).center());
        },
        [&](SettingsDialog& settings) {
            clickTab(child<QTabWidget>(settings, u"pages"_s)->tabBar(), 1);
            listSeen =
                inModalWindow<CustomRotasDialog>([&] { click(settings, u"customRotasButton"_s); },
                                                 [&](CustomRotasDialog& list) {
                                                     work(list);
                                                     click(list, u"closeButton"_s);
                                                 });
            settingsType = settings.selectedCalendarType();
            child<QAction>(settings, u"closeWithoutSavingAction"_s)->trigger();
        });
    return settingsSeen && listSeen;
}

// A click on the rota `name` in the list and on `button`.
void clickOnRota(CustomRotasDialog& list, const QString& name, const QString& button) {
    QTest::mouseClick(rotaList(list)->viewport(), Qt::LeftButton, {},
                      itemCentre(rotaList(list), name));
    click(list, button);
}

// "Ano" in the question box.
void answerYes(QMessageBox& box) {
    for (QAbstractButton* b : box.buttons())
        if (b->text() == u"Ano"_s) QTest::mouseClick(b, Qt::LeftButton);
}

// The main window started on the custom rota "Alfa" (4 days, "Směna A"
// "DDNN" from Monday 4 January 2021), crew `crew`, the year 2024; "Beta" is
// there too.
Files filesShowingAlfa(const QString& crew, const QString& patternE = QString()) {
    CustomRota alfa = rota(u"Alfa"_s);
    if (!patternE.isEmpty()) alfa.patterns.push_back({u"Směna E"_s, patternE});
    haveRotas({alfa, rota(u"Beta"_s, u"NNNN"_s)});
    return {{u"Nastaveni.dat"_s, ini(u"[Kalendář]\nPro podnik=Alfa\nPředvolený=41\n"_s)},
            {u"Alfa-2024.dat"_s, ini(u"[Nastavená Směna]\nSměna="_s + crew)}};
}

} // namespace

class TestRotaEditor : public QObject, public SettingsDialogFixture {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestCase(); }
    void init() { setUp(); }
    void cleanup() {
        tearDown();
        calendar::setCustomRotas({});
    }
    void cleanupTestCase() { tearDownTestCase(); }

    // From the settings dialog: "Vlastní turnusy…", "Nový", the fields typed,
    // Enter. The file holds the rota, and the type boxes of the main window
    // and of the settings dialog offer it after the others, their choices kept.
    void newRota_throughTheSettingsDialog_isStoredAndOffered() {
        haveRotas({rota(u"Alfa"_s)});
        open();
        QVERIFY(showWindow(*d));
        clickType(u"Alfa"_s);
        QSignalSpy changed(d.get(), &SettingsDialog::customRotasChanged);

        bool editorSeen = false, editorClosed = false;
        QStringList listed;
        const bool listSeen = inModalWindow<CustomRotasDialog>(
            [&] { QTest::mouseClick(button(u"customRotasButton"_s), Qt::LeftButton); },
            [&](CustomRotasDialog& list) {
                editorSeen = inModalWindow<CustomRotaEditor>(
                    [&] { click(list, u"newButton"_s); },
                    [&](CustomRotaEditor& e) {
                        QCOMPARE(field(e, u"anchorEdit"_s)->text(), u"4.1.2021"_s);
                        retype(field(e, u"nameEdit"_s), u"Čtyřsměnný důl"_s);
                        retype(field(e, u"firmNameEdit"_s), u"Důl Jan"_s);
                        retype(field(e, u"anchorEdit"_s), u"01.03.2024"_s);
                        retype(field(e, u"cycleEdit"_s), u"8"_s);
                        QTest::keyClicks(child<QComboBox>(e, u"rulesBox"_s), u"Obd"_s);
                        retype(field(e, u"crewAPatternEdit"_s), u"DDNN----"_s);
                        retype(field(e, u"crewCPatternEdit"_s), u"--DDNN- "_s);
                        QTest::keyClick(field(e, u"crewCPatternEdit"_s), Qt::Key_Return);
                        editorClosed = !e.isVisible();
                    });
                listed = listedNames(list);
                click(list, u"closeButton"_s);
            });
        QVERIFY(listSeen);
        QVERIFY(editorSeen);
        QVERIFY(editorClosed);
        QCOMPARE(messages, QStringList());

        CustomRota expected;
        expected.name = u"Čtyřsměnný důl"_s;
        expected.firmName = u"Důl Jan"_s;
        expected.anchor = QDate(2024, 3, 1);
        expected.cycle = 8;
        expected.rulesAs = u"Obdenky"_s;
        expected.patterns = {{u"Směna A"_s, u"DDNN----"_s}, {u"Směna C"_s, u"--DDNN- "_s}};
        const calendar::LoadedRotas stored = calendar::readCustomRotas(rotasPath());
        QVERIFY(stored.skipped.isEmpty());
        QCOMPARE(stored.rotas.size(), 2);
        QVERIFY(stored.rotas[0] == rota(u"Alfa"_s));
        QVERIFY(stored.rotas[1] == expected);
        QVERIFY(calendar::customRotas() == stored.rotas);
        QCOMPARE(listed, (QStringList{u"Alfa"_s, u"Čtyřsměnný důl"_s}));
        QCOMPARE(changed.count(), 1);

        // The main window lists it last and still shows its type, not computed again.
        QStringList types;
        for (const calendar::CalendarType& t : calendar::catalogue())
            types << QString::fromUtf8(t.name);
        types << u"Alfa"_s << u"Čtyřsměnný důl"_s;
        QCOMPARE(boxItems(calendarTypeBox(*w)), types);
        QCOMPARE(calendarTypeBox(*w)->currentText(), u"Norvata"_s);
        QCOMPARE(w->document().calendarType(), u"Norvata"_s);
        // The settings dialog too, its chosen type kept.
        RadioGroup* choice = radioGroup(u"calendarTypeChoice"_s);
        QCOMPARE(choice->count(), 43);
        QCOMPARE(choice->button(42)->text(), u"Čtyřsměnný důl"_s);
        QCOMPARE(d->selectedCalendarType(), u"Alfa"_s);
        QCOMPARE(boxItems(list(u"firmCalendarTypeBox"_s)), types);
        QCOMPARE(list(u"firmCalendarTypeBox"_s)->currentText(), u"Alfa"_s);
    }

    // Closing the list without a change leaves the type boxes alone; deleting
    // the chosen rota chooses the first type, so that a save stores a type
    // that exists.
    void deletedChosenRota_leavesTheBoxesOnTheFirstType() {
        haveRotas({rota(u"Alfa"_s), rota(u"Beta"_s)});
        open();
        QVERIFY(showWindow(*d));
        clickType(u"Beta"_s);
        QSignalSpy changed(d.get(), &SettingsDialog::customRotasChanged);
        RadioGroup* before = radioGroup(u"calendarTypeChoice"_s);
        QVERIFY(inModalWindow<CustomRotasDialog>(
            [&] { QTest::mouseClick(button(u"customRotasButton"_s), Qt::LeftButton); },
            [&](CustomRotasDialog& list) { click(list, u"closeButton"_s); }));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(radioGroup(u"calendarTypeChoice"_s), before);

        QVERIFY(inModalWindow<CustomRotasDialog>(
            [&] { QTest::mouseClick(button(u"customRotasButton"_s), Qt::LeftButton); },
            [&](CustomRotasDialog& list) {
                QTest::mouseClick(rotaList(list)->viewport(), Qt::LeftButton, {},
                                  itemCentre(rotaList(list), u"Beta"_s));
                QVERIFY(inModalWindow<QMessageBox>([&] { click(list, u"deleteButton"_s); },
                                                   [&](QMessageBox& box) {
                                                       QTest::mouseClick(box.defaultButton(),
                                                                         Qt::LeftButton);
                                                   }));
                // "Ne" is the default: nothing went.
                QCOMPARE(listedNames(list), (QStringList{u"Alfa"_s, u"Beta"_s}));
                QVERIFY(inModalWindow<QMessageBox>([&] { click(list, u"deleteButton"_s); },
                                                   [&](QMessageBox& box) {
                                                       for (QAbstractButton* b : box.buttons())
                                                           if (b->text() == u"Ano"_s)
                                                               QTest::mouseClick(b, Qt::LeftButton);
                                                   }));
                click(list, u"closeButton"_s);
            }));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(storedNames(), QStringList{u"Alfa"_s});
        QCOMPARE(d->selectedCalendarType(), u"Norvata"_s);
        QCOMPARE(radioGroup(u"calendarTypeChoice"_s)->count(), 42);
        QCOMPARE(list(u"firmCalendarTypeBox"_s)->currentText(), u"Norvata"_s);
        QCOMPARE(calendarTypeBox(*w)->count(), 42);
        QCOMPARE(calendarTypeBox(*w)->itemText(41), u"Alfa"_s);
        QCOMPARE(messages, QStringList());
    }

    // "Smazat" asks first and names the rota's data files, which stay; the
    // rota file loses the rota only on "Ano".
    void deleteRota_asksAndKeepsTheDataFiles_data() {
        QTest::addColumn<QStringList>("dataFiles");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("with data files")
            << QStringList{u"Alfa-2024.dat"_s, u"alfa-dovolena-2023.dat"_s, u"Alfa B-2024.dat"_s}
            << u"Ano"_s
            << u"Smazat vlastní turnus „Alfa“?\n\nTurnus má v datové složce soubory, které "
               u"zůstanou na místě:\nAlfa-2024.dat\nalfa-dovolena-2023.dat"_s
            << QStringList{u"Alfa B"_s};
        QTest::newRow("without data files")
            << QStringList{u"Alfa B-2024.dat"_s} << u"Ano"_s << u"Smazat vlastní turnus „Alfa“?"_s
            << QStringList{u"Alfa B"_s};
        QTest::newRow("answered Ne")
            << QStringList{u"Alfa-2024.dat"_s} << u"Ne"_s
            << u"Smazat vlastní turnus „Alfa“?\n\nTurnus má v datové složce soubory, které "
               u"zůstanou na místě:\nAlfa-2024.dat"_s
            << QStringList{u"Alfa"_s, u"Alfa B"_s};
    }
    void deleteRota_asksAndKeepsTheDataFiles() {
        QFETCH(QStringList, dataFiles);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, remaining);
        haveRotas({rota(u"Alfa"_s), rota(u"Alfa B"_s)});
        for (const QString& file : dataFiles)
            writeFile(file, "[Nastavená Směna]\r\nSměna=Směna A\r\n");
        const QByteArray before = readFile(u"Turnusy.dat"_s);

        CustomRotasDialog dialog;
        QVERIFY(showWindow(dialog));
        QTest::mouseClick(rotaList(dialog)->viewport(), Qt::LeftButton, {},
                          itemCentre(rotaList(dialog), u"Alfa"_s));
        QString asked;
        QVERIFY(inModalWindow<QMessageBox>([&] { click(dialog, u"deleteButton"_s); },
                                           [&](QMessageBox& box) {
                                               asked = box.text();
                                               for (QAbstractButton* b : box.buttons())
                                                   if (b->text() == answer)
                                                       QTest::mouseClick(b, Qt::LeftButton);
                                           }));
        QCOMPARE(asked, question);
        QCOMPARE(storedNames(), remaining);
        QCOMPARE(names(calendar::customRotas()), remaining);
        QCOMPARE(listedNames(dialog), remaining);
        QCOMPARE(dialog.rotasChanged(), answer == u"Ano"_s);
        if (answer == u"Ne"_s) QCOMPARE(readFile(u"Turnusy.dat"_s), before);
        for (const QString& file : dataFiles)
            QVERIFY2(QFile::exists(file), qPrintable(file));
        QCOMPARE(messages, QStringList());
    }

    // "Uložit" refuses what cannot be stored: the message, the editor open
    // with what was typed, the file and the registered rotas as they were.
    void refusals_showTheMessageAndWriteNothing_data() {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("built-in name")
            << u"nameEdit"_s << u"Norvata"_s << u"„Norvata“ je název vestavěného typu kalendáře."_s;
        QTest::newRow("duplicate name")
            << u"nameEdit"_s << u"alfa"_s << u"Název „alfa“ má už jiný vlastní turnus."_s;
        QTest::newRow("no name") << u"nameEdit"_s << u""_s << u"Název nesmí být prázdný."_s;
        QTest::newRow("character outside the alphabet")
            << u"crewAPatternEdit"_s << u"DDXN"_s
            << u"Vzor směny „Směna A“ má na 3. místě znak „X“, který není povolen."_s;
        QTest::newRow("pattern shorter than the cycle")
            << u"crewAPatternEdit"_s << u"DDN"_s
            << u"Vzor směny „Směna A“ je kratší než délka turnusu (4 dny)."_s;
        QTest::newRow("no pattern")
            << u"crewAPatternEdit"_s << u""_s << u"Turnus nemá vzor pro žádnou směnu."_s;
        QTest::newRow("cycle 0") << u"cycleEdit"_s << u"0"_s
                                 << u"Délka turnusu musí být 1 až 366 dní."_s;
        QTest::newRow("no cycle") << u"cycleEdit"_s << u""_s
                                  << u"Délka turnusu musí být 1 až 366 dní."_s;
        QTest::newRow("no such date")
            << u"anchorEdit"_s << u"29.2.2023"_s
            << u"První den turnusu musí být datum od 1. 1. 1 do 31. 12. 9999."_s;
    }
    void refusals_showTheMessageAndWriteNothing() {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        haveRotas({rota(u"Alfa"_s)});
        const QByteArray before = readFile(u"Turnusy.dat"_s);

        CustomRotaEditor editor(std::nullopt);
        QVERIFY(showWindow(editor));
        retype(field(editor, u"nameEdit"_s), u"Nový"_s);
        retype(field(editor, u"cycleEdit"_s), u"4"_s);
        retype(field(editor, u"crewAPatternEdit"_s), u"DDNN"_s);
        retype(field(editor, fieldName), typed);
        QTest::keyClick(field(editor, fieldName), Qt::Key_Return);

        QCOMPARE(messages, QStringList{message});
        QVERIFY(editor.isVisible());
        QCOMPARE(field(editor, fieldName)->text(), typed);
        QCOMPARE(readFile(u"Turnusy.dat"_s), before);
        QVERIFY(calendar::customRotas() == QList<CustomRota>{rota(u"Alfa"_s)});
    }

    // "Uložit" changes the file as it is on disk when saving: a rota that
    // another program stored since the window read the file stays, and is
    // registered with the new one.
    void save_keepsARotaStoredMeanwhile() {
        haveRotas({rota(u"Alfa"_s)});
        calendar::writeCustomRotas(rotasPath(), {rota(u"Alfa"_s), rota(u"Beta"_s)});

        CustomRotaEditor editor(std::nullopt);
        QVERIFY(showWindow(editor));
        retype(field(editor, u"nameEdit"_s), u"Nový"_s);
        retype(field(editor, u"cycleEdit"_s), u"4"_s);
        retype(field(editor, u"crewAPatternEdit"_s), u"DDNN"_s);
        QTest::keyClick(field(editor, u"crewAPatternEdit"_s), Qt::Key_Return);
        QCOMPARE(messages, QStringList());
        QVERIFY(!editor.isVisible());
        QCOMPARE(storedNames(), (QStringList{u"Alfa"_s, u"Beta"_s, u"Nový"_s}));
        QCOMPARE(names(calendar::customRotas()), storedNames());
    }

    // A rota stored, and one deleted, is told to the automatic calendar sync
    // as a change of any calendar type; a refused one is not.
    void storedRota_isToldToTheCalendarSync() {
        haveRotas({rota(u"Alfa"_s)});
        int told = 0;
        QObject listener;
        connect(&app::EventSourceNotifier::instance(), &app::EventSourceNotifier::changed,
                &listener, [&told](const app::EventSourceChange& change) {
                    QVERIFY(change.calendarType.isEmpty() && change.crew.isEmpty() &&
                            change.year == 0);
                    ++told;
                });
        CustomRotaEditor editor(std::nullopt);
        QVERIFY(showWindow(editor));
        retype(field(editor, u"nameEdit"_s), u"Alfa"_s); // taken: refused
        QTest::keyClick(field(editor, u"nameEdit"_s), Qt::Key_Return);
        QVERIFY(editor.isVisible());
        QCOMPARE(told, 0);
        messages.clear();
        retype(field(editor, u"nameEdit"_s), u"Nový"_s);
        retype(field(editor, u"cycleEdit"_s), u"4"_s);
        retype(field(editor, u"crewAPatternEdit"_s), u"DDNN"_s);
        QTest::keyClick(field(editor, u"crewAPatternEdit"_s), Qt::Key_Return);
        QVERIFY(!editor.isVisible());
        QCOMPARE(told, 1);
    }

    // A refused write of the rota file shows its message and registers
    // nothing, for "Uložit" and for "Smazat".
    void refusedWrite_changesNothingRegistered() {
        haveRotas({rota(u"Alfa"_s)});
        QVERIFY(QFile::setPermissions(rotasPath(), QFile::ReadOwner | QFile::ReadGroup));
        const QString refused = u"Soubor %1 nelze uložit"_s.arg(rotasPath());

        CustomRotaEditor editor(std::nullopt);
        QVERIFY(showWindow(editor));
        retype(field(editor, u"nameEdit"_s), u"Nový"_s);
        retype(field(editor, u"cycleEdit"_s), u"4"_s);
        retype(field(editor, u"crewBPatternEdit"_s), u"RRRR"_s);
        QTest::mouseClick(child<QPushButton>(editor, u"saveButton"_s), Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().startsWith(refused), qPrintable(messages.front()));
        QVERIFY(editor.isVisible());
        QCOMPARE(names(calendar::customRotas()), QStringList{u"Alfa"_s});

        CustomRotasDialog dialog;
        QVERIFY(showWindow(dialog));
        QVERIFY(inModalWindow<QMessageBox>([&] { click(dialog, u"deleteButton"_s); },
                                           [&](QMessageBox& box) {
                                               for (QAbstractButton* b : box.buttons())
                                                   if (b->text() == u"Ano"_s)
                                                       QTest::mouseClick(b, Qt::LeftButton);
                                           }));
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages.back().startsWith(refused), qPrintable(messages.back()));
        QCOMPARE(names(calendar::customRotas()), QStringList{u"Alfa"_s});
        QCOMPARE(listedNames(dialog), QStringList{u"Alfa"_s});
        QVERIFY(!dialog.rotasChanged());
        QCOMPARE(storedNames(), QStringList{u"Alfa"_s});
    }

    // Enter or a double click on a rota opens it in the editor; "Zrušit"
    // changes nothing, "Uložit" replaces it in its place, under a new name too.
    void editRota_replacesItInItsPlace() {
        CustomRota alfa = rota(u"Alfa"_s);
        alfa.anchor = QDate(2020, 2, 29);
        alfa.rulesAs = u"Pekařský"_s;
        haveRotas({alfa, rota(u"Beta"_s, u"NNNN"_s)});
        const QByteArray before = readFile(u"Turnusy.dat"_s);
        CustomRotasDialog dialog;
        QVERIFY(showWindow(dialog));
        QTreeWidget* list = rotaList(dialog);

        QString shownName;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemCentre(list, u"Beta"_s));
        QVERIFY(inModalWindow<CustomRotaEditor>([&] { QTest::keyClick(list, Qt::Key_Return); },
                                                [&](CustomRotaEditor& e) {
                                                    shownName = field(e, u"nameEdit"_s)->text();
                                                    retype(field(e, u"crewAPatternEdit"_s),
                                                           u"DDDD"_s);
                                                    click(e, u"cancelButton"_s);
                                                }));
        QCOMPARE(shownName, u"Beta"_s);
        QCOMPARE(readFile(u"Turnusy.dat"_s), before);
        QVERIFY(!dialog.rotasChanged());

        QStringList shown;
        QVERIFY(inModalWindow<CustomRotaEditor>(
            [&] {
                // A double click: the first click, then the second one.
                const QPoint at = itemCentre(list, u"Alfa"_s);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            },
            [&](CustomRotaEditor& e) {
                for (const char* name : {"nameEdit", "firmNameEdit", "anchorEdit", "cycleEdit",
                                         "denniBPatternEdit", "crewAPatternEdit"})
                    shown << field(e, QLatin1String(name))->text();
                shown << child<QComboBox>(e, u"rulesBox"_s)->currentText();
                retype(field(e, u"nameEdit"_s), u"Alfa 2"_s);
                retype(field(e, u"denniBPatternEdit"_s), u"NNDD"_s);
                click(e, u"saveButton"_s);
            }));
        QCOMPARE(shown, (QStringList{u"Alfa"_s, u""_s, u"29.2.2020"_s, u"4"_s, u""_s, u"DDNN"_s,
                                     u"Pekařský"_s}));
        alfa.name = u"Alfa 2"_s;
        alfa.patterns.prepend({u"Denní B"_s, u"NNDD"_s});
        const calendar::LoadedRotas stored = calendar::readCustomRotas(rotasPath());
        QCOMPARE(names(stored.rotas), (QStringList{u"Alfa 2"_s, u"Beta"_s}));
        QVERIFY(stored.rotas[0] == alfa);
        QVERIFY(calendar::customRotas() == stored.rotas);
        QCOMPARE(listedNames(dialog), (QStringList{u"Alfa 2"_s, u"Beta"_s}));
        QCOMPARE(list->currentItem()->text(0), u"Alfa 2"_s);
        QVERIFY(dialog.rotasChanged());
        QCOMPARE(messages, QStringList());
    }

    // The main window follows what the rota list did to the rota it shows:
    // a new name and new shifts show at once, without "Vypočítat", and the
    // type saved for the start follows the name. The crew shown stays unless
    // the rota lost its pattern; a change to another rota leaves the sheet as
    // it is.
    void shownRota_renamedOrEdited_theMainWindowFollows_data() {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("newPattern"); // of "Směna A"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("crew");
        QTest::addColumn<QString>("shifts"); // 1 to 8 January 2024, a Monday to a Monday
        QTest::addColumn<bool>("computed");
        // 1 January 2024 is 1092 days, 273 cycles of 4, after the first day of the rota.
        QTest::newRow("renamed") << u"Alfa"_s << u"Alfa 2"_s << u"DDNN"_s << u"Alfa 2"_s
                                 << u"Směna A"_s << u"DDNNDDNN"_s << true;
        QTest::newRow("pattern edited") << u"Alfa"_s << u"Alfa"_s << u"N-DD"_s << u"Alfa"_s
                                        << u"Směna A"_s << u"N.DDN.DD"_s << true;
        QTest::newRow("renamed and edited") << u"Alfa"_s << u"Gama"_s << u"NND-"_s << u"Gama"_s
                                            << u"Směna A"_s << u"NND.NND."_s << true;
        // A holiday on Monday 1 January, then mornings on weekdays.
        QTest::newRow("pattern of the crew removed")
            << u"Alfa"_s << u"Alfa"_s << u""_s << u"Alfa"_s << u"Ranní"_s << u"SVRRRR..R"_s << true;
        QTest::newRow("another rota edited") << u"Beta"_s << u"Beta 2"_s << u"DDDD"_s << u"Alfa"_s
                                             << u"Směna A"_s << u"DDNNDDNN"_s << false;
    }
    void shownRota_renamedOrEdited_theMainWindowFollows() {
        QFETCH(QString, edited);
        QFETCH(QString, newName);
        QFETCH(QString, newPattern);
        QFETCH(QString, shown);
        QFETCH(QString, crew);
        QFETCH(QString, shifts);
        QFETCH(bool, computed);
        writeFiles(filesShowingAlfa(u"Směna A"_s, u"NNNN"_s));
        w = std::make_unique<MainWindow>();
        QVERIFY(showWindow(*w));
        QCOMPARE(calendarTypeBox(*w)->currentText(), u"Alfa"_s);
        QCOMPARE(januaryShifts(*w, 8), u"DDNNDDNN"_s);
        w->document().editGrid([&](Grid& g) { g.text(10, 2) = u"marker"_s; });

        QString settingsType;
        bool editorSeen = false;
        QVERIFY(inRotaListOfTheMainWindow(*w, settingsType, [&](CustomRotasDialog& list) {
            editorSeen = inModalWindow<CustomRotaEditor>(
                [&] { clickOnRota(list, edited, u"editButton"_s); },
                [&](CustomRotaEditor& e) {
                    retype(field(e, u"nameEdit"_s), newName);
                    retype(field(e, u"crewAPatternEdit"_s), newPattern);
                    click(e, u"saveButton"_s);
                });
        }));
        QVERIFY(editorSeen);
        QCOMPARE(messages, QStringList());
        QCOMPARE(calendarTypeBox(*w)->currentText(), shown);
        QCOMPARE(calendarTypeBox(*w)->placeholderText(), QString());
        QCOMPARE(w->document().calendarType(), shown);
        QCOMPARE(w->document().crew(), crew);
        QCOMPARE(crewTabs(*w)->currentIndex(), int(calendar::crewNames().indexOf(crew)));
        QCOMPARE(w->windowTitle(), u"Velorim - "_s + shown);
        QCOMPARE(januaryShifts(*w, 8), shifts);
        QCOMPARE(w->document().grid().text(10, 2) != u"marker"_s, computed);
        // The start and the settings dialog keep to the rota under its name now.
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Pro podnik"_s), shown);
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Předvolený"_s), u"41"_s);
        QCOMPARE(settingsType, shown);
    }

    // Deleting the rota the main window shows: the window shows the first
    // built-in type with one message naming the deleted rota, the crew kept
    // where that type has it, "Ranní" otherwise; the start and the settings
    // dialog go to that type too.
    void shownRota_deleted_theMainWindowShowsTheFirstType_data() {
        QTest::addColumn<QString>("crew");
        QTest::addColumn<QString>("crewAfter");
        QTest::addColumn<QString>("shifts"); // 1 to 8 January 2024
        // Norvata's "Směna A" from its first day, 39 cycles of 28 days before.
        QTest::newRow("Směna A") << u"Směna A"_s << u"Směna A"_s << u"NN..DDD."_s;
        // A holiday on Monday 1 January, then mornings on weekdays.
        QTest::newRow("Směna E, not on Norvata") << u"Směna E"_s << u"Ranní"_s << u"SVRRRR..R"_s;
    }
    void shownRota_deleted_theMainWindowShowsTheFirstType() {
        QFETCH(QString, crew);
        QFETCH(QString, crewAfter);
        QFETCH(QString, shifts);
        writeFiles(filesShowingAlfa(crew, u"NNNN"_s));
        w = std::make_unique<MainWindow>();
        QVERIFY(showWindow(*w));
        QCOMPARE(w->document().calendarType(), u"Alfa"_s);
        QCOMPARE(w->document().crew(), crew);

        QString settingsType;
        QVERIFY(inRotaListOfTheMainWindow(*w, settingsType, [&](CustomRotasDialog& list) {
            QVERIFY(inModalWindow<QMessageBox>(
                [&] { clickOnRota(list, u"Alfa"_s, u"deleteButton"_s); }, answerYes));
        }));
        QCOMPARE(storedNames(), QStringList{u"Beta"_s});
        QCOMPARE(messages,
                 QStringList{u"Typ kalendáře „Alfa“ už neexistuje, zobrazen je typ „Norvata“."_s});
        QCOMPARE(calendarTypeBox(*w)->currentIndex(), 0);
        QCOMPARE(calendarTypeBox(*w)->currentText(), u"Norvata"_s);
        QCOMPARE(calendarTypeBox(*w)->placeholderText(), QString());
        QCOMPARE(w->document().calendarType(), u"Norvata"_s);
        QCOMPARE(w->document().crew(), crewAfter);
        QCOMPARE(crewTabs(*w)->currentIndex(), int(calendar::crewNames().indexOf(crewAfter)));
        QCOMPARE(januaryShifts(*w, 8), shifts);
        QVERIFY(mainMenu(*w).rescueMenu->menuAction()->isVisible());
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Pro podnik"_s), u"Norvata"_s);
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Předvolený"_s), u"0"_s);
        QCOMPARE(settingsType, u"Norvata"_s);
    }

    // The preview follows the typing: the days from a Wednesday anchor in
    // the year sheet's weekday columns, a pattern of a crew repeated by the
    // cycle, a shorter one leaving the rest of the cycle empty.
    void preview_showsTheFirstFourWeeksAsTyped() {
        CustomRotaEditor editor(std::nullopt);
        QVERIFY(showWindow(editor));
        auto* preview = child<GridView>(editor, u"previewView"_s);
        retype(field(editor, u"anchorEdit"_s), u"6.1.2021"_s);
        retype(field(editor, u"cycleEdit"_s), u"3"_s);
        QCOMPARE(preview->model()->rowCount(), 2);

        QLineEdit* denniB = field(editor, u"denniBPatternEdit"_s);
        QTest::mouseClick(denniB, Qt::LeftButton);
        typeText(denniB, u"R"_s);
        QCOMPARE(previewRow(preview, 2), u"..R..R..R..R..R..R..R..R..R..R....."_s);
        typeText(denniB, u"O-"_s);
        retype(field(editor, u"crewEPatternEdit"_s), u"Nn"_s);

        QCOMPARE(preview->model()->rowCount(), 4);
        QCOMPARE(preview->model()->index(2, 0).data().toString(), u"Denní B"_s);
        QCOMPARE(preview->model()->index(3, 0).data().toString(), u"Směna E"_s);
        QCOMPARE(previewRow(preview, 0), u"PoÚtStČtPáSoNe"_s.repeated(5));
        QCOMPARE(previewRow(preview, 2), u"..RO RO RO RO RO RO RO RO RO R....."_s);
        QCOMPARE(previewRow(preview, 3), u"..Nn.Nn.Nn.Nn.Nn.Nn.Nn.Nn.Nn.N....."_s);
        QStringList days;
        for (int c = 1; c <= 35; ++c)
            days << preview->model()->index(1, c).data().toString();
        QStringList expectedDays{u""_s, u""_s};
        for (int day = 6; day <= 31; ++day)
            expectedDays << QString::number(day);
        expectedDays << u"1"_s << u"2"_s << u""_s << u""_s << u""_s << u""_s << u""_s;
        QCOMPARE(days, expectedDays);
        QCOMPARE(child<QLabel>(editor, u"previewLabel"_s)->text(),
                 u"První čtyři týdny turnusu, od 6. 1. 2021 do 2. 2. 2021:"_s);
    }
};

VELORIM_TEST_MAIN_GUI(TestRotaEditor)
#include "tst_rotaeditor.moc"
