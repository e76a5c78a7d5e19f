// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridView.h"
#include "planner/PlannerOutput.h"
#include "vacation/LeaveAdvice.h"
#include "vacation/Planner.h"
#include "vacation/PlannerSheet.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

namespace velorim {

class CodeEditor;
class ZoomToggle;

// "Plánování dovolené": the crew's planning days of the year, one code per
// day picked from a list of what the funds still allow, with the month
// figures and the funds beside and below. Built afresh at every opening; the
// constructor raises UserError when the funds cannot be computed.
class VacationPlannerWindow : public QDialog {
    Q_OBJECT
public:
    explicit VacationPlannerWindow(vacation::PlannerInput input, QWidget* parent = nullptr);
    ~VacationPlannerWindow() override;

    static constexpr int ClientWidth = 986;
    static constexpr int ClientHeight = 659;
    static constexpr int DesignGridWidth = 980;
    static constexpr int DesignGridHeight = 582;

    // Widgets.
    QWidget* headingPanel;
    QLabel* headingLabel; // the HTML heading of headingPanel
    QPushButton* zoomButton;
    GridView* planView;
    QWidget* buttonPanel;
    QPushButton* saveButton;               // "Uložit"
    QPushButton* saveAndCloseButton;       // "Uložit a zavřít"
    QPushButton* closeWithoutSavingButton; // "Zavřít bez uložení"
    QPushButton* loadPlanButton;           // "Načti dovolenou"
    QPushButton* checkPlanButton;          // "Kontrola dovolené"
    QPushButton* adviceButton;             // "Poradit volno…"
    QMenuBar* mainMenu;
    QMenu* vacationMenu;
    QAction* loadPlanAction;
    QAction* checkPlanAction;
    QAction* adviceAction;
    QAction* saveAction;
    QMenu* exportMenu;
    QMenu* calendarExportMenu;
    QAction* calendarPdfAction;
    QAction* calendarWorkbookAction;
    QMenu* vacationExportMenu;
    QAction* vacationPdfAction;
    QAction* vacationXlsAction;
    QMenu* printMenu;
    QAction* previewAction;
    QAction* printAction;
    QMenu* rescueMenu;
    QAction* loadRescueAction;
    QAction* sendAction;
    QAction* backAction;

    // State.
    const vacation::PlannerInput input;
    vacation::PlannerLayout sheetLayout; // where days and summaries stand
    vacation::PlannerFunds funds;        // days, hours and the worker's name the plan draws on
    vacation::Remaining remaining;       // what the funds leave after the last count
    bool confirmSave = false;            // a save is confirmed with a message
    bool sendRunning = false;            // while the send command runs

    // The work methods raise UserError; the handlers run them guarded.
    void countPlan();
    void writePlan();
    void loadSavedPlan();
    void fitToWindow();

    // The editor of a cell after a click, as the grid asks for it.
    vacation::EditorKind editorKindAt(int col, int row) const;
    QStringList offeredCodesAt(int col, int row);
    void onCellClicked(int col, int row);
    CodeEditor* editor() const { return editor_; }

    // Commands.
    void save();
    void onSaveButtonClicked();
    void saveAndClose();
    void computeSheet();
    void goBack();
    void checkPlan();
    void onCheckButtonClicked();
    void loadPlan();
    void onLoadButtonClicked();
    void sendPlan();
    void loadVacation();
    void toggleZoom();
    // "Poradit volno…": the leave advice on the plan as it stands.
    void openLeaveAdvice();
    // Writes "DO" into the entry cells of the proposal's vacation days, as
    // choosing it from each cell's list does.
    void applyProposal(const vacation::LeaveProposal& proposal);

    vacation::PlannerInfo info() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanels();
    void showOpened(vacation::Planner opened);
    void buildMenu();
    void setDesignSize(bool fixed);
    void command(const std::function<void()>& work);
    void codeChosen(int col, int row, const QString& code);

    CodeEditor* editor_ = nullptr;
    QStringList lastList_; // the list built for the last empty entry cell
    bool listBuilt_ = false;
    QString keptEntries_; // plan entries the last load found no day for
    std::unique_ptr<ZoomToggle> zoom_;
};

} // namespace velorim
