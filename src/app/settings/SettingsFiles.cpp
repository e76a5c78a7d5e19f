// SettingsDialog's load and save: the controls from and to the settings files.
#include "settings/ColorPanel.h"
#include "settings/RadioGroup.h"
#include "settings/SettingsDialog.h"

#include "UserError.h"
#include "calendar/Catalogue.h"
#include "mainwindow/MainWindow.h"
#include "settings/ColorText.h"
#include "settings/DialogSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace velorim {

namespace {

// The folder codes of the two folder groups: "Plocha" 0, "Dokumenty" 5.
constexpr int DesktopCode = 0;
constexpr int DocumentsCode = 5;

int folderItem(int code) {
    return code == DocumentsCode ? 1 : 0;
}
int folderCode(int item) {
    return item == 1 ? DocumentsCode : DesktopCode;
}

void setText(QLineEdit* edit, const QString& text) {
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

void setListText(QComboBox* list, const QString& text) {
    const QSignalBlocker blocker(list);
    list->setCurrentText(text);
}

} // namespace

void SettingsDialog::loadSettings() {
    loading_ = true;
    const auto done = qScopeGuard([this] { loading_ = false; });

    // 1. "Nastaveni.dat".
    const settings::ProgramOptions program = settings::readProgramOptions();
    pdfFolder = program.pdfFolder;
    xlsFolder = program.xlsFolder;
    openPdf = program.openPdf;
    openXls = program.openXls;
    pdfMessage = program.pdfMessage;
    xlsMessage = program.xlsMessage;
    printMessage = program.printMessage;
    // One type must be chosen: a position no type has stands for the first.
    const int typeCount = int(calendar::calendarTypeNames().size());
    const int position =
        program.typePosition >= 0 && program.typePosition < typeCount ? program.typePosition : 0;
    calendarTypeChoice->SetItemIndex(position);
    const QString type = selectedCalendarType();
    const bool sliding = calendar::isSlidingDayType(type);

    // 2. The calendar settings file of that type and the main window's year.
    const settings::CalendarOptions c = settings::readCalendarOptions(type, mainWindow_->year);
    loadedCrew = c.crew;
    setText(userNameEdit, c.workerName);
    for (std::size_t i = 0; i < 6; ++i)
        setListText(hourLists()[i], c.shiftHours[i]);
    paidBreaksChoice->SetItemIndex(c.paidBreaks);
    setListText(vacationWeeksBox, c.vacationWeeks);
    computeVacationChoice->SetItemIndex(c.computeVacation);
    for (std::size_t i = 0; i < 9; ++i)
        setText(fundEdits()[i], c.funds[i]);
    if (sliding) {
        computeSlidingChoice->SetItemIndex(c.computeSliding);
        includeSlidingChoice->SetItemIndex(c.useSliding);
        if (includeSlidingChoice->ItemIndex() == 0) {
            slidingDaysGroup->setEnabled(true);
            computeSlidingChoice->setEnabled(true);
        }
        // The stored figures are shown whether or not they count in planning,
        // so that a save stores them back as they were.
        for (std::size_t i = 0; i < 6; ++i)
            setText(slidingDayEdits()[i], c.slidingHours[i]);
    }
    highlightQuartersChoice->SetItemIndex(c.builtInQuarterColors);
    for (int q = 1; q <= 4; ++q) {
        const QSignalBlocker blocker(defaultColorBox(q));
        defaultColorBox(q)->setChecked(c.defaultQuarterColor[std::size_t(q - 1)]);
    }
    copySettingsChoice->SetItemIndex(c.copyToNewYear);
    // A colour text that is no colour is reported once everything else is
    // loaded: a save after a half-done load would overwrite the rest with the
    // controls' initial values. Its panel keeps the default colour.
    QString colourError;
    for (int q = 1; q <= 4; ++q) {
        if (defaultColorBox(q)->isChecked()) {
            panel(q)->setColor(settings::defaultQuarterColor(q));
            continue;
        }
        try {
            panel(q)->setColor(StringToColor(c.quarterColors[std::size_t(q - 1)]));
        } catch (const UserError& e) {
            if (colourError.isEmpty()) colourError = e.message();
        }
    }

    // 3. The crew.
    const int crew = int(calendar::crewNames().indexOf(loadedCrew));
    selectCrew(crew);
    {
        const QSignalBlocker blocker(userCrewBox);
        userCrewBox->setCurrentIndex(crew);
    }

    // 4. Folders and messages.
    pdfFolderChoice->SetItemIndex(folderItem(pdfFolder));
    xlsFolderChoice->SetItemIndex(folderItem(xlsFolder));
    messageChecks->SetChecked(0, pdfMessage != 0);
    messageChecks->SetChecked(1, xlsMessage != 0);
    messageChecks->SetChecked(2, printMessage != 0);
    openAfterExportChecks->SetChecked(0, openPdf != 0);
    openAfterExportChecks->SetChecked(1, openXls != 0);

    // 5. What the computing options leave to be entered.
    slidingDaysGroup->setEnabled(computeSlidingChoice->ItemIndex() != 0);
    fundGroup->setEnabled(computeVacationChoice->ItemIndex() != 0);

    // 6. The type's crews and firm name.
    applyTypeRules();

    // 7. Sliding days off that do not count cannot be computed either.
    if (includeSlidingChoice->ItemIndex() == 1) {
        computeSlidingChoice->SetItemIndex(1);
        computeSlidingChoice->setEnabled(false);
        slidingDaysGroup->setEnabled(false);
    }

    if (!colourError.isEmpty()) throw UserError(colourError);
}

void SettingsDialog::saveSettings() {
    // Nothing is written while a field the user typed into holds no number.
    checkNumberFields();
    // 1. The crew of the chosen button ("Semitský" is "Denní A"), folders, flags.
    if (const int crew = crewGroup_->checkedId(); crew >= 0)
        loadedCrew = calendar::crewNames()[crew];
    pdfFolder = folderCode(pdfFolderChoice->ItemIndex());
    xlsFolder = folderCode(xlsFolderChoice->ItemIndex());
    openPdf = openAfterExportChecks->Checked(0) ? 1 : 0;
    openXls = openAfterExportChecks->Checked(1) ? 1 : 0;
    pdfMessage = messageChecks->Checked(0) ? 1 : 0;
    xlsMessage = messageChecks->Checked(1) ? 1 : 0;
    printMessage = messageChecks->Checked(2) ? 1 : 0;

    // 2. "Nastaveni.dat".
    settings::ProgramOptions program;
    program.pdfFolder = pdfFolder;
    program.xlsFolder = xlsFolder;
    program.openPdf = openPdf;
    program.openXls = openXls;
    program.pdfMessage = pdfMessage;
    program.xlsMessage = xlsMessage;
    program.printMessage = printMessage;
    program.typePosition = calendarTypeChoice->ItemIndex();
    const QString type = selectedCalendarType();
    settings::writeProgramOptions(program, type);

    // 3. The calendar settings file of the chosen type and the main window's year.
    settings::CalendarOptions c;
    c.crew = loadedCrew;
    c.workerName = userNameEdit->text();
    for (std::size_t i = 0; i < 6; ++i)
        c.shiftHours[i] = hourLists()[i]->currentText();
    c.paidBreaks = paidBreaksChoice->ItemIndex();
    c.vacationWeeks = vacationWeeksBox->currentText();
    c.computeVacation = computeVacationChoice->ItemIndex();
    for (std::size_t i = 0; i < 9; ++i)
        c.funds[i] = fundEdits()[i]->text();
    c.computeSliding = computeSlidingChoice->ItemIndex();
    c.useSliding = includeSlidingChoice->ItemIndex();
    for (std::size_t i = 0; i < 6; ++i)
        c.slidingHours[i] = slidingDayEdits()[i]->text();
    c.builtInQuarterColors = highlightQuartersChoice->ItemIndex();
    for (int q = 1; q <= 4; ++q)
        c.defaultQuarterColor[std::size_t(q - 1)] = defaultColorBox(q)->isChecked();
    c.copyToNewYear = copySettingsChoice->ItemIndex();
    settings::writeCalendarOptions(type, mainWindow_->year, c, firmCalendarTypeBox->currentText(),
                                   firmNameEdit->text());
}

} // namespace velorim
