// The menu and the three pages of SettingsDialog: their widgets, captions, items and
// initial values.
#include "settings/ColorPanel.h"
#include "settings/RadioGroup.h"
#include "settings/SettingsDialog.h"

#include "UserError.h"
#include "calendar/Catalogue.h"
#include "settings/DialogSettings.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace velorim {

namespace {

// Index 0 is "Ano" and 1 is "Ne". The load and save code maps 0 to YesNo::Yes and 1 to YesNo::No,
// so reordering these items would swap every stored answer. The list is static, so the returned
// reference stays valid for every group built from it.
const QStringList& yesNoItems() {
    static const QStringList items{QStringLiteral("Ano"), QStringLiteral("Ne")};
    return items;
}

// Index 0 pairs with SpecialFolder::Desktop and 1 with SpecialFolder::Documents in the load and
// save code, so the order of these two items is part of the stored format.
const QStringList& folderItems() {
    static const QStringList items{QStringLiteral("Plocha"), QStringLiteral("Dokumenty")};
    return items;
}

// Gives the widget its object name and hands back the same pointer with its own type, so one
// expression can create, name and store a widget.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A label and its field in a grid; the label names the field for a screen reader.
void addLabelled(QGridLayout* layout, int row, int col, const QString& label, QWidget* field) {
    // The label is created without a parent. It lands in the grid's widget once added, and
    // setBuddy also moves focus to the field on the label's mnemonic. Each pair takes two columns
    // (label right-aligned in col, field in col + 1), so callers place a second pair at column 2.
    auto* l = new QLabel(label);
    l->setBuddy(field);
    layout->addWidget(l, row, col, Qt::AlignRight);
    layout->addWidget(field, row, col + 1);
}

// Passing the box to the constructor installs the grid as the box's layout. Widgets added later
// are therefore reparented into the box and owned by it.
QGridLayout* gridOf(QGroupBox* box) {
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    return layout;
}

// A narrow field of fixed width for short figures; text is only its initial value.
QLineEdit* figureEdit(const char* name, const QString& text) {
    auto* e = named(new QLineEdit(text), name);
    e->setFixedWidth(48);
    return e;
}

// Editable, so a value outside the presets can be typed. NoInsert keeps typed text from being
// added to the list, which stays the preset choices. On an editable box setCurrentText writes into
// the edit even when the text is not one of the items.
QComboBox* hourList(const char* name, const QStringList& items, const QString& text) {
    auto* c = named(new QComboBox, name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentText(text);
    c->setFixedWidth(64);
    return c;
}

} // namespace

// The validator is parented to the edit and dies with it. The field is recorded in numberFields_
// in call order, so checkNumberFields reports the first bad field in the order the pages were
// built.
void SettingsDialog::acceptOnlyNumbers(QLineEdit* edit, const QString& name, bool decimal) {
    // What the files' readers take as the number: whole hours and funds as
    // digits, working hours also with a decimal comma ("7,5").
    static const QRegularExpression whole(QStringLiteral("[0-9]{1,6}"));
    static const QRegularExpression hours(QStringLiteral("[0-9]{1,3}(,[0-9]{1,2})?"));
    // The validator must match the whole text: "7,5" and "12,25" pass "hours", "7.5" does not, and
    // "1234567" is one digit too long for "whole". Incomplete text such as "7," is only
    // intermediate: it can be typed, but hasAcceptableInput stays false.
    edit->setValidator(new QRegularExpressionValidator(decimal ? hours : whole, edit));
    numberFields_.push_back(NumberField{edit, name, decimal});
}

// Runs before anything is written and stops the save at the first failing field by throwing, so
// nothing is saved.
void SettingsDialog::checkNumberFields() const {
    // Only what the user typed: a value written into the files by hand is
    // saved back as it was read.
    for (const NumberField& f : numberFields_) {
        // isModified is set by typing and cleared by setText, so figures loaded into a field are
        // never checked. Example: the user types "7," into the morning hours; the edit is modified
        // and the input only intermediate, so the throw below fires.
        if (!f.edit->isModified() || f.edit->hasAcceptableInput()) continue;
        // %1 is the field's recorded name, %2 the allowed form (digits, plus a decimal comma for
        // hour fields), %3 the rejected text.
        throw UserError(QStringLiteral("Pole „%1“ musí obsahovat číslo (%2), ne „%3“.\n"
                                       "Nastavení nebylo uloženo.")
                            .arg(f.name,
                                 f.decimal ? QStringLiteral("číslice, případně desetinnou čárku")
                                           : QStringLiteral("jen číslice"),
                                 f.edit->text()));
    }
}

// Only creates the menu bar and its three actions; it connects nothing. The actions are parented
// to the menu bar that addAction is called on.
void SettingsDialog::buildMenu() {
    mainMenu = named(new QMenuBar(this), "mainMenu");
    // The commands belong to this window, not to a desktop-wide menu.
    mainMenu->setNativeMenuBar(false);
    saveAction = named(mainMenu->addAction(QStringLiteral("Uložit")), "saveAction");
    saveAndCloseAction =
        named(mainMenu->addAction(QStringLiteral("Uložit a zavřít")), "saveAndCloseAction");
    closeWithoutSavingAction = named(mainMenu->addAction(QStringLiteral("Zavřít bez uložení")),
                                     "closeWithoutSavingAction");
}

// The page is returned without a parent; adding it to a tab widget gives it one. The figure groups
// come first, so their fields are checked before any later ones.
QWidget* SettingsDialog::buildProgramPage() {
    auto* page = named(new QWidget, "programPage");
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    // Working hours: the eight-hour shifts left, the long ones right.
    workingHoursGroup =
        named(new QGroupBox(QStringLiteral(" Pracovní doba - hodiny ")), "workingHoursGroup");
    {
        // The presets use the decimal comma that the "hours" pattern accepts, so every preset
        // passes the check.
        const QStringList eight{QStringLiteral("7"), QStringLiteral("7,5"), QStringLiteral("8"),
                                QStringLiteral("8,5")};
        const QStringList twelve{QStringLiteral("11"), QStringLiteral("11,5"), QStringLiteral("12"),
                                 QStringLiteral("12,5")};
        const QStringList allDay{QStringLiteral("23"), QStringLiteral("23,5"),
                                 QStringLiteral("24")};
        // Their order matches hourLists(), which load and save walk index by index against
        // shiftHours.
        morningHoursBox = hourList("morningHoursBox", eight, QStringLiteral("8"));
        afternoonHoursBox = hourList("afternoonHoursBox", eight, QStringLiteral("8"));
        nightHoursBox = hourList("nightHoursBox", eight, QStringLiteral("8"));
        dayHoursBox = hourList("dayHoursBox", twelve, QStringLiteral("12"));
        longNightHoursBox = hourList("longNightHoursBox", twelve, QStringLiteral("12"));
        allDayHoursBox = hourList("allDayHoursBox", allDay, QStringLiteral("23"));
        const QString hours = QStringLiteral("Pracovní doba - ");
        // An editable combo box's text lives in its lineEdit, so the validator and the check
        // attach there. true allows the decimal comma.
        acceptOnlyNumbers(morningHoursBox->lineEdit(), hours + QStringLiteral("Ranní"), true);
        acceptOnlyNumbers(afternoonHoursBox->lineEdit(), hours + QStringLiteral("Odpolední"), true);
        acceptOnlyNumbers(nightHoursBox->lineEdit(),
                          hours + QStringLiteral("Noční (osmihodinové směny)"), true);
        acceptOnlyNumbers(dayHoursBox->lineEdit(), hours + QStringLiteral("Denní"), true);
        acceptOnlyNumbers(longNightHoursBox->lineEdit(),
                          hours + QStringLiteral("Noční (dvanáctihodinové směny)"), true);
        acceptOnlyNumbers(allDayHoursBox->lineEdit(), hours + QStringLiteral("Celodenní"), true);
        // The eight-hour shifts take columns 0–1 and the long shifts columns 2–3, three rows each.
        QGridLayout* g = gridOf(workingHoursGroup);
        addLabelled(g, 0, 0, QStringLiteral("Ranní -"), morningHoursBox);
        addLabelled(g, 1, 0, QStringLiteral("Odpolední -"), afternoonHoursBox);
        addLabelled(g, 2, 0, QStringLiteral("Noční -"), nightHoursBox);
        addLabelled(g, 0, 2, QStringLiteral("Denní -"), dayHoursBox);
        addLabelled(g, 1, 2, QStringLiteral("Noční -"), longNightHoursBox);
        addLabelled(g, 2, 2, QStringLiteral("Celodenní -"), allDayHoursBox);
    }

    entitlementGroup = named(new QGroupBox(QStringLiteral(" Nárok dovolené ")), "entitlementGroup");
    {
        // Initial value "6" among the presets 4 to 8. The box takes whole numbers only, so "6,5"
        // fails the check.
        vacationWeeksBox = hourList("vacationWeeksBox",
                                    {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                     QStringLiteral("7"), QStringLiteral("8")},
                                    QStringLiteral("6"));
        acceptOnlyNumbers(vacationWeeksBox->lineEdit(),
                          QStringLiteral("Nárok dovolené - Počet týdnů"), false);
        QGridLayout* g = gridOf(entitlementGroup);
        addLabelled(g, 0, 0, QStringLiteral("Počet týdnů -"), vacationWeeksBox);
        // The stretch in column 2 keeps the single label and field pair packed to the left.
        g->setColumnStretch(2, 1);
    }

    // Vacation funds: three columns of three.
    fundGroup = named(new QGroupBox(QStringLiteral(" Fond dovolené - hodiny ")), "fundGroup");
    {
        // names, edits and settings::fundKeys() are parallel by index and follow fundEdits().
        // fundKeys must hold at least nine entries, since keys[i] labels each field and names it
        // in the error message.
        const char* names[] = {"ranniFundEdit", "denniAFundEdit", "denniBFundEdit",
                               "crewAFundEdit", "crewBFundEdit",  "crewCFundEdit",
                               "crewDFundEdit", "crewEFundEdit",  "allDayFundEdit"};
        QLineEdit** edits[] = {&ranniFundEdit, &denniAFundEdit, &denniBFundEdit,
                               &crewAFundEdit, &crewBFundEdit,  &crewCFundEdit,
                               &crewDFundEdit, &crewEFundEdit,  &allDayFundEdit};
        QGridLayout* g = gridOf(fundGroup);
        const QStringList& keys = settings::fundKeys();
        for (int i = 0; i < 9; ++i) {
            *edits[i] = figureEdit(names[i], QStringLiteral("225"));
            acceptOnlyNumbers(*edits[i], QStringLiteral("Fond dovolené - ") + keys[i], false);
            // Row i % 3 and column 2 * (i / 3) give three columns of three: i = 4 lands in row 1
            // at columns 2–3, and i = 8 in row 2 at columns 4–5.
            addLabelled(g, i % 3, 2 * (i / 3), keys[i] + QStringLiteral(" -"), *edits[i]);
        }
    }

    // Sliding days off: only shown, the fields never take input.
    slidingDaysGroup =
        named(new QGroupBox(QStringLiteral(" Klouzavé volno - hodiny ")), "slidingDaysGroup");
    {
        // Same scheme as the funds, six fields matching slidingDayEdits() and
        // settings::slidingDayCrews() by index. These fields are never passed to
        // acceptOnlyNumbers, so the save check skips them.
        const char* names[] = {"denniASlidingEdit", "denniBSlidingEdit", "crewASlidingEdit",
                               "crewBSlidingEdit",  "crewCSlidingEdit",  "crewDSlidingEdit"};
        QLineEdit** edits[] = {&denniASlidingEdit, &denniBSlidingEdit, &crewASlidingEdit,
                               &crewBSlidingEdit,  &crewCSlidingEdit,  &crewDSlidingEdit};
        QGridLayout* g = gridOf(slidingDaysGroup);
        const QStringList& crews = settings::slidingDayCrews();
        for (int i = 0; i < 6; ++i) {
            *edits[i] = figureEdit(names[i], QStringLiteral("58"));
            (*edits[i])->setEnabled(false);
            addLabelled(g, i % 3, 2 * (i / 3), crews[i] + QStringLiteral(" -"), *edits[i]);
        }
        // The group starts disabled. Each field was also disabled on its own, and a child disabled
        // that way stays disabled when its group is later enabled.
        slidingDaysGroup->setEnabled(false);
    }

    // Builds a two-item Ano/Ne group with a preset choice (0 Ano, 1 Ne). The caption goes through
    // fromUtf8 because the literals carry Czech letters such as "č".
    const auto option = [](const char* name, const char* caption, int initial) {
        auto* r = named(new RadioGroup(QString::fromUtf8(caption), yesNoItems(), 2), name);
        r->SetItemIndex(initial);
        return r;
    };
    // Until a load replaces them, compute vacation, compute sliding and include sliding start at
    // Ano; paid breaks, quarter highlighting and copying start at Ne.
    computeVacationChoice = option("computeVacationChoice", " Vypočítat dovolenou ", 0);
    computeSlidingChoice = option("computeSlidingChoice", " Vypočítat klouzavé volno ", 0);
    includeSlidingChoice = option("includeSlidingChoice", " Zahrnout klouzavé volno ", 0);
    paidBreaksChoice = option("paidBreaksChoice", " Placené přestávky ", 1);
    highlightQuartersChoice = option("highlightQuartersChoice", " Zvýraznit kvartály ", 1);
    copySettingsChoice = option("copySettingsChoice", " Kopírovat nastavení ", 1);

    // Both folder groups start at index 0, which the save maps to the desktop.
    pdfFolderChoice = named(new RadioGroup(QStringLiteral(" Uložení kalendáře "), folderItems(), 2),
                            "pdfFolderChoice");
    pdfFolderChoice->SetItemIndex(0);
    xlsFolderChoice = named(new RadioGroup(QStringLiteral(" Uložení dovolené "), folderItems(), 2),
                            "xlsFolderChoice");
    xlsFolderChoice->SetItemIndex(0);

    // Check 0 is PDF export, 1 XLS export, 2 the print message. The load and save code uses the
    // same indices for pdfMessage, xlsMessage and printMessage.
    messageChecks = named(new CheckGroup(QStringLiteral(" Zobrazit zprávu "),
                                         {QStringLiteral("Export do PDF soboru"),
                                          QStringLiteral("Export do XLS souboru"),
                                          QStringLiteral("Uložení dovolené na disk")},
                                         3),
                          "messageChecks");
    // Check 0 is openPdf and 1 is openXls in the load and save code.
    openAfterExportChecks =
        named(new CheckGroup(QStringLiteral(" Zobrazit po exportu "),
                             {QStringLiteral("Soubor  PDF"), QStringLiteral("Soubor XLS")}, 2),
              "openAfterExportChecks");

    defaultsButton = named(new QPushButton(QStringLiteral("Předvolené hodnoty")), "defaultsButton");
    // Enter in a field must not reset the figures just typed.
    defaultsButton->setAutoDefault(false);

    // Figures on the left, options on the right, output below.
    auto* figures = new QVBoxLayout;
    figures->setSpacing(8);
    figures->addWidget(workingHoursGroup);
    figures->addWidget(entitlementGroup);
    figures->addWidget(fundGroup);
    figures->addWidget(slidingDaysGroup);
    figures->addStretch(1);

    // Option pairs fill rows 0–2 and the folders row 3; the export checks span both columns in row
    // 4. The stretch in row 5 pushes the defaults button to the bottom right.
    auto* options = new QGridLayout;
    options->setSpacing(8);
    options->addWidget(computeVacationChoice, 0, 0);
    options->addWidget(paidBreaksChoice, 0, 1);
    options->addWidget(computeSlidingChoice, 1, 0);
    options->addWidget(highlightQuartersChoice, 1, 1);
    options->addWidget(includeSlidingChoice, 2, 0);
    options->addWidget(copySettingsChoice, 2, 1);
    options->addWidget(pdfFolderChoice, 3, 0);
    options->addWidget(xlsFolderChoice, 3, 1);
    options->addWidget(openAfterExportChecks, 4, 0, 1, 2);
    options->setRowStretch(5, 1);
    options->addWidget(defaultsButton, 6, 1, Qt::AlignRight);

    // Figures on the left and options on the right in row 0; the message checks span both columns
    // below.
    layout->addLayout(figures, 0, 0);
    layout->addLayout(options, 0, 1);
    layout->addWidget(messageChecks, 1, 0, 1, 2);
    return page;
}

QWidget* SettingsDialog::buildCalendarPage() {
    auto* page = named(new QWidget, "calendarPage");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    // The items come straight from calendarTypeNames(), so an item's index is its position in that
    // list. The load looks a stored type up by that position.
    calendarTypeChoice = named(new RadioGroup(QStringLiteral(" Typ směnového kalendáře "),
                                              calendar::calendarTypeNames(), 3),
                               "calendarTypeChoice");
    calendarTypeChoice->SetItemIndex(0);

    startCrewGroup =
        named(new QGroupBox(QStringLiteral(" Směna po spuštění programu ")), "startCrewGroup");
    // Parented to the dialog. Each button's id is its index in crewNames(), which the save reads
    // back through checkedId. With no button checked the id is -1 and the save keeps the crew that
    // was loaded.
    crewGroup_ = new QButtonGroup(this);
    {
        const char* names[] = {"ranniButton", "denniAButton", "denniBButton", "crewAButton",
                               "crewBButton", "crewCButton",  "crewDButton",  "crewEButton"};
        QRadioButton** buttons[] = {&ranniButton, &denniAButton, &denniBButton, &crewAButton,
                                    &crewBButton, &crewCButton,  &crewDButton,  &crewEButton};
        auto* g = new QGridLayout(startCrewGroup);
        g->setContentsMargins(8, 4, 8, 6);
        g->setHorizontalSpacing(16);
        g->setVerticalSpacing(2);
        // The eight buttons sit in one row, and the stretch in column 8 keeps them packed to the
        // left.
        for (int i = 0; i < 8; ++i) {
            *buttons[i] = named(new QRadioButton(calendar::crewNames()[i]), names[i]);
            crewGroup_->addButton(*buttons[i], i);
            g->addWidget(*buttons[i], 0, i);
        }
        g->setColumnStretch(8, 1);
    }

    layout->addWidget(calendarTypeChoice);
    layout->addWidget(startCrewGroup);
    layout->addStretch(1);
    return page;
}

QWidget* SettingsDialog::buildUserPage() {
    auto* page = named(new QWidget, "userPage");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    userNameGroup =
        named(new QGroupBox(QStringLiteral(" Jméno a příjmení uživatele ")), "userNameGroup");
    {
        userNameEdit = named(new QLineEdit, "userNameEdit");
        // Filled from crewNames() in the same order as the buttons, so its index equals a button's
        // id.
        userCrewBox = named(new QComboBox, "userCrewBox");
        userCrewBox->addItems(calendar::crewNames());
        QGridLayout* g = gridOf(userNameGroup);
        addLabelled(g, 0, 0, QStringLiteral("Jméno -"), userNameEdit);
        addLabelled(g, 0, 2, QStringLiteral("Směna -"), userCrewBox);
        g->setColumnStretch(1, 1);
    }

    firmNameGroup = named(new QGroupBox(QStringLiteral(" Název podniku ")), "firmNameGroup");
    {
        firmNameEdit = named(new QLineEdit, "firmNameEdit");
        firmCalendarTypeBox = named(new QComboBox, "firmCalendarTypeBox");
        // Offers every calendar type. The save passes its current text together with the firm name
        // to writeCalendarOptions.
        firmCalendarTypeBox->addItems(calendar::calendarTypeNames());
        QGridLayout* g = gridOf(firmNameGroup);
        addLabelled(g, 0, 0, QStringLiteral("Podnik -"), firmNameEdit);
        addLabelled(g, 0, 2, QStringLiteral("Kalendář -"), firmCalendarTypeBox);
        g->setColumnStretch(1, 1);
    }

    quarterColorsGroup =
        named(new QGroupBox(QStringLiteral(" Barva kvartálů ")), "quarterColorsGroup");
    {
        // panelNames, boxNames, panels and boxes are parallel, indexed by quarter minus one.
        const char* panelNames[] = {"firstQuarterPanel", "secondQuarterPanel", "thirdQuarterPanel",
                                    "fourthQuarterPanel"};
        const char* boxNames[] = {"firstQuarterDefaultBox", "secondQuarterDefaultBox",
                                  "thirdQuarterDefaultBox", "fourthQuarterDefaultBox"};
        ColorPanel** panels[] = {&firstQuarterPanel, &secondQuarterPanel, &thirdQuarterPanel,
                                 &fourthQuarterPanel};
        QCheckBox** boxes[] = {&firstQuarterDefaultBox, &secondQuarterDefaultBox,
                               &thirdQuarterDefaultBox, &fourthQuarterDefaultBox};
        QGridLayout* g = gridOf(quarterColorsGroup);
        g->setHorizontalSpacing(16);
        for (int q = 1; q <= 4; ++q) {
            const QString caption = QStringLiteral("%1. Kvartál").arg(q);
            auto* p = named(new ColorPanel(caption), panelNames[q - 1]);
            // Each panel starts with its default colour and its box checked, matching the stored
            // state "use the default colour".
            p->setColor(settings::defaultQuarterColor(q));
            p->setMinimumSize(120, 44);
            auto* b = named(new QCheckBox(QStringLiteral("Předvolená barva")), boxNames[q - 1]);
            b->setChecked(true);
            // Four boxes share one caption: the description tells them apart.
            b->setAccessibleDescription(caption);
            *panels[q - 1] = p;
            *boxes[q - 1] = b;
            // Panel in row 0 and box in row 1, one column per quarter.
            g->addWidget(p, 0, q - 1);
            g->addWidget(b, 1, q - 1, Qt::AlignHCenter);
        }
    }

    layout->addWidget(userNameGroup);
    layout->addWidget(firmNameGroup);
    layout->addWidget(quarterColorsGroup);
    layout->addStretch(1);
    return page;
}

// Built on each call from the member pointers. The order is the index order that load and save use
// and must match the construction arrays above.
std::array<QLineEdit*, 6> SettingsDialog::slidingDayEdits() const {
    return {denniASlidingEdit, denniBSlidingEdit, crewASlidingEdit,
            crewBSlidingEdit,  crewCSlidingEdit,  crewDSlidingEdit};
}

std::array<QLineEdit*, 9> SettingsDialog::fundEdits() const {
    return {ranniFundEdit, denniAFundEdit, denniBFundEdit, crewAFundEdit, crewBFundEdit,
            crewCFundEdit, crewDFundEdit,  crewEFundEdit,  allDayFundEdit};
}

std::array<QComboBox*, 6> SettingsDialog::hourLists() const {
    return {morningHoursBox, afternoonHoursBox, nightHoursBox,
            dayHoursBox,     longNightHoursBox, allDayHoursBox};
}

std::array<QRadioButton*, 8> SettingsDialog::crewButtons() const {
    return {ranniButton, denniAButton, denniBButton, crewAButton,
            crewBButton, crewCButton,  crewDButton,  crewEButton};
}

// quarter must be 1 to 4: operator[] of std::array does not check, so 0 or 5 reads out of range.
ColorPanel* SettingsDialog::panel(int quarter) const {
    const std::array<ColorPanel*, 4> panels{firstQuarterPanel, secondQuarterPanel,
                                            thirdQuarterPanel, fourthQuarterPanel};
    return panels[std::size_t(quarter - 1)];
}

// Same 1-to-4 rule as panel(); quarter 2 gives the second box.
QCheckBox* SettingsDialog::defaultColorBox(int quarter) const {
    const std::array<QCheckBox*, 4> boxes{firstQuarterDefaultBox, secondQuarterDefaultBox,
                                          thirdQuarterDefaultBox, fourthQuarterDefaultBox};
    return boxes[std::size_t(quarter - 1)];
}

} // namespace velorim
