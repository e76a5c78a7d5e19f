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

// The items of the two folder groups: "Plocha", "Dokumenty".
int folderItem(output::SpecialFolder folder) {
    return folder == output::SpecialFolder::Documents ? 1 : 0;
}
output::SpecialFolder folderAt(int item) {
    return item == 1 ? output::SpecialFolder::Documents : output::SpecialFolder::Desktop;
}

// The items of the "Ano" / "Ne" groups; no item chosen is neither answer.
int answerItem(settings::YesNo answer) {
    return answer == settings::YesNo::Yes ? 0 : answer == settings::YesNo::No ? 1 : -1;
}
settings::YesNo answerAt(int item) {
    return item == 0   ? settings::YesNo::Yes
           : item == 1 ? settings::YesNo::No
                       : settings::YesNo::Neither;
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
    const settings::ExportOptions& exports = program.exports;
    calendarTypeChoice->SetItemIndex(
        int(calendar::calendarTypeNames().indexOf(program.calendarType)));
    const QString type = selectedCalendarType();
    const bool sliding = calendar::isSlidingDayType(type);

    // 2. The calendar settings file of that type and the main window's year.
    const settings::CalendarOptions c = settings::readCalendarOptions(type, mainWindow_->year);
    loadedCrew = c.crew;
    setText(userNameEdit, c.workerName);
    for (std::size_t i = 0; i < 6; ++i)
        setListText(hourLists()[i], c.shiftHours[i]);
    paidBreaksChoice->SetItemIndex(answerItem(c.paidBreaks));
    setListText(vacationWeeksBox, c.vacationWeeks);
    computeVacationChoice->SetItemIndex(answerItem(c.computeVacation));
    for (std::size_t i = 0; i < 9; ++i)
        setText(fundEdits()[i], c.funds[i]);
    if (sliding) {
        computeSlidingChoice->SetItemIndex(answerItem(c.computeSliding));
        includeSlidingChoice->SetItemIndex(answerItem(c.useSliding));
        if (includeSlidingChoice->ItemIndex() == 0) {
            slidingDaysGroup->setEnabled(true);
            computeSlidingChoice->setEnabled(true);
        }
        // The stored figures are shown whether or not they count in planning,
        // so that a save stores them back as they were.
        for (std::size_t i = 0; i < 6; ++i)
            setText(slidingDayEdits()[i], c.slidingHours[i]);
    }
    highlightQuartersChoice->SetItemIndex(answerItem(c.highlightQuarters));
    for (int q = 1; q <= 4; ++q) {
        const QSignalBlocker blocker(defaultColorBox(q));
        defaultColorBox(q)->setChecked(c.defaultQuarterColor[std::size_t(q - 1)]);
    }
    copySettingsChoice->SetItemIndex(answerItem(c.copyToNewYear));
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
    pdfFolderChoice->SetItemIndex(folderItem(exports.pdfFolder));
    xlsFolderChoice->SetItemIndex(folderItem(exports.xlsFolder));
    messageChecks->SetChecked(0, exports.pdfMessage);
    messageChecks->SetChecked(1, exports.xlsMessage);
    messageChecks->SetChecked(2, exports.printMessage);
    openAfterExportChecks->SetChecked(0, exports.openPdf);
    openAfterExportChecks->SetChecked(1, exports.openXls);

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
    // 1. The crew of the chosen button ("Semitský" is "Denní A").
    if (const int crew = crewGroup_->checkedId(); crew >= 0)
        loadedCrew = calendar::crewNames()[crew];

    // 2. "Nastaveni.dat".
    settings::ProgramOptions program;
    settings::ExportOptions& exports = program.exports;
    exports.pdfFolder = folderAt(pdfFolderChoice->ItemIndex());
    exports.xlsFolder = folderAt(xlsFolderChoice->ItemIndex());
    exports.openPdf = openAfterExportChecks->Checked(0);
    exports.openXls = openAfterExportChecks->Checked(1);
    exports.pdfMessage = messageChecks->Checked(0);
    exports.xlsMessage = messageChecks->Checked(1);
    exports.printMessage = messageChecks->Checked(2);
    const QString type = selectedCalendarType();
    program.calendarType = type;
    settings::writeProgramOptions(program);

    // 3. The calendar settings file of the chosen type and the main window's year.
    settings::CalendarOptions c;
    c.crew = loadedCrew;
    c.workerName = userNameEdit->text();
    for (std::size_t i = 0; i < 6; ++i)
        c.shiftHours[i] = hourLists()[i]->currentText();
    c.paidBreaks = answerAt(paidBreaksChoice->ItemIndex());
    c.vacationWeeks = vacationWeeksBox->currentText();
    c.computeVacation = answerAt(computeVacationChoice->ItemIndex());
    for (std::size_t i = 0; i < 9; ++i)
        c.funds[i] = fundEdits()[i]->text();
    c.computeSliding = answerAt(computeSlidingChoice->ItemIndex());
    c.useSliding = answerAt(includeSlidingChoice->ItemIndex());
    for (std::size_t i = 0; i < 6; ++i)
        c.slidingHours[i] = slidingDayEdits()[i]->text();
    c.highlightQuarters = answerAt(highlightQuartersChoice->ItemIndex());
    for (int q = 1; q <= 4; ++q)
        c.defaultQuarterColor[std::size_t(q - 1)] = defaultColorBox(q)->isChecked();
    c.copyToNewYear = answerAt(copySettingsChoice->ItemIndex());
    settings::writeCalendarOptions(type, mainWindow_->year, c, firmCalendarTypeBox->currentText(),
                                   firmNameEdit->text());
}

} // namespace velorim
