// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridView.h"
#include "MainMenu.h"
#include "calendar/YearSheetDocument.h"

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

namespace velorim::app {
class AutoSync;
}

namespace velorim {

struct CustomRotaChanges;
class ElidedLabel;
class SettingsDialog;
class TodayDisplay;
class ZoomToggle;

// The main window: the year sheet with the choice of calendar type, crew and
// year. It reads its widgets into its document, which computes the sheet, and
// shows the document as it changes.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Size of the sheet in the window's normal state.
    static constexpr int DesignGridWidth = 959;
    static constexpr int DesignGridHeight = 600;

    // What start() takes the type from: the settings files and this year, or
    // the type box (after a choice there or a zoom). Either way a type that
    // is no calendar type any more (a custom rota deleted or gone from the
    // rota file) gives way to the first built-in type, with one message
    // naming it; a saved one stays saved.
    enum class StartMode { FromSettings, FromTypeBox };
    StartMode startMode() const { return startMode_; }

    // The year sheet shown, with what was asked for.
    calendar::YearSheetDocument& document() { return document_; }
    const calendar::YearSheetDocument& document() const { return document_; }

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
    void openSync();         // "Export" / "Synchronizace kalendáře…"
    void restart();
    void quit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanels();
    // Shows the sheet as the document has it now, with its texts.
    void showSheet();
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

    calendar::YearSheetDocument document_;
    StartMode startMode_ = StartMode::FromSettings;

    // Widgets.
    QLabel* headingLabel_; // top panel
    GridView* sheetView_;  // the year sheet
    QFrame* controlPanel_; // bottom panel
    QTabBar* crewTabs_;
    QLabel* calendarTypeLabel_;
    QComboBox* calendarTypeBox_;
    QLabel* yearLabel_;
    QSpinBox* yearBox_;
    QPushButton* computeButton_;
    QToolButton* zoomButton_;
    QStatusBar* statusArea_;
    QLabel* statusLabel_;    // first panel of the status bar
    ElidedLabel* syncLabel_; // the automatic calendar sync's last outcome
    MainMenu mainMenu_;

    QSize fittedGridSize_; // the sheet size fitToWindow last fitted to
    std::unique_ptr<ZoomToggle> zoom_;
    TodayDisplay* today_; // today's frame and the status bar's right side
    app::AutoSync* autoSync_;
};

} // namespace velorim
