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
#include "rotaeditor/CustomRotaChanges.h"
#include "settings/Startup.h"
#include "settingsdialog/SettingsDialog.h"
#include "team/TeamOverviewWindow.h"
#include "vacation/PlanFile.h"
#include "vacation/PlannerSheet.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProxyStyle>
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
constexpr int TopPanelHeight = 26;

// The message when the type to be shown is no calendar type any more.
QString missingTypeText(const QString& missing, const QString& shown, bool saved) {
    if (saved)
        return QStringLiteral("Typ kalendáře „%1“ uložený v Nastavení neexistuje, zobrazen je typ "
                              "„%2“. Typ pro spuštění programu vyberte v Nastavení.")
            .arg(missing, shown);
    return QStringLiteral("Typ kalendáře „%1“ už neexistuje, zobrazen je typ „%2“.")
        .arg(missing, shown);
}

// Narrower tabs, so that the eight crews and the fields beside them fit the
// width of the sheet.
class CompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    // A fixed border without a maximise button: the size changes only
    // through the zoom button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Velorim"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    mainMenu.build(menuBar());
    buildPanels();
    today_ = new TodayDisplay(*this);
    connectCommands();
    setDesignSize(true);

    // Start-up.
    startMode = StartMode::FromSettings;
    vacationShown = false;
    command([this] { start(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::buildPanels() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    headingLabel = new QLabel(central);
    headingLabel->setObjectName(QStringLiteral("headingLabel"));
    headingLabel->setTextFormat(Qt::RichText);
    headingLabel->setAlignment(Qt::AlignCenter);
    headingLabel->setFixedHeight(TopPanelHeight);
    headingLabel->setFrameShape(QFrame::StyledPanel);
    QFont panelFont = font();
    panelFont.setPointSize(10);
    panelFont.setBold(true);
    headingLabel->setFont(panelFont);
    column->addWidget(headingLabel);

    sheetView = new GridView(central);
    sheetView->setObjectName(QStringLiteral("sheetView"));
    sheetView->setAccessibleName(QStringLiteral("Kalendář"));
    sheetView->setBorderFunction(output::yearSheetBorders);
    sheetView->installEventFilter(this);
    column->addWidget(sheetView, 1);

    controlPanel = new QFrame(central);
    controlPanel->setObjectName(QStringLiteral("controlPanel"));
    controlPanel->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(controlPanel);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);

    crewTabs = new QTabBar(controlPanel);
    crewTabs->setObjectName(QStringLiteral("crewTabs"));
    crewTabs->setDrawBase(false);
    crewTabs->setExpanding(false);
    crewTabs->setUsesScrollButtons(false);
    crewTabs->setShape(QTabBar::RoundedSouth);
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(crewTabs);
    crewTabs->setStyle(tabStyle);
    for (const QString& crew : calendar::crewNames())
        crewTabs->addTab(crew);
    crewTabs->setCurrentIndex(0);
    row->addWidget(crewTabs);
    row->addStretch(1);

    calendarTypeLabel = new QLabel(QStringLiteral("Kalendář -"), controlPanel);
    calendarTypeBox = new QComboBox(controlPanel);
    calendarTypeBox->setObjectName(QStringLiteral("calendarTypeBox"));
    calendarTypeBox->addItems(calendar::calendarTypeNames());
    calendarTypeBox->setMaxVisibleItems(20);
    // The box is narrower than the longest name; its list shows them whole.
    calendarTypeBox->view()->setMinimumWidth(calendarTypeBox->sizeHint().width());
    calendarTypeBox->setFixedWidth(145);
    calendarTypeLabel->setBuddy(calendarTypeBox);
    row->addWidget(calendarTypeLabel);
    row->addWidget(calendarTypeBox);

    yearLabel = new QLabel(QStringLiteral("Rok - "), controlPanel);
    yearBox = new QSpinBox(controlPanel);
    yearBox->setObjectName(QStringLiteral("yearBox"));
    yearBox->setRange(1, 9999);
    yearBox->setGroupSeparatorShown(false);
    yearLabel->setBuddy(yearBox);
    row->addWidget(yearLabel);
    row->addWidget(yearBox);

    computeButton = new QPushButton(QStringLiteral("Vypočítat"), controlPanel);
    computeButton->setObjectName(QStringLiteral("computeButton"));
    row->addWidget(computeButton);

    zoomButton = new QToolButton(controlPanel);
    zoomButton->setObjectName(QStringLiteral("zoomButton"));
    zoom_ = std::make_unique<ZoomToggle>(
        this, zoomButton, [this](bool fixed) { setDesignSize(fixed); },
        [this] { command([this] { fitToWindow(); }); });
    zoomButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(zoomButton);

    column->addWidget(controlPanel);
    setCentralWidget(central);

    statusArea = new QStatusBar(this);
    statusArea->setObjectName(QStringLiteral("statusArea"));
    statusArea->setSizeGripEnabled(false);
    statusLabel = new QLabel(statusArea);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusArea->addWidget(statusLabel, 1);
    setStatusBar(statusArea);
}

void MainWindow::connectCommands() {
    connect(crewTabs, &QTabBar::currentChanged, this, &MainWindow::onCrewTabChanged);
    connect(calendarTypeBox, &QComboBox::activated, this, &MainWindow::onCalendarTypeChosen);
    connect(computeButton, &QPushButton::clicked, this, &MainWindow::computeSheet);
    connect(zoomButton, &QToolButton::clicked, this, &MainWindow::toggleZoom);

    const auto on = [this](QAction* item, void (MainWindow::*handler)()) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, handler);
    };
    // A crew item shows the crew of its tab; "Ranní semitský" stands for tab 1.
    const auto onCrew = [this](QAction* item, int tab) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, tab] { crewItemClick(tab); });
    };
    for (int tab = 0; tab < calendar::crewNames().size(); ++tab)
        onCrew(mainMenu.crewItemForTab(tab, false), tab);
    onCrew(mainMenu.ranniSemitskyAction, 1);
    on(mainMenu.settingsAction, &MainWindow::openSettings);
    on(mainMenu.loadVacationAction, &MainWindow::loadVacation);
    on(mainMenu.planVacationAction, &MainWindow::planVacation);
    on(mainMenu.teamOverviewAction, &MainWindow::showTeamOverview);
    on(mainMenu.loadRescueAction, &MainWindow::loadRescueDuties);
    on(mainMenu.planRescueAction, &MainWindow::planRescueRoster);
    on(mainMenu.restartAction, &MainWindow::restart);
    on(mainMenu.quitAction, &MainWindow::quit);

    const auto onOutput = [this](QAction* item, void (*handler)(MainWindow&)) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, handler] { handler(*this); });
    };
    onOutput(mainMenu.exportPdfAction, &output::exportPdf);
    onOutput(mainMenu.exportXlsAction, &output::exportXls);
    onOutput(mainMenu.exportIcsAction, &output::exportIcs);
    onOutput(mainMenu.previewAction, &output::showPrintPreview);
    onOutput(mainMenu.printAction, &output::printSheet);
    onOutput(mainMenu.backupAction, &velorim::backUpData);
    onOutput(mainMenu.restoreAction, &velorim::restoreData);
    onOutput(mainMenu.deleteDataAction, &velorim::deleteData);
    onOutput(mainMenu.helpAction, &velorim::openHelp);
    onOutput(mainMenu.helpPdfAction, &velorim::openHelpPdf);
    onOutput(mainMenu.aboutAction, &velorim::showAbout);
}

void MainWindow::setDesignSize(bool fixed) {
    if (fixed) {
        sheetView->setFixedSize(DesignGridWidth, DesignGridHeight);
        centralWidget()->layout()->activate();
        layout()->activate();
        setFixedSize(sizeHint());
    } else {
        sheetView->setMinimumSize(0, 0);
        sheetView->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void MainWindow::start() {
    workingDir = QDir::currentPath();
    QString missingType; // the type to be shown when it is no calendar type
    if (startMode == StartMode::FromSettings) {
        // The custom rotas first: the settings may name one of them.
        const calendar::LoadedRotas rotas = calendar::loadCustomRotas();
        refreshCalendarTypeBox();
        // A rota file that cannot be read is named, so that a missing custom
        // type below is not taken for one that was deleted.
        if (!rotas.fileProblem.isEmpty()) showMessage(rotas.fileProblem);
        if (!rotas.skipped.isEmpty()) showMessage(calendar::skippedRotasText(rotas.skipped));
        yearBox->setValue(today().year());
        year = quint16(yearBox->value());
        const settings::StartupSettings s = settings::readStartupSettings(year);
        calendarType = s.calendarType;
        settings::CalendarRules rules = s.rules;
        if (!calendar::isKnownCalendarType(calendarType)) {
            // An empty name is no choice to tell about: the first type, as
            // without the file.
            missingType = calendarType;
            calendarType = calendar::calendarTypeNames().front();
            rules = settings::readCalendarRules(calendarType, year);
        }
        crew = rules.crew;
        computeSlidingDays = rules.computeSlidingDays;
        computeVacationFund = rules.computeVacationFund;
        settingsFirmName = rules.settingsFirmName;
        colorQuarters = rules.colorQuarters;
    } else {
        calendarType = typeBoxText();
        if (!calendar::isKnownCalendarType(calendarType)) {
            missingType = calendarType;
            calendarType = calendar::calendarTypeNames().front();
            keepCrewOf(calendarType);
        }
        // The morning types have one crew each: it is taken whatever was chosen.
        if (const QString forced = calendar::forcedCrewOf(calendarType); !forced.isEmpty())
            crew = forced;
        // The crew and the computing rules stay as they were.
        const settings::CalendarRules r = settings::readCalendarRules(calendarType, year);
        settingsFirmName = r.settingsFirmName;
        colorQuarters = r.colorQuarters;
    }
    if (!missingType.isEmpty())
        showMessage(
            missingTypeText(missingType, calendarType, startMode == StartMode::FromSettings));

    // Every tab change below recomputes, and "Ranní" and the end recompute
    // again. Nothing a computation reads changes after the first of them, so
    // the sheet is computed once, at the first of these points: the sheet,
    // the stored figures and the step at which an error stops are the same.
    bool computed = applyCrewOffer();
    mainMenu.rescueMenu->menuAction()->setVisible(calendar::hasRescueDuty(calendarType));

    // A crew the type does not offer stays selected, its tab active though hidden.
    const int tab = calendar::crewTabIndex(crew);
    if (tab >= 0 && makeTabActive(tab)) computed = true;
    if (calendar::isMorningCrew(crew) && !computed) {
        recompute();
        computed = true;
    }
    showTypeInBox(calendarType);
    if (!computed) recompute();
}

void MainWindow::recompute() {
    calendar::SheetRequest request;
    request.calendarType = calendarType;
    request.crew = crew;
    request.yearText = yearBox->text();
    // A text that is no year stops here, before anything is touched.
    request.year = calendar::parseYear(request.yearText);
    request.settingsFirmName = settingsFirmName;
    request.computeSlidingDays = computeSlidingDays;
    request.computeVacationFund = computeVacationFund;
    request.colorQuarters = colorQuarters;
    year = quint16(request.year);

    const calendar::SheetResult result =
        calendar::computeYearSheetAndStoreFunds(sheetView->grid(), request);
    firmName = result.rotaInfo.firmName;
    vacationFundHours = result.totals.vacationHours;
    statusLabel->setText(result.rotaInfo.statusText);
    headingLabel->setText(topPanelHtml(result.rotaInfo.crewYear));
    setWindowTitle(result.rotaInfo.caption);
    SideBarMenu::setCaption(result.rotaInfo.sidebarCaption);
    sheetView->refresh();
}

void MainWindow::fitToWindow() {
    startMode = StartMode::FromTypeBox;
    // The sheet has neither frame nor scroll bars: its size is its viewport's.
    const int h = sheetView->height();
    const int w = sheetView->width();
    fittedGridSize_ = sheetView->size();

    Grid& g = sheetView->grid();
    g.setAllRowHeights(int(std::trunc((h - 599) / 29.0)) + 22);
    const int points = int(std::trunc((h - 599) / 29.0 * 0.5)) + 8;
    g.setFontSize(points);
    g.setFixedFontSize(points);

    start();

    g.fixedColWidth() = int(std::trunc((w - 894) / 42.0)) + 65;
    sheetView->refresh();
    if (vacationShown) drawVacationPlan();
}

void MainWindow::drawVacationPlan() {
    const QString plan = vacation::readPlan(calendarType, year, crew);
    if (plan.isEmpty()) {
        vacationShown = false;
        showMessage(QStringLiteral("Pro vybranou směnu není dovolená zapsána"));
        return;
    }
    // Entries drawn before a faulty one stay on the sheet.
    struct Refresh {
        GridView* view;
        ~Refresh() { view->refresh(); }
    } refresh{sheetView};
    vacation::drawVacationOverlay(sheetView->grid(), plan);
}

void MainWindow::loadVacation() {
    command([this] {
        vacationShown = true;
        drawVacationPlan();
    });
}

void MainWindow::planVacation() {
    command([this] {
        // A new planner every time, built from the sheet as it is now.
        VacationPlannerWindow planner(vacation::PlannerInput{calendarType, crew, year, firmName,
                                                             colorQuarters, sheetView->grid()},
                                      this);
        planner.exec();
    });
}

void MainWindow::showTeamOverview() {
    command([this] {
        TeamOverviewWindow overview(TeamOverviewInput{calendarType, crew, year}, this);
        overview.exec();
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window manager may finish a maximise or restore only after the
    // zoom button's handler has run: fit the sheet again to its final size.
    if (watched == sheetView && event->type() == QEvent::Resize &&
        startMode == StartMode::FromTypeBox && sheetView->size() != fittedGridSize_)
        command([this] { fitToWindow(); });
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::command(const std::function<void()>& work) {
    runGuarded(this, work);
}

QString MainWindow::typeBoxText() const {
    // A type the box no longer lists (a rota just deleted) is held as the
    // box's placeholder until start puts another in its place.
    return calendarTypeBox->currentIndex() >= 0 ? calendarTypeBox->currentText()
                                                : calendarTypeBox->placeholderText();
}

void MainWindow::showTypeInBox(const QString& type) {
    calendarTypeBox->setCurrentIndex(calendarTypeBox->findText(type, Qt::MatchExactly));
    calendarTypeBox->setPlaceholderText(calendarTypeBox->currentIndex() < 0 ? type : QString());
}

void MainWindow::onCalendarTypeChosen(int) {
    command([this] {
        startMode = StartMode::FromTypeBox;
        settingsFirmName.clear();
        start();
    });
}

void MainWindow::computeSheet() {
    command([this] {
        const int newYear = calendar::parseYear(yearBox->text());
        // A failed copy ends the command here: no new year, the sheet as it was.
        if (newYear != year) copySettingsToNewYear(calendarType, year, newYear);
        vacationShown = false;
        recompute();
    });
}

void MainWindow::toggleZoom() {
    zoom_->toggle();
}

void MainWindow::restart() {
    command([this] {
        startMode = StartMode::FromSettings;
        start();
    });
}

void MainWindow::openSettings() {
    SettingsDialog dialog(year, this); // loads its data when created and reports its own errors
    followSettings(dialog);
    dialog.exec();
}

void MainWindow::followSettings(SettingsDialog& dialog) {
    // Both computing options act at once, saved or not; the rest of the
    // settings is read again at the next start.
    connect(&dialog, &SettingsDialog::vacationComputingChosen, this,
            [this](bool computed) { computeVacationFund = computed; });
    connect(&dialog, &SettingsDialog::slidingDaysComputingChosen, this,
            [this](bool computed) { computeSlidingDays = computed; });
    connect(&dialog, &SettingsDialog::quarterColorPreviewed, this, &MainWindow::paintQuarter);
    connect(&dialog, &SettingsDialog::customRotasChanged, this, &MainWindow::followCustomRotas);
}

void MainWindow::followCustomRotas(const CustomRotaChanges& changes) {
    command([this, changes] {
        const QString shown = calendarType;
        refreshCalendarTypeBox();
        if (!changes.affects(shown)) return;
        // As though the rota were chosen in the type box under its name now;
        // start gives way to the first type when it is gone.
        const QString type = changes.nameAfter(shown);
        if (calendar::isKnownCalendarType(type)) keepCrewOf(type);
        showTypeInBox(type);
        startMode = StartMode::FromTypeBox;
        start();
    });
}

void MainWindow::keepCrewOf(const QString& type) {
    const int tab = calendar::crewTabIndex(crew);
    if (tab < 0 || !calendar::crewOffer(type).tabVisible[std::size_t(tab)])
        crew = calendar::crewNames().front();
}

void MainWindow::refreshCalendarTypeBox() {
    const QString shown = typeBoxText();
    const QSignalBlocker blocker(calendarTypeBox);
    calendarTypeBox->clear();
    calendarTypeBox->addItems(calendar::calendarTypeNames());
    showTypeInBox(shown);
}

void MainWindow::paintQuarter(int quarter, Color color) {
    Grid& grid = sheetView->grid();
    for (int month = 3 * quarter - 2; month <= 3 * quarter; ++month) {
        const int row = calendar::dayRow(month);
        if (grid.isValid(0, row)) grid.color(0, row) = color;
    }
    sheetView->refresh();
}

void MainWindow::quit() {
    close();
}

} // namespace velorim
