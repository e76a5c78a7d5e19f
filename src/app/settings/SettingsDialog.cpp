/*
 * Builds the three-page settings window, connects its controls to handlers and loads the settings
 * as soon as it is built. Each handler runs its work through command, which hands it to runGuarded
 * with this dialog, so a UserError from loading, type rules or saving ends there. Some options
 * write the main window's compute flags the moment they are clicked, while the fields wait for
 * saveSettings, called by "Uložit" and "Uložit a zavřít". "Zavřít bez uložení" only rejects the
 * dialog.
 */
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
    // The picker's slots start as the defaults; pickQuarterColor swaps in "Barvy.dat" once that
    // file exists.
    customColors_ = settings::defaultColorSlots();

    // mainMenu must exist before the layout takes it, and the pages before connectHandlers
    // connects their controls; loading comes last, into the finished pages.
    buildMenu();
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    programPage = buildProgramPage();
    calendarPage = buildCalendarPage();
    userPage = buildUserPage();
    pages->addTab(programPage, QStringLiteral("Nastavení programu"));
    pages->addTab(calendarPage, QStringLiteral("Výběr směny a kalendáře"));
    pages->addTab(userPage, QStringLiteral("Uživatel, podnik, barvy"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setMenuBar(mainMenu);
    layout->addWidget(pages);
    // A fixed border: the window keeps the size its pages need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connectHandlers();
    initialize();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::connectHandlers() {
    connect(saveAction, &QAction::triggered, this, &SettingsDialog::save);
    connect(saveAndCloseAction, &QAction::triggered, this, &SettingsDialog::saveAndClose);
    connect(closeWithoutSavingAction, &QAction::triggered, this,
            &SettingsDialog::closeWithoutSaving);
    connect(defaultsButton, &QPushButton::clicked, this, &SettingsDialog::restoreDefaultFigures);
    // Only a user's click reaches these: setting a control never does.
    connect(calendarTypeChoice, &RadioGroup::RadioButtonClick, this,
            &SettingsDialog::onCalendarTypeChosen);
    connect(computeVacationChoice, &RadioGroup::RadioButtonClick, this,
            &SettingsDialog::onComputeVacationChosen);
    connect(computeSlidingChoice, &RadioGroup::RadioButtonClick, this,
            &SettingsDialog::onComputeSlidingChosen);
    connect(includeSlidingChoice, &RadioGroup::RadioButtonClick, this,
            &SettingsDialog::onIncludeSlidingChosen);
    connect(firmCalendarTypeBox, &QComboBox::activated, this,
            &SettingsDialog::onFirmCalendarTypeChosen);
    connect(firstQuarterPanel, &ColorPanel::clicked, this,
            &SettingsDialog::onFirstQuarterPanelClicked);
    connect(secondQuarterPanel, &ColorPanel::clicked, this,
            &SettingsDialog::onSecondQuarterPanelClicked);
    connect(thirdQuarterPanel, &ColorPanel::clicked, this,
            &SettingsDialog::onThirdQuarterPanelClicked);
    connect(fourthQuarterPanel, &ColorPanel::clicked, this,
            &SettingsDialog::onFourthQuarterPanelClicked);
    connect(firstQuarterDefaultBox, &QCheckBox::clicked, this,
            &SettingsDialog::onFirstQuarterDefaultClicked);
    connect(secondQuarterDefaultBox, &QCheckBox::clicked, this,
            &SettingsDialog::onSecondQuarterDefaultClicked);
    connect(thirdQuarterDefaultBox, &QCheckBox::clicked, this,
            &SettingsDialog::onThirdQuarterDefaultClicked);
    connect(fourthQuarterDefaultBox, &QCheckBox::clicked, this,
            &SettingsDialog::onFourthQuarterDefaultClicked);
}

// The bool that runGuarded returns is dropped here; saveAndClose calls runGuarded directly because
// it needs that result.
void SettingsDialog::command(const std::function<void()>& work) {
    runGuarded(this, work);
}

void SettingsDialog::initialize() {
    // Qt scales the window for the screen's pixel density by itself.
    command([this] { loadSettings(); });
}

QString SettingsDialog::selectedCalendarType() const {
    const int index = calendarTypeChoice->ItemIndex();
    // An index of -1, with no type chosen, gives an empty name instead of an out-of-range lookup.
    return index >= 0 ? calendar::calendarTypeNames().at(index) : QString();
}

void SettingsDialog::selectCrew(int button) {
    // Blocked so that checking a button sends no crewGroup_ signal to a handler.
    const QSignalBlocker blocker(crewGroup_);
    if (button >= 0 && button < 8) {
        crewButtons()[std::size_t(button)]->setChecked(true);
        return;
    }
    // A button outside 0 to 7, e.g. -1, unchecks them all; an exclusive group does not let its
    // checked button be unchecked, so exclusivity is lifted for the loop and restored afterwards.
    crewGroup_->setExclusive(false);
    for (QRadioButton* b : crewButtons())
        b->setChecked(false);
    crewGroup_->setExclusive(true);
}

// ---- Menu ----------------------------------------------------------------

void SettingsDialog::save() {
    command([this] { saveSettings(); });
}

void SettingsDialog::saveAndClose() {
    // A refused write keeps the dialog open with everything in it.
    if (runGuarded(this, [this] { saveSettings(); })) accept();
}

void SettingsDialog::closeWithoutSaving() {
    reject();
}

// ---- Buttons and options -------------------------------------------------

void SettingsDialog::restoreDefaultFigures() {
    command([this] {
        // Only the fields are reset: nine vacation funds, the vacation weeks and six hour lists;
        // nothing reaches a file until "Uložit".
        const settings::CalendarOptions d = settings::defaultFigures();
        for (std::size_t i = 0; i < 9; ++i)
            fundEdits()[i]->setText(d.funds[i]);
        vacationWeeksBox->setCurrentText(d.vacationWeeks);
        for (std::size_t i = 0; i < 6; ++i)
            hourLists()[i]->setCurrentText(d.shiftHours[i]);
    });
}

void SettingsDialog::onCalendarTypeChosen(int) {
    command([this] { applyTypeRules(); });
}

void SettingsDialog::onComputeVacationChosen(int index) {
    command([this, index] {
        // Index 0 disables the funds and sets the main window's flag to 0; any other index enables
        // them and sets it to 1.
        fundGroup->setEnabled(index != 0);
        mainWindow_->computeVacationFundFlag = index == 0 ? 0 : 1;
    });
}

void SettingsDialog::onComputeSlidingChosen(int index) {
    command([this, index] {
        // Same mapping as for the vacation fund: index 0 disables the sliding days group and sets
        // the flag to 0, any other index gives 1.
        slidingDaysGroup->setEnabled(index != 0);
        mainWindow_->computeSlidingDaysFlag = index == 0 ? 0 : 1;
    });
}

void SettingsDialog::onIncludeSlidingChosen(int index) {
    command([this, index] {
        // Index 1 forces the compute choice to item 1 and locks it together with the sliding days
        // group; any other index unlocks both and leaves the compute choice as it was.
        if (index == 1) {
            slidingDaysGroup->setEnabled(false);
            computeSlidingChoice->SetItemIndex(1);
            computeSlidingChoice->setEnabled(false);
        } else {
            slidingDaysGroup->setEnabled(true);
            computeSlidingChoice->setEnabled(true);
        }
        // The main window computes the sliding days off only when the
        // option beside says "Ano"; with "Ne" forced there it must not.
        mainWindow_->computeSlidingDaysFlag = computeSlidingChoice->ItemIndex() == 0 ? 0 : 1;
    });
}

void SettingsDialog::onFirmCalendarTypeChosen(int) {
    command([this] {
        // The firm name is read for the chosen calendar type and year, keyed by the type picked in
        // the box, which can differ from the chosen type; applyTypeRules passes the chosen type in
        // both places.
        firmNameEdit->setText(settings::readFirmName(selectedCalendarType(), mainWindow_->year,
                                                     firmCalendarTypeBox->currentText()));
    });
}

} // namespace velorim
