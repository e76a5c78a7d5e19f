// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include "Clock.h"
#include "Messages.h"
#include "SideBarMenu.h"
#include "TodayDisplay.h"
#include "TopPanel.h"
#include "YearChange.h"
#include "ZoomToggle.h"
#include "calendar/Catalogue.h"
#include "calendar/CrewOffer.h"
#include "calendar/CustomRotas.h"
#include "calendar/YearSheet.h"
#include "help/HelpCommands.h"
#include "maintenancedialogs/MaintenanceCommands.h"
#include "output/SheetOutput.h"
#include "planner/VacationPlannerWindow.h"
#include "rescueroster/RescueCommands.h"
#include "rotaeditor/CustomRotaChanges.h"
#include "settings/Startup.h"
#include "settingsdialog/SettingsDialog.h"
#include "sync/AutoSync.h"
#include "sync/SyncDialog.h"
#include "team/TeamOverviewWindow.h"
#include "vacation/PlanFile.h"
#include "vacation/PlannerSheet.h"
#include "widgets/ElidedLabel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace velorim {

namespace {
// The message when the type to be shown is no calendar type any more.
QString missingTypeText(const QString& missing, const QString& shown, bool saved) {
    if (saved)
        return QStringLiteral("Typ kalendáře „%1“ uložený v Nastavení neexistuje, zobrazen je typ "
                              "„%2“. Typ pro spuštění programu vyberte v Nastavení.")
            .arg(missing, shown);
    return QStringLiteral("Typ kalendáře „%1“ už neexistuje, zobrazen je typ „%2“.")
        .arg(missing, shown);
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    // A fixed border without a maximise button: the size changes only
    // through the zoom button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Velorim"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    mainMenu_.build(menuBar());
    buildPanels();
    today_ = new TodayDisplay(document_, sheetView_, statusArea_);
    autoSync_ = new app::AutoSync(this);
    connect(autoSync_, &app::AutoSync::statusChanged, syncLabel_, &ElidedLabel::setFullText);
    connectCommands();
    setDesignSize(true);

    // Start-up.
    command([this] { start(); });
    autoSync_->start();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectCommands() {
    connect(&document_, &calendar::YearSheetDocument::changed, this, &MainWindow::showSheet);
    connect(crewTabs_, &QTabBar::currentChanged, this, &MainWindow::onCrewTabChanged);
    connect(calendarTypeBox_, &QComboBox::activated, this, &MainWindow::onCalendarTypeChosen);
    connect(computeButton_, &QPushButton::clicked, this, &MainWindow::computeSheet);
    connect(zoomButton_, &QToolButton::clicked, this, &MainWindow::toggleZoom);

    // Every item the window carries out is enabled and runs `run`.
    const auto onItem = [this](QAction* item, const std::function<void()>& run) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, run);
    };
    const auto on = [this, &onItem](QAction* item, void (MainWindow::*handler)()) {
        onItem(item, [this, handler] { (this->*handler)(); });
    };
    // A crew item shows the crew of its tab; "Ranní semitský" stands for tab 1.
    for (int tab = 0; tab < calendar::crewNames().size(); ++tab)
        onItem(mainMenu_.crewItemForTab(tab, false), [this, tab] { crewItemClick(tab); });
    onItem(mainMenu_.ranniSemitskyAction, [this] { crewItemClick(1); });
    on(mainMenu_.settingsAction, &MainWindow::openSettings);
    on(mainMenu_.loadVacationAction, &MainWindow::loadVacation);
    on(mainMenu_.planVacationAction, &MainWindow::planVacation);
    on(mainMenu_.teamOverviewAction, &MainWindow::showTeamOverview);
    on(mainMenu_.restartAction, &MainWindow::restart);
    on(mainMenu_.quitAction, &MainWindow::quit);

    // The commands of the sheet read the document; the maintenance windows
    // need the working directory; the others no more than the window over
    // which they open.
    using SheetCommand = void (*)(calendar::YearSheetDocument&, QWidget*);
    const auto onSheet = [this, &onItem](QAction* item, SheetCommand handler) {
        onItem(item, [this, handler] { handler(document_, this); });
    };
    onSheet(mainMenu_.loadRescueAction, &velorim::loadRescueDuties);
    onSheet(mainMenu_.planRescueAction, &velorim::planRescueRoster);
    onSheet(mainMenu_.exportPdfAction, &output::exportPdf);
    onSheet(mainMenu_.exportXlsAction, &output::exportXls);
    onSheet(mainMenu_.exportIcsAction, &output::exportIcs);
    onSheet(mainMenu_.previewAction, &output::showPrintPreview);
    onSheet(mainMenu_.printAction, &output::printSheet);
    on(mainMenu_.syncAction, &MainWindow::openSync);
    using FolderCommand = void (*)(const QString&, QWidget*);
    for (const auto& [item, handler] :
         {std::pair<QAction*, FolderCommand>{mainMenu_.backupAction, &velorim::backUpData},
          {mainMenu_.restoreAction, &velorim::restoreData},
          {mainMenu_.deleteDataAction, &velorim::deleteData}})
        onItem(item, [this, command = handler] { command(document_.workingDir(), this); });
    using WindowCommand = void (*)(QWidget*);
    for (const auto& [item, handler] :
         {std::pair<QAction*, WindowCommand>{mainMenu_.helpAction, &velorim::openHelp},
          {mainMenu_.helpPdfAction, &velorim::openHelpPdf},
          {mainMenu_.aboutAction, &velorim::showAbout}})
        onItem(item, [this, command = handler] { command(this); });
}

void MainWindow::setDesignSize(bool fixed) {
    if (fixed) {
        sheetView_->setFixedSize(DesignGridWidth, DesignGridHeight);
        centralWidget()->layout()->activate();
        layout()->activate();
        setFixedSize(sizeHint());
    } else {
        sheetView_->setMinimumSize(0, 0);
        sheetView_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void MainWindow::start() {
    calendar::YearSheetDocument& d = document_;
    d.setWorkingDir(QDir::currentPath());
    QString missingType; // the type to be shown when it is no calendar type
    if (startMode_ == StartMode::FromSettings) {
        // The custom rotas first: the settings may name one of them.
        const calendar::LoadedRotas rotas = calendar::loadCustomRotas();
        refreshCalendarTypeBox();
        // A rota file that cannot be read is named, so that a missing custom
        // type below is not taken for one that was deleted.
        if (!rotas.fileProblem.isEmpty()) showMessage(rotas.fileProblem);
        if (!rotas.skipped.isEmpty()) showMessage(calendar::skippedRotasText(rotas.skipped));
        yearBox_->setValue(today().year());
        d.setYear(yearBox_->value());
        const settings::StartupSettings s = settings::readStartupSettings(d.year());
        d.setCalendarType(s.calendarType);
        settings::CalendarRules rules = s.rules;
        if (!calendar::isKnownCalendarType(d.calendarType())) {
            // An empty name is no choice to tell about: the first type, as
            // without the file.
            missingType = d.calendarType();
            d.setCalendarType(calendar::calendarTypeNames().front());
            rules = settings::readCalendarRules(d.calendarType(), d.year());
        }
        d.setCrew(rules.crew);
        d.setComputeSlidingDays(rules.computeSlidingDays);
        d.setComputeVacationFund(rules.computeVacationFund);
        d.setSettingsFirmName(rules.settingsFirmName);
        d.setColorQuarters(rules.colorQuarters);
    } else {
        d.setCalendarType(typeBoxText());
        if (!calendar::isKnownCalendarType(d.calendarType())) {
            missingType = d.calendarType();
            d.setCalendarType(calendar::calendarTypeNames().front());
            keepCrewOf(d.calendarType());
        }
        // The morning types have one crew each: it is taken whatever was chosen.
        if (const QString forced = calendar::forcedCrewOf(d.calendarType()); !forced.isEmpty())
            d.setCrew(forced);
        // The crew and the computing rules stay as they were.
        const settings::CalendarRules r = settings::readCalendarRules(d.calendarType(), d.year());
        d.setSettingsFirmName(r.settingsFirmName);
        d.setColorQuarters(r.colorQuarters);
    }
    if (!missingType.isEmpty())
        showMessage(
            missingTypeText(missingType, d.calendarType(), startMode_ == StartMode::FromSettings));

    // Every tab change below recomputes, and "Ranní" and the end recompute
    // again. Nothing a computation reads changes after the first of them, so
    // the sheet is computed once, at the first of these points: the sheet,
    // the stored figures and the step at which an error stops are the same.
    bool computed = applyCrewOffer();
    mainMenu_.rescueMenu->menuAction()->setVisible(calendar::hasRescueDuty(d.calendarType()));

    // A crew the type does not offer stays selected, its tab active though hidden.
    const int tab = calendar::crewTabIndex(d.crew());
    if (tab >= 0 && makeTabActive(tab)) computed = true;
    if (calendar::isMorningCrew(d.crew()) && !computed) {
        recompute();
        computed = true;
    }
    showTypeInBox(d.calendarType());
    if (!computed) recompute();
}

void MainWindow::recompute() {
    // A text that is no year stops there, before anything is touched.
    document_.compute(yearBox_->text());
}

void MainWindow::showSheet() {
    const calendar::RotaInfo& info = document_.result().rotaInfo;
    statusLabel_->setText(sheetStatusText(info));
    headingLabel_->setText(topPanelHtml(info));
    setWindowTitle(sheetCaption(info));
    SideBarMenu::setCaption(info.sidebarCaption);
    sheetView_->refresh();
    autoSync_->followSheet(document_.calendarType(), document_.crew(), document_.year());
}

void MainWindow::fitToWindow() {
    startMode_ = StartMode::FromTypeBox;
    // The sheet has neither frame nor scroll bars: its size is its viewport's.
    const int h = sheetView_->height();
    const int w = sheetView_->width();
    fittedGridSize_ = sheetView_->size();

    document_.editGrid([h](Grid& g) {
        g.setAllRowHeights(int(std::trunc((h - 599) / 29.0)) + 22);
        const int points = int(std::trunc((h - 599) / 29.0 * 0.5)) + 8;
        g.setFontSize(points);
        g.setFixedFontSize(points);
    });

    start();

    document_.editGrid(
        [w](Grid& g) { g.fixedColWidth() = int(std::trunc((w - 894) / 42.0)) + 65; });
    if (document_.vacationShown()) drawVacationPlan();
}

void MainWindow::drawVacationPlan() {
    const calendar::YearSheetDocument& d = document_;
    const QString plan = vacation::readPlan(d.calendarType(), d.year(), d.crew());
    if (plan.isEmpty()) {
        document_.setVacationShown(false);
        showMessage(QStringLiteral("Pro vybranou směnu není dovolená zapsána"));
        return;
    }
    // Entries drawn before a faulty one stay on the sheet.
    document_.editGrid([&plan](Grid& g) { vacation::drawVacationOverlay(g, plan); });
}

void MainWindow::loadVacation() {
    command([this] {
        document_.setVacationShown(true);
        drawVacationPlan();
    });
}

void MainWindow::planVacation() {
    command([this] {
        // A new planner every time, built from the sheet as it is now.
        const calendar::YearSheetDocument& d = document_;
        VacationPlannerWindow planner(vacation::PlannerInput{d.calendarType(), d.crew(), d.year(),
                                                             d.firmName(), d.colorQuarters(),
                                                             d.grid()},
                                      this);
        planner.exec();
    });
}

void MainWindow::showTeamOverview() {
    command([this] {
        TeamOverviewWindow overview(
            TeamOverviewInput{document_.calendarType(), document_.crew(), document_.year()}, this);
        overview.exec();
    });
}

void MainWindow::openSync() {
    // The window alone talks to the server while it is open.
    autoSync_->suspend();
    app::openSyncDialog(document_.calendarType(), document_.crew(), document_.year(), this);
    autoSync_->resume();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window manager may finish a maximise or restore only after the
    // zoom button's handler has run: fit the sheet again to its final size.
    if (watched == sheetView_ && event->type() == QEvent::Resize &&
        startMode_ == StartMode::FromTypeBox && sheetView_->size() != fittedGridSize_)
        command([this] { fitToWindow(); });
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::command(const std::function<void()>& work) {
    runGuarded(this, work);
}

QString MainWindow::typeBoxText() const {
    // A type the box no longer lists (a rota just deleted) is held as the
    // box's placeholder until start puts another in its place.
    return calendarTypeBox_->currentIndex() >= 0 ? calendarTypeBox_->currentText()
                                                 : calendarTypeBox_->placeholderText();
}

void MainWindow::showTypeInBox(const QString& type) {
    calendarTypeBox_->setCurrentIndex(calendarTypeBox_->findText(type, Qt::MatchExactly));
    calendarTypeBox_->setPlaceholderText(calendarTypeBox_->currentIndex() < 0 ? type : QString());
}

void MainWindow::onCalendarTypeChosen(int) {
    command([this] {
        startMode_ = StartMode::FromTypeBox;
        document_.setSettingsFirmName(QString());
        start();
    });
}

void MainWindow::computeSheet() {
    command([this] {
        const int newYear = calendar::parseYear(yearBox_->text());
        // A failed copy ends the command here: no new year, the sheet as it was.
        if (newYear != document_.year())
            copySettingsToNewYear(document_.calendarType(), document_.year(), newYear);
        document_.setVacationShown(false);
        recompute();
    });
}

void MainWindow::toggleZoom() {
    zoom_->toggle();
}

void MainWindow::restart() {
    command([this] {
        startMode_ = StartMode::FromSettings;
        start();
    });
}

void MainWindow::openSettings() {
    SettingsDialog dialog(document_.year(),
                          this); // loads its data when created and reports its own errors
    followSettings(dialog);
    dialog.exec();
}

void MainWindow::followSettings(SettingsDialog& dialog) {
    // Both computing options act at once, saved or not; the rest of the
    // settings is read again at the next start.
    connect(&dialog, &SettingsDialog::vacationComputingChosen, this,
            [this](bool computed) { document_.setComputeVacationFund(computed); });
    connect(&dialog, &SettingsDialog::slidingDaysComputingChosen, this,
            [this](bool computed) { document_.setComputeSlidingDays(computed); });
    connect(&dialog, &SettingsDialog::quarterColorPreviewed, this, &MainWindow::paintQuarter);
    connect(&dialog, &SettingsDialog::customRotasChanged, this, &MainWindow::followCustomRotas);
}

void MainWindow::followCustomRotas(const CustomRotaChanges& changes) {
    command([this, changes] {
        const QString shown = document_.calendarType();
        refreshCalendarTypeBox();
        if (!changes.affects(shown)) return;
        // As though the rota were chosen in the type box under its name now;
        // start gives way to the first type when it is gone.
        const QString type = changes.nameAfter(shown);
        if (calendar::isKnownCalendarType(type)) keepCrewOf(type);
        showTypeInBox(type);
        startMode_ = StartMode::FromTypeBox;
        start();
    });
}

void MainWindow::keepCrewOf(const QString& type) {
    const int tab = calendar::crewTabIndex(document_.crew());
    if (tab < 0 || !calendar::crewOffer(type).tabVisible[std::size_t(tab)])
        document_.setCrew(calendar::crewNames().front());
}

void MainWindow::refreshCalendarTypeBox() {
    const QString shown = typeBoxText();
    const QSignalBlocker blocker(calendarTypeBox_);
    calendarTypeBox_->clear();
    calendarTypeBox_->addItems(calendar::calendarTypeNames());
    showTypeInBox(shown);
}

void MainWindow::paintQuarter(int quarter, Color color) {
    document_.editGrid([quarter, color](Grid& grid) {
        for (int month = 3 * quarter - 2; month <= 3 * quarter; ++month) {
            const int row = calendar::dayRow(month);
            if (grid.isValid(0, row)) grid.color(0, row) = color;
        }
    });
}

void MainWindow::quit() {
    close();
}

} // namespace velorim
