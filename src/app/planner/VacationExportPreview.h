// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "planner/PlannerOutput.h"

#include <QDialog>
#include <functional>

class QFrame;
class QPushButton;

namespace velorim {

class GridView;

// "Export dovolené - Náhled": the compact sheet of the crew's saved vacation
// plan (not the planner's unsaved entries), built when the window is created,
// and the button "Exportovat" that writes it to the desktop as a PDF or a
// workbook. The window stays open after an export.
class VacationExportPreview : public QDialog {
    Q_OBJECT
public:
    VacationExportPreview(const vacation::PlannerInfo& info, vacation::ExportFormat format,
                          QWidget* parent = nullptr);

    static constexpr int DesignWidth = 833;
    static constexpr int DesignHeight = 535;

    QFrame* sheetFrame;
    GridView* sheetView;
    QPushButton* exportButton; // "Exportovat"

    QString workerName; // the worker's name of the crew
    vacation::ExportFormat format;

    // Builds the export sheet from the calendar settings and the saved plan.
    // An error (a shift length of 0, an entry that is no date) shows its
    // message; the sheet keeps what was built before it.
    void buildSheet();
    // Writes the sheet to the desktop; returns the file's path, empty when
    // the export failed (its error was shown).
    QString computeSheet();

    const vacation::PlannerInfo& info() const { return info_; }

private:
    vacation::PlannerInfo info_;
};

// Shows the window modally. Tests hand in a presenter that takes the window
// instead, so no test waits on it; an empty function brings the modal window
// back.
using ExportWindowPresenter = std::function<void(VacationExportPreview& window)>;
void setExportWindowPresenter(ExportWindowPresenter presenter);
void showExportWindow(VacationExportPreview& window);

} // namespace velorim
