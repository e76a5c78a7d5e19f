// SPDX-License-Identifier: GPL-3.0-or-later
// The planner's leave advice: the dialog on the plan as it stands, and
// writing a proposal into the plan.
#include "VacationPlannerWindow.h"

#include "CodeEditor.h"
#include "calendar/Catalogue.h"
#include "planner/LeaveAdviceDialog.h"
#include "settings/SettingsKeys.h"
#include "vacation/TeamOverview.h"

#include <QDir>
#include <QFileInfo>

namespace velorim {

namespace {

// The days at the team's limit, from the folder "Přehled týmu…" reads; none
// when no folder is set up there. `note` says how they are used.
QSet<int> teamLimitDays(int year, QString& note) {
    namespace keys = settings::global;
    const IniFile settings(settings::globalFilePath());
    const QString folder = keys::teamFolder.read(settings);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
    const int limit = keys::teamLimit.read(settings);
    note = QStringLiteral("Dny, kdy je tým na limitu %1 nepřítomných (složka %2), se nenavrhují.")
               .arg(QString::number(limit), QDir::toNativeSeparators(folder));
    return vacation::teamFullDays(vacation::readTeamFolder(folder, year).offCounts, limit);
}

} // namespace

void VacationPlannerWindow::openLeaveAdvice() {
    command([this] {
        editor_->close();
        countPlan();
        QString teamNote;
        const QSet<int> teamFull = teamLimitDays(input.year, teamNote);
        const double shiftHours =
            vacation::plannerShiftHours(input.calendarType, input.year, input.crew);
        LeaveAdviceDialog::Plan plan;
        plan.days = [this, teamFull, shiftHours] {
            vacation::AdviceInput in;
            in.calendarType = input.calendarType;
            in.crew = input.crew;
            in.year = input.year;
            in.shownSheet = &input.yearSheet;
            in.planner = &planView->grid();
            in.layout = sheetLayout;
            in.shiftHours = shiftHours;
            in.teamFullDays = teamFull;
            return vacation::adviceDays(in);
        };
        plan.affordableShifts = [this] {
            return vacation::affordableShifts(remaining, calendar::isMorningCrew(input.crew));
        };
        plan.apply = [this](const vacation::LeaveProposal& p) { applyProposal(p); };
        plan.teamNote = teamNote;
        LeaveAdviceDialog dialog(std::move(plan), this);
        dialog.exec();
    });
}

void VacationPlannerWindow::applyProposal(const vacation::LeaveProposal& proposal) {
    editor_->close();
    for (const QDate& day : proposal.vacation) {
        const int col = vacation::entryColumn(planView->grid(), sheetLayout, day);
        if (col != 0) codeChosen(col, calendar::shiftRow(day.month()), QStringLiteral("DO"));
    }
    planView->refresh();
}

} // namespace velorim
