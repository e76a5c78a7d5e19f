#include "SettingsDialog.h"

#include "Messages.h"
#include "calendar/Catalogue.h"
#include "mainwindow/MainWindow.h"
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

SettingsDialog::SettingsDialog(MainWindow* mainWindow)
    : QDialog(mainWindow), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("SettingsDialog"));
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
    layout->setMenuBar(MainMenu1);
    layout->addWidget(AdvOfficePager1);
    // A fixed border: the window keeps the size its pages need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connectHandlers();
    FormCreate();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::connectHandlers() {
    connect(Ulozit1, &QAction::triggered, this, &SettingsDialog::Ulozit1Click);
    connect(Ulozitazavrit1, &QAction::triggered, this, &SettingsDialog::Ulozitazavrit1Click);
    connect(Zpet1, &QAction::triggered, this, &SettingsDialog::Zpet1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &SettingsDialog::SpeedButton1Click);
    // Only a user's click reaches these: setting a control never does.
    connect(AdvOfficeRadioGroup1, &RadioGroup::RadioButtonClick, this,
            &SettingsDialog::AdvOfficeRadioGroup1RadioButtonClick);
    connect(AdvOfficeRadioGroup2, &RadioGroup::RadioButtonClick, this,
            &SettingsDialog::AdvOfficeRadioGroup2RadioButtonClick);
    connect(AdvOfficeRadioGroup5, &RadioGroup::RadioButtonClick, this,
            &SettingsDialog::AdvOfficeRadioGroup5RadioButtonClick);
    connect(AdvOfficeRadioGroup6, &RadioGroup::RadioButtonClick, this,
            &SettingsDialog::AdvOfficeRadioGroup6RadioButtonClick);
    connect(AdvComboBox9, &QComboBox::activated, this, &SettingsDialog::AdvComboBox9Select);
    connect(Panel1, &ColorPanel::clicked, this, &SettingsDialog::Panel1Click);
    connect(Panel2, &ColorPanel::clicked, this, &SettingsDialog::Panel2Click);
    connect(Panel3, &ColorPanel::clicked, this, &SettingsDialog::Panel3Click);
    connect(Panel4, &ColorPanel::clicked, this, &SettingsDialog::Panel4Click);
    connect(AdvOfficeCheckBox1, &QCheckBox::clicked, this,
            &SettingsDialog::AdvOfficeCheckBox1Click);
    connect(AdvOfficeCheckBox2, &QCheckBox::clicked, this,
            &SettingsDialog::AdvOfficeCheckBox2Click);
    connect(AdvOfficeCheckBox3, &QCheckBox::clicked, this,
            &SettingsDialog::AdvOfficeCheckBox3Click);
    connect(AdvOfficeCheckBox4, &QCheckBox::clicked, this,
            &SettingsDialog::AdvOfficeCheckBox4Click);
}

void SettingsDialog::command(const std::function<void()>& work) {
    runGuarded(this, work);
}

void SettingsDialog::FormCreate() {
    // Qt scales the window for the screen's pixel density by itself.
    command([this] { NactiINI(); });
}

QString SettingsDialog::selectedCalendarType() const {
    const int index = AdvOfficeRadioGroup1->ItemIndex();
    return index >= 0 ? calendar::calendarTypeNames().at(index) : QString();
}

void SettingsDialog::selectCrew(int button) {
    const QSignalBlocker blocker(crewGroup_);
    if (button >= 0 && button < 8) {
        crewButtons()[std::size_t(button)]->setChecked(true);
        return;
    }
    crewGroup_->setExclusive(false);
    for (QRadioButton* b : crewButtons())
        b->setChecked(false);
    crewGroup_->setExclusive(true);
}

// ---- Menu ----------------------------------------------------------------

void SettingsDialog::Ulozit1Click() {
    command([this] { UlozINI(); });
}

void SettingsDialog::Ulozitazavrit1Click() {
    // A refused write keeps the dialog open with everything in it.
    if (runGuarded(this, [this] { UlozINI(); })) accept();
}

void SettingsDialog::Zpet1Click() {
    reject();
}

// ---- Buttons and options -------------------------------------------------

void SettingsDialog::SpeedButton1Click() {
    command([this] {
        const settings::CalendarOptions d = settings::defaultFigures();
        for (std::size_t i = 0; i < 9; ++i)
            fundEdits()[i]->setText(d.fond[i]);
        AdvComboBox2->setCurrentText(d.tydnu);
        for (std::size_t i = 0; i < 6; ++i)
            hourLists()[i]->setCurrentText(d.pracovniDoba[i]);
    });
}

void SettingsDialog::AdvOfficeRadioGroup1RadioButtonClick(int) {
    command([this] { Sichta(); });
}

void SettingsDialog::AdvOfficeRadioGroup2RadioButtonClick(int index) {
    command([this, index] {
        AdvGroupBox3->setEnabled(index != 0);
        mainWindow_->VypocetDov = index == 0 ? 0 : 1;
    });
}

void SettingsDialog::AdvOfficeRadioGroup5RadioButtonClick(int index) {
    command([this, index] {
        AdvGroupBox1->setEnabled(index != 0);
        mainWindow_->VypocetKV = index == 0 ? 0 : 1;
    });
}

void SettingsDialog::AdvOfficeRadioGroup6RadioButtonClick(int index) {
    command([this, index] {
        if (index == 1) {
            AdvGroupBox1->setEnabled(false);
            AdvOfficeRadioGroup5->SetItemIndex(1);
            AdvOfficeRadioGroup5->setEnabled(false);
        } else {
            AdvGroupBox1->setEnabled(true);
            AdvOfficeRadioGroup5->setEnabled(true);
        }
        // The main window computes the sliding days off only when the
        // option beside says "Ano"; with "Ne" forced there it must not.
        mainWindow_->VypocetKV = AdvOfficeRadioGroup5->ItemIndex() == 0 ? 0 : 1;
    });
}

void SettingsDialog::AdvComboBox9Select(int) {
    command([this] {
        Edit1->setText(settings::readFirmName(selectedCalendarType(), mainWindow_->Rok,
                                              AdvComboBox9->currentText()));
    });
}

} // namespace velorim
