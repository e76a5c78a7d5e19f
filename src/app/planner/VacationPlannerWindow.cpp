// SPDX-License-Identifier: GPL-3.0-or-later
#include "VacationPlannerWindow.h"

#include "CellPainter.h"
#include "CodeEditor.h"
#include "Messages.h"
#include "ZoomToggle.h"
#include "calendar/Catalogue.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace velorim {

namespace {

// Fixed height of both gradient panels, above and below the grid.
constexpr int PanelHeight = 35;
// Rows before the first zoom: the 27 rows fit the grid's design height.
constexpr int InitialRowHeight = 21;

// A panel with a vertical gradient between two sheet colours.
class GradientPanel : public QWidget {
public:
    // The colours are kept as sheet colours and resolved against the palette at each paint.
    GradientPanel(Color from, Color to, QWidget* parent) : QWidget(parent), from_(from), to_(to) {}

protected:
    // The gradient runs from from_ at the top edge to to_ at the bottom; the two panels pass the
    // same pair in reverse, so they mirror each other around the grid.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, resolveColor(from_, palette()));
        g.setColorAt(1, resolveColor(to_, palette()));
        p.fillRect(rect(), g);
    }

private:
    Color from_;
    Color to_;
};

// Buttons get the given width and a height of 21; autoDefault is off so that a focused button does
// not become the dialog's default for Enter.
QPushButton* button(const QString& text, int width, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(width, 21);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The order matters: buildMenu hands the menu bar to the layout that buildPanels creates, and
// setDesignSize adds the bar's height, so it runs after both; centring uses the size that results.
VacationPlannerWindow::VacationPlannerWindow(vacation::PlannerInput in, QWidget* parent)
    : QDialog(parent), input(std::move(in)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Plánování dovolené"));
    setObjectName(QStringLiteral("VacationPlannerWindow"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    buildPanels();
    buildMenu();
    setDesignSize(true);
    // With no primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Start-up.
    rescueMenu->menuAction()->setVisible(calendar::hasRescueDuty(input.calendarType));
    sendRunning = false;
    // openPlanner is not guarded here, so its UserError leaves the constructor and no window is
    // built.
    showOpened(vacation::openPlanner(input));
}

VacationPlannerWindow::~VacationPlannerWindow() = default;

void VacationPlannerWindow::buildPanels() {
    // No margins or spacing, so the panels touch the window edges and each other.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    headingPanel = new GradientPanel(colors::InactiveBorder, colors::WeekendBlue, this);
    headingPanel->setObjectName(QStringLiteral("headingPanel"));
    headingPanel->setFixedHeight(PanelHeight);
    auto* top = new QHBoxLayout(headingPanel);
    top->setContentsMargins(10, 6, 10, 6);
    headingLabel = new QLabel(headingPanel);
    headingLabel->setObjectName(QStringLiteral("headingLabel"));
    headingLabel->setTextFormat(Qt::RichText);
    headingLabel->setAlignment(Qt::AlignCenter);
    QFont headingFont(QStringLiteral("Tahoma"));
    headingFont.setPixelSize(16);
    headingLabel->setFont(headingFont);
    // Stretch factor 1 gives the label all the width the zoom button leaves.
    top->addWidget(headingLabel, 1);
    // The button starts with no text; ZoomToggle receives it with two callbacks: one that sets the
    // fixed design size or frees it, and one that activates the layout first so planView has its
    // new height when fitToWindow reads it.
    zoomButton = button(QString(), 106, "zoomButton", headingPanel);
    zoom_ = std::make_unique<ZoomToggle>(
        this, zoomButton, [this](bool fixed) { setDesignSize(fixed); },
        [this] {
            layout()->activate();
            command([this] { fitToWindow(); });
        });
    zoomButton->setFixedHeight(19);
    zoomButton->setFlat(true);
    top->addWidget(zoomButton);
    column->addWidget(headingPanel);

    planView = new GridView(this);
    planView->setObjectName(QStringLiteral("planView"));
    planView->setAccessibleName(QStringLiteral("Plán dovolené"));
    // The window watches planView's resize and focus events in eventFilter.
    planView->installEventFilter(this);
    auto* gridBox = new QHBoxLayout;
    gridBox->setContentsMargins(3, 1, 3, 1);
    gridBox->addWidget(planView);
    // Stretch 1 lets the grid take all the height the two fixed-height panels leave.
    column->addLayout(gridBox, 1);

    buttonPanel = new GradientPanel(colors::WeekendBlue, colors::InactiveBorder, this);
    buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    buttonPanel->setFixedHeight(PanelHeight);
    auto* bottom = new QHBoxLayout(buttonPanel);
    bottom->setContentsMargins(5, 5, 5, 5);
    bottom->setSpacing(5);
    saveButton = button(QStringLiteral("Uložit"), 75, "saveButton", buttonPanel);
    saveAndCloseButton =
        button(QStringLiteral("Uložit a zavřít"), 90, "saveAndCloseButton", buttonPanel);
    closeWithoutSavingButton =
        button(QStringLiteral("Zavřít bez uložení"), 115, "closeWithoutSavingButton", buttonPanel);
    loadPlanButton = button(QStringLiteral("Načti dovolenou"), 100, "loadPlanButton", buttonPanel);
    checkPlanButton =
        button(QStringLiteral("Kontrola dovolené"), 115, "checkPlanButton", buttonPanel);
    adviceButton = button(QStringLiteral("Poradit volno…"), 100, "adviceButton", buttonPanel);
    // The three closing buttons sit on the left; the stretch pushes advice, load and check to the
    // right.
    for (QPushButton* b : {saveButton, saveAndCloseButton, closeWithoutSavingButton})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(adviceButton);
    bottom->addWidget(loadPlanButton);
    bottom->addWidget(checkPlanButton);
    column->addWidget(buttonPanel);

    connect(zoomButton, &QPushButton::clicked, this, &VacationPlannerWindow::toggleZoom);
    connect(saveButton, &QPushButton::clicked, this, &VacationPlannerWindow::onSaveButtonClicked);
    connect(saveAndCloseButton, &QPushButton::clicked, this, &VacationPlannerWindow::saveAndClose);
    // "Zavřít bez uložení" is connected to computeSheet, which rejects the dialog.
    connect(closeWithoutSavingButton, &QPushButton::clicked, this,
            &VacationPlannerWindow::computeSheet);
    connect(loadPlanButton, &QPushButton::clicked, this,
            &VacationPlannerWindow::onLoadButtonClicked);
    connect(checkPlanButton, &QPushButton::clicked, this,
            &VacationPlannerWindow::onCheckButtonClicked);
    connect(adviceButton, &QPushButton::clicked, this, &VacationPlannerWindow::openLeaveAdvice);
    // The model index is passed on as column, then row, the order the grid methods use.
    connect(planView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { onCellClicked(index.column(), index.row()); });

    // The editor draws over planView; a chosen text goes through codeChosen, which writes the cell
    // and counts the plan.
    editor_ = new CodeEditor(
        planView, [this](int col, int row, const QString& text) { codeChosen(col, row, text); });
}

void VacationPlannerWindow::buildMenu() {
    mainMenu = new QMenuBar(this);
    mainMenu->setObjectName(QStringLiteral("mainMenu"));
    QFont menuFont(QStringLiteral("Segoe UI"));
    menuFont.setPixelSize(12);
    mainMenu->setFont(menuFont);
    // setMenuBar needs the layout built in buildPanels; it puts the bar above the panels.
    layout()->setMenuBar(mainMenu);

    const auto menu = [](QWidget* parent, const QString& title, const char* name) {
        auto* m = new QMenu(title, parent);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    // Each item connects its action to the handler with the window as context, so the connection
    // ends with the window.
    const auto item = [this](QMenu* m, const QString& text, const char* name,
                             const std::function<void()>& handler) {
        QAction* a = m->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // Exports and prints are wrapped so that their errors are caught by command like any other
    // command.
    const auto output = [this](const std::function<void()>& work) {
        return [this, work] { command(work); };
    };

    vacationMenu = menu(mainMenu, QStringLiteral("Dovolená"), "vacationMenu");
    loadPlanAction =
        item(vacationMenu, QStringLiteral("Načíst"), "loadPlanAction", [this] { loadPlan(); });
    vacationMenu->addSeparator();
    checkPlanAction =
        item(vacationMenu, QStringLiteral("Kontrola"), "checkPlanAction", [this] { checkPlan(); });
    adviceAction = item(vacationMenu, QStringLiteral("Poradit volno…"), "adviceAction",
                        [this] { openLeaveAdvice(); });
    vacationMenu->addSeparator();
    saveAction = item(vacationMenu, QStringLiteral("Uložit"), "saveAction", [this] { save(); });
    mainMenu->addMenu(vacationMenu);

    exportMenu = menu(mainMenu, QStringLiteral("Export"), "exportMenu");
    calendarExportMenu = menu(exportMenu, QStringLiteral("Kalendář"), "calendarExportMenu");
    calendarPdfAction =
        item(calendarExportMenu, QStringLiteral("Export do PDF"), "calendarPdfAction",
             output([this] { vacation::exportPlannerPdf(*planView, info(), this); }));
    calendarWorkbookAction =
        item(calendarExportMenu, QStringLiteral("Export do Excelu"), "calendarWorkbookAction",
             output([this] { vacation::exportPlannerWorkbook(*planView, info(), this); }));
    exportMenu->addMenu(calendarExportMenu);
    exportMenu->addSeparator();
    vacationExportMenu = menu(exportMenu, QStringLiteral("Dovolená"), "vacationExportMenu");
    vacationPdfAction = item(
        vacationExportMenu, QStringLiteral("Export do PDF"), "vacationPdfAction", output([this] {
            vacation::openVacationExport(info(), vacation::ExportFormat::Pdf, this);
        }));
    vacationXlsAction = item(
        vacationExportMenu, QStringLiteral("Export do XLS"), "vacationXlsAction", output([this] {
            vacation::openVacationExport(info(), vacation::ExportFormat::Workbook, this);
        }));
    exportMenu->addMenu(vacationExportMenu);
    mainMenu->addMenu(exportMenu);

    printMenu = menu(mainMenu, QStringLiteral("Tisk"), "printMenu");
    previewAction = item(printMenu, QStringLiteral("Náhled"), "previewAction",
                         output([this] { vacation::previewPlanner(*planView, this); }));
    printMenu->addSeparator();
    printAction = item(printMenu, QStringLiteral("Vytisknout"), "printAction",
                       output([this] { vacation::printPlanner(*planView, this); }));
    mainMenu->addMenu(printMenu);

    rescueMenu = menu(mainMenu, QStringLiteral("Záchranka"), "rescueMenu");
    loadRescueAction =
        item(rescueMenu, QStringLiteral("Načíst"), "loadRescueAction", [this] { loadVacation(); });
    mainMenu->addMenu(rescueMenu);

    // Send and back are actions on the bar itself, with no menu under them.
    sendAction = mainMenu->addAction(QStringLiteral("Poslat"));
    sendAction->setObjectName(QStringLiteral("sendAction"));
    connect(sendAction, &QAction::triggered, this, &VacationPlannerWindow::sendPlan);
    backAction = mainMenu->addAction(QStringLiteral("Zpět"));
    backAction->setObjectName(QStringLiteral("backAction"));
    connect(backAction, &QAction::triggered, this, &VacationPlannerWindow::goBack);
}

// Fixed: the grid is 980 by 582 and the window 986 by 659 plus the menu bar's hint height. Freed:
// both limits are lifted from the grid and the window, so the window can be resized or maximised.
void VacationPlannerWindow::setDesignSize(bool fixed) {
    if (fixed) {
        planView->setFixedSize(DesignGridWidth, DesignGridHeight);
        setFixedSize(ClientWidth, ClientHeight + mainMenu->sizeHint().height());
    } else {
        planView->setMinimumSize(0, 0);
        planView->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// Built anew from input at each call.
vacation::PlannerInfo VacationPlannerWindow::info() const {
    return vacation::PlannerInfo{input.calendarType, input.firmName, input.year, input.crew};
}

// runGuarded's success flag is dropped here; callers that need it, as saveAndClose, call
// runGuarded themselves.
void VacationPlannerWindow::command(const std::function<void()>& work) {
    runGuarded(this, work);
}

// Takes over layout, funds, remaining and the sheet from the opened planner, then sets every row
// to 21 pixels before the first zoom.
void VacationPlannerWindow::showOpened(vacation::Planner opened) {
    sheetLayout = opened.layout;
    funds = opened.funds;
    remaining = opened.remaining;
    planView->ownGrid() = std::move(opened.sheet);
    planView->ownGrid().setAllRowHeights(InitialRowHeight);
    headingLabel->setText(opened.heading);
    planView->refresh();
    // The cursor starts on row 2, in column 1 for the twelve-hour group and column 2 otherwise.
    const int firstCol = sheetLayout.group == vacation::PlannerGroup::TwelveHour ? 1 : 2;
    planView->setCurrentIndex(planView->model()->index(2, firstCol));
}

// remaining is replaced by the count's result each time; the view is refreshed after it.
void VacationPlannerWindow::countPlan() {
    remaining = vacation::countPlan(planView->ownGrid(), sheetLayout, funds);
    planView->refresh();
}

// The crew's morning flag takes part in choosing the editor.
vacation::EditorKind VacationPlannerWindow::editorKindAt(int col, int row) const {
    return vacation::editorKind(planView->grid(), sheetLayout, calendar::isMorningCrew(input.crew),
                                col, row);
}

// The plan is counted before the list is built, so the offered codes follow the current remaining.
QStringList VacationPlannerWindow::offeredCodesAt(int col, int row) {
    countPlan();
    // A cell that holds a code keeps the list built last; before any list
    // was built it gets one of its own, so that it can always be cleared.
    if (planView->grid().text(col, row).isEmpty() || !listBuilt_) {
        lastList_ = vacation::offeredCodes(calendar::isMorningCrew(input.crew), remaining);
        listBuilt_ = true;
    }
    // A second count after the list leaves remaining and the view current on return.
    countPlan();
    return lastList_;
}

// The editor is closed and the plan counted before the kind is chosen; a cell of kind None opens
// nothing.
void VacationPlannerWindow::onCellClicked(int col, int row) {
    command([&] {
        editor_->close();
        countPlan();
        switch (editorKindAt(col, row)) {
        case vacation::EditorKind::CodeList:
            editor_->openList(col, row, offeredCodesAt(col, row));
            break;
        case vacation::EditorKind::Text:
            editor_->openText(col, row);
            break;
        case vacation::EditorKind::None:
            break;
        }
    });
}

// A position outside the grid is ignored; otherwise the code replaces the cell text and the plan
// is counted.
void VacationPlannerWindow::codeChosen(int col, int row, const QString& code) {
    command([&] {
        if (!planView->grid().isValid(col, row)) return;
        planView->ownGrid().text(col, row) = code;
        countPlan();
    });
}

// Rows and fonts follow planView's height: with h = 659, (659 - 581) / 26 = 3 gives row height 25
// and trunc(1.5) = 1 gives font size 9; at h = 600 both truncate to 0, so rows are 22 and fonts 8.
void VacationPlannerWindow::fitToWindow() {
    const int h = planView->height();
    // trunc rounds toward zero: heights from 556 to 606 all give a row step of 0, while 555 or
    // less makes the step negative.
    const int a = int(std::trunc((h - 581) / 26.0));
    const int f = int(std::trunc((h - 581) / 26.0 * 0.5));
    Grid& s = planView->ownGrid();
    for (int r = 0; r < s.rowCount(); ++r) {
        s.rowHeight(r) = a + 22;
        for (int c = 0; c < s.colCount(); ++c)
            s.cellFontSize(c, r) = f + 8;
    }
    // The grid-wide and fixed font sizes are set to the same value as every cell.
    s.setFontSize(f + 8);
    s.setFixedFontSize(f + 8);
    planView->refresh();
}

// Any open cell editor is closed before the size changes.
void VacationPlannerWindow::toggleZoom() {
    editor_->close();
    zoom_->toggle();
}

bool VacationPlannerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == planView) {
        // The window manager may finish a maximise only after the zoom
        // button's handler: fit rows and fonts to the final size again.
        if (event->type() == QEvent::Resize && zoom_->used()) command([this] { fitToWindow(); });
        // Entering the plan counts it again.
        if (event->type() == QEvent::FocusIn) command([this] { countPlan(); });
    }
    // The event is passed on, not consumed, so planView still handles it.
    return QDialog::eventFilter(watched, event);
}

} // namespace velorim
