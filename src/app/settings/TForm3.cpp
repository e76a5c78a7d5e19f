/*
 * A settings dialog owned by a TForm1. The constructor builds the menu and three tab pages, fixes
 * the window size, connects the handlers and only then loads through NactiINI. Every handler's
 * work runs inside runGuarded through command, except save-and-close, which uses the guard's
 * result to decide whether to close. The option handlers enable or disable groups and set
 * VypocetDov and VypocetKV on Form1 directly, since setting a radio group from code raises no
 * click.
 */
#include "TForm3.h"

#include "Messages.h"
#include "calendar/Catalogue.h"
#include "mainwindow/TForm1.h"
#include "settings/ColorPanel.h"
#include "settings/DialogSettings.h"
#include "settings/RadioGroup.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velorim {

// Order matters: the widgets must exist before connectHandlers connects them, and FormCreate loads
// last, into finished controls.
TForm3::TForm3(TForm1* form1) : QDialog(form1), Form1(form1) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Nastavení"));
    customColors_ = settings::defaultColorSlots();

    buildMenu();
    AdvOfficePager1 = new QTabWidget(this);
    AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    AdvOfficePager11 = buildProgramPage();
    AdvOfficePager12 = buildCalendarPage();
    AdvOfficePager13 = buildUserPage();
    AdvOfficePager1->addTab(AdvOfficePager11, QStringLiteral("Nastavení programu"));
    AdvOfficePager1->addTab(AdvOfficePager12, QStringLiteral("Výběr směny a kalendáře"));
    AdvOfficePager1->addTab(AdvOfficePager13, QStringLiteral("Uživatel, podnik, barvy"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // setMenuBar places the menu above the tabs, outside the layout's items.
    layout->setMenuBar(MainMenu1);
    layout->addWidget(AdvOfficePager1);
    // A fixed border: the window keeps the size its pages need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connectHandlers();
    FormCreate();
}

TForm3::~TForm3() = default;

void TForm3::connectHandlers() {
    connect(Ulozit1, &QAction::triggered, this, &TForm3::Ulozit1Click);
    connect(Ulozitazavrit1, &QAction::triggered, this, &TForm3::Ulozitazavrit1Click);
    connect(Zpet1, &QAction::triggered, this, &TForm3::Zpet1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TForm3::SpeedButton1Click);
    // Only a user's click reaches these: setting a control never does.
    connect(AdvOfficeRadioGroup1, &RadioGroup::RadioButtonClick, this,
            &TForm3::AdvOfficeRadioGroup1RadioButtonClick);
    connect(AdvOfficeRadioGroup2, &RadioGroup::RadioButtonClick, this,
            &TForm3::AdvOfficeRadioGroup2RadioButtonClick);
    connect(AdvOfficeRadioGroup5, &RadioGroup::RadioButtonClick, this,
            &TForm3::AdvOfficeRadioGroup5RadioButtonClick);
    connect(AdvOfficeRadioGroup6, &RadioGroup::RadioButtonClick, this,
            &TForm3::AdvOfficeRadioGroup6RadioButtonClick);
    // activated, like the clicked signals below, comes only from the user, so loading values into
    // these controls triggers none of the handlers.
    connect(AdvComboBox9, &QComboBox::activated, this, &TForm3::AdvComboBox9Select);
    connect(Panel1, &ColorPanel::clicked, this, &TForm3::Panel1Click);
    connect(Panel2, &ColorPanel::clicked, this, &TForm3::Panel2Click);
    connect(Panel3, &ColorPanel::clicked, this, &TForm3::Panel3Click);
    connect(Panel4, &ColorPanel::clicked, this, &TForm3::Panel4Click);
    connect(AdvOfficeCheckBox1, &QCheckBox::clicked, this, &TForm3::AdvOfficeCheckBox1Click);
    connect(AdvOfficeCheckBox2, &QCheckBox::clicked, this, &TForm3::AdvOfficeCheckBox2Click);
    connect(AdvOfficeCheckBox3, &QCheckBox::clicked, this, &TForm3::AdvOfficeCheckBox3Click);
    connect(AdvOfficeCheckBox4, &QCheckBox::clicked, this, &TForm3::AdvOfficeCheckBox4Click);
}

// The guard's result is ignored here; only save-and-close uses it.
void TForm3::command(const std::function<void()>& work) {
    runGuarded(this, work);
}

void TForm3::FormCreate() {
    // Qt scales the window for the screen's pixel density by itself.
    command([this] { NactiINI(); });
}

QString TForm3::selectedCalendarType() const {
    const int index = AdvOfficeRadioGroup1->ItemIndex();
    // Index -1 (nothing chosen) gives an empty string; at() asserts on any other out-of-range
    // index.
    return index >= 0 ? calendar::calendarTypeNames().at(index) : QString();
}

void TForm3::selectCrew(int button) {
    // The blocker silences the button group while buttons change state.
    const QSignalBlocker blocker(crewGroup_);
    if (button >= 0 && button < 8) {
        crewButtons()[std::size_t(button)]->setChecked(true);
        return;
    }
    // An exclusive group will not uncheck its checked button, so exclusivity is switched off to
    // clear all eight. This covers -1, the result when a crew name is not found.
    crewGroup_->setExclusive(false);
    for (QRadioButton* b : crewButtons())
        b->setChecked(false);
    crewGroup_->setExclusive(true);
}

// ---- Menu ----------------------------------------------------------------

void TForm3::Ulozit1Click() {
    command([this] { UlozINI(); });
}

void TForm3::Ulozitazavrit1Click() {
    // A refused write keeps the dialog open with everything in it.
    if (runGuarded(this, [this] { UlozINI(); })) accept();
}

void TForm3::Zpet1Click() {
    reject();
}

// ---- Buttons and options -------------------------------------------------

void TForm3::SpeedButton1Click() {
    command([this] {
        // Resets only the funds, weeks and working hours; the sliding days off and the options are
        // left as they are.
        const settings::CalendarOptions d = settings::defaultFigures();
        for (std::size_t i = 0; i < 9; ++i)
            fundEdits()[i]->setText(d.fond[i]);
        AdvComboBox2->setCurrentText(d.tydnu);
        for (std::size_t i = 0; i < 6; ++i)
            hourLists()[i]->setCurrentText(d.pracovniDoba[i]);
    });
}

void TForm3::AdvOfficeRadioGroup1RadioButtonClick(int) {
    command([this] { Sichta(); });
}

void TForm3::AdvOfficeRadioGroup2RadioButtonClick(int index) {
    command([this, index] {
        AdvGroupBox3->setEnabled(index != 0);
        // Choice 0 disables AdvGroupBox3 and stores 0; any other choice enables it and stores 1.
        Form1->VypocetDov = index == 0 ? 0 : 1;
    });
}

void TForm3::AdvOfficeRadioGroup5RadioButtonClick(int index) {
    command([this, index] {
        AdvGroupBox1->setEnabled(index != 0);
        Form1->VypocetKV = index == 0 ? 0 : 1;
    });
}

void TForm3::AdvOfficeRadioGroup6RadioButtonClick(int index) {
    command([this, index] {
        if (index == 1) {
            AdvGroupBox1->setEnabled(false);
            // SetItemIndex raises no click, so group 5's handler does not run. VypocetKV is
            // therefore set below from group 5's resulting index.
            AdvOfficeRadioGroup5->SetItemIndex(1);
            AdvOfficeRadioGroup5->setEnabled(false);
        } else {
            AdvGroupBox1->setEnabled(true);
            AdvOfficeRadioGroup5->setEnabled(true);
        }
        // The main window computes the sliding days off only when the
        // option beside says "Ano"; with "Ne" forced there it must not.
        Form1->VypocetKV = AdvOfficeRadioGroup5->ItemIndex() == 0 ? 0 : 1;
    });
}

void TForm3::AdvComboBox9Select(int) {
    command([this] {
        // Replaces whatever was typed in Edit1 with the name read for the chosen calendar type,
        // Form1->Rok and the selected combo text.
        Edit1->setText(settings::readFirmName(selectedCalendarType(), Form1->Rok,
                                              AdvComboBox9->currentText()));
    });
}

} // namespace velorim
