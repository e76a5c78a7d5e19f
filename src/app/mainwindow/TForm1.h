#pragma once

#include "GridView.h"
#include "MainMenu.h"

#include <QMainWindow>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabBar;
class QToolButton;

namespace velorim {

// The main window: the year sheet with the choice of calendar type, crew and
// year. It reads its widgets, has core compute the sheet and shows the result.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Size of the sheet in the window's normal state.
    static constexpr int DesignGridWidth = 959;
    static constexpr int DesignGridHeight = 600;

    // Widgets.
    QLabel* AdvPanel1;        // top panel
    GridView* AdvStringGrid1; // the year sheet
    QFrame* AdvPanel2;        // bottom panel
    QTabBar* AdvOfficeTabSet1;
    QLabel* Label1;
    QComboBox* AdvComboBox1;
    QLabel* Label2;
    QSpinBox* AdvSpinEdit1;
    QPushButton* Button1;
    QToolButton* SpeedButton1;
    QStatusBar* AdvOfficeStatusBar1;
    QLabel* StatusPanel1; // first panel of the status bar
    MainMenu MainMenu1;

    // State read by the side windows.
    QString KalendarPro;
    QString VybranaSmena;
    quint16 Rok = 0;
    QString Podnik;
    QString Podnik1;
    int VypocetKV = 1;
    int VypocetDov = 1;
    int Kvartaly = 1;
    int ObnovaDat = 0;
    double Dovolena = 0;
    QString Cesta;

    int zmena = 0;           // 1 once the sheet has been zoomed or the type chosen
    int NacistDovolenou = 0; // 1 while the vacation overlay is shown

    // The lines of the sheet: a blue line left of each week, a black one under
    // each month and under the overview line.
    static CellBorders AdvStringGrid1GetCellBorder(int row, int col);

    void StartProgramu();
    void Vypocty();
    void ZmenVelikost();

    // Event handlers.
    void AdvOfficeTabSet1Change(int tab);
    void AdvComboBox1Select(int index);
    void Button1Click();
    void SpeedButton1Click();
    void Konec1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanels();
    void connectCommands();
    void setDesignSize(bool fixed);
    void OznacSmenu(int tab);
    void selectCrewTab(int tab);

    QSize fittedGridSize_; // the sheet size ZmenVelikost last fitted to
};

} // namespace velorim
