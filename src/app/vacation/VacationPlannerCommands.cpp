// The planner's file commands: save, send, load, check and the rescue duties.
#include "VacationPlannerWindow.h"

#include "CodeEditor.h"
#include "Messages.h"
#include "output/UserFolders.h"
#include "rescue/RescueFile.h"
#include "settings/SettingsKeys.h"
#include "vacation/PlanFile.h"

namespace velorim {

namespace {

// Puts the send flag back however the send ends.
struct SendFlag {
    // Sets the referenced flag to 1 on construction and to 0 on destruction, so Poslat is reset
    // even when saving throws. Copying is deleted so that only one object resets it.
    int& flag;
    explicit SendFlag(int& f) : flag(f) { flag = 1; }
    ~SendFlag() { flag = 0; }
    SendFlag(const SendFlag&) = delete;
    SendFlag& operator=(const SendFlag&) = delete;
};

} // namespace

// Poslat chooses the mode: 0 stores the plan, and any other value writes a send file instead. The
// cell editor is closed before the grid is read.
void VacationPlannerWindow::UlozDovolenou() {
    editor_->close();
    // Entries the last load could not place are stored again, never dropped.
    const QString plan =
        vacation::withKeptEntries(vacation::planText(planView->grid(), sheetLayout), keptEntries_);
    if (plan.isEmpty()) {
        if (Poslat == 0) {
            ShowMessage(QStringLiteral("Není co uložit"));
        } else {
            // In send mode the flag is cleared here as well. SendFlag clears it again when
            // sendPlan's lambda ends.
            Poslat = 0;
            ShowMessage(QStringLiteral("Není co poslat"));
        }
        return;
    }
    if (Poslat == 0) {
        vacation::savePlan(input.KalendarPro, input.Rok, input.VybranaSmena, plan, funds.hodKV);
        // save reads zprava from the settings, while saveAndClose sets it to 0, so closing never
        // shows this message.
        if (zprava == 1) ShowMessage(QStringLiteral("Rozpis dovolené byl uložen."));
        return;
    }
    const QString name = vacation::sendFileName(input.Rok, input.VybranaSmena);
    vacation::saveSendFile(output::specialFolderPath(0) + QLatin1Char('/') + name, funds.jmeno,
                           plan);
    Poslat = 0;
    ShowMessage(QStringLiteral("Soubor k odeslání s rozpisem dovolené,\nbyl uložen na Plochu, pod "
                               "názvem:\n\n") +
                name);
}

void VacationPlannerWindow::NactiDovolenou() {
    editor_->close();
    const QString plan = vacation::readPlan(input.KalendarPro, input.Rok, input.VybranaSmena);
    // The sliding hours are read from the plan only while funds still holds 0.
    if (funds.hodKV == 0)
        funds.hodKV =
            vacation::readPlanSlidingHours(input.KalendarPro, input.Rok, input.VybranaSmena);
    if (plan.isEmpty()) {
        ShowMessage(QStringLiteral("Pro vybranou směnu není dovolená zapsána"));
        return;
    }
    struct Refresh {
        GridView* view;
        ~Refresh() { view->refresh(); }
    } refresh{planView}; // entries loaded before a faulty one stay and are shown
    vacation::loadPlan(planView->grid(), sheetLayout, plan, keptEntries_);
    if (!keptEntries_.isEmpty()) ShowMessage(vacation::keptEntriesMessage(keptEntries_));
}

void VacationPlannerWindow::save() {
    command([this] {
        const IniFile ini(settings::globalFilePath());
        zprava = settings::global::ZpravaUlozeno.read(ini);
        UlozDovolenou();
    });
}

void VacationPlannerWindow::onSaveButtonClicked() {
    save();
}

void VacationPlannerWindow::saveAndClose() {
    const bool saved = runGuarded(this, [this] {
        // A zprava of 0 keeps the saved message from showing before the window closes.
        zprava = 0;
        UlozDovolenou();
    });
    // A failed write keeps the window open, so that nothing planned is lost.
    if (saved) accept();
}

// Computing the sheet closes the planner the same way going back does.
void VacationPlannerWindow::computeSheet() {
    reject();
}

void VacationPlannerWindow::goBack() {
    reject();
}

void VacationPlannerWindow::checkPlan() {
    command([this] { Dovolena(); });
}

void VacationPlannerWindow::onCheckButtonClicked() {
    checkPlan();
}

void VacationPlannerWindow::loadPlan() {
    command([this] {
        NactiDovolenou();
        Dovolena();
    });
}

void VacationPlannerWindow::onLoadButtonClicked() {
    loadPlan();
}

void VacationPlannerWindow::sendPlan() {
    command([this] {
        const SendFlag sending(Poslat);
        UlozDovolenou();
    });
}

// Reads the substitute days and the turns for the year and crew, marks them in the grid and
// recounts. Refresh repaints the grid even if marking throws.
void VacationPlannerWindow::loadVacation() {
    command([this] {
        editor_->close();
        funds.dniNV = rescue::readSubstituteDays(input.Rok, input.VybranaSmena);
        const QStringList turns = rescue::readTurns(input.Rok, input.VybranaSmena);
        struct Refresh {
            VacationPlannerWindow* form;
            ~Refresh() { form->planView->refresh(); }
        } refresh{this};
        vacation::markRescueDuties(planView->grid(), sheetLayout, turns, input.Rok);
        Dovolena();
    });
}

} // namespace velorim
