// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Grid.h"
#include "rescue/Roster.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace velorim {

// "Báňská záchranná služba": the mine-rescue duty turns of one crew for the
// year of the main window. Up to twelve one-week turns, each starting on a
// Thursday; the window computes their end dates and the substitute days off
// they earn, saves them in the rescue duty file and exports them to PDF.
// Changes live in the table until they are saved.
class RescueRosterDialog : public QDialog {
    Q_OBJECT
public:
    // `yearSheet` is the main window's sheet of `year`, read to find the crew's
    // shift on a turn's first day; it must outlive the window.
    RescueRosterDialog(const Grid& yearSheet, int year, const QString& chosenCrew,
                       QWidget* parent = nullptr);
    ~RescueRosterDialog() override;

    static constexpr int DesignWidth = 467;
    static constexpr int DesignHeight = 398;
    // The crews of the crew box, in order.
    static const QStringList CrewItems;
    static inline const QString NotThursdayMessage =
        QStringLiteral("Turnus musí záčínat čtvrtkem!");

    QMenuBar* mainMenu;
    QMenu* exportMenu;
    QAction* exportPdfAction;          // "Do PDF"
    QAction* saveAction;               // "Uložit"
    QAction* saveAndCloseAction;       // "Uložit a zavřít"
    QAction* closeWithoutSavingAction; // "Zavřít bez uložení"
    QLabel* workerNameLabel;
    QLineEdit* workerNameEdit; // "Jméno -"
    QLabel* crewLabel;
    QComboBox* crewBox; // "Směna - "
    QTableWidget* turnsTable;
    QSpinBox* turnToDeleteBox;             // row to delete, 0 to 12
    QPushButton* deleteTurnButton;         // "Smaž turnus"
    QPushButton* saveButton;               // "Uložit"
    QPushButton* saveAndCloseButton;       // "Uložit a zavřít"
    QPushButton* closeWithoutSavingButton; // "Zavřít bez uložení"

    QString shownCrew; // the crew shown; empty until the box has a selection

    // Work methods; they raise UserError, the handlers run them guarded.
    void initialize();
    void showWorkerName();
    void readRoster();
    void checkTurns();
    void saveRoster();
    void onCrewChanged();
    void deleteTurn();
    void exportPdf();

    // The turn rows as the table shows them, and back.
    rescue::RosterTable table() const;
    void showTable(const rescue::RosterTable& rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildTable();
    void buildMenu();
    // Runs a handler inside the error guard; false when an error ended it.
    bool command(void (RescueRosterDialog::*handler)());
    void saveAndClose();
    // Checks the table once the current event is done.
    void scheduleCheck();

    const Grid& yearSheet_;
    const int year_;
    const QString chosenCrew_;
    bool filling_ = false;   // the window itself is writing the table
    bool computing_ = false; // checkTurns is running
    bool shown_ = false;
    bool checkPending_ = false;
};

} // namespace velorim
