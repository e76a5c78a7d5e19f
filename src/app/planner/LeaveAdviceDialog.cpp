// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeaveAdviceDialog.h"

#include "Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace velorim {

LeaveAdviceDialog::LeaveAdviceDialog(Plan plan, QWidget* parent)
    : QDialog(parent), plan_(std::move(plan)) {
    setWindowTitle(QStringLiteral("Poradit volno"));
    setObjectName(QStringLiteral("LeaveAdviceDialog"));

    auto* shiftsLabel = new QLabel(QStringLiteral("Směn dovolené:"), this);
    shiftsBox = new QSpinBox(this);
    shiftsBox->setObjectName(QStringLiteral("shiftsBox"));
    shiftsBox->setAccessibleName(QStringLiteral("Směn dovolené"));
    shiftsLabel->setBuddy(shiftsBox);
    fundLabel = new QLabel(this);
    fundLabel->setObjectName(QStringLiteral("fundLabel"));
    teamLabel = new QLabel(plan_.teamNote, this);
    teamLabel->setObjectName(QStringLiteral("teamLabel"));
    teamLabel->setWordWrap(true);
    teamLabel->setVisible(!plan_.teamNote.isEmpty());

    proposalList = new QListWidget(this);
    proposalList->setObjectName(QStringLiteral("proposalList"));
    proposalList->setAccessibleName(QStringLiteral("Návrhy volna"));

    applyButton = new QPushButton(QStringLiteral("Použít"), this);
    applyButton->setObjectName(QStringLiteral("applyButton"));
    applyButton->setAutoDefault(false);
    closeButton = new QPushButton(QStringLiteral("Zavřít"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(shiftsLabel);
    top->addWidget(shiftsBox);
    top->addSpacing(12);
    top->addWidget(fundLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(applyButton);
    buttons->addWidget(closeButton);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(teamLabel);
    all->addWidget(proposalList, 1);
    all->addLayout(buttons);
    resize(640, 420);

    // The user's number is kept in wantedShifts_; readPlan blocks this signal while it clamps the
    // box, so a wish of 5 shown as 3 while the fund pays 3 comes back as 5 once the fund pays
    // more.
    connect(shiftsBox, &QSpinBox::valueChanged, this, [this](int shifts) {
        wantedShifts_ = shifts;
        showProposals();
    });
    // Only a row holding a proposal enables "Použít"; the "Žádný návrh." placeholder never does.
    connect(proposalList, &QListWidget::currentRowChanged, this,
            [this](int row) { applyButton->setEnabled(row >= 0 && row < proposals_.size()); });
    connect(proposalList, &QListWidget::itemActivated, this, [this] { applyChosen(); });
    connect(applyButton, &QPushButton::clicked, this, &LeaveAdviceDialog::applyChosen);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    // Guarded, so a UserError from the plan shows the error box and the dialog still opens.
    runGuarded(this, [this] { readPlan(); });
}

void LeaveAdviceDialog::readPlan() {
    // The days are read once here and reused by each showProposals until the next readPlan.
    days_ = plan_.days();
    const int affordable = plan_.affordableShifts();
    const QSignalBlocker quiet(shiftsBox);
    // With no affordable shift the range is 0 to 0 and the box is disabled; with a positive fund
    // it runs from 1, for example 1 to 4 when the fund pays 4.
    shiftsBox->setRange(affordable == 0 ? 0 : 1, affordable);
    shiftsBox->setValue(std::min(wantedShifts_, affordable));
    shiftsBox->setEnabled(affordable > 0);
    fundLabel->setText(affordable == 0
                           ? QStringLiteral("Zbývající fond dovolené nestačí na žádnou směnu.")
                           : QStringLiteral("Nejvíc směn, které zbývající fond zaplatí: %1")
                                 .arg(QString::number(affordable)));
    // The blocked signals did not reach showProposals, so it is called here.
    showProposals();
}

void LeaveAdviceDialog::showProposals() {
    const int shifts = shiftsBox->value();
    // Zero shifts, possible only when the fund pays none, asks for no advice.
    proposals_ =
        shifts > 0 ? vacation::adviseLeave(days_, shifts) : QList<vacation::LeaveProposal>{};
    proposalList->clear();
    for (const vacation::LeaveProposal& p : proposals_)
        proposalList->addItem(vacation::proposalText(p));
    if (proposals_.isEmpty()) {
        auto* none = new QListWidgetItem(QStringLiteral("Žádný návrh."), proposalList);
        none->setFlags(Qt::NoItemFlags);
    }
    // Clearing the list leaves no proposal chosen, so the button waits for a new choice.
    applyButton->setEnabled(false);
}

void LeaveAdviceDialog::applyChosen() {
    const int row = proposalList->currentRow();
    // Nothing to apply when no proposal row is current, as right after a new list.
    if (row < 0 || row >= proposals_.size()) return;
    // Copied because readPlan below replaces proposals_, and a reference into it would dangle.
    const vacation::LeaveProposal chosen = proposals_[row];
    runGuarded(this, [&] {
        plan_.apply(chosen);
        readPlan();
    });
}

} // namespace velorim
