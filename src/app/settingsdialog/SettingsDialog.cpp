// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsDialog.h"

#include "Messages.h"
#include "UserError.h"
#include "calendar/Catalogue.h"
#include "calendar/CrewOffer.h"
#include "rotaeditor/CustomRotasDialog.h"
#include "settings/ColorText.h"
#include "settings/DialogSettings.h"
#include "settings/IniFile.h"
#include "settingsdialog/CalendarPage.h"
#include "settingsdialog/ColorPicker.h"
#include "settingsdialog/PageWidgets.h"
#include "settingsdialog/ProgramPage.h"
#include "settingsdialog/UserPage.h"
#include "sync/AutoSync.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velorim {

using pages::named;

SettingsDialog::SettingsDialog(int year, QWidget* parent) : QDialog(parent), year_(year) {
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(QStringLiteral("Nastavení"));
    customColors_ = settings::defaultColorSlots();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    buildMenu();
    pages_ = named(new QTabWidget(this), "pages");
    programPage_ = new ProgramPage;
    calendarPage_ = new CalendarPage;
    userPage_ = new UserPage;
    pages_->addTab(programPage_, QStringLiteral("Nastavení programu"));
    pages_->addTab(calendarPage_, QStringLiteral("Výběr směny a kalendáře"));
    pages_->addTab(userPage_, QStringLiteral("Uživatel, podnik, barvy"));
    layout->addWidget(pages_);
    // A fixed border: the window keeps the size its pages need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connectPages();
    // Qt scales the window for the screen's pixel density by itself.
    command([this] { loadSettings(); });
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::buildMenu() {
    auto* menu = named(new QMenuBar(this), "mainMenu");
    // The commands belong to this window, not to a desktop-wide menu.
    menu->setNativeMenuBar(false);
    QAction* saveAction = named(menu->addAction(QStringLiteral("Uložit")), "saveAction");
    QAction* saveAndCloseAction =
        named(menu->addAction(QStringLiteral("Uložit a zavřít")), "saveAndCloseAction");
    QAction* closeAction =
        named(menu->addAction(QStringLiteral("Zavřít bez uložení")), "closeWithoutSavingAction");
    layout()->setMenuBar(menu);
    connect(saveAction, &QAction::triggered, this, &SettingsDialog::save);
    connect(saveAndCloseAction, &QAction::triggered, this, &SettingsDialog::saveAndClose);
    connect(closeAction, &QAction::triggered, this, &SettingsDialog::reject);
}

void SettingsDialog::connectPages() {
    // Only a user's click reaches these: setting a control never does.
    connect(programPage_, &ProgramPage::vacationComputingChosen, this,
            &SettingsDialog::vacationComputingChosen);
    connect(programPage_, &ProgramPage::slidingDaysComputingChosen, this,
            &SettingsDialog::slidingDaysComputingChosen);
    connect(calendarPage_, &CalendarPage::calendarTypeChosen, this,
            &SettingsDialog::onCalendarTypeChosen);
    connect(calendarPage_, &CalendarPage::customRotasRequested, this,
            &SettingsDialog::editCustomRotas);
    connect(userPage_, &UserPage::firmCalendarTypeChosen, this,
            &SettingsDialog::onFirmCalendarTypeChosen);
    connect(userPage_, &UserPage::quarterPanelClicked, this, &SettingsDialog::pickQuarterColor);
    connect(userPage_, &UserPage::defaultQuarterColorShown, this,
            &SettingsDialog::onDefaultQuarterColorShown);
}

void SettingsDialog::command(const std::function<void()>& work) {
    runGuarded(this, work);
}

QString SettingsDialog::selectedCalendarType() const {
    return calendarPage_->calendarType();
}

// ---- Load and save ---------------------------------------------------------

void SettingsDialog::loadSettings() {
    // 1. "Nastaveni.dat". Its type stays chosen when the type's file cannot be read.
    const settings::ProgramOptions program = settings::readProgramOptions();
    const QString type = program.calendarType;
    calendarPage_->setValue({type, QString()});

    // 2. The calendar settings file of that type and the year, and its firm name.
    const settings::CalendarOptions stored = settings::readCalendarOptions(type, year_);
    const QString firmName = settings::readFirmName(type, year_, type);

    // A colour text that is no colour is reported once everything else is
    // loaded: a save after a half-done load would overwrite the rest with the
    // controls' initial values. Its panel keeps the default colour.
    QString colourError;
    UserPage::Value user;
    user.workerName = stored.workerName;
    user.crew = stored.crew;
    user.firmCalendarType = type;
    user.firmName = firmName;
    user.defaultQuarterColor = stored.defaultQuarterColor;
    for (std::size_t i = 0; i < 4; ++i) {
        user.quarterColors[i] = settings::defaultQuarterColor(int(i) + 1);
        if (stored.defaultQuarterColor[i]) continue;
        try {
            user.quarterColors[i] = stringToColor(stored.quarterColors[i]);
        } catch (const UserError& e) {
            if (colourError.isEmpty()) colourError = e.message();
        }
    }

    // 3. The pages. The crew saved for the type stays when the type offers
    // it: otherwise a save without a change would move the start-up crew and
    // file the user's name under another crew.
    calendarPage_->setValue({type, stored.crew});
    programPage_->setValue({program.exports, stored}, calendar::isSlidingDayType(type));
    userPage_->setValue(user);
    calendarPage_->offerCrews(calendar::crewOffer(type), true);

    if (!colourError.isEmpty()) throw UserError(colourError);
}

void SettingsDialog::saveSettings() {
    // Nothing is written while a field the user typed into holds no number.
    programPage_->checkNumberFields();
    const ProgramPage::Value shown = programPage_->value();
    const CalendarPage::Value chosen = calendarPage_->value();
    const UserPage::Value user = userPage_->value();

    // 1. "Nastaveni.dat".
    settings::ProgramOptions program;
    program.exports = shown.exports;
    program.calendarType = chosen.calendarType;
    settings::writeProgramOptions(program);

    // 2. The calendar settings file of the chosen type and the year.
    settings::CalendarOptions c;
    static_cast<settings::CalendarFigures&>(c) = shown.figures;
    c.crew = chosen.crew;
    c.workerName = user.workerName;
    c.defaultQuarterColor = user.defaultQuarterColor;
    settings::writeCalendarOptions(chosen.calendarType, year_, c, user.firmCalendarType,
                                   user.firmName);
    app::noteEventSourceChange({});
    emit settingsSaved();
}

void SettingsDialog::save() {
    command([this] { saveSettings(); });
}

void SettingsDialog::saveAndClose() {
    // A refused write keeps the dialog open with everything in it.
    if (runGuarded(this, [this] { saveSettings(); })) accept();
}

// ---- Calendar type and firm --------------------------------------------------

void SettingsDialog::onCalendarTypeChosen() {
    command([this] {
        // The firm name of the type, the crews it offers and its usual crew,
        // its sliding days off.
        const QString type = calendarPage_->calendarType();
        userPage_->showFirmCalendarType(type);
        userPage_->setFirmName(settings::readFirmName(type, year_, type));
        calendarPage_->offerCrews(calendar::crewOffer(type), false);
        programPage_->offerSlidingDays(calendar::isSlidingDayType(type));
    });
}

void SettingsDialog::onFirmCalendarTypeChosen(const QString& firmKey) {
    command([this, firmKey] {
        // Read from the file of the type on the second page.
        userPage_->setFirmName(settings::readFirmName(selectedCalendarType(), year_, firmKey));
    });
}

// ---- Quarter colours ---------------------------------------------------------

void SettingsDialog::pickQuarterColor(int quarter) {
    command([this, quarter] {
        // 1. and 2. The picker starts from the slots of "Barvy.dat" once it
        // exists; a confirmed pick stores them all again.
        if (QFileInfo::exists(dataFilePath(settings::ColorSlotsFileName)))
            customColors_ = settings::readColorSlots();
        settings::ColorSlots offered = customColors_;
        const Color shown = userPage_->quarterColor(quarter);
        const std::optional<QColor> chosen =
            pickColor(this, QColor(shown.red(), shown.green(), shown.blue()), offered);
        if (chosen) {
            userPage_->setQuarterColor(quarter,
                                       Color::rgb(chosen->red(), chosen->green(), chosen->blue()));
            customColors_ = offered;
            settings::writeColorSlots(customColors_);
        }

        // 3. The default colour needs nothing more.
        const Color color = userPage_->quarterColor(quarter);
        if (color == settings::defaultQuarterColor(quarter)) return;

        // 4. The quarter's own colour: on the sheet at once and in [Barvy].
        userPage_->untickDefaultColor(quarter);
        if (programPage_->quartersHighlighted()) emit quarterColorPreviewed(quarter, color);
        settings::writeQuarterColor(selectedCalendarType(), year_, quarter, color);
    });
}

void SettingsDialog::onDefaultQuarterColorShown(int quarter, Color color) {
    if (programPage_->quartersHighlighted()) emit quarterColorPreviewed(quarter, color);
}

// ---- Custom rotas --------------------------------------------------------------

void SettingsDialog::editCustomRotas() {
    CustomRotasDialog rotas(this);
    rotas.exec();
    if (!rotas.rotasChanged()) return;
    const CustomRotaChanges& changes = rotas.changes();
    // The types chosen here follow a renamed rota; when the chosen one is
    // gone, the first type is chosen, as the main window shows it, so that a
    // save stores a type that exists.
    const CalendarPage::Value chosen = calendarPage_->value();
    const QString type = changes.nameAfter(chosen.calendarType);
    const QString firmType = changes.nameAfter(userPage_->value().firmCalendarType);
    calendarPage_->refillCalendarTypes();
    userPage_->refillFirmCalendarTypes();
    userPage_->showFirmCalendarType(firmType);
    if (calendar::isKnownCalendarType(type)) {
        calendarPage_->setValue({type, chosen.crew});
        calendarPage_->offerCrews(calendar::crewOffer(type), true);
    } else {
        calendarPage_->setValue({calendar::calendarTypeNames().front(), chosen.crew});
        onCalendarTypeChosen();
    }
    emit customRotasChanged(changes);
}

} // namespace velorim
