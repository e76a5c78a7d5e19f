// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vacation/LeaveAdvice.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace velorim {

// "Poradit volno": the stretches off that a few vacation shifts buy in the
// plan on the planner, best first, for the number of shifts in the spin box.
// "Použít" hands the chosen proposal to the planner, which writes it; the
// list is then computed again from the plan as it stands.
class LeaveAdviceDialog : public QDialog {
    Q_OBJECT
public:
    // What the dialog reads from and writes through; each may raise UserError.
    struct Plan {
        std::function<std::vector<vacation::AdviceDay>()> days; // the plan's days as they stand
        std::function<int()> affordableShifts; // "DO" the remaining fund still pays for
        std::function<void(const vacation::LeaveProposal&)> apply;
        QString teamNote; // how the team's limit is taken into account; empty: it is not
    };

    static constexpr int DefaultShifts = 3;

    explicit LeaveAdviceDialog(Plan plan, QWidget* parent = nullptr);

    // Widgets.
    QSpinBox* shiftsBox; // "Směn dovolené"
    QLabel* fundLabel;   // what the fund still pays for
    QLabel* teamLabel;   // the team's limit, when it is taken into account
    QListWidget* proposalList;
    QPushButton* applyButton; // "Použít"
    QPushButton* closeButton; // "Zavřít"

    // The proposals on the list, in its order.
    const QList<vacation::LeaveProposal>& proposals() const { return proposals_; }

private:
    void readPlan();
    void showProposals();
    void applyChosen();

    Plan plan_;
    std::vector<vacation::AdviceDay> days_;
    QList<vacation::LeaveProposal> proposals_;
    int wantedShifts_ = DefaultShifts; // as the user set it last
};

} // namespace velorim
