// The settings dialog "Nastavení", driven headless on a real main window.
#include "TestEnvironment.h"

#include "DataFileText.h"

#include "Clock.h"
#include "Messages.h"
#include "calendar/Catalogue.h"
#include "calendar/YearSheet.h"
#include "mainwindow/MainWindow.h"
#include "settings/ColorPanel.h"
#include "settings/ColorPicker.h"
#include "settings/IniFile.h"
#include "settings/RadioGroup.h"
#include "settings/SettingsDialog.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using namespace velorim;
using namespace Qt::StringLiterals;

// Drives the settings dialog headlessly on a real main window, in a fresh working directory per
// test. The tests check what the dialog shows, how it loads and saves the global settings file and
// the per-type, per-year calendar file, and how its options and quarter colours act on the main
// window. Each test writes its starting files with test::writeFile, opens the window and dialog
// through open(), works the widgets, then compares widget state, main-window fields and exact file
// bytes. initTestCase installs hooks once: they fix the clock in 2024, record every message in
// `messages`, and replace the colour picker with a stub that logs each call in `picks` and returns
// `answer`. init clears that shared state before each test, and cleanup destroys the dialog before
// the window; registering Color as a metatype lets colours be data-table columns.
Q_DECLARE_METATYPE(velorim::Color)

namespace velorim {
// Colours in failure messages as #RRGGBB.
char* toString(const Color& c) {
    // QTest looks this overload up in the type's namespace to print both sides of a failed
    // QCOMPARE and frees the result with delete[], so the text is copied with qstrdup; a none
    // colour has no hex text and is printed as "none".
    return qstrdup(c.isNone() ? "none" : c.toText().toUtf8().constData());
}
} // namespace velorim

namespace {

// The position of a type in the calendar type list, which is also the index of its radio button
// and the number saved as the start-up type, e.g. 4 for "Cyklonky I" and 33 for "Ranní semitský"
// in the tests below; indexOf gives -1 for a name that is not listed, and the cast drops qsizetype
// to int.
int typeIndex(const QString& type) {
    return int(calendar::calendarTypeNames().indexOf(type));
}

// A value of a data file of the working directory, "<none>" when missing.
QString valueIn(const QString& file, const QString& section, const QString& key) {
    return IniFile(dataFilePath(file)).ReadString(section, key, u"<none>"_s);
}

// Only regular files, sorted by name, so a test can compare the whole list with an exact expected
// one and prove that nothing else was created.
QStringList filesHere() {
    return QDir::current().entryList(QDir::Files, QDir::Name);
}

// The quarter colours of the files, as #RRGGBB.
const Color Q1 = Color::hex(0xE5FFFF);
const Color Q2 = Color::hex(0xB9FFA8);
const Color Q3 = Color::hex(0xFFFF80);
const Color Q4 = Color::hex(0xDFD184);

// "Barvy.dat" before anything was picked: the four quarter colours, twelve empty slots.
QByteArray emptySlots(int from) {
    // One line per slot letter from 'A'+from up to 'P', each with the FFFFFFFF value of an unset
    // slot; from 5 gives the eleven lines F to P, which, with the four default lines and one
    // picked slot E, make the sixteen lines the first-pick test counts.
    QByteArray text;
    for (char c = char('A' + from); c <= 'P'; ++c)
        text += "Color" + QByteArray(1, c) + "=FFFFFFFF\r\n";
    return text;
}
// The four quarter colours as the first four slots, each hex value with its bytes in reverse
// order: Q1 0xE5FFFF is written as ColorA=FFFFE5 and Q2 0xB9FFA8 as ColorB=A8FFB9.
const QByteArray DefaultSlotLines =
    "ColorA=FFFFE5\r\nColorB=A8FFB9\r\nColorC=80FFFF\r\nColorD=84D1DF\r\n";

} // namespace

// QtTest calls init and cleanup around every test function, so the members below are rebuilt per
// test, while the hooks set in initTestCase stay for the whole run and point back into this
// object.
class TestSettingsDialog : public QObject {
    Q_OBJECT

    QStringList messages;
    // The window is created before any dialog and destroyed after it, because every dialog is
    // built on this window.
    std::unique_ptr<MainWindow> w;
    // reopen resets this pointer on its own, so a fresh dialog loads from the files while the
    // window keeps whatever state the test gave it.
    std::unique_ptr<SettingsDialog> d;

    // The colour picker answers with `answer`; `userSlots` edits its slots as a user would.
    struct PickCall {
        // The starting colour the dialog handed to the picker, which is the panel's current
        // colour.
        QColor initial;
        // Copied when the stub is called, before userSlots runs, so it records the slots as the
        // dialog offered them and not as the simulated user left them.
        settings::ColorSlots offered;
    };
    // One entry per picker call, in call order; a test that expects no picker checks that this
    // stays empty.
    QList<PickCall> picks;
    // Empty means the user cancelled the picker; a value is the colour the user confirmed.
    std::optional<QColor> answer;
    // Edits the slots in place through the reference, which is how a test decides what the dialog
    // must write back to the slot file.
    std::function<void(settings::ColorSlots&)> userSlots;

    // Files must be written before this call: the new window and the dialog built on it both read
    // what is on disk at construction, as the restart test shows for a new window.
    void open() {
        w = std::make_unique<MainWindow>();
        d = std::make_unique<SettingsDialog>(w.get());
    }
    // The old dialog is destroyed before the new one is built on the same window, so changes a
    // test made to the window (flags, sheet cells) survive while the dialog loads from the files
    // again.
    void reopen() {
        d.reset();
        d = std::make_unique<SettingsDialog>(w.get());
    }

    // The eight crew buttons in the order of the crew columns; both helpers below walk this order,
    // so disabledCrews returns names in this order, as the data rows list them.
    std::array<QRadioButton*, 8> crewButtons() const {
        return {d->ranniButton, d->denniAButton, d->denniBButton, d->crewAButton,
                d->crewBButton, d->crewCButton,  d->crewDButton,  d->crewEButton};
    }
    // The caption of the checked crew button, "" for none.
    QString checkedCrew() const {
        for (QRadioButton* b : crewButtons())
            if (b->isChecked()) return b->text();
        // A null string when no button is checked, which compares equal to QString() in the data
        // rows.
        return QString();
    }
    // Captions of the disabled buttons in button order; with Norvata selected this is just "Směna
    // E".
    QStringList disabledCrews() const {
        QStringList out;
        for (QRadioButton* b : crewButtons())
            if (!b->isEnabled()) out << b->text();
        return out;
    }
    // A failed QVERIFY returns from this helper only, so the test still fails but the click is
    // skipped; the list position is also the button index of calendarTypeChoice.
    void clickType(const QString& type) {
        QVERIFY(typeIndex(type) >= 0);
        d->calendarTypeChoice->button(typeIndex(type))->click();
    }
    // Looked up by object name, so the names used in the data rows must match the dialog's
    // objectName values.
    RadioGroup* radioGroup(const QString& name) const { return d->findChild<RadioGroup*>(name); }
    // Collects texts in the given order so a whole column compares in one QCOMPARE.
    QStringList texts(const std::initializer_list<QLineEdit*>& edits) const {
        QStringList out;
        for (QLineEdit* e : edits)
            out << e->text();
        return out;
    }
    // Nine fund fields: the eight crews in button order, then the all-day fund, the order in which
    // the fund keys are saved.
    QStringList fundTexts() const {
        return texts({d->ranniFundEdit, d->denniAFundEdit, d->denniBFundEdit, d->crewAFundEdit,
                      d->crewBFundEdit, d->crewCFundEdit, d->crewDFundEdit, d->crewEFundEdit,
                      d->allDayFundEdit});
    }
    // Six fields only: Ranní, Směna E and the all-day column have no sliding-day field, which
    // matches the six figure keys saved under [Klouzavé Volno].
    QStringList slidingTexts() const {
        return texts({d->denniASlidingEdit, d->denniBSlidingEdit, d->crewASlidingEdit,
                      d->crewBSlidingEdit, d->crewCSlidingEdit, d->crewDSlidingEdit});
    }
    // Current texts of the six hour lists, in the order in which the hour keys are saved; the
    // defaults read 8, 8, 8, 12, 12, 24.
    QStringList hourTexts() const {
        QStringList out;
        for (QComboBox* c : {d->morningHoursBox, d->afternoonHoursBox, d->nightHoursBox,
                             d->dayHoursBox, d->longNightHoursBox, d->allDayHoursBox})
            out << c->currentText();
        return out;
    }
    // Column 0 of the day rows of the months, the month names on the main sheet.
    Color monthCell(int month) const {
        // Reads the sheet grid directly, so it sees what was painted even before any repaint;
        // quarter q covers months 3q-2 to 3q, e.g. months 4 to 6 for the second quarter.
        return w->sheetView->grid().Colors(0, calendar::dayRow(month));
    }

private slots:
    // The fixed date 2024-06-01 makes every calendar file name end in "-2024.dat", which the tests
    // hard-code.
    void initTestCase() {
        setFixedDateTime(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        // Messages go to this list instead of a box, so a test reads each one as text and nothing
        // waits for a click.
        setMessageRecorder([this](const QString& t) { messages << t; });
        // The stub logs the call, lets userSlots edit the offered slots, and returns answer;
        // returning nullopt stands for a cancelled picker.
        setColorPicker([this](QWidget*, const QColor& initial, settings::ColorSlots& offered) {
            picks << PickCall{initial, offered};
            if (userSlots) userSlots(offered);
            return answer;
        });
    }
    // Each test starts in an empty working directory, so filesHere lists only what the test or the
    // program wrote, and everything recorded in the previous test is dropped.
    void init() {
        test::freshWorkingDirectory();
        messages.clear();
        picks.clear();
        answer.reset();
        userSlots = nullptr;
    }
    // The dialog is released before the window it was built on.
    void cleanup() {
        d.reset();
        w.reset();
    }
    // Both hooks are cleared, so nothing keeps calling into this object once the test case ends.
    void cleanupTestCase() {
        setMessageRecorder({});
        setColorPicker({});
    }

    // ---- What the dialog shows ----------------------------------------------

    void noFiles_showsDefaultsAndCreatesNothing() {
        // With no files at all, opening must show the built-in defaults and must write nothing.
        open();
        QCOMPARE(d->windowTitle(), u"Nastavení"_s);
        // SetFixedSize keeps the dialog at the size its layout gives it, so the user cannot resize
        // it.
        QCOMPARE(d->layout()->sizeConstraint(), QLayout::SetFixedSize);
        QStringList menu;
        for (const QAction* a : d->mainMenu->actions())
            menu << a->text();
        // The three menu commands must appear in exactly this order.
        QCOMPARE(menu, (QStringList{u"Uložit"_s, u"Uložit a zavřít"_s, u"Zavřít bez uložení"_s}));
        // Three pages, with their captions in order.
        QCOMPARE(d->pages->count(), 3);
        QCOMPARE(d->pages->tabText(0), u"Nastavení programu"_s);
        QCOMPARE(d->pages->tabText(1), u"Výběr směny a kalendáře"_s);
        QCOMPARE(d->pages->tabText(2), u"Uživatel, podnik, barvy"_s);

        QCOMPARE(hourTexts(), (QStringList{"8", "8", "8", "12", "12", "24"}));
        QCOMPARE(d->vacationWeeksBox->currentText(), u"6"_s);
        // QStringList(9, "225") is nine copies of "225", one per fund field.
        QCOMPARE(fundTexts(), QStringList(9, u"225"_s));
        QCOMPARE(slidingTexts(), QStringList(6, u"0"_s));
        // "Ne" everywhere but the folders; "Zahrnout" at "Ne" forces its neighbour.
        for (const char* name :
             {"computeVacationChoice", "computeSlidingChoice", "includeSlidingChoice",
              "paidBreaksChoice", "highlightQuartersChoice", "copySettingsChoice"})
            QCOMPARE(radioGroup(QLatin1String(name))->ItemIndex(), 1);
        // Index 0 is the first folder, "Plocha", for both export folders.
        QCOMPARE(d->pdfFolderChoice->ItemIndex(), 0);
        QCOMPARE(d->xlsFolderChoice->ItemIndex(), 0);
        // By default no message box and no show-after-export box is ticked.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!d->messageChecks->Checked(i));
        for (int i = 0; i < 2; ++i)
            QVERIFY(!d->openAfterExportChecks->Checked(i));
        // The compute-sliding option and the sliding-day fields start disabled, while the fund
        // fields stay enabled because the fund is not computed ("Ne").
        QVERIFY(!d->computeSlidingChoice->isEnabled());
        QVERIFY(!d->slidingDaysGroup->isEnabled());
        QVERIFY(d->fundGroup->isEnabled());
        QVERIFY(!d->denniASlidingEdit->isEnabled() && !d->crewDSlidingEdit->isEnabled());
        // The hour and week lists are editable so that a number not in the list can be typed; the
        // crew list and the firm-type list allow only their items.
        QVERIFY(d->morningHoursBox->isEditable() && d->vacationWeeksBox->isEditable());
        QVERIFY(!d->userCrewBox->isEditable() && !d->firmCalendarTypeBox->isEditable());

        // Type index 0 is Norvata, and 41 types are offered, so the last valid position is 40.
        QCOMPARE(d->calendarTypeChoice->ItemIndex(), 0);
        QCOMPARE(d->calendarTypeChoice->count(), 41);
        QCOMPARE(checkedCrew(), u"Ranní"_s);
        // Norvata offers every crew except Směna E.
        QCOMPARE(disabledCrews(), QStringList{u"Směna E"_s});
        QCOMPARE(d->userCrewBox->currentText(), u"Ranní"_s);
        QCOMPARE(d->firmCalendarTypeBox->currentText(), u"Norvata"_s);
        QCOMPARE(d->userNameEdit->text(), QString());
        QCOMPARE(d->firmNameEdit->text(), QString());

        // Each quarter panel starts on its default colour with its default box ticked, and is
        // captioned with its quarter number.
        const Color defaults[] = {Q1, Q2, Q3, Q4};
        const ColorPanel* panels[] = {d->firstQuarterPanel, d->secondQuarterPanel,
                                      d->thirdQuarterPanel, d->fourthQuarterPanel};
        const QCheckBox* boxes[] = {d->firstQuarterDefaultBox, d->secondQuarterDefaultBox,
                                    d->thirdQuarterDefaultBox, d->fourthQuarterDefaultBox};
        for (int q = 0; q < 4; ++q) {
            QCOMPARE(panels[q]->color(), defaults[q]);
            QCOMPARE(panels[q]->text(), QStringLiteral("%1. Kvartál").arg(q + 1));
            QVERIFY(boxes[q]->isChecked());
            QCOMPARE(boxes[q]->text(), u"Předvolená barva"_s);
        }
        // Opening alone creates no file and raises no message.
        QVERIFY(filesHere().isEmpty());
        QVERIFY(messages.isEmpty());
    }

    // Each row gives a group box's object name, its exact title including the surrounding spaces,
    // and the captions of its buttons or boxes in order; a plain group box expects an empty list.
    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        const QStringList yesNo{u"Ano"_s, u"Ne"_s};
        const QStringList folders{u"Plocha"_s, u"Dokumenty"_s};
        QTest::newRow("slidingDaysGroup")
            << "slidingDaysGroup" << u" Klouzavé volno - hodiny "_s << QStringList();
        QTest::newRow("userNameGroup")
            << "userNameGroup" << u" Jméno a příjmení uživatele "_s << QStringList();
        QTest::newRow("fundGroup") << "fundGroup" << u" Fond dovolené - hodiny "_s << QStringList();
        QTest::newRow("startCrewGroup")
            << "startCrewGroup" << u" Směna po spuštění programu "_s << QStringList();
        QTest::newRow("firmNameGroup") << "firmNameGroup" << u" Název podniku "_s << QStringList();
        QTest::newRow("quarterColorsGroup")
            << "quarterColorsGroup" << u" Barva kvartálů "_s << QStringList();
        QTest::newRow("entitlementGroup")
            << "entitlementGroup" << u" Nárok dovolené "_s << QStringList();
        QTest::newRow("workingHoursGroup")
            << "workingHoursGroup" << u" Pracovní doba - hodiny "_s << QStringList();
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
        // The type group's buttons carry the type names in list order, which is why typeIndex is
        // also a button index.
        QTest::newRow("calendarTypeChoice")
            << "calendarTypeChoice" << u" Typ směnového kalendáře "_s
            << calendar::calendarTypeNames();
    }
    void captions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        open();
        // The box is found by object name; the two qobject_casts decide how its items are read,
        // and a box that is neither kind leaves the shown list empty.
        auto* box = d->findChild<QGroupBox*>(name);
        QVERIFY(box);
        QCOMPARE(box->title(), caption);
        QStringList shown;
        if (auto* r = qobject_cast<RadioGroup*>(box))
            for (int i = 0; i < r->count(); ++i)
                shown << r->button(i)->text();
        if (auto* c = qobject_cast<CheckGroup*>(box))
            for (int i = 0; i < c->count(); ++i)
                shown << c->box(i)->text();
        QCOMPARE(shown, items);
    }

    void lists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        // Decimal values use a comma, the form the files store; the crew and type lists come from
        // the calendar module, so the rows follow any change there.
        const QStringList eight{"7", "7,5", "8", "8,5"};
        const QStringList twelve{"11", "11,5", "12", "12,5"};
        QTest::newRow("weeks") << "vacationWeeksBox" << QStringList{"4", "5", "6", "7", "8"};
        QTest::newRow("morning") << "morningHoursBox" << eight;
        QTest::newRow("night 8") << "nightHoursBox" << eight;
        QTest::newRow("day") << "dayHoursBox" << twelve;
        QTest::newRow("night 12") << "longNightHoursBox" << twelve;
        QTest::newRow("all day") << "allDayHoursBox" << QStringList{"23", "23,5", "24"};
        QTest::newRow("crew") << "userCrewBox" << calendar::crewNames();
        QTest::newRow("type") << "firmCalendarTypeBox" << calendar::calendarTypeNames();
    }
    void lists() {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        open();
        // Found by object name; every item text is compared, not just the current one.
        auto* list = d->findChild<QComboBox*>(name);
        QVERIFY(list);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        QCOMPARE(shown, items);
    }

    // A field is labelled by its label (a list's own name is its text); a
    // button or panel is named by its caption.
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
        QTest::newRow("name") << "userNameEdit" << u"Jméno -"_s << true;
        QTest::newRow("crew") << "userCrewBox" << u"Směna -"_s << true;
        QTest::newRow("firm") << "firmNameEdit" << u"Podnik -"_s << true;
        QTest::newRow("firm type") << "firmCalendarTypeBox" << u"Kalendář -"_s << true;
        QTest::newRow("panel") << "thirdQuarterPanel" << u"3. Kvartál"_s << false;
        QTest::newRow("defaults") << "defaultsButton" << u"Předvolené hodnoty"_s << false;
        QTest::newRow("tab") << "crewCButton" << u"Směna C"_s << false;
    }
    void accessibleNames_areTheLabels() {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(bool, labelled);
        open();
        auto* widget = d->findChild<QWidget*>(name);
        QVERIFY(widget);
        // The interface is built for the widget; each relation of kind Label is a pair whose first
        // member is an object that labels the field.
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(widget);
        if (!labelled) {
            // For a button or panel the accessible name itself must equal the caption.
            QCOMPARE(field->text(QAccessible::Name), label);
            return;
        }
        // Labelled by its label, and by the frame around it.
        QStringList labels;
        for (const auto& relation : field->relations(QAccessible::Label))
            labels << relation.first->text(QAccessible::Name);
        // Any matching label passes; on failure the message lists every label found, joined by
        // "|".
        QVERIFY2(labels.contains(label), qPrintable(labels.join(u'|')));
    }

    void storedSettings_loadIntoEveryControl() {
        // The global file spelled in lower case; the start-up type is taken by its position.
        test::writeFile(
            u"nastaveni.dat"_s,
            "[Ulo\x9e PDF]\r\ncesta=5\r\n[Ulo\x9e XLS]\r\ncesta=3\r\n[Zobraz PDF-XLS]\r\n"
            "zobrazPDF=1\r\n[Zpr\xe1vy]\r\nzprava-xls=2\r\nzprava-tisk=1\r\n"
            "[Kalend\xe1\xf8]\r\nP\xf8"
            "edvolen\xfd=5\r\nPro podnik=Norvata\r\n");
        // The calendar file is written as raw bytes in the files' own single-byte encoding, using
        // the same section and key names that other tests read through valueIn; it is kept so the
        // save can be compared byte for byte.
        const QByteArray file =
            "[Nastaven\xe1 Sm\xecna]\r\nSm\xecna=Sm\xecna D\r\n"
            "[Pracovn\xed doba]\r\nRann\xed=7,5\r\nOdpoledn\xed=8,5\r\nNo\xe8n\xed"
            "1=7\r\n"
            "Denn\xed=11,5\r\nNo\xe8n\xed"
            "2=12,5\r\nCelodenn\xed=23,5\r\n"
            "P\xf8"
            "est\xe1vka-placen\xe1=0\r\n"
            "[Dovolen\xe1]\r\nJm\xe9no-Sm\xecna D=Ji\xf8\xed Nov\xe1k\r\nT\xfd"
            "dn\xf9=5\r\n"
            "Vypo\xe8ti=0\r\nRann\xed=201\r\nDenn\xed A=202\r\nDenn\xed B=203\r\nSm\xecna A=204\r\n"
            "Sm\xecna B=205\r\nSm\xecna C=206\r\nSm\xecna D=207\r\nSm\xecna E=208\r\n"
            "Celodenn\xed=209\r\n"
            "[Klouzav\xe9 Volno]\r\nVypo\xe8ti=1\r\nPou\x9eij=0\r\nDenn\xed A=11\r\nDenn\xed "
            "B=12\r\n"
            "Sm\xecna A=13\r\nSm\xecna B=14\r\nSm\xecna C=15\r\nSm\xecna D=16\r\n"
            "[Podnik]\r\nCyklonky II=Hut\xec a.s.\r\n"
            "[Kvartal]\r\nBarva=0\r\nBarva1=1\r\nBarva2=0\r\n"
            "[Barvy]\r\nKvart\xe1l-1=nonsense\r\nKvart\xe1l-2=clYellow\r\n"
            "[Nastaven\xed]\r\nKop\xedruj=0\r\n";
        // The file name follows the type saved as the start-up type, position 5, and the fixed
        // year.
        test::writeFile(u"Cyklonky II-2024.dat"_s, file);
        open();

        // The position 5 wins over "Pro podnik=Norvata": the type list selects Cyklonky II, and
        // the firm list later shows that same type.
        QCOMPARE(d->calendarTypeChoice->ItemIndex(), 5);
        QCOMPARE(d->selectedCalendarType(), u"Cyklonky II"_s);
        QCOMPARE(d->pdfFolderChoice->ItemIndex(), 1); // 5: "Dokumenty"
        QCOMPARE(d->xlsFolderChoice->ItemIndex(), 0); // 3 is no folder: "Plocha"
        // zobrazPDF=1 ticks the first box while the missing zobrazXLS stays off; the missing
        // zprava-pdf is off, while zprava-xls=2 and zprava-tisk=1 are on.
        QCOMPARE(d->openAfterExportChecks->Checked(0), true);
        QCOMPARE(d->openAfterExportChecks->Checked(1), false);
        QCOMPARE(d->messageChecks->Checked(0), false);
        QCOMPARE(d->messageChecks->Checked(1), true);
        QCOMPARE(d->messageChecks->Checked(2), true);

        // loadedCrew keeps the crew exactly as read, besides the checked button and the list.
        QCOMPARE(d->loadedCrew, u"Směna D"_s);
        QCOMPARE(checkedCrew(), u"Směna D"_s);
        QCOMPARE(d->userCrewBox->currentText(), u"Směna D"_s);
        QCOMPARE(d->userNameEdit->text(), u"Jiří Novák"_s);
        // The six stored hour texts become the lists' current texts, in hourTexts order.
        QCOMPARE(hourTexts(), (QStringList{"7,5", "8,5", "7", "11,5", "12,5", "23,5"}));
        // A paid-break flag of 0 selects index 0, "Ano".
        QCOMPARE(d->paidBreaksChoice->ItemIndex(), 0);
        QCOMPARE(d->vacationWeeksBox->currentText(), u"5"_s);
        QCOMPARE(d->computeVacationChoice->ItemIndex(), 0);
        QVERIFY(!d->fundGroup->isEnabled()); // the fund is computed
        // The fund figures are shown even though the group is disabled.
        QCOMPARE(fundTexts(),
                 (QStringList{"201", "202", "203", "204", "205", "206", "207", "208", "209"}));
        // Compute at "Ne" with counting at "Ano" leaves the compute option enabled and the
        // sliding-day figures open for entry.
        QCOMPARE(d->computeSlidingChoice->ItemIndex(), 1);
        QCOMPARE(d->includeSlidingChoice->ItemIndex(), 0);
        QVERIFY(d->computeSlidingChoice->isEnabled());
        QVERIFY(d->slidingDaysGroup->isEnabled()); // entered, not computed
        QCOMPARE(slidingTexts(), (QStringList{"11", "12", "13", "14", "15", "16"}));
        QCOMPARE(d->highlightQuartersChoice->ItemIndex(), 0);
        QCOMPARE(d->copySettingsChoice->ItemIndex(), 0);
        // The boxes follow the flags Barva1 to Barva4: 1 ticks, 0 unticks, and the missing Barva3
        // and Barva4 count as ticked.
        QCOMPARE(d->firstQuarterDefaultBox->isChecked(), true);
        QCOMPARE(d->secondQuarterDefaultBox->isChecked(), false);
        QCOMPARE(d->thirdQuarterDefaultBox->isChecked(), true);
        QCOMPARE(d->fourthQuarterDefaultBox->isChecked(), true);
        QCOMPARE(d->firstQuarterPanel->color(), Q1); // its flag says default: the text is not read
        // Because Barva2=0, the text clYellow is read and gives 0xFFFF00; the "nonsense" text of
        // quarter 1 raises no message.
        QCOMPARE(d->secondQuarterPanel->color(), Color::hex(0xFFFF00));
        QCOMPARE(d->thirdQuarterPanel->color(), Q3);
        QCOMPARE(d->firmCalendarTypeBox->currentText(), u"Cyklonky II"_s);
        QCOMPARE(d->firmNameEdit->text(), u"Hutě a.s."_s);
        QVERIFY(messages.isEmpty());

        // Saved unchanged, the file keeps every value; only the missing flags are added.
        d->saveAction->trigger();
        QVERIFY(messages.isEmpty());
        QByteArray expected = file;
        // The only change is the two missing flags, written as 1 right after Barva2; every other
        // byte, including the unread "nonsense" colour text, comes back unchanged.
        expected.replace("Barva2=0\r\n", "Barva2=0\r\nBarva3=1\r\nBarva4=1\r\n");
        QCOMPARE(test::readFile(u"Cyklonky II-2024.dat"_s), expected);
    }

    // A number that is neither answer of an "Ano"/"Ne" option loads as no
    // answer and is saved back as -1; a flag other than 0 is on and saved as 1;
    // a folder other than 5 is the desktop, 0.
    void unknownStoredNumbers_loadAndSaveAsTheDialogReadsThem() {
        // Folders 3 and -5 are not 5; zobrazPDF=2 and zobrazXLS=-1 are not 0; zprava-pdf=7 is on
        // and "abc" is off; Předvolený=41 lies past position 40, so Norvata is chosen even though
        // Pro podnik names Obdenky.
        test::writeFile(u"Nastaveni.dat"_s,
                        test::ini(u"[Ulož PDF]\ncesta=3\n[Ulož XLS]\ncesta=-5\n"
                                  "[Zobraz PDF-XLS]\nzobrazPDF=2\nzobrazXLS=-1\n"
                                  "[Zprávy]\nzprava-pdf=7\nzprava-xls=abc\nzprava-tisk=0\n"
                                  "[Kalendář]\nPředvolený=41\nPro podnik=Obdenky\n"_s));
        // This is the file of the type that ends up chosen, so its out-of-range option numbers are
        // the ones loaded; Barva1=2 is a non-zero flag.
        test::writeFile(u"Norvata-2024.dat"_s,
                        test::ini(u"[Pracovní doba]\nPřestávka-placená=2\n"
                                  "[Dovolená]\nVypočti=-1\n"
                                  "[Klouzavé Volno]\nVypočti=5\nPoužij=4\n"
                                  "[Kvartal]\nBarva=3\nBarva1=2\n[Nastavení]\nKopíruj=9\n"_s));
        open();
        QVERIFY(messages.isEmpty());
        for (const char* name :
             {"computeVacationChoice", "computeSlidingChoice", "includeSlidingChoice",
              "paidBreaksChoice", "highlightQuartersChoice", "copySettingsChoice"})
            QCOMPARE(radioGroup(QLatin1String(name))->ItemIndex(), -1);
        // With no answer for the vacation option the fund stays enabled, and with no answer for
        // counting nothing forces the sliding parts off.
        QVERIFY(d->fundGroup->isEnabled());
        QVERIFY(d->computeSlidingChoice->isEnabled());
        QVERIFY(d->slidingDaysGroup->isEnabled());
        QVERIFY(d->firstQuarterDefaultBox->isChecked());
        QCOMPARE(d->pdfFolderChoice->ItemIndex(), 0);
        QCOMPARE(d->xlsFolderChoice->ItemIndex(), 0);
        QVERIFY(d->openAfterExportChecks->Checked(0) && d->openAfterExportChecks->Checked(1));
        QVERIFY(d->messageChecks->Checked(0));
        QVERIFY(!d->messageChecks->Checked(1) && !d->messageChecks->Checked(2));
        // The out-of-range position falls back to Norvata.
        QCOMPARE(d->selectedCalendarType(), u"Norvata"_s);

        d->saveAction->trigger();
        QVERIFY(messages.isEmpty());
        // Each triple is section, key and expected text: both folders 0, both show flags 1, "abc"
        // saved as 0, and the start-up type saved as Norvata's position 0.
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
        // Every option without an answer comes back as -1; the flag Barva1=2 comes back as 1.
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

    // Stored values must reach the controls without running the click handlers that would set the
    // window's flags, paint the sheet or open the picker.
    void loading_runsNoClickHandler() {
        // Vacation Vypočti=1, sliding Vypočti=0 with Použij=1, and quarter 4 on its own colour
        // clAqua.
        const QByteArray file =
            "[Dovolen\xe1]\r\nVypo\xe8ti=1\r\n[Klouzav\xe9 Volno]\r\nVypo\xe8ti=0\r\n"
            "Pou\x9eij=1\r\n[Kvartal]\r\nBarva=0\r\nBarva4=0\r\n[Barvy]\r\n"
            "Kvart\xe1l-4=clAqua\r\n";
        test::writeFile(u"Norvata-2024.dat"_s, file);
        open();
        // The first dialog is dropped so the window can be marked: 7 is a value no handler writes,
        // and month 10's cell is cleared, so any handler that runs during the second load would
        // show.
        d.reset();
        w->computeVacationFundFlag = 7;
        w->computeSlidingDaysFlag = 7;
        w->sheetView->grid().Colors(0, calendar::dayRow(10)) = Color::none();
        reopen();
        // Loaded: "Ne", "Ano" forced to "Ne", quarter 4 on its own colour.
        QCOMPARE(d->computeVacationChoice->ItemIndex(), 1);
        QCOMPARE(d->computeSlidingChoice->ItemIndex(), 1);
        // clAqua is read as 0x00FFFF.
        QCOMPARE(d->fourthQuarterPanel->color(), Color::hex(0x00FFFF));
        QVERIFY(!d->fourthQuarterDefaultBox->isChecked());
        // All three marks survive the load, so no handler ran.
        QCOMPARE(w->computeVacationFundFlag, 7);
        QCOMPARE(w->computeSlidingDaysFlag, 7);
        QCOMPARE(monthCell(10), Color::none());
        QVERIFY(picks.isEmpty());
        // The calendar file is unchanged and no other file was created.
        QCOMPARE(test::readFile(u"Norvata-2024.dat"_s), file);
        QCOMPARE(filesHere(), QStringList{u"Norvata-2024.dat"_s});
    }

    // Position 40 is the last type; 41, a negative number and non-numeric text all fall back to
    // Norvata.
    void storedTypePosition_outsideTheList_choosesNorvata_data() {
        QTest::addColumn<QByteArray>("position");
        QTest::addColumn<QString>("type");
        QTest::newRow("last") << QByteArray("40") << u"Třísměnný semitský"_s;
        QTest::newRow("41") << QByteArray("41") << u"Norvata"_s;
        QTest::newRow("negative") << QByteArray("-1") << u"Norvata"_s;
        QTest::newRow("text") << QByteArray("abc") << u"Norvata"_s;
    }
    void storedTypePosition_outsideTheList_choosesNorvata() {
        QFETCH(QByteArray, position);
        QFETCH(QString, type);
        // Pro podnik names Obdenky in every row, so only the position decides; the chosen type is
        // saved back both by name and by its position, so 40 stays 40 and every fallback writes 0.
        test::writeFile(u"Nastaveni.dat"_s, "[Kalend\xe1\xf8]\r\nP\xf8"
                                            "edvolen\xfd=" +
                                                position + "\r\nPro podnik=Obdenky\r\n");
        open();
        QCOMPARE(d->selectedCalendarType(), type);
        QCOMPARE(d->firmCalendarTypeBox->currentText(), type);
        d->saveAction->trigger();
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Pro podnik"_s), type);
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Předvolený"_s),
                 QString::number(typeIndex(type)));
    }

    // A colour text that is neither a number nor a known name raises one message and leaves the
    // panel on the quarter default with its box still unticked, and the rest of the load goes on.
    void badQuarterColour_isReportedAndTheRestStillLoads() {
        // cesta=5 here and Směna C in the calendar file are read after the colours, so they show
        // that loading went on.
        test::writeFile(u"Nastaveni.dat"_s, "[Ulo\x9e PDF]\r\ncesta=5\r\n");
        test::writeFile(
            u"Norvata-2024.dat"_s,
            "[Nastaven\xe1 Sm\xecna]\r\nSm\xecna=Sm\xecna C\r\n[Kvartal]\r\nBarva3=0\r\n"
            "[Barvy]\r\nKvart\xe1l-3=zluta\r\n");
        open();
        // The message quotes the text that could not be read.
        QCOMPARE(messages, QStringList{u"„zluta“ není platné celé číslo."_s});
        QCOMPARE(d->thirdQuarterPanel->color(), Q3);
        QVERIFY(!d->thirdQuarterDefaultBox->isChecked());
        // Everything after the colours was loaded as well.
        QCOMPARE(d->pdfFolderChoice->ItemIndex(), 1);
        QCOMPARE(checkedCrew(), u"Směna C"_s);
        QCOMPARE(d->firmCalendarTypeBox->currentText(), u"Norvata"_s);
        QCOMPARE(disabledCrews(), QStringList{u"Směna E"_s});

        // So a save keeps what was stored.
        messages.clear();
        // messages was cleared just before, so this check sees only what the save raised.
        d->saveAction->trigger();
        QVERIFY(messages.isEmpty());
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Ulož PDF"_s, u"cesta"_s), u"5"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Nastavená Směna"_s, u"Směna"_s), u"Směna C"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Kvartal"_s, u"Barva3"_s), u"0"_s);
        // The unreadable text is written back as stored, not replaced by the default shown on the
        // panel.
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Barvy"_s, u"Kvartál-3"_s), u"zluta"_s);
    }

    // ---- Calendar type and crew ---------------------------------------------

    void calendarType_setsItsCrews_data() {
        // The rows group types by the crews they disable and by the crew checked after the switch:
        // five-crew types lose only the two day crews, two-crew types also Směna C to E, and Ranní
        // směna keeps only Ranní.
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QString>("selected");
        // Ranní semitský checks the Denní A button, which it captions "Semitský".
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
        // Types that have sliding days; for every other type the compute-sliding option is
        // disabled and loses its answer.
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
        // Only Obdenky has a firm name on disk, so switching to it must show "Firma O" and every
        // other type must show an empty name.
        test::writeFile(u"Obdenky-2024.dat"_s, "[Podnik]\r\nObdenky=Firma O\r\n");
        open();
        for (const QString& type : types) {
            // From Norvata with "Směna B" chosen, so that every change shows.
            clickType(u"Norvata"_s);
            // Starting each switch from Směna B makes sure the crew that ends up checked comes
            // from the type and not from before.
            d->crewBButton->click();
            QCOMPARE(checkedCrew(), u"Směna B"_s);
            clickType(type);
            QCOMPARE(d->selectedCalendarType(), type);
            QCOMPARE(disabledCrews(), disabled);
            QCOMPARE(checkedCrew(), selected);
            // Only Ranní semitský renames the Denní A button; any other type must put "Denní A"
            // back.
            QCOMPARE(d->denniAButton->text(),
                     type == u"Ranní semitský"_s ? u"Semitský"_s : u"Denní A"_s);
            QCOMPARE(d->firmCalendarTypeBox->currentText(), type);
            QCOMPARE(d->firmNameEdit->text(), type == u"Obdenky"_s ? u"Firma O"_s : QString());
            // For a type without sliding days, the option must also lose its answer and the
            // figures must be disabled.
            const bool hasSliding = sliding.contains(type);
            QCOMPARE(d->computeSlidingChoice->isEnabled(), hasSliding);
            if (!hasSliding) {
                QCOMPARE(d->computeSlidingChoice->ItemIndex(), -1);
                QVERIFY(!d->slidingDaysGroup->isEnabled());
            }
        }
        QVERIFY(messages.isEmpty());
    }

    void savedCrew_isKeptWhenTheTypeOffersIt_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");     // crew button chosen
        QTest::addColumn<QString>("listShows"); // list "Směna -"
        QTest::addColumn<QString>("saved");
        QTest::newRow("Směna C") << QByteArray("Sm\xecna C") << u"Směna C"_s << u"Směna C"_s
                                 << u"Směna C"_s;
        QTest::newRow("Ranní") << QByteArray("Rann\xed") << u"Ranní"_s << u"Ranní"_s << u"Ranní"_s;
        // Norvata has no "Směna E": its usual crew is chosen instead.
        QTest::newRow("not offered")
            << QByteArray("Sm\xecna E") << u"Směna A"_s << u"Směna E"_s << u"Směna A"_s;
        // Text that names no crew selects nothing in the crew list, so its text is empty, and
        // Norvata's usual crew Směna A is checked.
        QTest::newRow("no crew") << QByteArray("Nikdo") << u"Směna A"_s << QString()
                                 << u"Směna A"_s;
    }
    void savedCrew_isKeptWhenTheTypeOffersIt() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        QFETCH(QString, listShows);
        QFETCH(QString, saved);
        // Names are stored per crew under "Jméno-<crew>"; Směna A has Petr, but the name field
        // follows the crew list, not the checked button.
        test::writeFile(
            u"Norvata-2024.dat"_s,
            "[Nastaven\xe1 Sm\xecna]\r\nSm\xecna=" + stored +
                "\r\n[Dovolen\xe1]\r\nJm\xe9no-Sm\xecna C=Eva\r\nJm\xe9no-Sm\xecna A=Petr\r\n"
                "Jm\xe9no-Rann\xed=Jan\r\n");
        open();
        QCOMPARE(checkedCrew(), shown);
        QCOMPARE(d->userCrewBox->currentText(), listShows);
        const QMap<QString, QString> names{{u"Směna C"_s, u"Eva"_s}, {u"Ranní"_s, u"Jan"_s}};
        // value() gives an empty string for crews without a name here, such as "Směna E" or the
        // empty list text.
        QCOMPARE(d->userNameEdit->text(), names.value(listShows));

        d->saveAction->trigger();
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Nastavená Směna"_s, u"Směna"_s), saved);
        // Checked only for rows where the saved crew is the one the list showed.
        if (saved == listShows) {
            // Nobody's name moves to another crew.
            QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Dovolená"_s, u"Jméno-Směna C"_s), u"Eva"_s);
            QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Dovolená"_s, u"Jméno-Směna A"_s), u"Petr"_s);
            QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Dovolená"_s, u"Jméno-Ranní"_s), u"Jan"_s);
        }
    }

    // The button captioned "Semitský" is saved as the crew Denní A, both in the crew key and in
    // the user-name key.
    void ranniSemitsky_savesDenniA() {
        open();
        clickType(u"Ranní semitský"_s);
        QCOMPARE(d->denniAButton->text(), u"Semitský"_s);
        QVERIFY(d->denniAButton->isChecked());
        d->userNameEdit->setText(u"Hana"_s);
        d->saveAction->trigger();
        const QString file = u"Ranní semitský-2024.dat"_s;
        QCOMPARE(valueIn(file, u"Nastavená Směna"_s, u"Směna"_s), u"Denní A"_s);
        QCOMPARE(valueIn(file, u"Dovolená"_s, u"Jméno-Denní A"_s), u"Hana"_s);
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Pro podnik"_s), u"Ranní semitský"_s);
        // 33 is the position of Ranní semitský in the type list.
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Předvolený"_s), u"33"_s);
        QVERIFY(filesHere().contains(u"Ranní semitský-2024.dat"_s));

        // Switching to another type restores the normal caption.
        clickType(u"Obdenky"_s);
        QCOMPARE(d->denniAButton->text(), u"Denní A"_s);
    }

    void slidingDayKeys_onlyForSlidingDayTypes_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>(
            "storedComputeSliding"); // [Klouzavé Volno] "Vypočti", "<none>": no section
        // Pekařský has no sliding days, so its file gets no [Klouzavé Volno] section at all.
        QTest::newRow("Pekařský") << QStringList{u"Pekařský"_s} << u"<none>"_s;
        QTest::newRow("Obdenky") << QStringList{u"Obdenky"_s} << u"1"_s;
        // Through a type without them, nothing stays chosen.
        QTest::newRow("Pekařský, Obdenky") << QStringList{u"Pekařský"_s, u"Obdenky"_s} << u"-1"_s;
    }
    // The types are clicked one after another without saving in between; the save writes only the
    // last type's file.
    void slidingDayKeys_onlyForSlidingDayTypes() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, storedComputeSliding);
        open();
        for (const QString& type : clicks)
            clickType(type);
        d->saveAction->trigger();
        const QString file = clicks.last() + u"-2024.dat"_s;
        QVERIFY(filesHere().contains(file));
        // Obdenky opened from the defaults saves "Ne" as 1, but after passing through Pekařský the
        // answer is gone and -1 is saved.
        QCOMPARE(valueIn(file, u"Klouzavé Volno"_s, u"Vypočti"_s), storedComputeSliding);
        // The raw-byte check confirms that the whole section is missing, not just the key.
        QCOMPARE(test::readFile(file).contains("[Klouzav\xe9 Volno]"),
                 storedComputeSliding != u"<none>"_s);
        // The default highlight flag 1 is written in every case.
        QCOMPARE(valueIn(file, u"Kvartal"_s, u"Barva"_s), u"1"_s);
    }

    // The file counts the figures and computes them, with no Směna D figure.
    void slidingDaysNotCounted_reopenShowsAndKeepsTheStoredFigures() {
        test::writeFile(u"Norvata-2024.dat"_s,
                        "[Klouzav\xe9 Volno]\r\nVypo\xe8ti=1\r\nPou\x9eij=0\r\nDenn\xed A=96\r\n"
                        "Denn\xed B=97\r\nSm\xecna A=63\r\nSm\xecna B=64\r\nSm\xecna C=65\r\n");
        open();
        // Setting counting to "Ne" is saved as Použij=1.
        d->includeSlidingChoice->button(1)->click(); // "Zahrnout klouzavé volno": "Ne"
        d->saveAndCloseAction->trigger();
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Klouzavé Volno"_s, u"Použij"_s), u"1"_s);

        // The reopened dialog forces compute to "Ne" and disables both it and the figures, yet
        // still shows the stored figures, with the missing Směna D as 0.
        reopen();
        QCOMPARE(d->includeSlidingChoice->ItemIndex(), 1);
        QCOMPARE(d->computeSlidingChoice->ItemIndex(), 1);
        QVERIFY(!d->computeSlidingChoice->isEnabled());
        QVERIFY(!d->slidingDaysGroup->isEnabled());
        QCOMPARE(slidingTexts(), (QStringList{"96", "97", "63", "64", "65", "0"}));
        d->saveAction->trigger();
        const QStringList crews{u"Denní A"_s, u"Denní B"_s, u"Směna A"_s,
                                u"Směna B"_s, u"Směna C"_s, u"Směna D"_s};
        QStringList stored;
        for (const QString& crew : crews)
            stored << valueIn(u"Norvata-2024.dat"_s, u"Klouzavé Volno"_s, crew);
        // The figures are saved back as shown, with Směna D as 0, and the compute flag stays 1.
        QCOMPARE(stored, (QStringList{"96", "97", "63", "64", "65", "0"}));
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Klouzavé Volno"_s, u"Vypočti"_s), u"1"_s);
    }

    // Switching type keeps every shown value except the firm name, and the save writes them into
    // the new type's file while the old type's file stays untouched.
    void switchingType_savesTheShownValuesIntoTheNewTypesFile() {
        const QByteArray norvata =
            "[Nastaven\xe1 Sm\xecna]\r\nSm\xecna=Sm\xecna B\r\n[Pracovn\xed "
            "doba]\r\nRann\xed=7,5\r\n"
            "[Dovolen\xe1]\r\nJm\xe9no-Sm\xecna B=Karel\r\nSm\xecna B=190\r\n"
            "[Kvartal]\r\nBarva1=0\r\n[Nastaven\xed]\r\nKop\xedruj=0\r\n";
        test::writeFile(u"Norvata-2024.dat"_s, norvata);
        // The new type's own morning hours 8,5 must not be loaded: the shown 7,5 wins.
        test::writeFile(u"Cyklonky I-2024.dat"_s, "[Pracovn\xed doba]\r\nRann\xed=8,5\r\n");
        open();
        clickType(u"Cyklonky I"_s);
        QCOMPARE(hourTexts().first(), u"7,5"_s); // nothing but the firm name is re-read
        d->saveAction->trigger();
        QVERIFY(messages.isEmpty());

        const QString file = u"Cyklonky I-2024.dat"_s;
        QCOMPARE(valueIn(file, u"Pracovní doba"_s, u"Ranní"_s), u"7,5"_s);
        QCOMPARE(valueIn(file, u"Dovolená"_s, u"Směna B"_s), u"190"_s);
        // After the switch the checked crew is Směna A, and the name Karel, shown for Směna B, is
        // saved under that new crew.
        QCOMPARE(valueIn(file, u"Nastavená Směna"_s, u"Směna"_s), u"Směna A"_s);
        QCOMPARE(valueIn(file, u"Dovolená"_s, u"Jméno-Směna A"_s), u"Karel"_s);
        QCOMPARE(valueIn(file, u"Kvartal"_s, u"Barva1"_s), u"0"_s);
        QCOMPARE(valueIn(file, u"Nastavení"_s, u"Kopíruj"_s), u"0"_s);
        // The firm name for the new type was re-read and is empty, so an empty name is saved.
        QCOMPARE(valueIn(file, u"Podnik"_s, u"Cyklonky I"_s), QString());
        QCOMPARE(test::readFile(u"Norvata-2024.dat"_s), norvata);
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Pro podnik"_s), u"Cyklonky I"_s);
        // 4 is the position of Cyklonky I.
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Kalendář"_s, u"Předvolený"_s), u"4"_s);
    }

    // The firm list on the user page decides which firm name is shown; the name is read from the
    // current type's file under the key of the type picked in that list.
    void firmList_readsTheFirmNameOfThePickedType() {
        test::writeFile(u"Norvata-2024.dat"_s,
                        "[Podnik]\r\nNorvata=D\xf9l Sever\r\nObdenky=Jin\xe1\r\n");
        test::writeFile(u"Obdenky-2024.dat"_s, "[Podnik]\r\nObdenky=Obdenky s.r.o.\r\n");
        open();
        QCOMPARE(d->firmNameEdit->text(), u"Důl Sever"_s);
        const int obdenky = d->firmCalendarTypeBox->findText(u"Obdenky"_s);
        // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
        // signal is emitted by hand to run the dialog's handler.
        d->firmCalendarTypeBox->setCurrentIndex(obdenky);
        emit d->firmCalendarTypeBox->activated(obdenky);
        // Read from the file of the type on the second page.
        QCOMPARE(d->firmNameEdit->text(), u"Jiná"_s);
        d->firmNameEdit->setText(u"Nová"_s);
        d->saveAction->trigger();
        // The edited name is saved under the picked type's key in the current type's file, and the
        // other firm's name is kept.
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Podnik"_s, u"Obdenky"_s), u"Nová"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Podnik"_s, u"Norvata"_s), u"Důl Sever"_s);

        // Switching the type on the second page moves the firm list to that type and reads the
        // name from that type's own file.
        clickType(u"Obdenky"_s);
        QCOMPARE(d->firmCalendarTypeBox->currentText(), u"Obdenky"_s);
        QCOMPARE(d->firmNameEdit->text(), u"Obdenky s.r.o."_s);
    }

    // ---- Options and buttons ------------------------------------------------

    void options_actOnTheMainWindowAtOnce_data() {
        QTest::addColumn<QStringList>("clicks"); // option group, item
        // A row's flags are what the window must hold after the clicks: the flag takes the index
        // clicked, and 7 means the click did not touch it; "vacation Ne" sets the vacation flag to
        // 1 and enables the funds, "Ano" sets 0 and disables them.
        QTest::addColumn<int>("vacationFlag");
        QTest::addColumn<int>("slidingFlag");
        QTest::addColumn<bool>("fundsEnabled");
        QTest::addColumn<bool>("slidingEnabled");
        QTest::addColumn<bool>("computeSlidingEnabled");
        QTest::addColumn<int>("computeSliding");
        // Loaded: both computed, sliding days counted; 7 marks a flag not set.
        QTest::newRow("vacation Ne")
            << QStringList{"computeVacationChoice:1"} << 1 << 7 << true << false << true << 0;
        // Choosing to compute the fund disables the fund fields, since the fund is then computed.
        QTest::newRow("vacation Ano")
            << QStringList{"computeVacationChoice:0"} << 0 << 7 << false << false << true << 0;
        QTest::newRow("sliding Ne")
            << QStringList{"computeSlidingChoice:1"} << 7 << 1 << false << true << true << 1;
        QTest::newRow("sliding Ano")
            << QStringList{"computeSlidingChoice:0"} << 7 << 0 << false << false << true << 0;
        // Not counted: not computed either, here and on the main window.
        QTest::newRow("counted Ne")
            << QStringList{"includeSlidingChoice:1"} << 7 << 1 << false << false << false << 1;
        // Turning counting back to "Ano" re-enables the compute option but leaves its answer at
        // "Ne", so the figures stay open for entry.
        QTest::newRow("counted Ne, Ano")
            << QStringList{"includeSlidingChoice:1", "includeSlidingChoice:0"} << 7 << 1 << false
            << true << true << 1;
    }
    void options_actOnTheMainWindowAtOnce() {
        QFETCH(QStringList, clicks);
        QFETCH(int, vacationFlag);
        QFETCH(int, slidingFlag);
        QFETCH(bool, fundsEnabled);
        QFETCH(bool, slidingEnabled);
        QFETCH(bool, computeSlidingEnabled);
        QFETCH(int, computeSliding);
        // The file computes both fund and sliding days and counts sliding days, so both field
        // groups start disabled, as checked below.
        const QByteArray file =
            "[Dovolen\xe1]\r\nVypo\xe8ti=0\r\n[Klouzav\xe9 Volno]\r\nVypo\xe8ti=0\r\n"
            "Pou\x9eij=0\r\n";
        test::writeFile(u"Norvata-2024.dat"_s, file);
        open();
        QVERIFY(!d->fundGroup->isEnabled());
        QVERIFY(!d->slidingDaysGroup->isEnabled());
        // The main window has stored its computed fund; the dialog writes nothing.
        const QByteArray before = test::readFile(u"Norvata-2024.dat"_s);
        // 7 marks both flags as not set, so an expected 7 means the clicks left that flag alone.
        w->computeVacationFundFlag = 7;
        w->computeSlidingDaysFlag = 7;
        for (const QString& click : clicks) {
            // "group:i": option i of the option group of that name.
            const QStringList parts = click.split(u':');
            // parts[1] is the button index within the named group.
            radioGroup(parts[0])->button(parts[1].toInt())->click();
        }
        QCOMPARE(w->computeVacationFundFlag, vacationFlag);
        QCOMPARE(w->computeSlidingDaysFlag, slidingFlag);
        QCOMPARE(d->fundGroup->isEnabled(), fundsEnabled);
        QCOMPARE(d->slidingDaysGroup->isEnabled(), slidingEnabled);
        QCOMPARE(d->computeSlidingChoice->isEnabled(), computeSlidingEnabled);
        QCOMPARE(d->computeSlidingChoice->ItemIndex(), computeSliding);
        // The handlers change only the window and the widgets: no file is written or altered.
        QCOMPARE(filesHere(), QStringList{u"Norvata-2024.dat"_s});
        QCOMPARE(test::readFile(u"Norvata-2024.dat"_s), before);
    }

    // The file holds non-default hours, 8 weeks, bad fund texts, options, an own colour for
    // quarter 1 and crew Směna B, so a reset of anything beyond the figures would show.
    void defaultValues_restoreTheFiguresOnly() {
        const QByteArray file =
            "[Nastaven\xe1 Sm\xecna]\r\nSm\xecna=Sm\xecna B\r\n"
            "[Pracovn\xed doba]\r\nRann\xed=7\r\nOdpoledn\xed=7,5\r\nNo\xe8n\xed"
            "1=8,5\r\n"
            "Denn\xed=11\r\nNo\xe8n\xed"
            "2=12,5\r\nCelodenn\xed=23,5\r\n"
            "[Dovolen\xe1]\r\nT\xfd"
            "dn\xf9=8\r\nRann\xed=1\r\nSm\xecna E=2\r\nCelodenn\xed=abc\r\n"
            "[Kvartal]\r\nBarva=0\r\nBarva1=0\r\n[Barvy]\r\nKvart\xe1l-1=clRed\r\n"
            "[Nastaven\xed]\r\nKop\xedruj=0\r\n";
        test::writeFile(u"Norvata-2024.dat"_s, file);
        open();
        QCOMPARE(d->allDayHoursBox->currentText(), u"23,5"_s);
        // One click restores hours, weeks and funds to the values a fresh start shows.
        d->defaultsButton->click();
        QCOMPARE(hourTexts(), (QStringList{"8", "8", "8", "12", "12", "24"}));
        QCOMPARE(d->vacationWeeksBox->currentText(), u"6"_s);
        QCOMPARE(fundTexts(), QStringList(9, u"225"_s));
        // Options, colours and crew stay; nothing is written.
        QCOMPARE(d->copySettingsChoice->ItemIndex(), 0);
        QCOMPARE(d->highlightQuartersChoice->ItemIndex(), 0);
        QCOMPARE(d->firstQuarterPanel->color(), Color::hex(0xFF0000));
        QVERIFY(!d->firstQuarterDefaultBox->isChecked());
        QCOMPARE(checkedCrew(), u"Směna B"_s);
        QCOMPARE(filesHere(), QStringList{u"Norvata-2024.dat"_s});
        QCOMPARE(test::readFile(u"Norvata-2024.dat"_s), file);
    }

    // ---- Quarter colours ------------------------------------------------------

    void firstPick_writesSixteenSlotsTheQuarterAndTheSheet() {
        // Barva=0 turns highlighting on, so the sheet already shows the quarter defaults.
        test::writeFile(u"Norvata-2024.dat"_s, "[Kvartal]\r\nBarva=0\r\n");
        open();
        QCOMPARE(monthCell(4), Q2);
        answer = QColor(0x12, 0x34, 0x56);
        // The simulated user puts 0xABCDEF in slot 4, which must be saved as ColorE with its bytes
        // reversed.
        userSlots = [](settings::ColorSlots& s) { s[4] = Color::hex(0xABCDEF); };
        d->secondQuarterPanel->click();

        QCOMPARE(picks.size(), 1);
        // The picker starts from the panel's current colour, the quarter 2 default.
        QCOMPARE(picks[0].initial, QColor(0xB9, 0xFF, 0xA8));
        QCOMPARE(picks[0].offered, settings::defaultColorSlots());
        // Sixteen lines: the four default slots, the edited slot E, and the eleven unset slots F
        // to P from emptySlots(5).
        QCOMPARE(test::readFile(u"Barvy.dat"_s),
                 DefaultSlotLines + "ColorE=EFCDAB\r\n" + emptySlots(5));
        QCOMPARE(test::readFile(u"Barvy.dat"_s).count("\r\n"), 16);

        const Color picked = Color::hex(0x123456);
        QCOMPARE(d->secondQuarterPanel->color(), picked);
        QVERIFY(!d->secondQuarterDefaultBox->isChecked());
        // Only the colour key is added, as $00 followed by the picked value's bytes reversed, so
        // 0x123456 becomes $00563412; the Barva2 flag is not written.
        QCOMPARE(test::readFile(u"Norvata-2024.dat"_s),
                 QByteArray("[Kvartal]\r\nBarva=0\r\n[Barvy]\r\nKvart\xe1l-2=$00563412\r\n"));
        // Months 4 to 6 take the pick at once, while the neighbouring months 3 and 7 keep their
        // quarter defaults.
        QCOMPARE(monthCell(3), Q1);
        QCOMPARE(monthCell(4), picked);
        QCOMPARE(monthCell(5), picked);
        QCOMPARE(monthCell(6), picked);
        QCOMPARE(monthCell(7), Q3);
        QVERIFY(messages.isEmpty());
    }

    void pick_startsFromTheSlotsOfBarvyDat() {
        // The slot file is found under a lower-case name and with a lower-case key; colora=0000FF
        // is read as 0xFF0000 and ColorH=00ff00 as 0x00FF00, with bytes reversed as in the other
        // files.
        test::writeFile(u"barvy.dat"_s, "colora=0000FF\r\nColorH=00ff00\r\nColorP=\r\n");
        open();
        // nullopt makes the stub cancel.
        answer.reset(); // cancelled
        d->firstQuarterPanel->click();
        QCOMPARE(picks.size(), 1);
        settings::ColorSlots expected{};
        expected[0] = Color::hex(0xFF0000);
        expected[7] = Color::hex(0x00FF00);
        QCOMPARE(picks[0].offered, expected);
        // Nothing confirmed, nothing written.
        QCOMPARE(test::readFile(u"barvy.dat"_s),
                 QByteArray("colora=0000FF\r\nColorH=00ff00\r\nColorP=\r\n"));
        QCOMPARE(filesHere(), QStringList{u"barvy.dat"_s});

        // A confirmed pick rewrites the slot file with all sixteen upper-case keys, unset slots as
        // FFFFFFFF and hex digits in upper case.
        answer = QColor(0, 0, 0x80);
        d->firstQuarterPanel->click();
        QCOMPARE(picks[1].offered, expected);
        QCOMPARE(test::readFile(u"barvy.dat"_s),
                 "ColorA=0000FF\r\nColorB=FFFFFFFF\r\nColorC=FFFFFFFF\r\nColorD=FFFFFFFF\r\n"
                 "ColorE=FFFFFFFF\r\nColorF=FFFFFFFF\r\nColorG=FFFFFFFF\r\nColorH=00FF00\r\n" +
                     emptySlots(8));
        // Navy 0x000080 is saved by the name clNavy rather than as a number.
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Barvy"_s, u"Kvartál-1"_s), u"clNavy"_s);
    }

    void pickThenCloseWithoutSaving_keepsTheColourNotTheFlag_data() {
        // The flag is the stored Barva2: with 1 the restarted window uses the default Q2, with 0
        // it uses the colour the pick left in the file.
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<Color>("afterRestart");
        QTest::newRow("default colour on") << QByteArray("1") << Q2;
        QTest::newRow("default colour off") << QByteArray("0") << Color::hex(0x123456);
    }
    // A confirmed pick writes its colour at once, so closing without saving keeps the colour while
    // the flag and the global file stay as they were.
    void pickThenCloseWithoutSaving_keepsTheColourNotTheFlag() {
        QFETCH(QByteArray, flag);
        QFETCH(Color, afterRestart);
        test::writeFile(u"Norvata-2024.dat"_s, "[Kvartal]\r\nBarva=0\r\nBarva2=" + flag + "\r\n");
        open();
        // Shown so that the close can hide it and set its result.
        d->show();
        answer = QColor(0x12, 0x34, 0x56);
        d->secondQuarterPanel->click();
        d->closeWithoutSavingAction->trigger();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Barvy"_s, u"Kvartál-2"_s), u"$00563412"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Kvartal"_s, u"Barva2"_s),
                 QString::fromLatin1(flag));
        QVERIFY(filesHere().contains(u"Barvy.dat"_s));
        QVERIFY(!filesHere().contains(u"Nastaveni.dat"_s));

        // The restart reads the files again; month 5 lies in quarter 2.
        w->restart();
        QCOMPARE(monthCell(5), afterRestart);
    }

    void pickOfTheDefaultColour_writesNoQuarterColour_data() {
        QTest::addColumn<QByteArray>("file"); // empty: no calendar file
        QTest::addColumn<bool>("ticked");
        QTest::newRow("on its default") << QByteArray() << true;
        QTest::newRow("on its own colour")
            << QByteArray(
                   "[Kvartal]\r\nBarva=0\r\nBarva2=0\r\n[Barvy]\r\nKvart\xe1l-2=clYellow\r\n")
            << false;
    }
    // A pick equal to the quarter default puts the default on the panel, leaves the box as it was,
    // paints nothing and writes no calendar key, yet the picker's slots are still saved.
    void pickOfTheDefaultColour_writesNoQuarterColour() {
        QFETCH(QByteArray, file);
        QFETCH(bool, ticked);
        if (!file.isEmpty()) test::writeFile(u"Norvata-2024.dat"_s, file);
        open();
        const Color sheetBefore = monthCell(5);
        // The same value as Q2, as a QColor.
        answer = QColor(0xB9, 0xFF, 0xA8);
        d->secondQuarterPanel->click();
        QCOMPARE(d->secondQuarterPanel->color(), Q2);
        QCOMPARE(d->secondQuarterDefaultBox->isChecked(), ticked);
        QCOMPARE(monthCell(5), sheetBefore);
        // Without a calendar file, none is created.
        if (file.isEmpty())
            QVERIFY(!filesHere().contains(u"Norvata-2024.dat"_s));
        else
            QCOMPARE(test::readFile(u"Norvata-2024.dat"_s), file);
        // The picker's own slots are stored after every confirmed pick.
        QCOMPARE(test::readFile(u"Barvy.dat"_s), DefaultSlotLines + emptySlots(4));
    }

    void cancelledPick_onOwnColour_storesAndPaintsItAgain() {
        // Kvartál-3=255 is read as red 0xFF0000, the number's bytes reversed into the hex used
        // here.
        test::writeFile(u"Norvata-2024.dat"_s,
                        "[Kvartal]\r\nBarva=0\r\nBarva3=0\r\n[Barvy]\r\nKvart\xe1l-3=255\r\n");
        open();
        const Color red = Color::hex(0xFF0000);
        QCOMPARE(d->thirdQuarterPanel->color(), red);
        QCOMPARE(monthCell(8), red);
        // The cell is cleared so that the repaint after the cancel can be seen.
        w->sheetView->grid().Colors(0, calendar::dayRow(8)) = Color::none();
        answer.reset();
        d->thirdQuarterPanel->click();
        QCOMPARE(picks.size(), 1);
        QCOMPARE(monthCell(8), red);
        // A cancelled pick on an own colour saves that colour again, here by the name clRed, and
        // repaints the quarter; no slot file appears because nothing was confirmed.
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Barvy"_s, u"Kvartál-3"_s), u"clRed"_s);
        QVERIFY(!filesHere().contains(u"Barvy.dat"_s));
    }

    void defaultColourBox_setsThePanelAndPaintsOnlyWhenHighlighted_data() {
        // Barva=0 is "Ano", so the sheet gets the quarter default; Barva=1 is "Ne", so the cells
        // carry no colour.
        QTest::addColumn<QByteArray>("highlight");
        QTest::addColumn<Color>("sheetAfter");
        QTest::newRow("Ano") << QByteArray("0") << Q1;
        QTest::newRow("Ne") << QByteArray("1") << Color::none();
    }
    void defaultColourBox_setsThePanelAndPaintsOnlyWhenHighlighted() {
        QFETCH(QByteArray, highlight);
        QFETCH(Color, sheetAfter);
        const QByteArray file =
            "[Kvartal]\r\nBarva=" + highlight + "\r\nBarva1=0\r\n[Barvy]\r\nKvart\xe1l-1=clRed\r\n";
        test::writeFile(u"Norvata-2024.dat"_s, file);
        open();
        QCOMPARE(d->firstQuarterPanel->color(), Color::hex(0xFF0000));
        d->firstQuarterDefaultBox->click(); // ticks it
        QVERIFY(d->firstQuarterDefaultBox->isChecked());
        QCOMPARE(d->firstQuarterPanel->color(), Q1);
        QCOMPARE(monthCell(1), sheetAfter);
        QCOMPARE(monthCell(3), sheetAfter);
        // Month 4, in quarter 2, shows whether quarters are painted at all: Q2 with highlighting
        // on, none with it off.
        QCOMPARE(monthCell(4), highlight == "0" ? Q2 : Color::none());

        // A colour is set straight on the panel, to show that unticking also puts the default back
        // instead of keeping the panel's colour.
        d->firstQuarterPanel->setColor(Color::hex(0x000080));
        d->firstQuarterDefaultBox->click(); // unticks it: the same
        QVERIFY(!d->firstQuarterDefaultBox->isChecked());
        QCOMPARE(d->firstQuarterPanel->color(), Q1);
        QCOMPARE(monthCell(2), sheetAfter);
        // Ticking and unticking write nothing and never open the picker.
        QCOMPARE(test::readFile(u"Norvata-2024.dat"_s), file);
        QCOMPARE(filesHere(), QStringList{u"Norvata-2024.dat"_s});
        QVERIFY(picks.isEmpty());
    }

    // ---- Saving -------------------------------------------------------------

    void save_writesEveryKeyInOrder() {
        // With no files, a save writes both files with every key in a fixed order, defaults
        // included; in the global file the type is saved by name before its position, the reverse
        // of the order the stored-settings test reads.
        open();
        d->saveAction->trigger();
        QVERIFY(messages.isEmpty());
        QCOMPARE(test::readFile(u"Nastaveni.dat"_s),
                 QByteArray("[Ulo\x9e PDF]\r\ncesta=0\r\n[Ulo\x9e XLS]\r\ncesta=0\r\n"
                            "[Zobraz PDF-XLS]\r\nzobrazPDF=0\r\nzobrazXLS=0\r\n"
                            "[Zpr\xe1vy]\r\nzprava-pdf=0\r\nzprava-xls=0\r\nzprava-tisk=0\r\n"
                            "[Kalend\xe1\xf8]\r\nPro podnik=Norvata\r\nP\xf8"
                            "edvolen\xfd=0\r\n"));
        // The calendar file's order is: crew, hours, paid breaks, then the user name under the
        // crew key, weeks, the compute flag and funds, sliding options and figures, the firm under
        // the type, the quarter flags and the copy flag.
        QCOMPARE(
            test::readFile(u"Norvata-2024.dat"_s),
            QByteArray("[Nastaven\xe1 Sm\xecna]\r\nSm\xecna=Rann\xed\r\n"
                       "[Pracovn\xed doba]\r\nRann\xed=8\r\nOdpoledn\xed=8\r\nNo\xe8n\xed"
                       "1=8\r\n"
                       "Denn\xed=12\r\nNo\xe8n\xed"
                       "2=12\r\nCelodenn\xed=24\r\n"
                       "P\xf8"
                       "est\xe1vka-placen\xe1=1\r\n"
                       "[Dovolen\xe1]\r\nJm\xe9no-Rann\xed=\r\nT\xfd"
                       "dn\xf9=6\r\nVypo\xe8ti=1\r\n"
                       "Rann\xed=225\r\nDenn\xed A=225\r\nDenn\xed B=225\r\nSm\xecna A=225\r\n"
                       "Sm\xecna B=225\r\nSm\xecna C=225\r\nSm\xecna D=225\r\nSm\xecna E=225\r\n"
                       "Celodenn\xed=225\r\n"
                       "[Klouzav\xe9 Volno]\r\nVypo\xe8ti=1\r\nPou\x9eij=1\r\nDenn\xed A=0\r\n"
                       "Denn\xed B=0\r\nSm\xecna A=0\r\nSm\xecna B=0\r\nSm\xecna C=0\r\n"
                       "Sm\xecna D=0\r\n"
                       "[Podnik]\r\nNorvata=\r\n"
                       "[Kvartal]\r\nBarva=1\r\nBarva1=1\r\nBarva2=1\r\nBarva3=1\r\nBarva4=1\r\n"
                       "[Nastaven\xed]\r\nKop\xedruj=1\r\n"));
    }

    // Values written into the file by hand are read and saved back as they were.
    void save_keepsHandWrittenTextsAsRead() {
        // A non-numeric fund text, non-numeric weeks and the hours 11,75, which is in no list, are
        // loaded into the fields as they stand.
        test::writeFile(u"Norvata-2024.dat"_s, "[Dovolen\xe1]\r\nDenn\xed B=dv\xec st\xec\r\nT\xfd"
                                               "dn\xf9=\x9a"
                                               "est\r\n[Pracovn\xed doba]\r\nDenn\xed=11,75\r\n");
        open();
        QCOMPARE(d->denniBFundEdit->text(), u"dvě stě"_s);
        d->saveAction->trigger();
        QVERIFY(messages.isEmpty());
        // All three come back as read, and the save raises no message.
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Dovolená"_s, u"Denní B"_s), u"dvě stě"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Dovolená"_s, u"Týdnů"_s), u"šest"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Pracovní doba"_s, u"Denní"_s), u"11,75"_s);
    }

    // Number fields take only what the files read back as that number; a
    // field left without one refuses the save and nothing is written.
    void numberFields_takeOnlyDigitsAndADecimalComma() {
        // The dialog must be shown and active for the typed keys to reach the fields.
        open();
        d->show();
        // qWaitForWindowActive fails the test if the dialog never becomes the active window.
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        QLineEdit* fund = d->denniAFundEdit; // "Denní A"
        fund->setFocus();
        // Ctrl+A selects the whole text, so the typing replaces it.
        QTest::keyClick(fund, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fund, u"2x5"_s);
        // The x is refused, leaving the two digits.
        QCOMPARE(fund->text(), u"25"_s);
        QLineEdit* morning = d->morningHoursBox->lineEdit();
        morning->setFocus();
        QTest::keyClick(morning, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(morning, u"osm"_s);
        // Every letter of "osm" is refused, so the selected default 8 stays.
        QCOMPARE(morning->text(), u"8"_s);
        QTest::keyClick(morning, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(morning, u"7,5"_s);
        // The hour lists also accept a decimal comma.
        QCOMPARE(morning->text(), u"7,5"_s);
        d->saveAndCloseAction->trigger();
        // Saving and closing raises no message.
        QCOMPARE(messages, QStringList());
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Dovolená"_s, u"Denní A"_s), u"25"_s);
        QCOMPARE(valueIn(u"Norvata-2024.dat"_s, u"Pracovní doba"_s, u"Ranní"_s), u"7,5"_s);
    }

    void numberFields_leftWithoutANumberRefuseTheSave_data() {
        QTest::addColumn<int>("field"); // 0 weeks, 1 day-shift hours, 2 all-day fund
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Weeks and funds take digits only, while hours also take a comma; the message names the
        // group and field and quotes the text, which is empty here.
        QTest::newRow("weeks emptied")
            << 0 << QString()
            << u"Pole „Nárok dovolené - Počet týdnů“ musí obsahovat číslo (jen číslice), ne „“."_s;
        // "9," can be typed but is refused on save, because a trailing comma leaves no complete
        // number.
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
        // The calendar file with 5 weeks must come out of the refused save byte for byte.
        const QByteArray kept("[Dovolen\xe1]\r\nT\xfd"
                              "dn\xf9=5\r\n");
        test::writeFile(u"Norvata-2024.dat"_s, kept);
        open();
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        QLineEdit* const edits[] = {d->vacationWeeksBox->lineEdit(), d->dayHoursBox->lineEdit(),
                                    d->allDayFundEdit};
        QLineEdit* edit = edits[field];
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // Backspace deletes the selected text before the row's text is typed.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        // The file list before the save, to show that it does not change.
        const QStringList files = filesHere();
        d->saveAndCloseAction->trigger();
        // A single message: the field message followed by a line saying the settings were not
        // saved.
        QCOMPARE(messages, QStringList{message + u"\nNastavení nebylo uloženo."_s});
        QVERIFY(d->isVisible());
        QCOMPARE(filesHere(), files);
        QCOMPARE(test::readFile(u"Norvata-2024.dat"_s), kept);
    }

    void menuCommands_data() {
        QTest::addColumn<QString>("command"); // empty: the window's close button
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("result");
        // Save writes both files but leaves the dialog open, and the result stays Rejected because
        // nothing accepted the dialog.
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
        d->show();
        // An empty command means close(), as the window's close button does.
        if (command.isEmpty())
            d->close();
        else
            d->findChild<QAction*>(command)->trigger();
        QCOMPARE(d->isVisible(), staysOpen);
        QCOMPARE(d->result(), result);
        const QStringList written{u"Nastaveni.dat"_s, u"Norvata-2024.dat"_s};
        // The two files exist only after a save; closing in either way writes nothing.
        QCOMPARE(filesHere(), saved ? written : QStringList());
    }

    // Return in a field must neither close the dialog nor save, and must not change what was
    // typed.
    void enterInAField_keepsWhatWasTyped() {
        open();
        d->show();
        // The window is activated so that the key reaches the focused field.
        d->activateWindow();
        d->ranniFundEdit->setFocus();
        d->ranniFundEdit->setText(u"300"_s);
        QTest::keyClick(d->ranniFundEdit, Qt::Key_Return);
        QCOMPARE(d->ranniFundEdit->text(), u"300"_s);
        QVERIFY(d->isVisible());
        QVERIFY(filesHere().isEmpty());
    }

    void refusedWrite_keepsTheDialogOpenWithEverythingInIt_data() {
        // A read-only global file stops the save before the calendar file is written; a read-only
        // calendar file still lets the global file be saved.
        QTest::addColumn<QString>("readOnly");
        QTest::addColumn<bool>("globalSaved");
        QTest::newRow("global file") << u"Nastaveni.dat"_s << false;
        QTest::newRow("calendar file") << u"Norvata-2024.dat"_s << true;
    }
    void refusedWrite_keepsTheDialogOpenWithEverythingInIt() {
        QFETCH(QString, readOnly);
        QFETCH(bool, globalSaved);
        const QByteArray kept = "[Nastaven\xed]\r\nKop\xedruj=1\r\n";
        test::writeFile(readOnly, kept);
        // Only read bits are set, so opening the file for writing fails with access denied.
        QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        open();
        d->show();
        d->userNameEdit->setText(u"Nové jméno"_s);
        d->ranniFundEdit->setText(u"300"_s);
        // Changes on every page, so each one can be checked to survive the failed save.
        d->copySettingsChoice->button(0)->click();
        clickType(u"Norvata"_s);
        d->crewCButton->click();
        d->messageChecks->box(1)->click();

        d->saveAndCloseAction->trigger();
        // Write permission is put back right after the save, before any check can return early, so
        // the file is not left read-only.
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The message quotes the absolute path built from the current directory and the system's
        // reason.
        QCOMPARE(messages, QStringList{u"Soubor "_s + QDir::currentPath() + u'/' + readOnly +
                                       u" nelze uložit: Přístup odepřen"_s});
        QVERIFY(d->isVisible());
        QCOMPARE(d->userNameEdit->text(), u"Nové jméno"_s);
        QCOMPARE(d->ranniFundEdit->text(), u"300"_s);
        QCOMPARE(d->copySettingsChoice->ItemIndex(), 0);
        QCOMPARE(checkedCrew(), u"Směna C"_s);
        QVERIFY(d->messageChecks->Checked(1));
        // The read-only file keeps its bytes.
        QCOMPARE(test::readFile(readOnly), kept);
        // Message box 1 was ticked, so zprava-xls is 1 only when the global file was writable.
        QCOMPARE(valueIn(u"Nastaveni.dat"_s, u"Zprávy"_s, u"zprava-xls"_s),
                 globalSaved ? u"1"_s : u"<none>"_s);
        // When the global write fails, the calendar file is not created, so the global file is
        // written first.
        if (!globalSaved) QVERIFY(!filesHere().contains(u"Norvata-2024.dat"_s));
    }

    // The typed name holds Cyrillic letters and an emoji; the save is refused with one message
    // that names Windows-1250 and contains the emoji, and the dialog keeps what was typed.
    void nameOutsideTheCharacterSet_isRefusedAndKeptInTheDialog() {
        test::writeFile(u"Norvata-2024.dat"_s, "[Dovolen\xe1]\r\nJm\xe9no-Sm\xecna C=Nov\xe1k\r\n");
        // Read back from disk so the comparison uses the bytes exactly as stored.
        const QByteArray kept = test::readFile(u"Norvata-2024.dat"_s);
        open();
        d->show();
        d->userNameEdit->setText(u"Иван 🙂"_s);
        d->ranniFundEdit->setText(u"300"_s);
        d->saveAndCloseAction->trigger();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(u"Windows-1250"_s) && messages[0].contains(u"🙂"_s),
                 qPrintable(messages[0]));
        QVERIFY(d->isVisible());
        QCOMPARE(d->userNameEdit->text(), u"Иван 🙂"_s);
        QCOMPARE(d->ranniFundEdit->text(), u"300"_s);
        QCOMPARE(test::readFile(u"Norvata-2024.dat"_s), kept); // no key of the save was written
    }

    // The option handlers and the quarter paint act on the window at once; everything else reaches
    // it only through the saved files, at restart or with a new window.
    void savedSettings_reachTheMainWindowAtRestart() {
        open();
        clickType(u"Cyklonky II"_s);
        d->crewBButton->click(); // "Směna B"
        d->computeVacationChoice->button(0)->click();
        // The vacation handler sets the window's flag to the clicked index 0 at once.
        QCOMPARE(w->computeVacationFundFlag, 0);
        d->highlightQuartersChoice->button(0)->click();
        d->copySettingsChoice->button(0)->click();
        d->firmNameEdit->setText(u"Důl Jih"_s);
        // The pick paints quarter 4 at once.
        answer = QColor(0x20, 0x40, 0x60);
        d->fourthQuarterPanel->click();
        QCOMPARE(monthCell(10), Color::hex(0x204060)); // painted at once on the current sheet
        // Shown so that save-and-close can hide it and accept it.
        d->show();
        d->saveAndCloseAction->trigger();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(messages.isEmpty());
        // Nothing else reaches the main window before it reads the files again.
        QCOMPARE(w->calendarType, u"Norvata"_s);

        // The flag is set to 1 so that the 0 after restart must come from the saved file.
        w->computeVacationFundFlag = 1;
        w->restart();
        QVERIFY(messages.isEmpty());
        QCOMPARE(w->calendarType, u"Cyklonky II"_s);
        QCOMPARE(w->crew, u"Směna B"_s);
        QCOMPARE(w->computeVacationFundFlag, 0);
        // Counting was never turned on, so compute stays at its default "Ne", 1; colorQuartersFlag
        // 0 is the "Ano" clicked for highlighting.
        QCOMPARE(w->computeSlidingDaysFlag, 1);
        QCOMPARE(w->colorQuartersFlag, 0);
        QCOMPARE(w->settingsFirmName, u"Důl Jih"_s);
        QCOMPARE(w->calendarTypeBox->currentText(), u"Cyklonky II"_s);
        // Quarters 1 and 3 show their defaults, and month 12 in quarter 4 shows the pick.
        QCOMPARE(monthCell(1), Q1);
        QCOMPARE(monthCell(7), Q3);
        QCOMPARE(monthCell(12), Color::hex(0x204060));
        // The copy flag "Ano" is saved as 0 in the new type's file.
        QCOMPARE(valueIn(u"Cyklonky II-2024.dat"_s, u"Nastavení"_s, u"Kopíruj"_s), u"0"_s);

        // A new main window starts the same way.
        d.reset();
        // The dialog is released before the window it was built on is replaced.
        w = std::make_unique<MainWindow>();
        QCOMPARE(w->calendarType, u"Cyklonky II"_s);
        QCOMPARE(w->crew, u"Směna B"_s);
        QCOMPARE(monthCell(11), Color::hex(0x204060));
    }
};

VELORIM_TEST_MAIN_GUI(TestSettingsDialog)
#include "tst_settingsdialog.moc"
