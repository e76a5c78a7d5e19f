// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's second page "Výběr směny a kalendáře": the calendar
// type, the crews it offers and the crew at start-up.
#include "SettingsDialogFixture.h"

using namespace velorim;
using namespace velorim::test;
using namespace Qt::StringLiterals;

// Drives the settings dialog's calendar page: each test writes the .dat files it needs, opens the
// dialog, clicks calendar types or crews, then checks the widgets and, after saveAction, the keys
// written to Nastaveni.dat and to the file named after the chosen type plus -2024.dat. init and
// cleanup run around every test, so each test sees only the files it writes itself. Each
// data-driven test takes its rows from a _data method. The crew checks start every step from
// Norvata with Směna B chosen, so that each expected change can be seen.
class TestSettingsCalendar : public QObject, public SettingsDialogFixture {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void cleanupTestCase() { tearDownTestCase(); }

    // With no files, the first of the types is checked and Ranní is the chosen crew. Only Směna E
    // is disabled.
    void noFiles_showsTheFirstTypeAndItsCrews() {
        open();
        RadioGroup* types = radioGroup(u"calendarTypeChoice"_s);
        QCOMPARE(types->checkedIndex(), 0);
        // 41 entries, so the valid stored positions are 0 to 40, which is the range
        // storedTypePosition_outsideTheList_choosesNorvata tests.
        QCOMPARE(types->count(), 41);
        QCOMPARE(checkedCrew(), u"Ranní"_s);
        QCOMPARE(disabledCrews(), QStringList{u"Směna E"_s});
    }

    // Each row gives a group's object name, its caption (with the leading and trailing spaces) and
    // the items it must list. startCrewGroup is checked with an empty item list.
    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("calendarTypeChoice")
            << "calendarTypeChoice" << u" Typ směnového kalendáře "_s
            << calendar::calendarTypeNames();
        QTest::newRow("startCrewGroup")
            << "startCrewGroup" << u" Směna po spuštění programu "_s << QStringList();
    }
    void captions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        checkCaptions(name, caption, items);
    }

    void crewButton_isNamedByItsCaption() {
        checkAccessibleName(u"crewCButton"_s, u"Směna C"_s, false);
    }

    // 40 is the last of the 41 positions and keeps its type. 41, -1 and the non-number abc all
    // fall back to Norvata.
    void storedTypePosition_outsideTheList_choosesNorvata_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("type");
        QTest::newRow("last") << u"40"_s << u"Třísměnný semitský"_s;
        QTest::newRow("41") << u"41"_s << u"Norvata"_s;
        QTest::newRow("negative") << u"-1"_s << u"Norvata"_s;
        QTest::newRow("text") << u"abc"_s << u"Norvata"_s;
    }
    void storedTypePosition_outsideTheList_choosesNorvata() {
        QFETCH(QString, position);
        QFETCH(QString, type);
        // Pro podnik says Obdenky, yet the position decides the type. The firm list and the saved
        // Pro podnik both follow that type, not the stored name.
        writeFile(u"Nastaveni.dat"_s,
                  ini(u"[Kalendář]\nPředvolený=%1\nPro podnik=Obdenky\n"_s.arg(position)));
        open();
        QCOMPARE(d->selectedCalendarType(), type);
        QCOMPARE(list(u"firmCalendarTypeBox"_s)->currentText(), type);
        action(u"saveAction"_s)->trigger();
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Pro podnik"_s), type);
        // Předvolený is written back as the chosen type's position, so an out-of-range or textual
        // value becomes Norvata's index.
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Předvolený"_s),
                 QString::number(typeIndex(type)));
    }

    // Each row groups types that share one crew layout. After each click, exactly these crews must
    // be disabled and this crew chosen.
    void calendarType_setsItsCrews_data() {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QString>("selected");
        QTest::newRow("Norvata") << QStringList{u"Norvata"_s} << QStringList{u"Směna E"_s}
                                 << u"Směna A"_s;
        QTest::newRow("Ranní směna")
            << QStringList{u"Ranní směna"_s}
            << QStringList{u"Denní A"_s, u"Denní B"_s, u"Směna A"_s, u"Směna B"_s,
                           u"Směna C"_s, u"Směna D"_s, u"Směna E"_s}
            << u"Ranní"_s;
        QTest::newRow("Ranní semitský") << QStringList{u"Ranní semitský"_s}
                                        << QStringList{u"Denní B"_s, u"Směna A"_s, u"Směna B"_s,
                                                       u"Směna C"_s, u"Směna D"_s, u"Směna E"_s}
                                        << u"Semitský"_s;
        // Směna B is not disabled for these types, yet the row expects Směna A after starting from
        // B, so changing the type resets the crew.
        QTest::newRow("three crews")
            << QStringList{u"Zidoz ever AR"_s,       u"Celodenní"_s,
                           u"Mini víkendy"_s,        u"Pekařský"_s,
                           u"Třísměnný týdenní I"_s, u"Třísměnný týdenní II"_s,
                           u"Třísměnný půlený"_s,    u"Třísměnný semitský"_s}
            << QStringList{u"Denní A"_s, u"Denní B"_s, u"Směna D"_s, u"Směna E"_s} << u"Směna A"_s;
        QTest::newRow("two crews")
            << QStringList{u"Zirod Urereruz"_s,
                           u"Dvousměnný"_s,
                           u"Dvousměnný semitský"_s,
                           u"Krátký - dlouhý denní"_s,
                           u"Krátký - dlouhý noční"_s,
                           u"Prodejna krátký - dlouhý"_s,
                           u"Prodejna ranní - odpolední"_s}
            << QStringList{u"Denní A"_s, u"Denní B"_s, u"Směna C"_s, u"Směna D"_s, u"Směna E"_s}
            << u"Směna A"_s;
        QTest::newRow("five crews") << QStringList{u"Nepřetržitý 6-4 I"_s, u"Nepřetržitý 6-4 II"_s,
                                                   u"Přesýpačky"_s, u"Signálky"_s}
                                    << QStringList{u"Denní A"_s, u"Denní B"_s} << u"Směna A"_s;
        QTest::newRow("four crews")
            << QStringList{u"Cyklonky I"_s,
                           u"Cyklonky II"_s,
                           u"Čtyřdenky I"_s,
                           u"Čtyřdenky II"_s,
                           u"Dvoudenky I"_s,
                           u"Dvoudenky II"_s,
                           u"Hybridky I"_s,
                           u"Hybridky II"_s,
                           u"Kolotoč 4x2 I"_s,
                           u"Kolotoč 4x2 II"_s,
                           u"Krácená neděle"_s,
                           u"Krátký - Dlouhý střídačka"_s,
                           u"Krátký - Dlouhý 14+14 I"_s,
                           u"Krátký - Dlouhý 14+14 II"_s,
                           u"Nepřetržitý 2-2"_s,
                           u"Obdenky"_s,
                           u"Postupky"_s,
                           u"Střílečky I"_s,
                           u"Střílečky II"_s}
            << QStringList{u"Denní A"_s, u"Denní B"_s, u"Směna E"_s} << u"Směna A"_s;
    }
    void calendarType_setsItsCrews() {
        QFETCH(QStringList, types);
        QFETCH(QStringList, disabled);
        QFETCH(QString, selected);
        // Only these types may enable computeSlidingChoice. For any other type the choice must
        // read -1 and slidingDaysGroup must be disabled.
        const QStringList sliding{u"Norvata"_s,
                                  u"Cyklonky I"_s,
                                  u"Cyklonky II"_s,
                                  u"Čtyřdenky I"_s,
                                  u"Čtyřdenky II"_s,
                                  u"Dvoudenky I"_s,
                                  u"Dvoudenky II"_s,
                                  u"Krátký - dlouhý denní"_s,
                                  u"Krátký - dlouhý noční"_s,
                                  u"Krátký - Dlouhý střídačka"_s,
                                  u"Krátký - Dlouhý 14+14 I"_s,
                                  u"Krátký - Dlouhý 14+14 II"_s,
                                  u"Nepřetržitý 2-2"_s,
                                  u"Obdenky"_s,
                                  u"Střílečky I"_s,
                                  u"Střílečky II"_s};
        // Only Obdenky has a [Podnik] entry, so firmNameEdit must show Firma O for Obdenky and be
        // empty for every other type.
        writeFile(u"Obdenky-2024.dat"_s, "[Podnik]\r\nObdenky=Firma O\r\n");
        open();
        for (const QString& type : types) {
            // From Norvata with "Směna B" chosen, so that every change shows.
            clickType(u"Norvata"_s);
            button(u"crewBButton"_s)->click();
            QCOMPARE(checkedCrew(), u"Směna B"_s);
            clickType(type);
            QCOMPARE(d->selectedCalendarType(), type);
            QCOMPARE(disabledCrews(), disabled);
            QCOMPARE(checkedCrew(), selected);
            // Only Ranní semitský relabels the Denní A button. Each later type in the loop must
            // bring the caption back.
            QCOMPARE(button(u"denniAButton"_s)->text(),
                     type == u"Ranní semitský"_s ? u"Semitský"_s : u"Denní A"_s);
            QCOMPARE(list(u"firmCalendarTypeBox"_s)->currentText(), type);
            QCOMPARE(edit(u"firmNameEdit"_s)->text(),
                     type == u"Obdenky"_s ? u"Firma O"_s : QString());
            const bool hasSliding = sliding.contains(type);
            QCOMPARE(radioGroup(u"computeSlidingChoice"_s)->isEnabled(), hasSliding);
            if (!hasSliding) {
                QCOMPARE(radioGroup(u"computeSlidingChoice"_s)->checkedIndex(), -1);
                QVERIFY(!group(u"slidingDaysGroup"_s)->isEnabled());
            }
        }
        // No message may be raised by any of the switches.
        QVERIFY(messages.isEmpty());
    }

    void savedCrew_isKeptWhenTheTypeOffersIt_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");     // crew button chosen
        QTest::addColumn<QString>("listShows"); // list "Směna -"
        QTest::addColumn<QString>("saved");
        QTest::newRow("Směna C") << u"Směna C"_s << u"Směna C"_s << u"Směna C"_s << u"Směna C"_s;
        QTest::newRow("Ranní") << u"Ranní"_s << u"Ranní"_s << u"Ranní"_s << u"Ranní"_s;
        // Norvata has no "Směna E": its usual crew is chosen instead.
        QTest::newRow("not offered")
            << u"Směna E"_s << u"Směna A"_s << u"Směna E"_s << u"Směna A"_s;
        // Nikdo names no crew, so the list shows nothing, the button falls back to Směna A, and
        // Směna A is saved.
        QTest::newRow("no crew") << u"Nikdo"_s << u"Směna A"_s << QString() << u"Směna A"_s;
    }
    void savedCrew_isKeptWhenTheTypeOffersIt() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, listShows);
        QFETCH(QString, saved);
        // Names are stored for Směna C, Směna A and Ranní, so the name edit can be checked against
        // whichever crew the list shows.
        writeFile(u"Norvata-2024.dat"_s,
                  ini(u"[Nastavená Směna]\nSměna=%1\n"
                      "[Dovolená]\nJméno-Směna C=Eva\nJméno-Směna A=Petr\nJméno-Ranní=Jan\n"_s.arg(
                          stored)));
        open();
        QCOMPARE(checkedCrew(), shown);
        QCOMPARE(list(u"userCrewBox"_s)->currentText(), listShows);
        // Petr is left out on purpose: in the rows listing Směna E or nothing, names.value returns
        // an empty string, which the edit must match.
        const QMap<QString, QString> names{{u"Směna C"_s, u"Eva"_s}, {u"Ranní"_s, u"Jan"_s}};
        QCOMPARE(edit(u"userNameEdit"_s)->text(), names.value(listShows));

        action(u"saveAction"_s)->trigger();
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Nastavená Směna"_s, u"Směna"_s), saved);
        // Only in the Směna C and Ranní rows does the saved crew equal the listed one, and there
        // all three names must stay where they were.
        if (saved == listShows) {
            // Nobody's name moves to another crew.
            QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Dovolená"_s, u"Jméno-Směna C"_s), u"Eva"_s);
            QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Dovolená"_s, u"Jméno-Směna A"_s), u"Petr"_s);
            QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Dovolená"_s, u"Jméno-Ranní"_s), u"Jan"_s);
        }
    }

    // Under Ranní semitský the button reads Semitský, yet the save writes the crew as Denní A. The
    // typed name goes under Jméno-Denní A, and Předvolený becomes 33.
    void ranniSemitsky_savesDenniA() {
        open();
        clickType(u"Ranní semitský"_s);
        QCOMPARE(button(u"denniAButton"_s)->text(), u"Semitský"_s);
        QVERIFY(button(u"denniAButton"_s)->isChecked());
        edit(u"userNameEdit"_s)->setText(u"Hana"_s);
        action(u"saveAction"_s)->trigger();
        const QString file = u"Ranní semitský-2024.dat"_s;
        QCOMPARE(valueIn(file, u"Nastavená Směna"_s, u"Směna"_s), u"Denní A"_s);
        QCOMPARE(valueIn(file, u"Dovolená"_s, u"Jméno-Denní A"_s), u"Hana"_s);
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Pro podnik"_s), u"Ranní semitský"_s);
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Předvolený"_s), u"33"_s);
        QVERIFY(filesHere().contains(u"Ranní semitský-2024.dat"_s));

        // Switching on to Obdenky restores the Denní A caption.
        clickType(u"Obdenky"_s);
        QCOMPARE(button(u"denniAButton"_s)->text(), u"Denní A"_s);
    }

    // Rows: the types clicked in order, and the Vypočti value expected in the file of the last
    // one.
    void slidingDayKeys_onlyForSlidingDayTypes_data() {
        QTest::addColumn<QStringList>("clicks");
        // [Klouzavé Volno] "Vypočti" as saved, "<none>": no section.
        QTest::addColumn<QString>("storedComputeSliding");
        QTest::newRow("Pekařský") << QStringList{u"Pekařský"_s} << u"<none>"_s;
        QTest::newRow("Obdenky") << QStringList{u"Obdenky"_s} << u"1"_s;
        // Through a type without them, nothing stays chosen.
        QTest::newRow("Pekařský, Obdenky") << QStringList{u"Pekařský"_s, u"Obdenky"_s} << u"-1"_s;
    }
    void slidingDayKeys_onlyForSlidingDayTypes() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, storedComputeSliding);
        open();
        for (const QString& type : clicks)
            clickType(type);
        action(u"saveAction"_s)->trigger();
        // Only the last type clicked has its file saved. Its name is the type plus -2024.dat.
        const QString file = clicks.last() + u"-2024.dat"_s;
        QVERIFY(filesHere().contains(file));
        QCOMPARE(valueIn(file, u"Klouzavé Volno"_s, u"Vypočti"_s), storedComputeSliding);
        // Pekařský must write no [Klouzavé Volno] section at all. Obdenky writes one, holding -1
        // when reached through Pekařský.
        QCOMPARE(readFile(file).contains(ini(u"[Klouzavé Volno]"_s)),
                 storedComputeSliding != u"<none>"_s);
        // Kvartal Barva is saved as 1 in every row.
        QCOMPARE(valueIn(file, u"Kvartal"_s, u"Barva"_s), u"1"_s);
    }

    // Norvata's file holds Směna B, a Ranní time of 7,5, Karel's name and 190 under Směna B.
    // Cyklonky I's file holds 8,5 for Ranní.
    void switchingType_savesTheShownValuesIntoTheNewTypesFile() {
        const QByteArray norvata = ini(u"[Nastavená Směna]\nSměna=Směna B\n"
                                       "[Pracovní doba]\nRanní=7,5\n"
                                       "[Dovolená]\nJméno-Směna B=Karel\nSměna B=190\n"
                                       "[Kvartal]\nBarva1=0\n"
                                       "[Nastavení]\nKopíruj=0\n"_s);
        writeFile(u"Norvata-2024.dat"_s, norvata);
        writeFile(u"Cyklonky I-2024.dat"_s, ini(u"[Pracovní doba]\nRanní=8,5\n"_s));
        open();
        clickType(u"Cyklonky I"_s);
        QCOMPARE(hourTexts().first(), u"7,5"_s); // nothing but the firm name is re-read
        action(u"saveAction"_s)->trigger();
        QVERIFY(messages.isEmpty());

        const QString file = u"Cyklonky I-2024.dat"_s;
        // The shown 7,5 overwrites the 8,5 that Cyklonky I's file held before the save.
        QCOMPARE(valueIn(file, u"Pracovní doba"_s, u"Ranní"_s), u"7,5"_s);
        QCOMPARE(valueIn(file, u"Dovolená"_s, u"Směna B"_s), u"190"_s);
        // The switch reset the crew to Směna A, so Karel's name moves to Jméno-Směna A while 190
        // stays under Směna B.
        QCOMPARE(valueIn(file, u"Nastavená Směna"_s, u"Směna"_s), u"Směna A"_s);
        QCOMPARE(valueIn(file, u"Dovolená"_s, u"Jméno-Směna A"_s), u"Karel"_s);
        QCOMPARE(valueIn(file, u"Kvartal"_s, u"Barva1"_s), u"0"_s);
        QCOMPARE(valueIn(file, u"Nastavení"_s, u"Kopíruj"_s), u"0"_s);
        QCOMPARE(valueIn(file, u"Podnik"_s, u"Cyklonky I"_s), QString());
        // The file of the type left behind stays byte for byte as written.
        QCOMPARE(readFile(u"Norvata-2024.dat"_s), norvata);
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Pro podnik"_s), u"Cyklonky I"_s);
        // Předvolený holds 4, the position of Cyklonky I.
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Předvolený"_s), u"4"_s);
    }
};

VELORIM_TEST_MAIN_GUI(TestSettingsCalendar)
#include "tst_settings_calendar.moc"
