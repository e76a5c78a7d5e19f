// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's third page "Uživatel, podnik, barvy": the user's name,
// the firm name and the quarter colours with the colour picker.
#include "SettingsDialogFixture.h"

using namespace velorim;
using namespace velorim::test;
using namespace Qt::StringLiterals;

class TestSettingsUser : public QObject, public SettingsDialogFixture {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void cleanupTestCase() { tearDownTestCase(); }

    // With no files the crew is Ranní, the type is Norvata and both names are empty. Neither list
    // is editable, so only its own items can be chosen. Each quarter panel shows the fixture
    // colours Q1 to Q4 with its default-colour box ticked.
    void noFiles_showsNoNamesAndTheDefaultColours() {
        open();
        QCOMPARE(list(u"userCrewBox"_s)->currentText(), u"Ranní"_s);
        QCOMPARE(list(u"firmCalendarTypeBox"_s)->currentText(), u"Norvata"_s);
        QCOMPARE(edit(u"userNameEdit"_s)->text(), QString());
        QCOMPARE(edit(u"firmNameEdit"_s)->text(), QString());
        QVERIFY(!list(u"userCrewBox"_s)->isEditable() &&
                !list(u"firmCalendarTypeBox"_s)->isEditable());

        const Color defaults[] = {Q1, Q2, Q3, Q4};
        const char* panels[] = {"firstQuarterPanel", "secondQuarterPanel", "thirdQuarterPanel",
                                "fourthQuarterPanel"};
        const char* boxes[] = {"firstQuarterDefaultBox", "secondQuarterDefaultBox",
                               "thirdQuarterDefaultBox", "fourthQuarterDefaultBox"};
        for (int q = 0; q < 4; ++q) {
            QCOMPARE(panel(QLatin1String(panels[q]))->color(), defaults[q]);
            QCOMPARE(panel(QLatin1String(panels[q]))->text(), u"%1. Kvartál"_s.arg(q + 1));
            QVERIFY(checkBox(QLatin1String(boxes[q]))->isChecked());
            QCOMPARE(checkBox(QLatin1String(boxes[q]))->text(), u"Předvolená barva"_s);
        }
    }

    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("userNameGroup")
            << "userNameGroup" << u" Jméno a příjmení uživatele "_s << QStringList();
        QTest::newRow("firmNameGroup") << "firmNameGroup" << u" Název podniku "_s << QStringList();
        QTest::newRow("quarterColorsGroup")
            << "quarterColorsGroup" << u" Barva kvartálů "_s << QStringList();
    }
    void captions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        checkCaptions(name, caption, items);
    }

    void lists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        // The expected items come from the calendar's own name lists, so these rows follow
        // whatever crewNames and calendarTypeNames return.
        QTest::newRow("crew") << "userCrewBox" << calendar::crewNames();
        QTest::newRow("type") << "firmCalendarTypeBox" << calendar::calendarTypeNames();
    }
    void lists() {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        checkListItems(name, items);
    }

    void accessibleNames_areTheLabels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("labelled");
        QTest::newRow("name") << "userNameEdit" << u"Jméno -"_s << true;
        QTest::newRow("crew") << "userCrewBox" << u"Směna -"_s << true;
        QTest::newRow("firm") << "firmNameEdit" << u"Podnik -"_s << true;
        QTest::newRow("firm type") << "firmCalendarTypeBox" << u"Kalendář -"_s << true;
        // The panel is the one row with labelled false: its expected name is its own text, "3.
        // Kvartál", as noFiles_showsNoNamesAndTheDefaultColours checks.
        QTest::newRow("panel") << "thirdQuarterPanel" << u"3. Kvartál"_s << false;
    }
    void accessibleNames_areTheLabels() {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(bool, labelled);
        checkAccessibleName(name, label, labelled);
    }

    void firmList_readsTheFirmNameOfThePickedType() {
        // The Norvata file keeps one firm name per type under [Podnik], and Obdenky-2024.dat holds
        // its own entry.
        writeFile(u"Norvata-2024.dat"_s, ini(u"[Podnik]\nNorvata=Důl Sever\nObdenky=Jiná\n"_s));
        writeFile(u"Obdenky-2024.dat"_s, ini(u"[Podnik]\nObdenky=Obdenky s.r.o.\n"_s));
        open();
        QCOMPARE(edit(u"firmNameEdit"_s)->text(), u"Důl Sever"_s);
        const int obdenky = list(u"firmCalendarTypeBox"_s)->findText(u"Obdenky"_s);
        list(u"firmCalendarTypeBox"_s)->setCurrentIndex(obdenky);
        // setCurrentIndex does not emit activated, since Qt emits it only on a user's choice, so
        // the test emits it itself to run the page's reaction.
        emit list(u"firmCalendarTypeBox"_s)->activated(obdenky);
        // Read from the file of the type on the second page.
        QCOMPARE(edit(u"firmNameEdit"_s)->text(), u"Jiná"_s);
        edit(u"firmNameEdit"_s)->setText(u"Nová"_s);
        action(u"saveAction"_s)->trigger();
        // The edited name is saved under the Obdenky key of the Norvata file, and the Norvata key
        // keeps "Důl Sever".
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Podnik"_s, u"Obdenky"_s), u"Nová"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Podnik"_s, u"Norvata"_s), u"Důl Sever"_s);

        // Once clickType switches to Obdenky, the firm list follows it, and the name now comes
        // from Obdenky-2024.dat.
        clickType(u"Obdenky"_s);
        QCOMPARE(list(u"firmCalendarTypeBox"_s)->currentText(), u"Obdenky"_s);
        QCOMPARE(edit(u"firmNameEdit"_s)->text(), u"Obdenky s.r.o."_s);
    }

    void badQuarterColour_isReportedAndTheRestStillLoads() {
        writeFile(u"Nastaveni.dat"_s, ini(u"[Ulož PDF]\ncesta=5\n"_s));
        // cesta=5 selects Documents, index 1. Barva3=0 clears quarter 3's default-colour flag, but
        // its colour text "zluta" is not a number.
        writeFile(u"Norvata-2024.dat"_s, ini(u"[Nastavená Směna]\nSměna=Směna C\n"
                                             "[Kvartal]\nBarva3=0\n"
                                             "[Barvy]\nKvartál-3=zluta\n"_s));
        open();
        // A single message is raised. The panel keeps the default Q3, while the box follows
        // Barva3=0 and stays clear.
        QCOMPARE(messages, QStringList{u"„zluta“ není platné celé číslo."_s});
        QCOMPARE(panel(u"thirdQuarterPanel"_s)->color(), Q3);
        QVERIFY(!checkBox(u"thirdQuarterDefaultBox"_s)->isChecked());
        // Everything after the colours was loaded as well.
        QCOMPARE(radioGroup(u"pdfFolderChoice"_s)->checkedIndex(), 1);
        QCOMPARE(checkedCrew(), u"Směna C"_s);
        QCOMPARE(list(u"firmCalendarTypeBox"_s)->currentText(), u"Norvata"_s);
        QCOMPARE(disabledCrews(), QStringList{u"Směna E"_s});

        // So a save keeps what was stored.
        messages.clear();
        // The save writes the stored texts back untouched, "zluta" included, and raises no further
        // message.
        action(u"saveAction"_s)->trigger();
        QVERIFY(messages.isEmpty());
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Ulož PDF"_s, u"cesta"_s), u"5"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Nastavená Směna"_s, u"Směna"_s), u"Směna C"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Kvartal"_s, u"Barva3"_s), u"0"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Barvy"_s, u"Kvartál-3"_s), u"zluta"_s);
    }

    void firstPick_writesSixteenSlotsTheQuarterAndTheSheet() {
        // Raw CRLF bytes with Barva=0 turn highlighting on, so month 4 shows Q2 before any pick.
        writeFile(u"Norvata-2024.dat"_s, "[Kvartal]\r\nBarva=0\r\n");
        open();
        QCOMPARE(monthCell(4), Q2);
        answer = QColor(0x12, 0x34, 0x56);
        // The picker answers 0x123456, and userSlots puts 0xABCDEF into slot 4, ColorE, before the
        // picker closes.
        userSlots = [](settings::ColorSlots& s) { s[4] = Color::hex(0xABCDEF); };
        panel(u"secondQuarterPanel"_s)->click();

        QCOMPARE(picks.size(), 1);
        // initial is the panel's colour, the second quarter's default. The slots offered are the
        // built-in ones, since no Barvy.dat exists yet.
        QCOMPARE(picks[0].initial, QColor(0xB9, 0xFF, 0xA8));
        QCOMPARE(picks[0].offered, settings::defaultColorSlots());
        // Slot E is written with its bytes reversed, so 0xABCDEF becomes EFCDAB; the whole file
        // has 16 CRLF lines.
        QCOMPARE(readFile(u"Barvy.dat"_s), DefaultSlotLines + "ColorE=EFCDAB\r\n" + emptySlots(5));
        QCOMPARE(readFile(u"Barvy.dat"_s).count("\r\n"), 16);

        const Color picked = Color::hex(0x123456);
        QCOMPARE(panel(u"secondQuarterPanel"_s)->color(), picked);
        QVERIFY(!checkBox(u"secondQuarterDefaultBox"_s)->isChecked());
        // The quarter colour is stored as $00563412 for 0x123456, with the bytes reversed and a
        // leading zero byte. No Barva2 key is added, and the box clears.
        QCOMPARE(readFile(u"Norvata-2024.dat"_s),
                 ini(u"[Kvartal]\nBarva=0\n[Barvy]\nKvartál-2=$00563412\n"_s));
        // Months 4 to 6 take the pick at once, while months 3 and 7 keep the colours of quarters 1
        // and 3.
        QCOMPARE(monthCell(3), Q1);
        QCOMPARE(monthCell(4), picked);
        QCOMPARE(monthCell(5), picked);
        QCOMPARE(monthCell(6), picked);
        QCOMPARE(monthCell(7), Q3);
        QVERIFY(messages.isEmpty());
    }

    void pick_startsFromTheSlotsOfBarvyDat() {
        // Lower-case file and key names still load, and the hex is read in reversed byte order:
        // "0000FF" fills slot A with 0xFF0000, "00ff00" fills H with 0x00FF00, and the empty
        // ColorP leaves P unset.
        writeFile(u"barvy.dat"_s, "colora=0000FF\r\nColorH=00ff00\r\nColorP=\r\n");
        open();
        answer.reset(); // cancelled
        panel(u"firstQuarterPanel"_s)->click();
        QCOMPARE(picks.size(), 1);
        settings::ColorSlots expected{};
        expected[0] = Color::hex(0xFF0000);
        expected[7] = Color::hex(0x00FF00);
        QCOMPARE(picks[0].offered, expected);
        // Nothing confirmed, nothing written.
        QCOMPARE(readFile(u"barvy.dat"_s),
                 QByteArray("colora=0000FF\r\nColorH=00ff00\r\nColorP=\r\n"));
        QCOMPARE(filesHere(), QStringList{u"barvy.dat"_s});

        // A confirmed pick rewrites the file under its existing lower-case name with upper-case
        // keys and hex. Slots B to G are written as FFFFFFFF, and the rest as emptySlots(8) gives.
        answer = QColor(0, 0, 0x80);
        panel(u"firstQuarterPanel"_s)->click();
        QCOMPARE(picks[1].offered, expected);
        QCOMPARE(readFile(u"barvy.dat"_s),
                 "ColorA=0000FF\r\nColorB=FFFFFFFF\r\nColorC=FFFFFFFF\r\nColorD=FFFFFFFF\r\n"
                 "ColorE=FFFFFFFF\r\nColorF=FFFFFFFF\r\nColorG=FFFFFFFF\r\nColorH=00FF00\r\n" +
                     emptySlots(8));
        // Navy is stored by the name clNavy rather than as hex.
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Barvy"_s, u"Kvartál-1"_s), u"clNavy"_s);
    }

    void pickThenCloseWithoutSaving_keepsTheColourNotTheFlag_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<Color>("afterRestart");
        QTest::newRow("default colour on") << u"1"_s << Q2;
        QTest::newRow("default colour off") << u"0"_s << Color::hex(0x123456);
    }
    void pickThenCloseWithoutSaving_keepsTheColourNotTheFlag() {
        QFETCH(QString, flag);
        QFETCH(Color, afterRestart);
        // A pick stores the quarter colour in the calendar file at once, before any save. Closing
        // without saving rejects the dialog but keeps that colour and Barvy.dat, leaves Barva2 as
        // stored and writes no Nastaveni.dat. After the restart, flag 1 paints the default Q2 and
        // flag 0 paints the picked colour.
        writeFile(u"Norvata-2024.dat"_s, ini(u"[Kvartal]\nBarva=0\nBarva2=%1\n"_s.arg(flag)));
        open();
        d->show();
        answer = QColor(0x12, 0x34, 0x56);
        panel(u"secondQuarterPanel"_s)->click();
        action(u"closeWithoutSavingAction"_s)->trigger();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Barvy"_s, u"Kvartál-2"_s), u"$00563412"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Kvartal"_s, u"Barva2"_s), flag);
        QVERIFY(filesHere().contains(u"Barvy.dat"_s));
        QVERIFY(!filesHere().contains(u"Nastaveni.dat"_s));

        w->restart();
        QCOMPARE(monthCell(5), afterRestart);
    }

    void pickOfTheDefaultColour_writesNoQuarterColour_data() {
        QTest::addColumn<QByteArray>("file"); // empty: no calendar file
        QTest::addColumn<bool>("ticked");
        QTest::newRow("on its default") << QByteArray() << true;
        QTest::newRow("on its own colour")
            << ini(u"[Kvartal]\nBarva=0\nBarva2=0\n[Barvy]\nKvartál-2=clYellow\n"_s) << false;
    }
    void pickOfTheDefaultColour_writesNoQuarterColour() {
        QFETCH(QByteArray, file);
        QFETCH(bool, ticked);
        // Answering with the colour that comes out as Q2 leaves the box as it was: ticked with no
        // file, clear over clYellow. No quarter colour is written: the calendar file stays absent
        // or byte-identical, and month 5 keeps its colour.
        if (!file.isEmpty()) writeFile(u"Norvata-2024.dat"_s, file);
        open();
        const Color sheetBefore = monthCell(5);
        answer = QColor(0xB9, 0xFF, 0xA8);
        panel(u"secondQuarterPanel"_s)->click();
        QCOMPARE(panel(u"secondQuarterPanel"_s)->color(), Q2);
        QCOMPARE(checkBox(u"secondQuarterDefaultBox"_s)->isChecked(), ticked);
        QCOMPARE(monthCell(5), sheetBefore);
        if (file.isEmpty())
            QVERIFY(!filesHere().contains(u"Norvata-2024.dat"_s));
        else
            QCOMPARE(readFile(u"Norvata-2024.dat"_s), file);
        // The picker's own slots are stored after every confirmed pick.
        QCOMPARE(readFile(u"Barvy.dat"_s), DefaultSlotLines + emptySlots(4));
    }

    void cancelledPick_onOwnColour_storesAndPaintsItAgain() {
        // Kvartál-3=255 reads as red, 0xFF0000, because the number's low byte is red. Month 8's
        // cell is cleared in the grid, and a cancelled pick paints it red again and rewrites the
        // entry as clRed. No Barvy.dat appears, since nothing was confirmed.
        writeFile(u"Norvata-2024.dat"_s,
                  ini(u"[Kvartal]\nBarva=0\nBarva3=0\n[Barvy]\nKvartál-3=255\n"_s));
        open();
        const Color red = Color::hex(0xFF0000);
        QCOMPARE(panel(u"thirdQuarterPanel"_s)->color(), red);
        QCOMPARE(monthCell(8), red);
        w->document().editGrid([&](Grid& g) { g.color(0, calendar::dayRow(8)) = Color::none(); });
        answer.reset();
        panel(u"thirdQuarterPanel"_s)->click();
        QCOMPARE(picks.size(), 1);
        QCOMPARE(monthCell(8), red);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Barvy"_s, u"Kvartál-3"_s), u"clRed"_s);
        QVERIFY(!filesHere().contains(u"Barvy.dat"_s));
    }

    void defaultColourBox_setsThePanelAndPaintsOnlyWhenHighlighted_data() {
        QTest::addColumn<QString>("highlight"); // [Kvartal] "Barva"
        QTest::addColumn<Color>("sheetAfter");
        QTest::newRow("Ano") << u"0"_s << Q1;
        QTest::newRow("Ne") << u"1"_s << Color::none();
    }
    void defaultColourBox_setsThePanelAndPaintsOnlyWhenHighlighted() {
        QFETCH(QString, highlight);
        QFETCH(Color, sheetAfter);
        // Barva 0 ("Ano") highlights the quarters, so the sheet gets Q1. Barva 1 ("Ne") leaves the
        // sheet uncoloured, and month 4 shows Q2 or no colour to match.
        const QByteArray file =
            ini(u"[Kvartal]\nBarva=%1\nBarva1=0\n[Barvy]\nKvartál-1=clRed\n"_s.arg(highlight));
        writeFile(u"Norvata-2024.dat"_s, file);
        open();
        QCOMPARE(panel(u"firstQuarterPanel"_s)->color(), Color::hex(0xFF0000));
        checkBox(u"firstQuarterDefaultBox"_s)->click(); // ticks it
        QVERIFY(checkBox(u"firstQuarterDefaultBox"_s)->isChecked());
        QCOMPARE(panel(u"firstQuarterPanel"_s)->color(), Q1);
        QCOMPARE(monthCell(1), sheetAfter);
        QCOMPARE(monthCell(3), sheetAfter);
        QCOMPARE(monthCell(4), highlight == u"0"_s ? Q2 : Color::none());

        // The colour is set directly, and then the box is unticked: the panel shows Q1 again, so
        // either click of the box resets it to the default. The file is unchanged, and the picker
        // never opens.
        panel(u"firstQuarterPanel"_s)->setColor(Color::hex(0x000080));
        checkBox(u"firstQuarterDefaultBox"_s)->click(); // unticks it: the same
        QVERIFY(!checkBox(u"firstQuarterDefaultBox"_s)->isChecked());
        QCOMPARE(panel(u"firstQuarterPanel"_s)->color(), Q1);
        QCOMPARE(monthCell(2), sheetAfter);
        QCOMPARE(readFile(u"Norvata-2024.dat"_s), file);
        QCOMPARE(filesHere(), QStringList{u"Norvata-2024.dat"_s});
        QVERIFY(picks.isEmpty());
    }
};

VELORIM_TEST_MAIN_GUI(TestSettingsUser)
#include "tst_settings_user.moc"
