/*
 * Builds the vacation planner dialog: gradient panels around a GridView, a menu bar and buttons
 * whose handlers mostly run inside command, the runGuarded error guard. Construction fills funds
 * through NactiIni, then Vypocty lays out the sheet. Dovolena recomputes remaining from the grid;
 * almost every click or edit ends in it, so remaining follows the grid. A click on a cell opens
 * editor_ as a code list or a text field, and the choice comes back through codeChosen. The zoom
 * button switches between a fixed design size and a maximised window, and ZmenVelikost scales row
 * heights and fonts to the grid's height.
 */
#include "VacationPlannerWindow.h"

#include "CellPainter.h"
#include "CodeEditor.h"
#include "Messages.h"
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

// Both gradient panels have this fixed height.
constexpr int PanelHeight = 35;
// Rows before the first zoom: the 27 rows fit the grid's design height.
constexpr int InitialRowHeight = 21;

// A panel with a vertical gradient between two sheet colours.
class GradientPanel : public QWidget {
public:
    // The colours are resolved against the palette on each paint, so a palette change shows at the
    // next repaint.
    GradientPanel(Color from, Color to, QWidget* parent) : QWidget(parent), from_(from), to_(to) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The gradient runs from from_ at the top edge to to_ at the bottom edge.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, resolveColor(from_, palette()));
        g.setColorAt(1, resolveColor(to_, palette()));
        p.fillRect(rect(), g);
    }

private:
    Color from_;
    Color to_;
};

// Buttons get a fixed width and a height of 21. autoDefault is off, so Enter does not press
// whichever one has focus.
QPushButton* button(const QString& text, int width, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(width, 21);
    b->setAutoDefault(false);
    return b;
}

} // namespace

VacationPlannerWindow::VacationPlannerWindow(PlannerInput in, QWidget* parent)
    : QDialog(parent), input(std::move(in)) {
    // CustomizeWindowHint keeps only the listed hints, so there are no minimise or maximise
    // buttons. Maximising happens only through SpeedButton1.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Plánování dovolené"));
    setObjectName(QStringLiteral("VacationPlannerWindow"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    buildPanels();
    buildMenu();
    // The fixed size is set before centring, so rect() already has its final size.
    setDesignSize(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // FormCreate
    Zachranka1->menuAction()->setVisible(input.KalendarPro == QLatin1String("Norvata"));
    // NactiIni must run before Vypocty, which uses funds.kvNe and, through Dovolena, the rest of
    // funds.
    Poslat = 0;
    NactiIni();
    Vypocty();
}

VacationPlannerWindow::~VacationPlannerWindow() = default;

void VacationPlannerWindow::buildPanels() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    AdvPanel1 = new GradientPanel(colors::InactiveBorder, colors::WeekendBlue, this);
    AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
    AdvPanel1->setFixedHeight(PanelHeight);
    auto* top = new QHBoxLayout(AdvPanel1);
    top->setContentsMargins(10, 6, 10, 6);
    HeadingLabel = new QLabel(AdvPanel1);
    HeadingLabel->setObjectName(QStringLiteral("HeadingLabel"));
    HeadingLabel->setTextFormat(Qt::RichText);
    HeadingLabel->setAlignment(Qt::AlignCenter);
    QFont headingFont(QStringLiteral("Tahoma"));
    headingFont.setPixelSize(16);
    HeadingLabel->setFont(headingFont);
    top->addWidget(HeadingLabel, 1);
    SpeedButton1 = button(QStringLiteral("Zvětšit zobrazení"), 106, "SpeedButton1", AdvPanel1);
    // The zoom button is 19 high, overriding the helper's 21.
    SpeedButton1->setFixedHeight(19);
    SpeedButton1->setFlat(true);
    top->addWidget(SpeedButton1);
    column->addWidget(AdvPanel1);

    AdvStringGrid1 = new GridView(this);
    AdvStringGrid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    AdvStringGrid1->setAccessibleName(QStringLiteral("Plán dovolené"));
    // The filter catches the grid's resizes, for zoom, and its focus-in events, which trigger a
    // recount.
    AdvStringGrid1->installEventFilter(this);
    auto* gridBox = new QHBoxLayout;
    gridBox->setContentsMargins(3, 1, 3, 1);
    gridBox->addWidget(AdvStringGrid1);
    column->addLayout(gridBox, 1);

    AdvPanel2 = new GradientPanel(colors::WeekendBlue, colors::InactiveBorder, this);
    AdvPanel2->setObjectName(QStringLiteral("AdvPanel2"));
    AdvPanel2->setFixedHeight(PanelHeight);
    auto* bottom = new QHBoxLayout(AdvPanel2);
    bottom->setContentsMargins(5, 5, 5, 5);
    bottom->setSpacing(5);
    Button2 = button(QStringLiteral("Uložit"), 75, "Button2", AdvPanel2);
    Button3 = button(QStringLiteral("Uložit a zavřít"), 90, "Button3", AdvPanel2);
    Button1 = button(QStringLiteral("Zavřít bez uložení"), 115, "Button1", AdvPanel2);
    Button5 = button(QStringLiteral("Načti dovolenou"), 100, "Button5", AdvPanel2);
    Button4 = button(QStringLiteral("Kontrola dovolené"), 115, "Button4", AdvPanel2);
    for (QPushButton* b : {Button2, Button3, Button1})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(Button5);
    bottom->addWidget(Button4);
    column->addWidget(AdvPanel2);

    connect(SpeedButton1, &QPushButton::clicked, this, &VacationPlannerWindow::SpeedButton1Click);
    connect(Button2, &QPushButton::clicked, this, &VacationPlannerWindow::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &VacationPlannerWindow::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &VacationPlannerWindow::Button1Click);
    connect(Button5, &QPushButton::clicked, this, &VacationPlannerWindow::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &VacationPlannerWindow::Button4Click);
    // The model index arrives row first, but the handler takes the column first.
    connect(AdvStringGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        AdvStringGrid1ClickCell(index.column(), index.row());
    });

    // editor_ reports the chosen code or text back through codeChosen.
    editor_ = new CodeEditor(AdvStringGrid1, [this](int col, int row, const QString& text) {
        codeChosen(col, row, text);
    });
}

void VacationPlannerWindow::buildMenu() {
    AdvMainMenu1 = new QMenuBar(this);
    AdvMainMenu1->setObjectName(QStringLiteral("AdvMainMenu1"));
    QFont menuFont(QStringLiteral("Segoe UI"));
    menuFont.setPixelSize(12);
    AdvMainMenu1->setFont(menuFont);
    // layout() exists only once buildPanels has run, so buildMenu must be called after it.
    layout()->setMenuBar(AdvMainMenu1);

    const auto menu = [](QWidget* parent, const QString& title, const char* name) {
        auto* m = new QMenu(title, parent);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    const auto item = [this](QMenu* m, const QString& text, const char* name,
                             const std::function<void()>& handler) {
        QAction* a = m->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // Output commands are wrapped in command, so their failures appear in the error box.
    const auto output = [this](const std::function<void()>& work) {
        return [this, work] { command(work); };
    };

    Dovolena1 = menu(AdvMainMenu1, QStringLiteral("Dovolená"), "Dovolena1");
    NactiDovolenou1 = item(Dovolena1, QStringLiteral("Načíst"), "NactiDovolenou1",
                           [this] { NactiDovolenou1Click(); });
    Dovolena1->addSeparator();
    Kontrola1 =
        item(Dovolena1, QStringLiteral("Kontrola"), "Kontrola1", [this] { Kontrola1Click(); });
    Dovolena1->addSeparator();
    Ulozit1 = item(Dovolena1, QStringLiteral("Uložit"), "Ulozit1", [this] { Ulozit1Click(); });
    AdvMainMenu1->addMenu(Dovolena1);

    Export1 = menu(AdvMainMenu1, QStringLiteral("Export"), "Export1");
    Kalendar1 = menu(Export1, QStringLiteral("Kalendář"), "Kalendar1");
    KalendarPDF1 =
        item(Kalendar1, QStringLiteral("Export do PDF"), "KalendarPDF1",
             output([this] { vacation::exportPlannerPdf(*AdvStringGrid1, info(), this); }));
    KalendarExcel1 =
        item(Kalendar1, QStringLiteral("Export do Excelu"), "KalendarExcel1",
             output([this] { vacation::exportPlannerWorkbook(*AdvStringGrid1, info(), this); }));
    Export1->addMenu(Kalendar1);
    Export1->addSeparator();
    DovolenaExport1 = menu(Export1, QStringLiteral("Dovolená"), "DovolenaExport1");
    DovolenaPDF1 =
        item(DovolenaExport1, QStringLiteral("Export do PDF"), "DovolenaPDF1", output([this] {
                 // exportuj is stored in the window and then passed on with the info of the
                 // current sheet.
                 exportuj = 0;
                 vacation::openVacationExport(info(), exportuj, this);
             }));
    DovolenaXLS1 =
        item(DovolenaExport1, QStringLiteral("Export do XLS"), "DovolenaXLS1", output([this] {
                 exportuj = 1;
                 vacation::openVacationExport(info(), exportuj, this);
             }));
    Export1->addMenu(DovolenaExport1);
    AdvMainMenu1->addMenu(Export1);

    Tisk1 = menu(AdvMainMenu1, QStringLiteral("Tisk"), "Tisk1");
    Nahled1 = item(Tisk1, QStringLiteral("Náhled"), "Nahled1",
                   output([this] { vacation::previewPlanner(*AdvStringGrid1, this); }));
    Tisk1->addSeparator();
    Vytisknout1 = item(Tisk1, QStringLiteral("Vytisknout"), "Vytisknout1",
                       output([this] { vacation::printPlanner(*AdvStringGrid1, this); }));
    AdvMainMenu1->addMenu(Tisk1);

    Zachranka1 = menu(AdvMainMenu1, QStringLiteral("Záchranka"), "Zachranka1");
    Nacist1 = item(Zachranka1, QStringLiteral("Načíst"), "Nacist1", [this] { Nacist1Click(); });
    AdvMainMenu1->addMenu(Zachranka1);

    // Poslat and Zpět sit directly on the menu bar as actions, not inside a menu.
    Poslat1 = AdvMainMenu1->addAction(QStringLiteral("Poslat"));
    Poslat1->setObjectName(QStringLiteral("Poslat1"));
    connect(Poslat1, &QAction::triggered, this, &VacationPlannerWindow::Poslat1Click);
    Zpet1 = AdvMainMenu1->addAction(QStringLiteral("Zpět"));
    Zpet1->setObjectName(QStringLiteral("Zpet1"));
    connect(Zpet1, &QAction::triggered, this, &VacationPlannerWindow::Zpet1Click);
}

// Fixed mode pins the grid to its design size and the window to the client size plus the menu
// bar's height. The other mode lifts every limit, so the window can grow when maximised.
void VacationPlannerWindow::setDesignSize(bool fixed) {
    if (fixed) {
        AdvStringGrid1->setFixedSize(DesignGridWidth, DesignGridHeight);
        setFixedSize(ClientWidth, ClientHeight + AdvMainMenu1->sizeHint().height());
    } else {
        AdvStringGrid1->setMinimumSize(0, 0);
        AdvStringGrid1->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// info copies the calendar type, firm name, year and crew the outputs need.
vacation::PlannerInfo VacationPlannerWindow::info() const {
    return vacation::PlannerInfo{input.KalendarPro, input.Podnik, input.Rok, input.VybranaSmena};
}

void VacationPlannerWindow::command(const std::function<void()>& work) {
    runGuarded(this, work);
}

// An empty grid is replaced by a 1×1 grid, so that the title cell (0,0) exists.
void VacationPlannerWindow::NactiIni() {
    funds = vacation::NactiIni(input.KalendarPro, input.Rok, input.VybranaSmena);
    Grid& s = AdvStringGrid1->grid();
    if (s.ColCount() < 1 || s.RowCount() < 1) s = Grid(1, 1);
    s.Cells(0, 0) = vacation::plannerTitle(funds.jmeno, input.Rok);
}

// The layout group comes from the calendar type and crew. The grid is then set up, every row is
// set to InitialRowHeight, and the heading text comes from filling the grid.
void VacationPlannerWindow::Vypocty() {
    Grid& s = AdvStringGrid1->grid();
    sheetLayout = vacation::plannerLayout(
        vacation::plannerGroup(input.KalendarPro, input.VybranaSmena), input.yearSheet);
    vacation::TabulkaNastaveni(s, sheetLayout, funds.kvNe, input.Kvartaly, input.KalendarPro,
                               input.Rok);
    s.SetAllRowHeights(InitialRowHeight);
    HeadingLabel->setText(vacation::TabulkaNaplneni(input.yearSheet, s, sheetLayout, input.Podnik,
                                                    input.VybranaSmena, input.Rok));
    Dovolena();
    // The cursor starts on row 2, at column 1 for the twelve-hour group and column 2 otherwise.
    const int firstCol = sheetLayout.group == vacation::PlannerGroup::TwelveHour ? 1 : 2;
    AdvStringGrid1->setCurrentIndex(AdvStringGrid1->model()->index(2, firstCol));
}

// remaining is stored for offeredCodes, which builds the editor's code list.
void VacationPlannerWindow::Dovolena() {
    remaining = vacation::Dovolena(AdvStringGrid1->grid(), sheetLayout, funds);
    AdvStringGrid1->refresh();
}

vacation::EditorKind VacationPlannerWindow::AdvStringGrid1GetEditorType(int col, int row) const {
    return vacation::editorKind(AdvStringGrid1->grid(), sheetLayout,
                                calendar::isMorningCrew(input.VybranaSmena), col, row);
}

QStringList VacationPlannerWindow::AdvStringGrid1GetEditorProp(int col, int row) {
    // Recounting first lets the offered list reflect the grid as it is now.
    Dovolena();
    // A cell that holds a code keeps the list built last; before any list
    // was built it gets one of its own, so that it can always be cleared.
    if (AdvStringGrid1->grid().Cells(col, row).isEmpty() || !listBuilt_) {
        lastList_ = vacation::offeredCodes(calendar::isMorningCrew(input.VybranaSmena), remaining);
        listBuilt_ = true;
    }
    Dovolena();
    return lastList_;
}

// The cell is resolved while the lambda runs, so capturing col and row by reference is enough. Any
// open editor is closed and the counts are refreshed before the new one opens.
void VacationPlannerWindow::AdvStringGrid1ClickCell(int col, int row) {
    command([&] {
        editor_->close();
        Dovolena();
        switch (AdvStringGrid1GetEditorType(col, row)) {
        case vacation::EditorKind::CodeList:
            editor_->openList(col, row, AdvStringGrid1GetEditorProp(col, row));
            break;
        case vacation::EditorKind::Text:
            editor_->openText(col, row);
            break;
        case vacation::EditorKind::None:
            break;
        }
    });
}

void VacationPlannerWindow::codeChosen(int col, int row, const QString& code) {
    command([&] {
        // A cell outside the grid is ignored without an error.
        if (!AdvStringGrid1->grid().IsValid(col, row)) return;
        AdvStringGrid1->grid().Cells(col, row) = code;
        Dovolena();
    });
}

// Scales rows and fonts from the grid's height. For example, with h = 841: (841 − 581) / 26 = 10,
// so rows are 32 high and the font is 5 + 8 = 13. With h = 581: rows are 22 and the font is 8.
// With h = 555: a = −1 gives rows of 21, and f = trunc(−0.5) = 0 gives a font of 8.
void VacationPlannerWindow::ZmenVelikost() {
    const int h = AdvStringGrid1->height();
    const int a = int(std::trunc((h - 581) / 26.0));
    const int f = int(std::trunc((h - 581) / 26.0 * 0.5));
    Grid& s = AdvStringGrid1->grid();
    for (int r = 0; r < s.RowCount(); ++r) {
        s.RowHeights(r) = a + 22;
        for (int c = 0; c < s.ColCount(); ++c)
            s.FontSizes(c, r) = f + 8;
    }
    s.SetFontSize(f + 8);
    s.SetFixedFontSize(f + 8);
    AdvStringGrid1->refresh();
}

// zoomed_ stays true after the first click, so every later resize of the grid rescales it. The
// fixed size is lifted before maximising and set again only after showNormal, because a fixed size
// would block the change. activate applies the layout, so ZmenVelikost reads the grid's new
// height.
void VacationPlannerWindow::SpeedButton1Click() {
    editor_->close();
    zoomed_ = true;
    if (!isMaximized()) {
        SpeedButton1->setText(QStringLiteral("Původní zobrazení"));
        setDesignSize(false);
        showMaximized();
    } else {
        SpeedButton1->setText(QStringLiteral("Zvětšit zobrazení"));
        showNormal();
        setDesignSize(true);
    }
    layout()->activate();
    command([this] { ZmenVelikost(); });
}

// Every focus return to the grid recounts the plan, so the counts follow edits made elsewhere.
bool VacationPlannerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AdvStringGrid1) {
        // The window manager may finish a maximise only after the zoom
        // button's handler: fit rows and fonts to the final size again.
        if (event->type() == QEvent::Resize && zoomed_) command([this] { ZmenVelikost(); });
        // AdvStringGrid1Enter
        if (event->type() == QEvent::FocusIn) command([this] { Dovolena(); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velorim
