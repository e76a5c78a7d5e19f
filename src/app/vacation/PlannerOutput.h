#pragma once

#include <QString>

class QWidget;

namespace velorim {
class GridView;
}

namespace velorim::vacation {

// What the planner's outputs need to know of the sheet they write.
struct PlannerInfo {
    QString calendarType; // KalendarPro
    QString podnik;       // the firm's long name
    int rok = 0;
    QString crew;         // VybranaSmena
};

// Each command reads the output settings of "Nastaveni.dat" afresh and runs
// inside the window's error guard: a failure shows the error box and nothing
// is confirmed.

// "Export" › "Kalendář": the planner sheet as it is on the screen.
void exportPlannerPdf(GridView& sheet, const PlannerInfo& info, QWidget* window);
void exportPlannerWorkbook(GridView& sheet, const PlannerInfo& info, QWidget* window);
// "Tisk" › "Náhled" and "Vytisknout".
void previewPlanner(GridView& sheet, QWidget* window);
void printPlanner(GridView& sheet, QWidget* window);
// "Export" › "Dovolená": opens the export preview built from the saved plan,
// modal; `exportuj` 0 writes a PDF, 1 a workbook.
void openVacationExport(const PlannerInfo& info, int exportuj, QWidget* window);

} // namespace velorim::vacation
