// SPDX-License-Identifier: GPL-3.0-or-later
// The planner's file commands: save, send, load, check and the rescue duties.
#include "VacationPlannerWindow.h"

#include "CodeEditor.h"
#include "Messages.h"
#include "rescue/RescueFile.h"
#include "settings/SettingsKeys.h"
#include "sync/AutoSync.h"
#include "vacation/PlanFile.h"
#include "writers/UserFolders.h"

namespace velorim {

namespace {

// Puts the send flag back however the send ends.
struct SendFlag {
    bool& flag;
    // Setting the flag makes writePlan take its send branch; the destructor clears it on every
    // exit, even when writePlan raises.
    explicit SendFlag(bool& f) : flag(f) { flag = true; }
    ~SendFlag() { flag = false; }
    SendFlag(const SendFlag&) = delete;
    SendFlag& operator=(const SendFlag&) = delete;
};

} // namespace

// Save and send share this method, chosen by sendRunning; both write the grid's plan text with the
// kept entries added.
void VacationPlannerWindow::writePlan() {
    editor_->close();
    // Entries the last load could not place are stored again, never dropped.
    const QString plan =
        vacation::withKeptEntries(vacation::planText(planView->grid(), sheetLayout), keptEntries_);
    // An empty plan writes nothing; the message names the command that was running, and the send
    // flag is cleared here too.
    if (plan.isEmpty()) {
        if (!sendRunning) {
            showMessage(QStringLiteral("Není co uložit"));
        } else {
            sendRunning = false;
            showMessage(QStringLiteral("Není co poslat"));
        }
        return;
    }
    // A save stores the plan with the sliding hours and notes the changed event source;
    // confirmSave decides whether a message follows.
    if (!sendRunning) {
        vacation::savePlan(input.calendarType, input.year, input.crew, plan, funds.slidingHours);
        app::noteEventSourceChange({input.calendarType, input.crew, input.year});
        if (confirmSave) showMessage(QStringLiteral("Rozpis dovolené byl uložen."));
        return;
    }
    const QString name = vacation::sendFileName(input.year, input.crew);
    vacation::saveSendFile(output::specialFolderPath(output::SpecialFolder::Desktop) +
                               QLatin1Char('/') + name,
                           funds.workerName, plan);
    // If saveSendFile raises, this line is skipped and SendFlag's destructor clears the flag
    // instead.
    sendRunning = false;
    showMessage(QStringLiteral("Soubor k odeslání s rozpisem dovolené,\nbyl uložen na Plochu, pod "
                               "názvem:\n\n") +
                name);
}

// The sliding hours come from the stored plan only while the funds hold 0, and are read even when
// no plan text is stored.
void VacationPlannerWindow::loadSavedPlan() {
    editor_->close();
    const QString plan = vacation::readPlan(input.calendarType, input.year, input.crew);
    if (funds.slidingHours == 0)
        funds.slidingHours =
            vacation::readPlanSlidingHours(input.calendarType, input.year, input.crew);
    if (plan.isEmpty()) {
        showMessage(QStringLiteral("Pro vybranou směnu není dovolená zapsána"));
        return;
    }
    // Its destructor refreshes the view on every exit from here on, including when loadPlan
    // raises.
    struct Refresh {
        GridView* view;
        ~Refresh() { view->refresh(); }
    } refresh{planView}; // entries loaded before a faulty one stay and are shown
    vacation::loadPlan(planView->ownGrid(), sheetLayout, plan, keptEntries_);
    // A plan file put here from elsewhere reaches the calendar once it is seen.
    app::noteEventSourceChange({input.calendarType, input.crew, input.year});
    if (!keptEntries_.isEmpty()) showMessage(vacation::keptEntriesMessage(keptEntries_));
}

// The setting is read again at each save; only the value 1 turns the confirmation on.
void VacationPlannerWindow::save() {
    command([this] {
        const IniFile ini(settings::globalFilePath());
        confirmSave = settings::global::savedMessage.read(ini) == 1;
        writePlan();
    });
}

void VacationPlannerWindow::onSaveButtonClicked() {
    save();
}

// runGuarded reports whether the work finished without an error; closing shows no save message.
void VacationPlannerWindow::saveAndClose() {
    const bool saved = runGuarded(this, [this] {
        confirmSave = false;
        writePlan();
    });
    // A failed write keeps the window open, so that nothing planned is lost.
    if (saved) accept();
}

// Wired to "Zavřít bez uložení": the window is rejected without writing anything.
void VacationPlannerWindow::computeSheet() {
    reject();
}

void VacationPlannerWindow::goBack() {
    reject();
}

void VacationPlannerWindow::checkPlan() {
    command([this] { countPlan(); });
}

void VacationPlannerWindow::onCheckButtonClicked() {
    checkPlan();
}

// The count follows the load, so remaining matches the loaded entries; a load that raises skips
// the count.
void VacationPlannerWindow::loadPlan() {
    command([this] {
        loadSavedPlan();
        countPlan();
    });
}

void VacationPlannerWindow::onLoadButtonClicked() {
    loadPlan();
}

void VacationPlannerWindow::sendPlan() {
    command([this] {
        const SendFlag sending(sendRunning);
        writePlan();
    });
}

// Substitute days and marked turns are both in place before the count; the view is refreshed even
// when marking raises.
void VacationPlannerWindow::loadVacation() {
    command([this] {
        editor_->close();
        funds.substituteDays = rescue::readSubstituteDays(input.year, input.crew);
        const QStringList turns = rescue::readTurns(input.year, input.crew);
        struct Refresh {
            VacationPlannerWindow* form;
            ~Refresh() { form->planView->refresh(); }
        } refresh{this};
        vacation::markRescueDuties(planView->ownGrid(), sheetLayout, turns, input.year);
        countPlan();
    });
}

} // namespace velorim
