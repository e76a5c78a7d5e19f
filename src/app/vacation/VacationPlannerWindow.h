#pragma once

#include "GridView.h"
#include "vacation/PlannerOutput.h"
#include "vacation/PlannerSheet.h"

#include <QDialog>
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

namespace velorim {

class CodeEditor;

// What the planner takes from the main window when it opens.
struct PlannerInput {
    QString KalendarPro;
    QString VybranaSmena;
    int Rok = 0;
    QString Podnik;
    int Kvartaly = 1;
    Grid yearSheet; // the main window's sheet as it is at that moment
};

// "Plánování dovolené": the crew's planning days of the year, one code per
// day picked from a list of what the funds still allow, with the month
// figures and the funds beside and below. Built afresh at every opening; the
// constructor raises UserError when the funds cannot be computed.
class VacationPlannerWindow : public QDialog {
    Q_OBJECT
public:
    explicit VacationPlannerWindow(PlannerInput input, QWidget* parent = nullptr);
    ~VacationPlannerWindow() override;

    static constexpr int ClientWidth = 986;
    static constexpr int ClientHeight = 659;
    static constexpr int DesignGridWidth = 980;
    static constexpr int DesignGridHeight = 582;

    // Widgets.
    QWidget* AdvPanel1;
    QLabel* HeadingLabel; // the HTML heading of AdvPanel1
    QPushButton* SpeedButton1;
    GridView* AdvStringGrid1;
    QWidget* AdvPanel2;
    QPushButton* Button2; // "Uložit"
    QPushButton* Button3; // "Uložit a zavřít"
    QPushButton* Button1; // "Zavřít bez uložení"
    QPushButton* Button5; // "Načti dovolenou"
    QPushButton* Button4; // "Kontrola dovolené"
    QMenuBar* AdvMainMenu1;
    QMenu* Dovolena1;
    QAction* NactiDovolenou1;
    QAction* Kontrola1;
    QAction* Ulozit1;
    QMenu* Export1;
    QMenu* Kalendar1;
    QAction* KalendarPDF1;
    QAction* KalendarExcel1;
    QMenu* DovolenaExport1;
    QAction* DovolenaPDF1;
    QAction* DovolenaXLS1;
    QMenu* Tisk1;
    QAction* Nahled1;
    QAction* Vytisknout1;
    QMenu* Zachranka1;
    QAction* Nacist1;
    QAction* Poslat1;
    QAction* Zpet1;

    // State.
    const PlannerInput input;
    vacation::PlannerLayout sheetLayout; // where days and summaries stand
    vacation::PlannerFunds funds;        // DniDO, HodDo, HodKV, DniNV, KVNe, jmeno
    vacation::Remaining remaining;       // Dv, Kv, Nv after the last count
    int zprava = 0;                      // 1: a save is confirmed with a message
    int Poslat = 0;                      // 1 while the send command runs
    int exportuj = 0;                    // 0 PDF, 1 workbook

    // The work methods raise UserError; the handlers run them guarded.
    void NactiIni();
    void Vypocty();
    void Dovolena();
    void UlozDovolenou();
    void NactiDovolenou();
    void ZmenVelikost();

    // The editor of a cell after a click, as the grid asks for it.
    vacation::EditorKind AdvStringGrid1GetEditorType(int col, int row) const;
    QStringList AdvStringGrid1GetEditorProp(int col, int row);
    void AdvStringGrid1ClickCell(int col, int row);
    CodeEditor* editor() const { return editor_; }

    // Commands.
    void Ulozit1Click();
    void Button2Click();
    void Button3Click();
    void Button1Click();
    void Zpet1Click();
    void Kontrola1Click();
    void Button4Click();
    void NactiDovolenou1Click();
    void Button5Click();
    void Poslat1Click();
    void Nacist1Click();
    void SpeedButton1Click();

    vacation::PlannerInfo info() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanels();
    void buildMenu();
    void setDesignSize(bool fixed);
    void command(const std::function<void()>& work);
    void codeChosen(int col, int row, const QString& code);

    CodeEditor* editor_ = nullptr;
    QStringList lastList_; // the list built for the last empty entry cell
    bool listBuilt_ = false;
    QString keptEntries_; // plan entries the last load found no day for
    bool zoomed_ = false;
};

} // namespace velorim
