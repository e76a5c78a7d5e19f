// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's first page "Nastavení programu": working hours,
// vacation and sliding-day figures, the options and the export folders.
#include "SettingsDialogFixture.h"

#include "settingsdialog/ProgramPage.h"

#include <QMenuBar>
#include <tuple>

using namespace velorim;
using namespace velorim::test;
using namespace Qt::StringLiterals;

// Registers YesNo with Qt's meta-type system so it can serve as a QTest data column in
// pageValue_comesBackAsShown_data and be read back with QFETCH.
Q_DECLARE_METATYPE(velorim::settings::YesNo)

namespace velorim::settings {
// QTest looks for a toString overload in the value's namespace to print both sides of a failing
// QCOMPARE. It frees the string with delete[], and qstrdup allocates with new[]. The table is
// indexed by the enum's integer, so it prints Yes, No and Neither only while the enumerators keep
// the values 0, 1 and 2 in that order.
char* toString(const YesNo& answer) {
    const char* names[] = {"Yes", "No", "Neither"};
    return qstrdup(names[int(answer)]);
}
} // namespace velorim::settings

namespace velorim::output {
// Printing hook for SpecialFolder: Documents prints under its own name, and every other value
// prints as "Desktop".
char* toString(const SpecialFolder& folder) {
    return qstrdup(folder == SpecialFolder::Documents ? "Documents" : "Desktop");
}
} // namespace velorim::output

// QTest calls initTestCase once, init and cleanup around every test function and data row, and
// cleanupTestCase at the end. The four slots below only forward to the SettingsDialogFixture
// set-up and tear-down, so each test starts from whatever state the fixture restores.
class TestSettingsProgram : public QObject, public SettingsDialogFixture {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void cleanupTestCase() { tearDownTestCase(); }

    // With no stored files the page falls back to built-in figures: hourTexts gives 8, 8, 8, 12,
    // 12, 24, the weeks box shows 6, all nine fund fields show 225 and all six sliding-day fields
    // show 0.
    void noFiles_showsTheDefaults() {
        open();
        QCOMPARE(hourTexts(), (QStringList{"8", "8", "8", "12", "12", "24"}));
        QCOMPARE(list(u"vacationWeeksBox"_s)->currentText(), u"6"_s);
        QCOMPARE(fundTexts(), QStringList(9, u"225"_s));
        QCOMPARE(slidingTexts(), QStringList(6, u"0"_s));
        // "Ne" everywhere but the folders; "Zahrnout" at "Ne" forces its neighbour.
        for (const char* name :
             {"computeVacationChoice", "computeSlidingChoice", "includeSlidingChoice",
              "paidBreaksChoice", "highlightQuartersChoice", "copySettingsChoice"})
            QCOMPARE(radioGroup(QLatin1String(name))->checkedIndex(), 1);
        // Index 0 of a folder choice is "Plocha", the desktop, in the item order that
        // captions_data lists.
        QCOMPARE(radioGroup(u"pdfFolderChoice"_s)->checkedIndex(), 0);
        QCOMPARE(radioGroup(u"xlsFolderChoice"_s)->checkedIndex(), 0);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!checkGroup(u"messageChecks"_s)->isBoxChecked(i));
        for (int i = 0; i < 2; ++i)
            QVERIFY(!checkGroup(u"openAfterExportChecks"_s)->isBoxChecked(i));
        // Sliding days are not counted by default, so the choice to compute them and all their
        // hour fields are disabled.
        QVERIFY(!radioGroup(u"computeSlidingChoice"_s)->isEnabled());
        QVERIFY(!group(u"slidingDaysGroup"_s)->isEnabled());
        // The fund fields stay open because the vacation is not computed ("Ne", index 1); its
        // hours are then typed by hand, as options_actOnTheMainWindowAtOnce shows from the other
        // side.
        QVERIFY(group(u"fundGroup"_s)->isEnabled());
        QVERIFY(!edit(u"denniASlidingEdit"_s)->isEnabled() &&
                !edit(u"crewDSlidingEdit"_s)->isEnabled());
        // The hour and weeks lists are editable, so text that is not one of their items can be
        // typed in; the number-field tests below rely on this.
        QVERIFY(list(u"morningHoursBox"_s)->isEditable() &&
                list(u"vacationWeeksBox"_s)->isEditable());
    }

    // Each row names a group, gives its frame caption with the space it carries on each side, and
    // for option and check groups gives the item texts in order; an empty list marks a plain
    // frame. Within an option group the item's place is its index, so "Ano" is 0 and "Ne" is 1,
    // and every checkedIndex check in this file relies on that.
    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        const QStringList yesNo{u"Ano"_s, u"Ne"_s};
        const QStringList folders{u"Plocha"_s, u"Dokumenty"_s};
        QTest::newRow("workingHoursGroup")
            << "workingHoursGroup" << u" Pracovní doba - hodiny "_s << QStringList();
        QTest::newRow("entitlementGroup")
            << "entitlementGroup" << u" Nárok dovolené "_s << QStringList();
        QTest::newRow("fundGroup") << "fundGroup" << u" Fond dovolené - hodiny "_s << QStringList();
        QTest::newRow("slidingDaysGroup")
            << "slidingDaysGroup" << u" Klouzavé volno - hodiny "_s << QStringList();
        QTest::newRow("messageChecks")
            << "messageChecks" << u" Zobrazit zprávu "_s
            << QStringList{u"Export do PDF soboru"_s, u"Export do XLS souboru"_s,
                           u"Uložení dovolené na disk"_s};
        QTest::newRow("openAfterExportChecks")
            << "openAfterExportChecks" << u" Zobrazit po exportu "_s
            << QStringList{u"Soubor  PDF"_s, u"Soubor XLS"_s};
        QTest::newRow("computeVacationChoice")
            << "computeVacationChoice" << u" Vypočítat dovolenou "_s << yesNo;
        QTest::newRow("pdfFolderChoice")
            << "pdfFolderChoice" << u" Uložení kalendáře "_s << folders;
        QTest::newRow("xlsFolderChoice") << "xlsFolderChoice" << u" Uložení dovolené "_s << folders;
        QTest::newRow("computeSlidingChoice")
            << "computeSlidingChoice" << u" Vypočítat klouzavé volno "_s << yesNo;
        QTest::newRow("includeSlidingChoice")
            << "includeSlidingChoice" << u" Zahrnout klouzavé volno "_s << yesNo;
        QTest::newRow("paidBreaksChoice")
            << "paidBreaksChoice" << u" Placené přestávky "_s << yesNo;
        QTest::newRow("highlightQuartersChoice")
            << "highlightQuartersChoice" << u" Zvýraznit kvartály "_s << yesNo;
        QTest::newRow("copySettingsChoice")
            << "copySettingsChoice" << u" Kopírovat nastavení "_s << yesNo;
    }
    void captions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        checkCaptions(name, caption, items);
    }

    // The items use a decimal comma, the same form that the saves below write (for example "7,5").
    // The two eight-hour shifts share one list and the two twelve-hour shifts share another.
    void lists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        const QStringList eight{"7", "7,5", "8", "8,5"};
        const QStringList twelve{"11", "11,5", "12", "12,5"};
        QTest::newRow("weeks") << "vacationWeeksBox" << QStringList{"4", "5", "6", "7", "8"};
        QTest::newRow("morning") << "morningHoursBox" << eight;
        QTest::newRow("night 8") << "nightHoursBox" << eight;
        QTest::newRow("day") << "dayHoursBox" << twelve;
        QTest::newRow("night 12") << "longNightHoursBox" << twelve;
        QTest::newRow("all day") << "allDayHoursBox" << QStringList{"23", "23,5", "24"};
    }
    void lists() {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        checkListItems(name, items);
    }

    // The labels ending in " -" are field labels. The one row with labelled false is the defaults
    // button, whose expected name is "Předvolené hodnoty".
    void accessibleNames_areTheLabels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("labelled");
        QTest::newRow("fund morning") << "ranniFundEdit" << u"Ranní -"_s << true;
        QTest::newRow("fund all day") << "allDayFundEdit" << u"Celodenní -"_s << true;
        QTest::newRow("sliding") << "crewBSlidingEdit" << u"Směna B -"_s << true;
        QTest::newRow("weeks") << "vacationWeeksBox" << u"Počet týdnů -"_s << true;
        QTest::newRow("afternoon") << "afternoonHoursBox" << u"Odpolední -"_s << true;
        QTest::newRow("night 12") << "longNightHoursBox" << u"Noční -"_s << true;
        QTest::newRow("defaults") << "defaultsButton" << u"Předvolené hodnoty"_s << false;
    }
    void accessibleNames_areTheLabels() {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(bool, labelled);
        checkAccessibleName(name, label, labelled);
    }

    // A number that is neither answer of an "Ano"/"Ne" option loads as no
    // answer and is saved back as -1; a flag other than 0 is on and saved as 1;
    // a folder other than 5 is the desktop, 0.
    void unknownStoredNumbers_loadAndSaveAsTheDialogReadsThem() {
        // The stored numbers are traced below. cesta 3 and -5 are both not 5, so both folders load
        // as the desktop and save as 0. zobrazPDF 2 and zobrazXLS -1 are non-zero, so both
        // open-after-export boxes are ticked and saved as 1. zprava-pdf 7 counts as on, while
        // "abc" and 0 count as off.
        writeFile(u"Nastaveni.dat"_s, ini(u"[Ulož PDF]\ncesta=3\n[Ulož XLS]\ncesta=-5\n"
                                          "[Zobraz PDF-XLS]\nzobrazPDF=2\nzobrazXLS=-1\n"
                                          "[Zprávy]\nzprava-pdf=7\nzprava-xls=abc\nzprava-tisk=0\n"
                                          "[Kalendář]\nPředvolený=41\nPro podnik=Obdenky\n"_s));
        // Přestávka-placená 2, the two Vypočti values -1 and 5, Použij 4, Barva 3 and Kopíruj 9
        // are neither 0 nor 1, so those six options load with no button checked. Barva1 is the
        // first quarter's default-colour flag, and 2 ticks it.
        writeFile(u"Norvata-2024.dat"_s,
                  ini(u"[Pracovní doba]\nPřestávka-placená=2\n[Dovolená]\nVypočti=-1\n"
                      "[Klouzavé Volno]\nVypočti=5\nPoužij=4\n"
                      "[Kvartal]\nBarva=3\nBarva1=2\n[Nastavení]\nKopíruj=9\n"_s));
        open();
        // Unknown numbers are taken without any message, unlike the unreadable quarter colour in
        // tst_settings_user.
        QVERIFY(messages.isEmpty());
        for (const char* name :
             {"computeVacationChoice", "computeSlidingChoice", "includeSlidingChoice",
              "paidBreaksChoice", "highlightQuartersChoice", "copySettingsChoice"})
            QCOMPARE(radioGroup(QLatin1String(name))->checkedIndex(), -1);
        // An option with no answer forces nothing. The fund fields, the choice to compute sliding
        // days and the sliding fields all stay enabled, whereas "Ne" disables the last two in
        // noFiles_showsTheDefaults.
        QVERIFY(group(u"fundGroup"_s)->isEnabled());
        QVERIFY(radioGroup(u"computeSlidingChoice"_s)->isEnabled());
        QVERIFY(group(u"slidingDaysGroup"_s)->isEnabled());
        QVERIFY(checkBox(u"firstQuarterDefaultBox"_s)->isChecked());
        QCOMPARE(radioGroup(u"pdfFolderChoice"_s)->checkedIndex(), 0);
        QCOMPARE(radioGroup(u"xlsFolderChoice"_s)->checkedIndex(), 0);
        CheckGroup* opened = checkGroup(u"openAfterExportChecks"_s);
        QVERIFY(opened->isBoxChecked(0) && opened->isBoxChecked(1));
        CheckGroup* confirmed = checkGroup(u"messageChecks"_s);
        QVERIFY(confirmed->isBoxChecked(0));
        QVERIFY(!confirmed->isBoxChecked(1) && !confirmed->isBoxChecked(2));
        // The selected calendar type is Norvata, not the stored "Pro podnik" value Obdenky. The
        // save below writes Kalendář back as 0 and Norvata, not 41 and Obdenky.
        QCOMPARE(d->selectedCalendarType(), u"Norvata"_s);

        action(u"saveAction"_s)->trigger();
        QVERIFY(messages.isEmpty());
        const QList<std::array<QString, 3>> stored{{u"Ulož PDF"_s, u"cesta"_s, u"0"_s},
                                                   {u"Ulož XLS"_s, u"cesta"_s, u"0"_s},
                                                   {u"Zobraz PDF-XLS"_s, u"zobrazPDF"_s, u"1"_s},
                                                   {u"Zobraz PDF-XLS"_s, u"zobrazXLS"_s, u"1"_s},
                                                   {u"Zprávy"_s, u"zprava-pdf"_s, u"1"_s},
                                                   {u"Zprávy"_s, u"zprava-xls"_s, u"0"_s},
                                                   {u"Zprávy"_s, u"zprava-tisk"_s, u"0"_s},
                                                   {u"Kalendář"_s, u"Předvolený"_s, u"0"_s},
                                                   {u"Kalendář"_s, u"Pro podnik"_s, u"Norvata"_s}};
        for (const auto& [section, key, value] : stored)
            QCOMPARE(valueIn(u"Nastaveni.dat"_s, section, key), value);
        // Every option that loaded with no answer is written as -1. The flag Barva1 is normalised
        // from 2 to 1.
        const QList<std::array<QString, 3>> calendar{
            {u"Pracovní doba"_s, u"Přestávka-placená"_s, u"-1"_s},
            {u"Dovolená"_s, u"Vypočti"_s, u"-1"_s},
            {u"Klouzavé Volno"_s, u"Vypočti"_s, u"-1"_s},
            {u"Klouzavé Volno"_s, u"Použij"_s, u"-1"_s},
            {u"Kvartal"_s, u"Barva"_s, u"-1"_s},
            {u"Kvartal"_s, u"Barva1"_s, u"1"_s},
            {u"Nastavení"_s, u"Kopíruj"_s, u"-1"_s}};
        for (const auto& [section, key, value] : calendar)
            QCOMPARE(valueIn(u"Norvata-2024.dat"_s, section, key), value);
    }

    // The page shows a value and gives it back, but for what its options
    // force: sliding days off that do not count are not computed either.
    void pageValue_comesBackAsShown_data() {
        // Each row gives useSliding and computeSliding, plus the computeSliding value expected
        // back. Only useSliding No changes it, forcing No. Neither on either side passes through
        // unchanged.
        QTest::addColumn<settings::YesNo>("useSliding");
        QTest::addColumn<settings::YesNo>("computeSliding");
        QTest::addColumn<settings::YesNo>("computeSlidingBack");
        using settings::YesNo;
        QTest::newRow("counted, computed") << YesNo::Yes << YesNo::Yes << YesNo::Yes;
        QTest::newRow("counted, neither") << YesNo::Yes << YesNo::Neither << YesNo::Neither;
        QTest::newRow("neither, computed") << YesNo::Neither << YesNo::Yes << YesNo::Yes;
        QTest::newRow("not counted") << YesNo::No << YesNo::Yes << YesNo::No;
    }
    void pageValue_comesBackAsShown() {
        QFETCH(settings::YesNo, useSliding);
        QFETCH(settings::YesNo, computeSliding);
        QFETCH(settings::YesNo, computeSlidingBack);
        // The Value is built by hand, so the round trip runs through the page alone, with no
        // dialog and no file. Of the export flags only openXls and printMessage are set, and those
        // two are exactly the ones that come back true below.
        ProgramPage::Value v;
        v.exports.xlsFolder = output::SpecialFolder::Documents;
        v.exports.openXls = true;
        v.exports.printMessage = true;
        v.figures = settings::defaultFigures();
        // One entry is changed in the hour array and in the fund array (funds[8] is the ninth and
        // last fund field), so any shifted or dropped element would show up in the comparisons
        // below.
        v.figures.shiftHours[4] = u"12,5"_s;
        v.figures.funds[8] = u"199"_s;
        v.figures.slidingHours = {"1", "2", "3", "4", "5", "6"};
        v.figures.paidBreaks = settings::YesNo::Neither;
        v.figures.computeVacation = settings::YesNo::No;
        v.figures.highlightQuarters = settings::YesNo::Yes;
        v.figures.copyToNewYear = settings::YesNo::No;
        v.figures.useSliding = useSliding;
        v.figures.computeSliding = computeSliding;
        ProgramPage page;
        // The second argument is true here and false below, where the existing comment ties false
        // to a type without sliding days off.
        page.setValue(v, true);

        const ProgramPage::Value back = page.value();
        QCOMPARE(back.exports.pdfFolder, v.exports.pdfFolder);
        QCOMPARE(back.exports.xlsFolder, v.exports.xlsFolder);
        QCOMPARE((std::array<bool, 5>{back.exports.openPdf, back.exports.openXls,
                                      back.exports.pdfMessage, back.exports.xlsMessage,
                                      back.exports.printMessage}),
                 (std::array<bool, 5>{false, true, false, false, true}));
        QCOMPARE(back.figures.shiftHours, v.figures.shiftHours);
        QCOMPARE(back.figures.vacationWeeks, v.figures.vacationWeeks);
        QCOMPARE(back.figures.funds, v.figures.funds);
        QCOMPARE(back.figures.slidingHours, v.figures.slidingHours);
        QCOMPARE(back.figures.paidBreaks, v.figures.paidBreaks);
        QCOMPARE(back.figures.computeVacation, v.figures.computeVacation);
        QCOMPARE(back.figures.highlightQuarters, v.figures.highlightQuarters);
        QCOMPARE(back.figures.copyToNewYear, v.figures.copyToNewYear);
        QCOMPARE(back.figures.useSliding, useSliding);
        QCOMPARE(back.figures.computeSliding, computeSlidingBack);
        // quartersHighlighted follows figures.highlightQuarters, which is set to Yes above.
        QVERIFY(page.quartersHighlighted());

        // A type without sliding days off leaves their fields and offers none.
        page.setValue(ProgramPage::Value{}, false);
        // Loading an empty Value for such a type keeps the sliding hours and the useSliding answer
        // from the previous setValue, and it disables the choice to compute sliding days.
        QCOMPARE(page.value().figures.slidingHours, v.figures.slidingHours);
        QCOMPARE(page.value().figures.useSliding, useSliding);
        QVERIFY(!page.findChild<RadioGroup*>(u"computeSlidingChoice"_s)->isEnabled());
    }

    void slidingDaysNotCounted_reopenShowsAndKeepsTheStoredFigures() {
        // Stored: computing is "Ne" (Vypočti=1) and counting is "Ano" (Použij=0), with figures for
        // five crews and none for Směna D.
        writeFile(u"Norvata-2024.dat"_s,
                  ini(u"[Klouzavé Volno]\nVypočti=1\nPoužij=0\nDenní A=96\nDenní B=97\n"
                      "Směna A=63\nSměna B=64\nSměna C=65\n"_s));
        open();
        // The stored number equals the button index, so clicking "Ne" under "Zahrnout" is saved as
        // Použij=1.
        radioGroup(u"includeSlidingChoice"_s)->button(1)->click(); // "Ne"
        action(u"saveAndCloseAction"_s)->trigger();
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Klouzavé Volno"_s, u"Použij"_s), u"1"_s);

        // After reopening, "Ne" under counting forces computing to "Ne" as well and disables both
        // it and the figures. The disabled fields still show the stored 96, 97, 63, 64 and 65, and
        // the missing Směna D shows as 0.
        reopen();
        QCOMPARE(radioGroup(u"includeSlidingChoice"_s)->checkedIndex(), 1);
        QCOMPARE(radioGroup(u"computeSlidingChoice"_s)->checkedIndex(), 1);
        QVERIFY(!radioGroup(u"computeSlidingChoice"_s)->isEnabled());
        QVERIFY(!group(u"slidingDaysGroup"_s)->isEnabled());
        QCOMPARE(slidingTexts(), (QStringList{"96", "97", "63", "64", "65", "0"}));
        // Saving again writes the disabled fields back, including a 0 for Směna D, which the file
        // did not hold. Not counting therefore leaves the figures in place, and Vypočti stays 1.
        action(u"saveAction"_s)->trigger();
        const QStringList crews{u"Denní A"_s, u"Denní B"_s, u"Směna A"_s,
                                u"Směna B"_s, u"Směna C"_s, u"Směna D"_s};
        QStringList stored;
        for (const QString& crew : crews)
            stored << valueIn(u"Norvata-2024.dat"_s, u"Klouzavé Volno"_s, crew);
        QCOMPARE(stored, (QStringList{"96", "97", "63", "64", "65", "0"}));
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Klouzavé Volno"_s, u"Vypočti"_s), u"1"_s);
    }

    void options_actOnTheMainWindowAtOnce_data() {
        // Both computing flags of the main window before the clicks.
        QTest::addColumn<bool>("flagsBefore");
        // Each entry has the form "group:index"; the test body splits it at the colon.
        QTest::addColumn<QStringList>("clicks"); // option group, item
        QTest::addColumn<bool>("computeVacationFund");
        QTest::addColumn<bool>("computeSlidingDays");
        QTest::addColumn<bool>("fundsEnabled");
        QTest::addColumn<bool>("slidingEnabled");
        QTest::addColumn<bool>("computeSlidingEnabled");
        QTest::addColumn<int>("computeSliding");
        // Loaded: both computed, sliding days counted. Each case runs from both
        // starting values: a flag the clicks do not set keeps either of them.
        for (const bool flags : {false, true}) {
            const auto row = [flags](const char* name) -> QTestData& {
                return QTest::addRow("%s, flags %s", name, flags ? "set" : "clear") << flags;
            };
            // Reading "vacation Ne": the fund is no longer computed, the sliding flag keeps its
            // starting value, the fund fields open for typed hours, the sliding fields stay closed
            // because they are still computed, and the compute choice stays enabled at index 0.
            row("vacation Ne") << QStringList{"computeVacationChoice:1"} << false << flags << true
                               << false << true << 0;
            row("vacation Ano") << QStringList{"computeVacationChoice:0"} << true << flags << false
                                << false << true << 0;
            // Not computing the sliding days opens their fields and sets the compute choice to
            // index 1; the vacation flag keeps its starting value.
            row("sliding Ne") << QStringList{"computeSlidingChoice:1"} << flags << false << false
                              << true << true << 1;
            row("sliding Ano") << QStringList{"computeSlidingChoice:0"} << flags << true << false
                               << false << true << 0;
            // Not counted: not computed either, here and on the main window.
            row("counted Ne") << QStringList{"includeSlidingChoice:1"} << flags << false << false
                              << false << false << 1;
            // Counting again enables the compute choice, but the choice stays at the "Ne" that was
            // forced on it. The sliding fields therefore open, and the main window's sliding flag
            // stays false.
            row("counted Ne, Ano")
                << QStringList{"includeSlidingChoice:1", "includeSlidingChoice:0"} << flags << false
                << false << true << true << 1;
        }
    }
    void options_actOnTheMainWindowAtOnce() {
        QFETCH(bool, flagsBefore);
        QFETCH(QStringList, clicks);
        QFETCH(bool, computeVacationFund);
        QFETCH(bool, computeSlidingDays);
        QFETCH(bool, fundsEnabled);
        QFETCH(bool, slidingEnabled);
        QFETCH(bool, computeSlidingEnabled);
        QFETCH(int, computeSliding);
        // Vypočti=0 and Použij=0 mean that vacation and sliding days are both computed and
        // counted, so both groups of fields start closed.
        writeFile(u"Norvata-2024.dat"_s,
                  ini(u"[Dovolená]\nVypočti=0\n[Klouzavé Volno]\nVypočti=0\nPoužij=0\n"_s));
        open();
        QVERIFY(!group(u"fundGroup"_s)->isEnabled());
        QVERIFY(!group(u"slidingDaysGroup"_s)->isEnabled());
        // The main window has stored its computed fund; the dialog writes nothing.
        const QByteArray before = readFile(u"Norvata-2024.dat"_s);
        // Both flags are set directly so that a flag the clicked option does not govern can be
        // seen to keep its value, whether false or true.
        w->document().setComputeVacationFund(flagsBefore);
        w->document().setComputeSlidingDays(flagsBefore);
        for (const QString& click : clicks) {
            // "group:i": option i of the option group of that name.
            const QStringList parts = click.split(u':');
            // For example, "includeSlidingChoice:1" clicks button 1, "Ne", of the group with that
            // name.
            radioGroup(parts[0])->button(parts[1].toInt())->click();
        }
        QCOMPARE(w->document().computeVacationFund(), computeVacationFund);
        QCOMPARE(w->document().computeSlidingDays(), computeSlidingDays);
        QCOMPARE(group(u"fundGroup"_s)->isEnabled(), fundsEnabled);
        QCOMPARE(group(u"slidingDaysGroup"_s)->isEnabled(), slidingEnabled);
        QCOMPARE(radioGroup(u"computeSlidingChoice"_s)->isEnabled(), computeSlidingEnabled);
        QCOMPARE(radioGroup(u"computeSlidingChoice"_s)->checkedIndex(), computeSliding);
        // The options act only on the document of w. No file is created, and the calendar file is
        // byte for byte as it was read.
        QCOMPARE(filesHere(), QStringList{u"Norvata-2024.dat"_s});
        QCOMPARE(readFile(u"Norvata-2024.dat"_s), before);
    }

    void defaultValues_restoreTheFiguresOnly() {
        // The file holds a crew, hours that are all off the defaults, 8 weeks, two funds and one
        // non-numeric fund, quarter highlighting "Ano", a red first quarter and copying "Ano".
        const QByteArray file = ini(
            u"[Nastavená Směna]\nSměna=Směna B\n"
            "[Pracovní doba]\nRanní=7\nOdpolední=7,5\nNoční1=8,5\nDenní=11\nNoční2=12,5\n"
            "Celodenní=23,5\n"
            "[Dovolená]\nTýdnů=8\nRanní=1\nSměna E=2\nCelodenní=abc\n"
            "[Kvartal]\nBarva=0\nBarva1=0\n[Barvy]\nKvartál-1=clRed\n[Nastavení]\nKopíruj=0\n"_s);
        writeFile(u"Norvata-2024.dat"_s, file);
        open();
        QCOMPARE(list(u"allDayHoursBox"_s)->currentText(), u"23,5"_s);
        // The button resets the hours, the weeks and all nine funds, including the funds the file
        // left out and its "abc".
        button(u"defaultsButton"_s)->click();
        QCOMPARE(hourTexts(), (QStringList{"8", "8", "8", "12", "12", "24"}));
        QCOMPARE(list(u"vacationWeeksBox"_s)->currentText(), u"6"_s);
        QCOMPARE(fundTexts(), QStringList(9, u"225"_s));
        // Options, colours and crew stay; nothing is written.
        QCOMPARE(radioGroup(u"copySettingsChoice"_s)->checkedIndex(), 0);
        QCOMPARE(radioGroup(u"highlightQuartersChoice"_s)->checkedIndex(), 0);
        // "clRed" loads as 0xFF0000, and Barva1=0 leaves the default-colour box clear; the
        // defaults button changes neither.
        QCOMPARE(panel(u"firstQuarterPanel"_s)->color(), Color::hex(0xFF0000));
        QVERIFY(!checkBox(u"firstQuarterDefaultBox"_s)->isChecked());
        QCOMPARE(checkedCrew(), u"Směna B"_s);
        QCOMPARE(filesHere(), QStringList{u"Norvata-2024.dat"_s});
        QCOMPARE(readFile(u"Norvata-2024.dat"_s), file);
    }

    // Values written into the file by hand are read and saved back as they were.
    void save_keepsHandWrittenTextsAsRead() {
        writeFile(
            u"Norvata-2024.dat"_s,
            ini(u"[Dovolená]\nDenní B=dvě stě\nTýdnů=šest\n[Pracovní doba]\nDenní=11,75\n"_s));
        // None of the texts is one of the list items, and "dvě stě" and "šest" are not numbers at
        // all, yet each loads into its field as written.
        open();
        QCOMPARE(edit(u"denniBFundEdit"_s)->text(), u"dvě stě"_s);
        // "dvě stě" and "šest" are not numbers, but while they stand as loaded the save raises no
        // message and writes each value back unchanged.
        action(u"saveAction"_s)->trigger();
        QVERIFY(messages.isEmpty());
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Dovolená"_s, u"Denní B"_s), u"dvě stě"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Dovolená"_s, u"Týdnů"_s), u"šest"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Pracovní doba"_s, u"Denní"_s), u"11,75"_s);
    }

    // Number fields take only what the files read back as that number; a
    // field left without one refuses the save and nothing is written.
    void numberFields_takeOnlyDigitsAndADecimalComma() {
        open();
        // Key clicks reach the focused field only once the dialog is shown and active.
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        QLineEdit* fund = edit(u"denniAFundEdit"_s);
        fund->setFocus();
        // Ctrl+A selects the whole text, so the typed keys replace it instead of adding to it.
        QTest::keyClick(fund, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fund, u"2x5"_s);
        // The filter drops the x, so typing "2x5" leaves "25".
        QCOMPARE(fund->text(), u"25"_s);
        QLineEdit* morning = list(u"morningHoursBox"_s)->lineEdit();
        morning->setFocus();
        QTest::keyClick(morning, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(morning, u"osm"_s);
        // Every letter of "osm" is refused, so the selection is never replaced and the box still
        // shows the default 8.
        QCOMPARE(morning->text(), u"8"_s);
        QTest::keyClick(morning, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(morning, u"7,5"_s);
        // Digits with a single decimal comma are accepted as typed.
        QCOMPARE(morning->text(), u"7,5"_s);
        // Save and close writes both fields to the file without any message.
        action(u"saveAndCloseAction"_s)->trigger();
        QCOMPARE(messages, QStringList());
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Dovolená"_s, u"Denní A"_s), u"25"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Pracovní doba"_s, u"Ranní"_s), u"7,5"_s);
    }

    void numberFields_leftWithoutANumberRefuseTheSave_data() {
        // The field is given as an index into the edits array of the test body.
        QTest::addColumn<int>("field"); // 0 weeks, 1 day-shift hours, 2 all-day fund
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("weeks emptied")
            << 0 << QString()
            << u"Pole „Nárok dovolené - Počet týdnů“ musí obsahovat číslo (jen číslice), ne „“."_s;
        // The key filter lets a trailing comma through, but the save refuses "9," because it is
        // not a whole number with a decimal part.
        QTest::newRow("hours ending in a comma")
            << 1 << u"9,"_s
            << u"Pole „Pracovní doba - Denní“ musí obsahovat číslo (číslice, případně desetinnou "
               "čárku), ne „9,“."_s;
        QTest::newRow("fund emptied") << 2 << QString()
                                      << u"Pole „Fond dovolené - Celodenní“ musí obsahovat číslo "
                                         "(jen číslice), ne „“."_s;
    }
    void numberFields_leftWithoutANumberRefuseTheSave() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Týdnů=5 creates a calendar file whose bytes can be compared after the refused save.
        const QByteArray kept = ini(u"[Dovolená]\nTýdnů=5\n"_s);
        writeFile(u"Norvata-2024.dat"_s, kept);
        open();
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        QLineEdit* const edits[] = {list(u"vacationWeeksBox"_s)->lineEdit(),
                                    list(u"dayHoursBox"_s)->lineEdit(), edit(u"allDayFundEdit"_s)};
        QLineEdit* typedInto = edits[field];
        typedInto->setFocus();
        QTest::keyClick(typedInto, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A followed by Backspace empties the field, and an empty typed value leaves it
        // empty.
        QTest::keyClick(typedInto, Qt::Key_Backspace);
        QTest::keyClicks(typedInto, typed);
        const QStringList files = filesHere();
        action(u"saveAndCloseAction"_s)->trigger();
        // The single message is the field's error followed by "Nastavení nebylo uloženo.". The
        // dialog stays open, and neither the list of files nor the calendar file changes.
        QCOMPARE(messages, QStringList{message + u"\nNastavení nebylo uloženo."_s});
        QVERIFY(d->isVisible());
        QCOMPARE(filesHere(), files);
        QCOMPARE(readFile(u"Norvata-2024.dat"_s), kept);
    }

    // A screen reader or voice control puts a text into a field as a whole,
    // past the keys' filter: the save checks it all the same, in every number
    // field, and writes nothing.
    void numberFields_setThroughAccessibility_refuseTheSave_data() {
        QTest::addColumn<QString>("field"); // a line edit, or the drop-down list around one
        QTest::addColumn<QString>("label"); // as the message names it
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("text");
        // decimal selects the message wording: the six hour boxes allow a decimal comma, while the
        // weeks, fund and sliding fields take only digits. The 22 fields times the two texts below
        // give 44 rows.
        const QList<std::tuple<const char*, QString, bool>> fields{
            {"morningHoursBox", u"Pracovní doba - Ranní"_s, true},
            {"afternoonHoursBox", u"Pracovní doba - Odpolední"_s, true},
            {"nightHoursBox", u"Pracovní doba - Noční (osmihodinové směny)"_s, true},
            {"dayHoursBox", u"Pracovní doba - Denní"_s, true},
            {"longNightHoursBox", u"Pracovní doba - Noční (dvanáctihodinové směny)"_s, true},
            {"allDayHoursBox", u"Pracovní doba - Celodenní"_s, true},
            {"vacationWeeksBox", u"Nárok dovolené - Počet týdnů"_s, false},
            {"ranniFundEdit", u"Fond dovolené - Ranní"_s, false},
            {"denniAFundEdit", u"Fond dovolené - Denní A"_s, false},
            {"denniBFundEdit", u"Fond dovolené - Denní B"_s, false},
            {"crewAFundEdit", u"Fond dovolené - Směna A"_s, false},
            {"crewBFundEdit", u"Fond dovolené - Směna B"_s, false},
            {"crewCFundEdit", u"Fond dovolené - Směna C"_s, false},
            {"crewDFundEdit", u"Fond dovolené - Směna D"_s, false},
            {"crewEFundEdit", u"Fond dovolené - Směna E"_s, false},
            {"allDayFundEdit", u"Fond dovolené - Celodenní"_s, false},
            {"denniASlidingEdit", u"Klouzavé volno - Denní A"_s, false},
            {"denniBSlidingEdit", u"Klouzavé volno - Denní B"_s, false},
            {"crewASlidingEdit", u"Klouzavé volno - Směna A"_s, false},
            {"crewBSlidingEdit", u"Klouzavé volno - Směna B"_s, false},
            {"crewCSlidingEdit", u"Klouzavé volno - Směna C"_s, false},
            {"crewDSlidingEdit", u"Klouzavé volno - Směna D"_s, false}};
        for (const auto& [field, label, decimal] : fields)
            for (const QString& text : {u"osm"_s, u"2x5"_s})
                QTest::addRow("%s %s", field, qPrintable(text))
                    << QString::fromLatin1(field) << label << decimal << text;
    }
    void numberFields_setThroughAccessibility_refuseTheSave() {
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(bool, decimal);
        QFETCH(QString, text);
        // Sliding days off that count and are entered, not computed.
        const QByteArray kept =
            ini(u"[Dovolená]\nTýdnů=5\nSměna C=200\n[Klouzavé Volno]\nPoužij=0\nVypočti=1\n"
                "Směna A=16\n"_s);
        writeFile(u"Norvata-2024.dat"_s, kept);
        open();
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        QVERIFY(messages.isEmpty());
        QLineEdit* edit = d->findChild<QLineEdit*>(field);
        // A name may belong to a line edit or to a drop-down list; for a list, its line edit
        // receives the text.
        if (auto* list = d->findChild<QComboBox*>(field)) edit = list->lineEdit();
        QVERIFY(edit);
        const QString shown = edit->text();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(a && a->editableTextInterface() && a->textInterface());
        // replaceText over the whole character count puts the new text in at once, past the key
        // filter, which is why "osm" and "2x5" appear in the field unchanged.
        a->editableTextInterface()->replaceText(0, a->textInterface()->characterCount(), text);
        QCOMPARE(edit->text(), text);

        const QStringList files = filesHere();
        auto* menu = d->findChild<QMenuBar*>(u"mainMenu"_s);
        QVERIFY(menu);
        // The save is reached by a mouse click at the centre of the action's place on the menu
        // bar, not by trigger(), so the path runs through the menu bar as a click would.
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(action(u"saveAction"_s)).center()); // "Uložit"
        QCOMPARE(messages, QStringList{u"Pole „%1“ musí obsahovat číslo (%2), ne „%3“.\n"
                                       "Nastavení nebylo uloženo."_s.arg(
                                           label,
                                           decimal ? u"číslice, případně desetinnou čárku"_s
                                                   : u"jen číslice"_s,
                                           text)});
        QCOMPARE(filesHere(), files);
        QCOMPARE(readFile(u"Norvata-2024.dat"_s), kept);

        // With the text as it was, the same click saves.
        a->editableTextInterface()->replaceText(0, a->textInterface()->characterCount(), shown);
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(action(u"saveAction"_s)).center());
        QCOMPARE(messages.size(), 1);
        QVERIFY(!files.contains(u"Nastaveni.dat"_s));
        QVERIFY(filesHere().contains(u"Nastaveni.dat"_s));
    }

    void enterInAField_keepsWhatWasTyped() {
        open();
        d->show();
        d->activateWindow();
        QLineEdit* fund = edit(u"ranniFundEdit"_s);
        fund->setFocus();
        // setText goes past the key filter. In a QDialog, Return in a line edit normally presses
        // the default button, but here the dialog must stay open, keep the text and write nothing.
        fund->setText(u"300"_s);
        QTest::keyClick(fund, Qt::Key_Return);
        QCOMPARE(fund->text(), u"300"_s);
        QVERIFY(d->isVisible());
        QVERIFY(filesHere().isEmpty());
    }
};

// The moc include after this macro compiles the meta-object code that Q_OBJECT needs for a class
// declared in a .cpp file.
VELORIM_TEST_MAIN_GUI(TestSettingsProgram)
#include "tst_settings_program.moc"
