// SPDX-License-Identifier: GPL-3.0-or-later
// The panels of the main window: the heading, the sheet, the row of crew
// tabs, type and year under it, and the status bar with the calendar sync's
// line.

#include "MainWindow.h"

#include "ZoomToggle.h"
#include "calendar/Catalogue.h"
#include "output/SheetOutput.h"
#include "widgets/ElidedLabel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorim {

namespace {
// Fixed height, in pixels, of the heading label at the top of the window.
constexpr int TopPanelHeight = 26;

// Narrower tabs, so that the eight crews and the fields beside them fit the
// width of the sheet.
class CompactTabStyle : public QProxyStyle {
public:
    // Only the horizontal space inside each tab is changed, to 8 pixels; every other metric comes
    // from the base style, so the tabs otherwise look as the application's style draws them.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
} // namespace

// Builds the whole widget tree and assigns every widget pointer listed under "Widgets" in the
// header, plus zoom_; those raw pointers have no initial value, so nothing may use them before
// this runs.
void MainWindow::buildPanels() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    // No margins and no spacing, so the heading, the sheet and the control panel touch each other.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    headingLabel_ = new QLabel(central);
    headingLabel_->setObjectName(QStringLiteral("headingLabel"));
    headingLabel_->setTextFormat(Qt::RichText);
    headingLabel_->setAlignment(Qt::AlignCenter);
    headingLabel_->setFixedHeight(TopPanelHeight);
    headingLabel_->setFrameShape(QFrame::StyledPanel);
    // The heading's font is the window's own font, set to 10 points and bold.
    QFont panelFont = font();
    panelFont.setPointSize(10);
    panelFont.setBold(true);
    headingLabel_->setFont(panelFont);
    column->addWidget(headingLabel_);

    sheetView_ = new GridView(central);
    sheetView_->setObjectName(QStringLiteral("sheetView"));
    sheetView_->setAccessibleName(QStringLiteral("Kalendář"));
    sheetView_->setBorderFunction(output::yearSheetBorders);
    // The view shows the document's grid as it stands when the window is built.
    sheetView_->showGrid(document_.grid());
    // Events of the sheet view first pass through MainWindow::eventFilter.
    sheetView_->installEventFilter(this);
    // Stretch 1 on the sheet alone: the heading has a fixed height and the control panel keeps its
    // preferred height, so the sheet takes all the room the window gains.
    column->addWidget(sheetView_, 1);

    controlPanel_ = new QFrame(central);
    controlPanel_->setObjectName(QStringLiteral("controlPanel"));
    controlPanel_->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(controlPanel_);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);

    crewTabs_ = new QTabBar(controlPanel_);
    crewTabs_->setObjectName(QStringLiteral("crewTabs"));
    // With no scroll buttons and no expanding, all the crew tabs must fit side by side; that is
    // why the compact style below is set.
    crewTabs_->setDrawBase(false);
    crewTabs_->setExpanding(false);
    crewTabs_->setUsesScrollButtons(false);
    crewTabs_->setShape(QTabBar::RoundedSouth);
    auto* tabStyle = new CompactTabStyle;
    // The style is parented to the tab bar so that it is deleted with it; QWidget::setStyle does
    // not take ownership.
    tabStyle->setParent(crewTabs_);
    crewTabs_->setStyle(tabStyle);
    // One tab per crew name, in the order crewNames gives, so a tab's index is the index of its
    // crew in that list.
    for (const QString& crew : calendar::crewNames())
        crewTabs_->addTab(crew);
    crewTabs_->setCurrentIndex(0);
    row->addWidget(crewTabs_);
    // The stretch pushes the type, year, compute and zoom controls to the right edge.
    row->addStretch(1);

    calendarTypeLabel_ = new QLabel(QStringLiteral("Kalendář -"), controlPanel_);
    calendarTypeLabel_->setObjectName(QStringLiteral("calendarTypeLabel"));
    calendarTypeBox_ = new QComboBox(controlPanel_);
    calendarTypeBox_->setObjectName(QStringLiteral("calendarTypeBox"));
    calendarTypeBox_->addItems(calendar::calendarTypeNames());
    calendarTypeBox_->setMaxVisibleItems(20);
    // The box is narrower than the longest name; its list shows them whole.
    calendarTypeBox_->view()->setMinimumWidth(calendarTypeBox_->sizeHint().width());
    // A fixed width of 145 pixels keeps the row within the width of the sheet, whatever the
    // longest type name is.
    calendarTypeBox_->setFixedWidth(145);
    calendarTypeLabel_->setBuddy(calendarTypeBox_);
    row->addWidget(calendarTypeLabel_);
    row->addWidget(calendarTypeBox_);

    yearLabel_ = new QLabel(QStringLiteral("Rok - "), controlPanel_);
    yearLabel_->setObjectName(QStringLiteral("yearLabel"));
    yearBox_ = new QSpinBox(controlPanel_);
    yearBox_->setObjectName(QStringLiteral("yearBox"));
    // Years 1 to 9999; without the group separator a year such as 2024 shows as "2024", not "2
    // 024".
    yearBox_->setRange(1, 9999);
    yearBox_->setGroupSeparatorShown(false);
    yearLabel_->setBuddy(yearBox_);
    row->addWidget(yearLabel_);
    row->addWidget(yearBox_);

    computeButton_ = new QPushButton(QStringLiteral("Vypočítat"), controlPanel_);
    computeButton_->setObjectName(QStringLiteral("computeButton"));
    row->addWidget(computeButton_);

    zoomButton_ = new QToolButton(controlPanel_);
    zoomButton_->setObjectName(QStringLiteral("zoomButton"));
    // ZoomToggle is given two callbacks: one sets or frees the design size, and the other runs
    // fitToWindow through command(), so its UserError goes through the window's error guard.
    zoom_ = std::make_unique<ZoomToggle>(
        this, zoomButton_, [this](bool fixed) { setDesignSize(fixed); },
        [this] { command([this] { fitToWindow(); }); });
    zoomButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(zoomButton_);

    column->addWidget(controlPanel_);
    setCentralWidget(central);

    statusArea_ = new QStatusBar(this);
    statusArea_->setObjectName(QStringLiteral("statusArea"));
    statusArea_->setSizeGripEnabled(false);
    statusLabel_ = new QLabel(statusArea_);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusArea_->addWidget(statusLabel_, 1);
    syncLabel_ = new ElidedLabel(statusArea_);
    syncLabel_->setObjectName(QStringLiteral("syncLabel"));
    // A long reason takes the room there is, and is read whole in the tip.
    syncLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // With stretches 1 and 4, the sync line gets four fifths of the status bar's spare width and
    // the status label one fifth.
    statusArea_->addWidget(syncLabel_, 4);
    setStatusBar(statusArea_);
}

} // namespace velorim
