// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridView.h"
#include "MainMenu.h"

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabBar;
class QToolButton;

namespace velorim {

struct CustomRotaChanges;
class SettingsDialog;
class TodayDisplay;
class ZoomToggle;

// The main window: the year sheet with the choice of calendar type, crew and
// year. It reads its widgets, has core compute the sheet and shows the result.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Size of the sheet in the window's normal state.
    static constexpr int DesignGridWidth = 959;
    static constexpr int DesignGridHeight = 600;

    // Widgets.
    QLabel* headingLabel; // top panel
    GridView* sheetView;  // the year sheet
    QFrame* controlPanel; // bottom panel
    QTabBar* crewTabs;
    QLabel* calendarTypeLabel;
    QComboBox* calendarTypeBox;
    QLabel* yearLabel;
    QSpinBox* yearBox;
    QPushButton* computeButton;
    QToolButton* zoomButton;
    QStatusBar* statusArea;
    QLabel* statusLabel; // first panel of the status bar
    MainMenu mainMenu;

    // State read by the side windows.
    QString calendarType;     // calendar type, as its name in the type box
    QString crew;             // crew: "Ranní", "Denní A", "Denní B", "Směna A" to "Směna E"
    quint16 year = 0;         // year of the sheet shown
    QString workingDir;       // working directory at the last start
    QString firmName;         // firm name shown
    QString settingsFirmName; // firm name from the settings; empty: the rota's own
    bool computeSlidingDays = false;  // the totals compute the sliding days off
    bool computeVacationFund = false; // the totals compute the vacation fund
    bool colorQuarters = false;       // the month names are coloured by quarter
    double vacationFundHours = 0;

    // What start() takes the type from: the settings files and this year, or
    // the type box (after a choice there or a zoom). Either way a type that
    // is no calendar type any more (a custom rota deleted or gone from the
    // rota file) gives way to the first built-in type, with one message
    // naming it; a saved one stays saved.
    enum class StartMode { FromSettings, FromTypeBox };
    StartMode startMode = StartMode::FromSettings;
    bool vacationShown = false; // while the vacation overlay is shown

    // The work methods raise UserError; the handlers below run them inside
    // the error guard.
    void start();
    void recompute();
    void fitToWindow();
    // Draws the saved vacation plan of the crew on the sheet.
    void drawVacationPlan();
    // Lists calendar::calendarTypeNames() again in the type box, keeping the
    // type it shows; nothing is chosen or computed.
    void refreshCalendarTypeBox();

    // Event handlers: each one is a command of its own.
    void onCrewTabChanged(int tab);
    void onCalendarTypeChosen(int index);
    void computeSheet();
    void toggleZoom();
    void openSettings();
    // Follows a settings dialog while it is open: the computing options it
    // sets for the next computation and the quarter colours it shows.
    void followSettings(SettingsDialog& dialog);
    // Follows the custom rotas' changes: the type box lists the rotas there
    // are; the rota shown is shown under its new name and computed again
    // when it was renamed or edited, and gives way when it was deleted.
    void followCustomRotas(const CustomRotaChanges& changes);
    void loadVacation();     // "Dovolená" / "Načíst"
    void planVacation();     // "Dovolená" / "Plánovat"
    void showTeamOverview(); // "Dovolená" / "Přehled týmu…"
    void loadRescueDuties(); // "Záchranka" / "Načíst" (rescue/RescueCommands.cpp)
    void planRescueRoster(); // "Záchranka" / "Plánovat"
    void restart();
    void quit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanels();
    void connectCommands();
    void setDesignSize(bool fixed);
    // The month names of a quarter in `color` on the sheet as it stands.
    void paintQuarter(int quarter, Color color);
    void command(const std::function<void()>& work);

    // Crews (CrewChoice.cpp).
    bool applyCrewOffer();
    bool makeTabActive(int tab);
    void crewTabChanged(int tab);
    void checkCrewItem(int tab);
    void crewItemClick(int tab);

    // The crew stays when `type` has a pattern for it; otherwise "Ranní",
    // which every type has, so that no sheet is empty for a crew that went.
    void keepCrewOf(const QString& type);

    // The calendar type box.
    QString typeBoxText() const;
    void showTypeInBox(const QString& type);

    QSize fittedGridSize_; // the sheet size fitToWindow last fitted to
    std::unique_ptr<ZoomToggle> zoom_;
    TodayDisplay* today_; // today's frame and the status bar's right side
};

} // namespace velorim
