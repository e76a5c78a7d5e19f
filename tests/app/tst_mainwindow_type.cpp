// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar type box and "Restart" of the main window: the type shown and
// the settings read again, the rescue menu of the type, and the vacation
// overlay's flag.

#include "MainWindowFixture.h"
#include "WindowTestBase.h"

#include "calendar/CustomRotas.h"
#include "calendar/YearSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace velorim;
using namespace velorim::test;
using namespace Qt::StringLiterals;

class TestMainWindowType : public WindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { installRecorders(QDateTime(QDate(2024, 6, 1), QTime(12, 0))); }
    void init() { clearRecords(); }
    void cleanupTestCase() { removeRecorders(); }

    void typeBox_choiceRecomputesForTheType() {
        const auto w = makeWindow();
        const int index = calendarTypeBox(*w)->findText(QStringLiteral("Celodenní"));
        QVERIFY(index > 0);
        calendarTypeBox(*w)->setCurrentIndex(index);
        emit calendarTypeBox(*w)->activated(index);
        QCOMPARE(w->document().calendarType(), QStringLiteral("Celodenní"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Velorim - Celodenní"));
        QCOMPARE(w->startMode(), MainWindow::StartMode::FromTypeBox);
        QCOMPARE(yearBox(*w)->value(), 2024);
    }

    // A saved type that is no type any more gives way to the first built-in
    // type, with its own settings, and one message names it; the saved type
    // stays, for a rota file that comes back. No empty sheet without a name.
    void savedTypeThatIsNoType_givesWayToTheFirstType_data() {
        QTest::addColumn<QString>("saved"); // the lines of [Kalendář]
        QTest::addColumn<QString>("missing");
        QTest::newRow("a name of no type") << u"Pro podnik=Starý podnik"_s << u"Starý podnik"_s;
        QTest::newRow("a custom rota not in the rota file")
            << u"Pro podnik=Můj turnus\nPředvolený=41"_s << u"Můj turnus"_s;
        // No type to name: the first one, as without the file.
        QTest::newRow("an empty name") << u"Pro podnik="_s << u""_s;
    }
    void savedTypeThatIsNoType_givesWayToTheFirstType() {
        QFETCH(QString, saved);
        QFETCH(QString, missing);
        const QByteArray settings = ini(u"[Kalendář]\n"_s + saved + u"\n"_s);
        const auto w =
            makeWindow({{"Nastaveni.dat", settings},
                        {missing + u"-2024.dat"_s, ini("[Nastavená Směna]\nSměna=Směna E\n")},
                        {"Norvata-2024.dat", ini("[Nastavená Směna]\nSměna=Směna B\n")}});
        const QStringList message{u"Typ kalendáře „"_s + missing +
                                  u"“ uložený v Nastavení neexistuje, zobrazen je typ "
                                  u"„Norvata“. Typ pro spuštění programu vyberte v Nastavení."_s};
        QCOMPARE(messages, missing.isEmpty() ? QStringList() : message);
        QCOMPARE(w->document().calendarType(), QStringLiteral("Norvata"));
        QCOMPARE(calendarTypeBox(*w)->currentIndex(), 0);
        QCOMPARE(calendarTypeBox(*w)->placeholderText(), QString());
        QCOMPARE(w->document().crew(), QStringLiteral("Směna B"));
        QCOMPARE(crewTabs(*w)->currentIndex(), 4);
        QCOMPARE(visibleTabs(crewTabs(*w)), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        QVERIFY(mainMenu(*w).rescueMenu->menuAction()->isVisible());
        // Norvata's "Směna B" from its first day: 1 January 2024 is 39
        // cycles of 28 days after it.
        const Grid& sheet = w->document().grid();
        QString shifts;
        for (int day = 1; day <= 8; ++day) {
            const QString shift =
                sheet.text(calendar::dayColumn(QDate(2024, 1, day)), calendar::shiftRow(1));
            shifts += shift.trimmed().isEmpty() ? u"."_s : shift.trimmed();
        }
        QCOMPARE(shifts, QStringLiteral("DD..NNN."));
        QCOMPARE(readFile(QStringLiteral("Nastaveni.dat")), settings);
        // The zoom and a choice in the box go on from the type shown.
        w->fitToWindow();
        QCOMPARE(w->document().calendarType(), QStringLiteral("Norvata"));
        pickType(*w, QStringLiteral("Celodenní"));
        QCOMPARE(w->document().calendarType(), QStringLiteral("Celodenní"));
        QCOMPARE(messages, missing.isEmpty() ? QStringList() : message);
    }

    // A rota file nothing can be read from is named before the saved custom
    // type it held is given up; the file stays as it was.
    void rotaFileThatCannotBeRead_isNamedAtTheStart() {
        const QByteArray settings = ini("[Kalendář]\nPro podnik=Můj turnus\nPředvolený=41\n");
        const QByteArray rotas = "Tohle není seznam turnusů.\r\n";
        const auto w = makeWindow({{"Turnusy.dat", rotas}, {"Nastaveni.dat", settings}});
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0], u"Soubor "_s + QDir::current().filePath(u"Turnusy.dat"_s) +
                                  u" nelze přečíst: není v něm žádný vlastní turnus (oddíl "
                                  u"s názvem v hranatých závorkách)."_s);
        QVERIFY2(messages[1].startsWith(u"Typ kalendáře „Můj turnus“ uložený v Nastavení"_s),
                 qPrintable(messages[1]));
        QCOMPARE(w->document().calendarType(), QStringLiteral("Norvata"));
        QCOMPARE(readFile(QStringLiteral("Turnusy.dat")), rotas);
    }

    // The custom rotas of the data folder are read at the start: the type box
    // lists them after the built-in types, the saved type may be one, its
    // crews are those it has a pattern for, and a damaged entry is named in
    // one message while the others load. "Restart" reads the file again.
    void customRotas_areReadAtTheStartAndAtRestart() {
        const QByteArray rotas = ini("[Můj turnus]\nPodnik=Důl Karel\nKotva=2021-01-04\n"
                                     "Délka=1\nPravidla=Norvata\nDenní B=\"N\"\n"
                                     "Směna E=\"D\"\n"
                                     "[Zlý]\nKotva=2021-01-04\nDélka=2\nPravidla=Norvata\n"
                                     "Směna A=\"DX\"\n");
        const auto w = makeWindow(
            {{"Turnusy.dat", rotas},
             {"Nastaveni.dat", ini("[Kalendář]\nPro podnik=Můj turnus\nPředvolený=41\n")},
             {"Můj turnus-2024.dat", ini("[Nastavená Směna]\nSměna=Směna E\n")}});
        QCOMPARE(messages,
                 QStringList{"Tyto vlastní turnusy v souboru Turnusy.dat jsou poškozené a nebyly "
                             "načteny:\n„Zlý“: Vzor směny „Směna A“ má na 2. místě znak „X“, "
                             "který není povolen."});
        QCOMPARE(calendarTypeBox(*w)->count(), 42);
        QCOMPARE(calendarTypeBox(*w)->itemText(41), QStringLiteral("Můj turnus"));
        QCOMPARE(calendarTypeBox(*w)->currentText(), QStringLiteral("Můj turnus"));
        QCOMPARE(w->document().calendarType(), QStringLiteral("Můj turnus"));
        QCOMPARE(w->document().crew(), QStringLiteral("Směna E"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Velorim - Důl Karel"));
        QCOMPARE(visibleTabs(crewTabs(*w)), (QList<int>{0, 2, 7}));
        // a day shift every day of January, holidays too, as on a continuous rota
        const Grid& sheet = w->document().grid();
        int dayShifts = 0;
        for (int c = 0; c < sheet.colCount(); ++c)
            if (sheet.text(c, calendar::shiftRow(1)).trimmed() == u"D") ++dayShifts;
        QCOMPARE(dayShifts, 31);

        pickType(*w, QStringLiteral("Norvata"));
        QCOMPARE(visibleTabs(crewTabs(*w)), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        pickType(*w, QStringLiteral("Můj turnus"));
        QCOMPARE(visibleTabs(crewTabs(*w)), (QList<int>{0, 2, 7}));

        clearRecords();
        writeFile(QStringLiteral("Turnusy.dat"), QByteArray());
        mainMenu(*w).restartAction->trigger();
        QCOMPARE(calendarTypeBox(*w)->count(), 41);
        QCOMPARE(calendarTypeBox(*w)->currentText(), QStringLiteral("Norvata"));
        QCOMPARE(w->document().calendarType(), QStringLiteral("Norvata"));
        QCOMPARE(messages, QStringList{"Typ kalendáře „Můj turnus“ uložený v Nastavení "
                                       "neexistuje, zobrazen je typ „Norvata“. Typ pro spuštění "
                                       "programu vyberte v Nastavení."});
        calendar::setCustomRotas({});
    }

    void rescueMenu_visibleOnlyForNorvata() {
        const auto w = makeWindow();
        const QAction* rescueMenu = mainMenu(*w).rescueMenu->menuAction();
        for (int i = 0; i < calendarTypeBox(*w)->count(); ++i) {
            const QString type = calendarTypeBox(*w)->itemText(i);
            pickType(*w, type);
            QVERIFY2(rescueMenu->isVisible() == (type == u"Norvata"), qPrintable(type));
        }
        pickType(*w, QStringLiteral("Norvata"));
        QVERIFY(rescueMenu->isVisible());
        // Restart reads the type again.
        pickType(*w, QStringLiteral("Signálky"));
        mainMenu(*w).restartAction->trigger();
        QVERIFY(rescueMenu->isVisible());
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
        w->document().editGrid([](Grid& g) { g.text(10, 2) = QStringLiteral("marker"); });
        const Grid& g = w->document().grid();
        w->document().setVacationShown(true);

        if (type.isEmpty())
            mainMenu(*w).restartAction->trigger();
        else
            pickType(*w, type);
        QCOMPARE(crewTabs(*w)->currentIndex(), tab);
        QCOMPARE(w->document().vacationShown(), flag == 1);
        // Either way the sheet is computed again, without the overlay.
        QVERIFY(g.text(10, 2) != QStringLiteral("marker"));
    }

    void restart_bringsBackThisYearAndRereadsTheSettings() {
        const auto w = makeWindow();
        pickType(*w, QStringLiteral("Celodenní"));
        yearBox(*w)->setValue(2030);
        computeButton(*w)->click();
        QCOMPARE(w->document().year(), 2030);
        writeFile(QStringLiteral("Nastaveni.dat"),
                  ini(QStringLiteral("[Kalendář]\nPro podnik=Cyklonky I\n")));
        writeFile(QStringLiteral("Cyklonky I-2024.dat"),
                  ini(QStringLiteral("[Nastavená Směna]\nSměna=Směna C\n"
                                     "[Podnik]\nCyklonky I=Důl Jih\n"
                                     "[Kvartal]\nBarva=0\n"
                                     "[Dovolená]\nVypočti=0\n")));

        mainMenu(*w).restartAction->trigger();
        QCOMPARE(w->startMode(), MainWindow::StartMode::FromSettings);
        QCOMPARE(yearBox(*w)->value(), 2024);
        QCOMPARE(yearBox(*w)->text(), QStringLiteral("2024"));
        QCOMPARE(w->document().year(), 2024);
        QCOMPARE(w->document().calendarType(), QStringLiteral("Cyklonky I"));
        QCOMPARE(calendarTypeBox(*w)->currentText(), QStringLiteral("Cyklonky I"));
        QCOMPARE(w->document().crew(), QStringLiteral("Směna C"));
        QCOMPARE(crewTabs(*w)->currentIndex(), 5);
        QCOMPARE(w->document().settingsFirmName(), QStringLiteral("Důl Jih"));
        QVERIFY(w->document().colorQuarters());
        QVERIFY(w->document().computeVacationFund());
        QVERIFY(!w->document().computeSlidingDays());
        QCOMPARE(w->windowTitle(), QStringLiteral("Velorim - Důl Jih"));
        QCOMPARE(visibleTabs(crewTabs(*w)), (QList<int>{0, 3, 4, 5, 6}));
        QVERIFY(!mainMenu(*w).rescueMenu->menuAction()->isVisible());
        // 1 January 2024 is a Monday.
        QCOMPARE(w->document().grid().text(1, 1), QStringLiteral("1"));
        QVERIFY(messages.isEmpty());
    }

    void restart_afterATextThatIsNoYearShowsThisYear() {
        const auto w = makeWindow();
        yearBox(*w)->findChild<QLineEdit*>()->setText(QStringLiteral("20x4"));
        mainMenu(*w).restartAction->trigger();
        QCOMPARE(yearBox(*w)->text(), QStringLiteral("2024"));
        QVERIFY(messages.isEmpty());
    }
};

VELORIM_TEST_MAIN_GUI(TestMainWindowType)
#include "tst_mainwindow_type.moc"
