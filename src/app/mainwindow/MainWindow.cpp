#include "MainWindow.h"

#include "Clock.h"
#include "CrewChoice.h"
#include "Messages.h"
#include "SheetOutput.h"
#include "SideBarMenu.h"
#include "YearChange.h"
#include "calendar/Catalogue.h"
#include "calendar/CrewOffer.h"
#include "calendar/YearSheet.h"
#include "help/HelpCommands.h"
#include "maintenance/MaintenanceCommands.h"
#include "settings/SettingsDialog.h"
#include "settings/Startup.h"
#include "vacation/PlanFile.h"
#include "vacation/PlannerSheet.h"
#include "vacation/VacationPlannerWindow.h"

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
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace velorim {

using namespace names;

namespace {
constexpr int TopPanelHeight = 26;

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

    MainMenu1.build(menuBar());
    buildPanels();
    connectCommands();
    setDesignSize(true);

    // FormCreate
    zmena = 0;
    NacistDovolenou = 0;
    command([this] { StartProgramu(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::buildPanels() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    AdvPanel1 = new QLabel(central);
    AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
    AdvPanel1->setTextFormat(Qt::RichText);
    AdvPanel1->setAlignment(Qt::AlignCenter);
    AdvPanel1->setFixedHeight(TopPanelHeight);
    AdvPanel1->setFrameShape(QFrame::StyledPanel);
    QFont panelFont = font();
    panelFont.setPointSize(10);
    panelFont.setBold(true);
    AdvPanel1->setFont(panelFont);
    column->addWidget(AdvPanel1);

    AdvStringGrid1 = new GridView(central);
    AdvStringGrid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    AdvStringGrid1->setAccessibleName(QStringLiteral("Kalendář"));
    AdvStringGrid1->setBorderFunction(
        [](int col, int row) { return AdvStringGrid1GetCellBorder(row, col); });
    AdvStringGrid1->installEventFilter(this);
    column->addWidget(AdvStringGrid1, 1);

    AdvPanel2 = new QFrame(central);
    AdvPanel2->setObjectName(QStringLiteral("AdvPanel2"));
    AdvPanel2->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(AdvPanel2);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);

    AdvOfficeTabSet1 = new QTabBar(AdvPanel2);
    AdvOfficeTabSet1->setObjectName(QStringLiteral("AdvOfficeTabSet1"));
    AdvOfficeTabSet1->setDrawBase(false);
    AdvOfficeTabSet1->setExpanding(false);
    AdvOfficeTabSet1->setUsesScrollButtons(false);
    AdvOfficeTabSet1->setShape(QTabBar::RoundedSouth);
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(AdvOfficeTabSet1);
    AdvOfficeTabSet1->setStyle(tabStyle);
    for (const QString& crew : calendar::crewNames())
        AdvOfficeTabSet1->addTab(crew);
    AdvOfficeTabSet1->setCurrentIndex(0);
    row->addWidget(AdvOfficeTabSet1);
    row->addStretch(1);

    Label1 = new QLabel(QStringLiteral("Kalendář -"), AdvPanel2);
    AdvComboBox1 = new QComboBox(AdvPanel2);
    AdvComboBox1->setObjectName(QStringLiteral("AdvComboBox1"));
    AdvComboBox1->addItems(calendar::calendarTypeNames());
    AdvComboBox1->setMaxVisibleItems(20);
    // The box is narrower than the longest name; its list shows them whole.
    AdvComboBox1->view()->setMinimumWidth(AdvComboBox1->sizeHint().width());
    AdvComboBox1->setFixedWidth(145);
    Label1->setBuddy(AdvComboBox1);
    row->addWidget(Label1);
    row->addWidget(AdvComboBox1);

    Label2 = new QLabel(QStringLiteral("Rok - "), AdvPanel2);
    AdvSpinEdit1 = new QSpinBox(AdvPanel2);
    AdvSpinEdit1->setObjectName(QStringLiteral("AdvSpinEdit1"));
    AdvSpinEdit1->setRange(1, 9999);
    AdvSpinEdit1->setGroupSeparatorShown(false);
    Label2->setBuddy(AdvSpinEdit1);
    row->addWidget(Label2);
    row->addWidget(AdvSpinEdit1);

    Button1 = new QPushButton(QStringLiteral("Vypočítat"), AdvPanel2);
    Button1->setObjectName(QStringLiteral("Button1"));
    row->addWidget(Button1);

    SpeedButton1 = new QToolButton(AdvPanel2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Zvětšit zobrazení"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(SpeedButton1);

    column->addWidget(AdvPanel2);
    setCentralWidget(central);

    AdvOfficeStatusBar1 = new QStatusBar(this);
    AdvOfficeStatusBar1->setObjectName(QStringLiteral("AdvOfficeStatusBar1"));
    AdvOfficeStatusBar1->setSizeGripEnabled(false);
    StatusPanel1 = new QLabel(AdvOfficeStatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    AdvOfficeStatusBar1->addWidget(StatusPanel1, 1);
    setStatusBar(AdvOfficeStatusBar1);
}

void MainWindow::connectCommands() {
    connect(AdvOfficeTabSet1, &QTabBar::currentChanged, this, &MainWindow::AdvOfficeTabSet1Change);
    connect(AdvComboBox1, &QComboBox::activated, this, &MainWindow::AdvComboBox1Select);
    connect(Button1, &QPushButton::clicked, this, &MainWindow::Button1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &MainWindow::SpeedButton1Click);

    const auto on = [this](QAction* item, void (MainWindow::*handler)()) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, handler);
    };
    on(MainMenu1.Ranni1, &MainWindow::Ranni1Click);
    on(MainMenu1.Rannisemitsky1, &MainWindow::Rannisemitsky1Click);
    on(MainMenu1.DenniA1, &MainWindow::DenniA1Click);
    on(MainMenu1.DenniB1, &MainWindow::DenniB1Click);
    on(MainMenu1.SmenaA1, &MainWindow::SmenaA1Click);
    on(MainMenu1.SmenaB1, &MainWindow::SmenaB1Click);
    on(MainMenu1.SmenaC1, &MainWindow::SmenaC1Click);
    on(MainMenu1.SmenaD1, &MainWindow::SmenaD1Click);
    on(MainMenu1.SmenaE1, &MainWindow::SmenaE1Click);
    on(MainMenu1.Nastaveni1, &MainWindow::Nastaveni1Click);
    on(MainMenu1.Nacist1, &MainWindow::Nacist1Click);
    on(MainMenu1.Planovat1, &MainWindow::Planovat1Click);
    on(MainMenu1.Nacist2, &MainWindow::Nacist2Click);
    on(MainMenu1.Planovat2, &MainWindow::Planovat2Click);
    on(MainMenu1.Restart1, &MainWindow::Restart1Click);
    on(MainMenu1.Konec1, &MainWindow::Konec1Click);

    const auto onOutput = [this](QAction* item, void (*handler)(MainWindow&)) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, handler] { handler(*this); });
    };
    onOutput(MainMenu1.DoPDF1, &output::DoPDF1Click);
    onOutput(MainMenu1.DoXLS1, &output::DoXLS1Click);
    onOutput(MainMenu1.DoICS1, &output::DoICS1Click);
    onOutput(MainMenu1.Nahled1, &output::Nahled1Click);
    onOutput(MainMenu1.Tisknout1, &output::Tisknout1Click);
    onOutput(MainMenu1.Zalohadat1, &velorim::Zalohadat1Click);
    onOutput(MainMenu1.Obnovadat1, &velorim::Obnovadat1Click);
    onOutput(MainMenu1.Smazat1, &velorim::Smazat1Click);
    onOutput(MainMenu1.Napoveda1, &velorim::Napoveda1Click);
    onOutput(MainMenu1.NapovedaPDF1, &velorim::NapovedaPDF1Click);
    onOutput(MainMenu1.Oprogramu1, &velorim::Oprogramu1Click);
}

void MainWindow::setDesignSize(bool fixed) {
    if (fixed) {
        AdvStringGrid1->setFixedSize(DesignGridWidth, DesignGridHeight);
        centralWidget()->layout()->activate();
        layout()->activate();
        setFixedSize(sizeHint());
    } else {
        AdvStringGrid1->setMinimumSize(0, 0);
        AdvStringGrid1->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

CellBorders MainWindow::AdvStringGrid1GetCellBorder(int row, int col) {
    // The grid's cell border event picks the edges, its border property event
    // the pens: blue on the left, black at the bottom.
    CellBorders b;
    if (col == 1 || col == 8 || col == 15 || col == 22 || col == 29 || col == 36)
        b.left = BorderLine{QColor(0x00, 0x00, 0xFF), 1};
    if (row % 2 == 0 && row >= 2 && row <= 26) b.bottom = BorderLine{QColor(0x00, 0x00, 0x00), 1};
    return b;
}

void MainWindow::StartProgramu() {
    Cesta = QDir::currentPath();
    if (zmena == 0) {
        AdvSpinEdit1->setValue(today().year());
        Rok = quint16(AdvSpinEdit1->value());
        const settings::StartupSettings s = settings::readStartupSettings(Rok);
        KalendarPro = s.kalendarPro;
        VybranaSmena = s.rules.vybranaSmena;
        VypocetKV = s.rules.vypocetKV;
        VypocetDov = s.rules.vypocetDov;
        Podnik1 = s.rules.podnik1;
        Kvartaly = s.rules.kvartaly;
    } else {
        KalendarPro = typeBoxText();
        // The morning types have one crew each: it is taken whatever was chosen.
        if (KalendarPro == RanniSmena)
            VybranaSmena = Ranni;
        else if (KalendarPro == RanniSemitsky)
            VybranaSmena = DenniA;
        // The crew and the computing rules stay as they were.
        const settings::CalendarRules r = settings::readCalendarRules(KalendarPro, Rok);
        Podnik1 = r.podnik1;
        Kvartaly = r.kvartaly;
    }

    // Every tab change below recomputes, and "Ranní" and the end recompute
    // again. Nothing a computation reads changes after the first of them, so
    // the sheet is computed once, at the first of these points: the sheet,
    // the stored figures and the step at which an error stops are the same.
    bool computed = applyCrewOffer();
    MainMenu1.Zachranka1->menuAction()->setVisible(KalendarPro == Norvata);

    // A crew the type does not offer stays selected, its tab active though hidden.
    const int tab = calendar::crewTabIndex(VybranaSmena);
    if (tab >= 0 && makeTabActive(tab)) computed = true;
    if (VybranaSmena == Ranni && !computed) {
        Vypocty();
        computed = true;
    }
    showTypeInBox(KalendarPro);
    if (!computed) Vypocty();
}

void MainWindow::Vypocty() {
    calendar::SheetRequest request;
    request.kalendarPro = KalendarPro;
    request.vybranaSmena = VybranaSmena;
    request.rokText = AdvSpinEdit1->text();
    // A text that is no year stops here, before anything is touched.
    request.rok = calendar::parseYear(request.rokText);
    request.podnik1 = Podnik1;
    request.vypocetKV = VypocetKV;
    request.vypocetDov = VypocetDov;
    request.kvartaly = Kvartaly;
    Rok = quint16(request.rok);

    const calendar::SheetResult result = calendar::Vypocty(AdvStringGrid1->grid(), request);
    Podnik = result.turnus.podnik;
    Dovolena = result.totals.dovolena;
    StatusPanel1->setText(result.turnus.statusText);
    AdvPanel1->setText(result.turnus.panelHtml);
    setWindowTitle(result.turnus.caption);
    SideBarMenu::setCaption(result.turnus.sidebarCaption);
    AdvStringGrid1->refresh();
}

void MainWindow::ZmenVelikost() {
    zmena = 1;
    // The sheet has neither frame nor scroll bars: its size is its viewport's.
    const int h = AdvStringGrid1->height();
    const int w = AdvStringGrid1->width();
    fittedGridSize_ = AdvStringGrid1->size();

    Grid& g = AdvStringGrid1->grid();
    g.SetAllRowHeights(int(std::trunc((h - 599) / 29.0)) + 22);
    const int points = int(std::trunc((h - 599) / 29.0 * 0.5)) + 8;
    g.SetFontSize(points);
    g.SetFixedFontSize(points);

    StartProgramu();

    g.FixedColWidth() = int(std::trunc((w - 894) / 42.0)) + 65;
    AdvStringGrid1->refresh();
    if (NacistDovolenou == 1) NactiDovolenou();
}

void MainWindow::NactiDovolenou() {
    const QString plan = vacation::readPlan(KalendarPro, Rok, VybranaSmena);
    if (plan.isEmpty()) {
        NacistDovolenou = 0;
        ShowMessage(QStringLiteral("Pro vybranou směnu není dovolená zapsána"));
        return;
    }
    // Entries drawn before a faulty one stay on the sheet.
    struct Refresh {
        GridView* view;
        ~Refresh() { view->refresh(); }
    } refresh{AdvStringGrid1};
    vacation::drawVacationOverlay(AdvStringGrid1->grid(), plan);
}

void MainWindow::Nacist1Click() {
    command([this] {
        NacistDovolenou = 1;
        NactiDovolenou();
    });
}

void MainWindow::Planovat1Click() {
    command([this] {
        // A new planner every time, built from the sheet as it is now.
        VacationPlannerWindow planner(
            PlannerInput{KalendarPro, VybranaSmena, Rok, Podnik, Kvartaly, AdvStringGrid1->grid()},
            this);
        planner.exec();
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window manager may finish a maximise or restore only after the
    // zoom button's handler has run: fit the sheet again to its final size.
    if (watched == AdvStringGrid1 && event->type() == QEvent::Resize && zmena == 1 &&
        AdvStringGrid1->size() != fittedGridSize_)
        command([this] { ZmenVelikost(); });
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::command(const std::function<void()>& work) {
    runGuarded(this, work);
}

QString MainWindow::typeBoxText() const {
    // A saved type the box does not list is shown as the box's placeholder.
    return AdvComboBox1->currentIndex() >= 0 ? AdvComboBox1->currentText()
                                             : AdvComboBox1->placeholderText();
}

void MainWindow::showTypeInBox(const QString& type) {
    AdvComboBox1->setCurrentIndex(AdvComboBox1->findText(type, Qt::MatchExactly));
    AdvComboBox1->setPlaceholderText(AdvComboBox1->currentIndex() < 0 ? type : QString());
}

void MainWindow::AdvComboBox1Select(int) {
    command([this] {
        zmena = 1;
        Podnik1.clear();
        StartProgramu();
    });
}

void MainWindow::Button1Click() {
    command([this] {
        const int year = calendar::parseYear(AdvSpinEdit1->text());
        // A failed copy ends the command here: no new year, the sheet as it was.
        if (year != Rok) copySettingsToNewYear(KalendarPro, Rok, year);
        NacistDovolenou = 0;
        Vypocty();
    });
}

void MainWindow::SpeedButton1Click() {
    if (!isMaximized()) {
        SpeedButton1->setText(QStringLiteral("Původní zobrazení"));
        setDesignSize(false);
        showMaximized();
    } else {
        SpeedButton1->setText(QStringLiteral("Zvětšit zobrazení"));
        showNormal();
        setDesignSize(true);
    }
    command([this] { ZmenVelikost(); });
}

void MainWindow::Restart1Click() {
    command([this] {
        zmena = 0;
        StartProgramu();
    });
}

void MainWindow::Nastaveni1Click() {
    SettingsDialog dialog(this); // loads its data when created and reports its own errors
    dialog.exec();
}

void MainWindow::Konec1Click() {
    close();
}

} // namespace velorim
