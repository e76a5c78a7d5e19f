// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog "Nastavení" as a whole, driven headless on a real main
// window: its menu, loading and saving both files, refused saves and what
// reaches the main window.
#include "SettingsDialogFixture.h"

#include "settingsdialog/CalendarPage.h"

#include <QLayout>
#include <QMenuBar>
#include <QTabWidget>

using namespace velorim;
using namespace velorim::test;
using namespace Qt::StringLiterals;

// Runs the whole settings dialog in d against a real MainWindow in w. Each test writes .dat files,
// opens the dialog and acts on it. It then compares widgets, bytes on disk, the messages shown,
// colour picks and the main window's document. A save triggered through the menu writes
// Nastaveni.dat and the chosen type's -2024.dat file, and a QSignalSpy counts settingsSaved. A
// refused write or an unencodable name must leave the dialog's contents and the files as they
// were. The last tests follow the options into the main window, either at once while the dialog is
// open or only after restart().
class TestSettingsDialog : public QObject, public SettingsDialogFixture {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void cleanupTestCase() { tearDownTestCase(); }

    // Opening with no files creates none. The menu and the pages must appear in exactly this
    // order.
    void noFiles_showsTheWindowAndCreatesNothing() {
        open();
        QCOMPARE(d->windowTitle(), u"Nastavení"_s);
        // SetFixedSize makes the dialog take the size its layout asks for, so it cannot be
        // resized.
        QCOMPARE(d->layout()->sizeConstraint(), QLayout::SetFixedSize);
        QStringList menu;
        for (const QAction* a : find<QMenuBar>(u"mainMenu"_s)->actions())
            menu << a->text();
        QCOMPARE(menu, (QStringList{u"Uložit"_s, u"Uložit a zavřít"_s, u"Zavřít bez uložení"_s}));
        const QTabWidget* pages = find<QTabWidget>(u"pages"_s);
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->tabText(0), u"Nastavení programu"_s);
        QCOMPARE(pages->tabText(1), u"Výběr směny a kalendáře"_s);
        QCOMPARE(pages->tabText(2), u"Uživatel, podnik, barvy"_s);
        QVERIFY(filesHere().isEmpty());
        QVERIFY(messages.isEmpty());
    }

    void storedSettings_loadIntoEveryControl() {
        // The global file spelled in lower case; the start-up type is taken by its position.
        writeFile(u"nastaveni.dat"_s, iniFixture(u"settings/every-control-global.txt"_s));
        // The calendar file's bytes are kept for comparison with what the save writes back.
        const QByteArray file = iniFixture(u"settings/every-control-calendar.txt"_s);
        writeFile(u"Cyklonky II-2024.dat"_s, file);
        open();

        // Cyklonky II sits at position 5, so the file written above is the one that loads.
        QCOMPARE(radioGroup(u"calendarTypeChoice"_s)->checkedIndex(), 5);
        QCOMPARE(d->selectedCalendarType(), u"Cyklonky II"_s);
        QCOMPARE(radioGroup(u"pdfFolderChoice"_s)->checkedIndex(), 1); // 5: "Dokumenty"
        QCOMPARE(radioGroup(u"xlsFolderChoice"_s)->checkedIndex(), 0); // 3 is no folder: "Plocha"
        QCOMPARE(checkGroup(u"openAfterExportChecks"_s)->isBoxChecked(0), true);
        QCOMPARE(checkGroup(u"openAfterExportChecks"_s)->isBoxChecked(1), false);
        QCOMPARE(checkGroup(u"messageChecks"_s)->isBoxChecked(0), false);
        QCOMPARE(checkGroup(u"messageChecks"_s)->isBoxChecked(1), true);
        QCOMPARE(checkGroup(u"messageChecks"_s)->isBoxChecked(2), true);

        QCOMPARE(find<CalendarPage>(u"calendarPage"_s)->value().crew, u"Směna D"_s);
        QCOMPARE(checkedCrew(), u"Směna D"_s);
        QCOMPARE(list(u"userCrewBox"_s)->currentText(), u"Směna D"_s);
        QCOMPARE(edit(u"userNameEdit"_s)->text(), u"Jiří Novák"_s);
        QCOMPARE(hourTexts(), (QStringList{"7,5", "8,5", "7", "11,5", "12,5", "23,5"}));
        QCOMPARE(radioGroup(u"paidBreaksChoice"_s)->checkedIndex(), 0);
        QCOMPARE(list(u"vacationWeeksBox"_s)->currentText(), u"5"_s);
        QCOMPARE(radioGroup(u"computeVacationChoice"_s)->checkedIndex(), 0);
        QVERIFY(!group(u"fundGroup"_s)->isEnabled()); // the fund is computed
        QCOMPARE(fundTexts(),
                 (QStringList{"201", "202", "203", "204", "205", "206", "207", "208", "209"}));
        QCOMPARE(radioGroup(u"computeSlidingChoice"_s)->checkedIndex(), 1);
        QCOMPARE(radioGroup(u"includeSlidingChoice"_s)->checkedIndex(), 0);
        QVERIFY(radioGroup(u"computeSlidingChoice"_s)->isEnabled());
        QVERIFY(group(u"slidingDaysGroup"_s)->isEnabled()); // entered, not computed
        QCOMPARE(slidingTexts(), (QStringList{"11", "12", "13", "14", "15", "16"}));
        QCOMPARE(radioGroup(u"highlightQuartersChoice"_s)->checkedIndex(), 0);
        QCOMPARE(radioGroup(u"copySettingsChoice"_s)->checkedIndex(), 0);
        QCOMPARE(checkBox(u"firstQuarterDefaultBox"_s)->isChecked(), true);
        QCOMPARE(checkBox(u"secondQuarterDefaultBox"_s)->isChecked(), false);
        QCOMPARE(checkBox(u"thirdQuarterDefaultBox"_s)->isChecked(), true);
        QCOMPARE(checkBox(u"fourthQuarterDefaultBox"_s)->isChecked(), true);
        // Its flag says default: the text is not read.
        QCOMPARE(panel(u"firstQuarterPanel"_s)->color(), Q1);
        QCOMPARE(panel(u"secondQuarterPanel"_s)->color(), Color::hex(0xFFFF00));
        QCOMPARE(panel(u"thirdQuarterPanel"_s)->color(), Q3);
        QCOMPARE(list(u"firmCalendarTypeBox"_s)->currentText(), u"Cyklonky II"_s);
        QCOMPARE(edit(u"firmNameEdit"_s)->text(), u"Hutě a.s."_s);
        QVERIFY(messages.isEmpty());

        // Saved unchanged, the file keeps every value; only the missing flags are added.
        action(u"saveAction"_s)->trigger();
        QVERIFY(messages.isEmpty());
        // The expected bytes are the fixture with Barva3=1 and Barva4=1 inserted after Barva2=0.
        // So the fixture holds no flags for quarters 3 and 4, and the save writes both as 1.
        QByteArray expected = file;
        expected.replace("Barva2=0\r\n", "Barva2=0\r\nBarva3=1\r\nBarva4=1\r\n");
        QCOMPARE(readFile(u"Cyklonky II-2024.dat"_s), expected);
    }

    void loading_runsNoClickHandler_data() {
        // Both computing flags of the main window before the dialog loads:
        // each starting value has to stay.
        QTest::addColumn<bool>("before");
        QTest::newRow("flags clear") << false;
        QTest::newRow("flags set") << true;
    }
    void loading_runsNoClickHandler() {
        QFETCH(bool, before);
        // Both Vypočti keys and a quarter-4 colour give the load something to apply. If loading
        // ran the click handlers, the document flags or the month-10 cell would change.
        const QByteArray file = ini(u"[Dovolená]\nVypočti=1\n"
                                    "[Klouzavé Volno]\nVypočti=0\nPoužij=1\n"
                                    "[Kvartal]\nBarva=0\nBarva4=0\n"
                                    "[Barvy]\nKvartál-4=clAqua\n"_s);
        writeFile(u"Norvata-2024.dat"_s, file);
        open();
        // The first dialog is destroyed before the flags and the cell are set, so the second
        // dialog loads over a known state.
        d.reset();
        w->document().setComputeVacationFund(before);
        w->document().setComputeSlidingDays(before);
        // The cell that monthCell(10) reads is blanked, so any painting of quarter 4 during the
        // load would show.
        w->document().editGrid([&](Grid& g) { g.color(0, calendar::dayRow(10)) = Color::none(); });
        reopen();
        // Loaded: "Ne", "Ano" forced to "Ne", quarter 4 on its own colour.
        QCOMPARE(radioGroup(u"computeVacationChoice"_s)->checkedIndex(), 1);
        QCOMPARE(radioGroup(u"computeSlidingChoice"_s)->checkedIndex(), 1);
        QCOMPARE(panel(u"fourthQuarterPanel"_s)->color(), Color::hex(0x00FFFF));
        QVERIFY(!checkBox(u"fourthQuarterDefaultBox"_s)->isChecked());
        QCOMPARE(w->document().computeVacationFund(), before);
        QCOMPARE(w->document().computeSlidingDays(), before);
        QCOMPARE(monthCell(10), Color::none());
        // No colour may be requested. The file must be neither rewritten nor joined by
        // Nastaveni.dat.
        QVERIFY(picks.isEmpty());
        QCOMPARE(readFile(u"Norvata-2024.dat"_s), file);
        QCOMPARE(filesHere(), QStringList{u"Norvata-2024.dat"_s});
    }

    void save_writesEveryKeyInOrder() {
        open();
        action(u"saveAction"_s)->trigger();
        QVERIFY(messages.isEmpty());
        // The comparison is byte for byte, so key order, values and line endings must all match
        // the fixtures.
        QCOMPARE(readFile(u"Nastaveni.dat"_s), iniFixture(u"settings/saved-defaults-global.txt"_s));
        QCOMPARE(readFile(u"Norvata-2024.dat"_s),
                 iniFixture(u"settings/saved-defaults-calendar.txt"_s));
    }

    // Rows: the action to trigger, whether both files get written, whether the dialog stays
    // visible, and its result code.
    void menuCommands_data() {
        QTest::addColumn<QString>("command"); // empty: the window's close button
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("result");
        // Uložit leaves the dialog open and never accepted, so result() stays Rejected.
        QTest::newRow("Uložit") << u"saveAction"_s << true << true << int(QDialog::Rejected);
        QTest::newRow("Uložit a zavřít")
            << u"saveAndCloseAction"_s << true << false << int(QDialog::Accepted);
        QTest::newRow("Zavřít bez uložení")
            << u"closeWithoutSavingAction"_s << false << false << int(QDialog::Rejected);
        QTest::newRow("close button") << QString() << false << false << int(QDialog::Rejected);
    }
    void menuCommands() {
        QFETCH(QString, command);
        QFETCH(bool, saved);
        QFETCH(bool, staysOpen);
        QFETCH(int, result);
        open();
        // settingsSaved must fire once for a save and never when closing without one.
        const QSignalSpy saves(d.get(), &SettingsDialog::settingsSaved);
        d->show();
        if (command.isEmpty())
            d->close();
        else
            d->findChild<QAction*>(command)->trigger();
        QCOMPARE(d->isVisible(), staysOpen);
        QCOMPARE(d->result(), result);
        const QStringList written{u"Nastaveni.dat"_s, u"Norvata-2024.dat"_s};
        QCOMPARE(filesHere(), saved ? written : QStringList());
        QCOMPARE(saves.count(), saved ? 1 : 0);
    }

    void refusedWrite_keepsTheDialogOpenWithEverythingInIt_data() {
        QTest::addColumn<QString>("readOnly");
        QTest::addColumn<bool>("globalSaved");
        QTest::newRow("global file") << u"Nastaveni.dat"_s << false;
        QTest::newRow("calendar file") << u"Norvata-2024.dat"_s << true;
    }
    void refusedWrite_keepsTheDialogOpenWithEverythingInIt() {
        QFETCH(QString, readOnly);
        QFETCH(bool, globalSaved);
        const QByteArray kept = ini(u"[Nastavení]\nKopíruj=1\n"_s);
        writeFile(readOnly, kept);
        // With read-only permissions the save is refused with Přístup odepřen.
        QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        open();
        d->show();
        edit(u"userNameEdit"_s)->setText(u"Nové jméno"_s);
        edit(u"ranniFundEdit"_s)->setText(u"300"_s);
        // Edits are made on every page before the save, so each one can be checked to survive the
        // refusal.
        radioGroup(u"copySettingsChoice"_s)->button(0)->click();
        clickType(u"Norvata"_s);
        button(u"crewCButton"_s)->click();
        checkGroup(u"messageChecks"_s)->box(1)->click();
        const QSignalSpy saves(d.get(), &SettingsDialog::settingsSaved);

        action(u"saveAndCloseAction"_s)->trigger();
        // Write permission is restored right after the save, before any QCOMPARE can end the test
        // early, so the file can still be removed afterwards.
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(messages, QStringList{u"Soubor "_s + QDir::currentPath() + u'/' + readOnly +
                                       u" nelze uložit: Přístup odepřen"_s});
        QVERIFY(d->isVisible());
        QCOMPARE(edit(u"userNameEdit"_s)->text(), u"Nové jméno"_s);
        QCOMPARE(edit(u"ranniFundEdit"_s)->text(), u"300"_s);
        QCOMPARE(radioGroup(u"copySettingsChoice"_s)->checkedIndex(), 0);
        QCOMPARE(checkedCrew(), u"Směna C"_s);
        QVERIFY(checkGroup(u"messageChecks"_s)->isBoxChecked(1));
        QCOMPARE(readFile(readOnly), kept);
        // If Nastaveni.dat is refused, none of its keys are written. If only the calendar file is
        // refused, Nastaveni.dat already holds zprava-xls=1.
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Zprávy"_s, u"zprava-xls"_s),
                 globalSaved ? u"1"_s : u"<none>"_s);
        // A refused Nastaveni.dat also keeps the calendar file from being created.
        if (!globalSaved) QVERIFY(!filesHere().contains(u"Norvata-2024.dat"_s));
        QCOMPARE(saves.count(), 0);
    }

    void nameOutsideTheCharacterSet_isRefusedAndKeptInTheDialog() {
        writeFile(u"Norvata-2024.dat"_s, ini(u"[Dovolená]\nJméno-Směna C=Novák\n"_s));
        const QByteArray kept = readFile(u"Norvata-2024.dat"_s);
        open();
        d->show();
        // Neither Cyrillic nor the emoji exists in Windows-1250. The single message must name that
        // encoding and quote the emoji.
        edit(u"userNameEdit"_s)->setText(u"Иван 🙂"_s);
        edit(u"ranniFundEdit"_s)->setText(u"300"_s);
        action(u"saveAndCloseAction"_s)->trigger();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(u"Windows-1250"_s) && messages[0].contains(u"🙂"_s),
                 qPrintable(messages[0]));
        QVERIFY(d->isVisible());
        QCOMPARE(edit(u"userNameEdit"_s)->text(), u"Иван 🙂"_s);
        QCOMPARE(edit(u"ranniFundEdit"_s)->text(), u"300"_s);
        QCOMPARE(readFile(u"Norvata-2024.dat"_s), kept); // no key of the save was written
    }

    // The choices are saved with saveAndCloseAction, then read back first by restart() and then by
    // a new MainWindow.
    void savedSettings_reachTheMainWindowAtRestart() {
        open();
        clickType(u"Cyklonky II"_s);
        button(u"crewBButton"_s)->click(); // "Směna B"
        radioGroup(u"computeVacationChoice"_s)->button(0)->click();
        // Clicking the vacation option sets the document's flag at once, before any save.
        QVERIFY(w->document().computeVacationFund());
        radioGroup(u"highlightQuartersChoice"_s)->button(0)->click();
        radioGroup(u"copySettingsChoice"_s)->button(0)->click();
        edit(u"firmNameEdit"_s)->setText(u"Důl Jih"_s);
        // answer is the colour taken when a panel is clicked, here 0x204060.
        answer = QColor(0x20, 0x40, 0x60);
        panel(u"fourthQuarterPanel"_s)->click();
        QCOMPARE(monthCell(10), Color::hex(0x204060)); // painted at once on the current sheet
        d->show();
        action(u"saveAndCloseAction"_s)->trigger();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(messages.isEmpty());
        // Nothing else reaches the main window before it reads the files again.
        QCOMPARE(w->document().calendarType(), u"Norvata"_s);

        // The flag is cleared before restart, so finding it set afterwards shows it came from the
        // file.
        w->document().setComputeVacationFund(false);
        w->restart();
        QVERIFY(messages.isEmpty());
        QCOMPARE(w->document().calendarType(), u"Cyklonky II"_s);
        QCOMPARE(w->document().crew(), u"Směna B"_s);
        QVERIFY(w->document().computeVacationFund());
        QVERIFY(!w->document().computeSlidingDays());
        QVERIFY(w->document().colorQuarters());
        QCOMPARE(w->document().settingsFirmName(), u"Důl Jih"_s);
        QCOMPARE(calendarTypeBox(*w)->currentText(), u"Cyklonky II"_s);
        // Months 1 and 7 keep the default quarter colours Q1 and Q3. Month 12, in quarter 4, shows
        // the picked colour.
        QCOMPARE(monthCell(1), Q1);
        QCOMPARE(monthCell(7), Q3);
        QCOMPARE(monthCell(12), Color::hex(0x204060));
        QCOMPARE(valueIn(u"Cyklonky II-2024.dat"_s, u"Nastavení"_s, u"Kopíruj"_s), u"0"_s);

        // A new main window starts the same way.
        d.reset();
        // The dialog is already destroyed when the window it was opened on is replaced. The new
        // window must read the same files.
        w = std::make_unique<MainWindow>();
        QCOMPARE(w->document().calendarType(), u"Cyklonky II"_s);
        QCOMPARE(w->document().crew(), u"Směna B"_s);
        QCOMPARE(monthCell(11), Color::hex(0x204060));
    }

    // The main window's "Nastavení" opens the dialog for its year and follows
    // it: the computing options act on the next computation and a colour shows
    // on the sheet at once, though the dialog is closed without saving.
    void openedFromTheMainWindow_actsOnItAtOnce() {
        // The window starts with both computing flags clear and month 5 in Q2.
        writeFile(u"Norvata-2024.dat"_s,
                  ini(u"[Kvartal]\nBarva=0\n[Klouzavé Volno]\nPoužij=0\n"_s));
        w = std::make_unique<MainWindow>();
        QVERIFY(!w->document().computeVacationFund());
        QVERIFY(!w->document().computeSlidingDays());
        QCOMPARE(monthCell(5), Q2);
        answer = QColor(0x20, 0x40, 0x60);
        bool opened = false;
        // The settings action runs the dialog modally and returns only when it closes. So this
        // zero-delay timer fires inside the dialog's event loop and finds it as the active modal
        // widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
            // Without an active SettingsDialog, opened stays false and the QVERIFY below fails.
            if (!dialog) return;
            opened = true;
            const auto click = [dialog](const QString& choice, int item) {
                dialog->findChild<RadioGroup*>(choice)->button(item)->click();
            };
            click(u"computeVacationChoice"_s, 0);
            click(u"computeSlidingChoice"_s, 0);
            dialog->findChild<ColorPanel*>(u"secondQuarterPanel"_s)->click();
            // Closing without saving still leaves the clicked options and the picked colour in
            // effect.
            dialog->findChild<QAction*>(u"closeWithoutSavingAction"_s)->trigger();
        });
        mainMenu(*w).settingsAction->trigger();
        QVERIFY(opened);
        QVERIFY(messages.isEmpty());
        QVERIFY(w->document().computeVacationFund());
        QVERIFY(w->document().computeSlidingDays());
        // Months 4 and 6 share quarter 2 with month 5 and take the picked colour, while month 7
        // keeps Q3.
        QCOMPARE(monthCell(4), Color::hex(0x204060));
        QCOMPARE(monthCell(6), Color::hex(0x204060));
        QCOMPARE(monthCell(7), Q3);
        // The colour reaches the calendar file at once. The bytes of 0x204060 are stored in
        // reverse order, giving $00604020, while Nastaveni.dat is never written.
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Barvy"_s, u"Kvartál-2"_s), u"$00604020"_s);
        QVERIFY(!filesHere().contains(u"Nastaveni.dat"_s));
    }
};

VELORIM_TEST_MAIN_GUI(TestSettingsDialog)
#include "tst_settings_dialog.moc"
