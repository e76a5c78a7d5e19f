// SPDX-License-Identifier: GPL-3.0-or-later
#include "RescueRosterDialog.h"

#include "Messages.h"
#include "RosterPdf.h"
#include "calendar/Catalogue.h"
#include "rescue/RescueFile.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "sync/AutoSync.h"
#include "widgets/WindowPlacement.h"
#include "writers/ExportSteps.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace velorim {

using rescue::RosterDateFormat;
using rescue::RosterRow;
using rescue::RosterTable;

// Every crew but "Směna E", which has no rescue duty.
const QStringList RescueRosterDialog::CrewItems = calendar::crewNames().mid(0, 7);

namespace {

// The one editable column, which holds a turn's start date. table() reads columns 1 to 3 as start,
// end and days, and column 0 holds the row number.
constexpr int StartColumn = 1;

// Cells of the roster: the current cell is drawn like the others.
class RosterCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Works on a copy of the option with State_HasFocus cleared, so the current cell gets no
        // focus frame; the base delegate does all other drawing.
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

// The first Thursday of a year: where the calendar of an empty row opens.
QDate firstThursday(int year) {
    // Steps forward one day at a time from 1 January until dayOfWeek() is Thursday, so it takes at
    // most six steps. Example: if 1 January is a Monday, three steps reach 4 January.
    QDate date(year, 1, 1);
    while (date.dayOfWeek() != Qt::Thursday)
        date = date.addDays(1);
    return date;
}

// The editor of the start column: the date typed as the column shows it
// ("22.04.2021", also "2.4.2021"), or picked from a calendar that the arrow at
// its end, Alt+Down or F4 opens. A typed text is taken as it stands; the
// table's check refuses one that is no date.
class StartDateEditor : public QLineEdit {
public:
    // year_ is kept only so that openCalendar has a date to open at when the text holds none. The
    // trailing arrow action opens the same popup as F4 and Alt+Down.
    StartDateEditor(int year, QWidget* parent) : QLineEdit(parent), year_(year) {
        setFrame(false);
        setAlignment(Qt::AlignCenter);
        setAccessibleName(QStringLiteral("Začátek turnusu"));
        QAction* pick =
            addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        pick->setToolTip(QStringLiteral("Vybrat datum v kalendáři"));
        connect(pick, &QAction::triggered, this, &StartDateEditor::openCalendar);
    }

    // Set by StartDateDelegate to commit and close the editor. It runs only after a pick in the
    // calendar, never after typing; when it is empty, the pick only sets the text.
    std::function<void()> picked; // a date was picked in the calendar

    void openCalendar() {
        // A fresh popup is made on each opening. As a child of the editor with Qt::Popup, it
        // closes on a click outside it, and WA_DeleteOnClose frees it when it closes.
        auto* calendar = new QCalendarWidget(this);
        calendar->setWindowFlags(Qt::Popup);
        calendar->setAttribute(Qt::WA_DeleteOnClose);
        calendar->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        calendar->setFirstDayOfWeek(Qt::Monday);
        // The text goes through typedStartDate before it is parsed with RosterDateFormat, so a
        // date typed in the short form is preselected. An empty or unparsable text opens the
        // calendar at the year's first Thursday.
        const QDate typed = QDate::fromString(rescue::typedStartDate(text()), RosterDateFormat);
        calendar->setSelectedDate(typed.isValid() ? typed : firstThursday(year_));
        // The text is set before picked() runs, so commitData hands the picked date, not the old
        // text, to setModelData.
        connect(calendar, &QCalendarWidget::activated, this, [this, calendar](QDate date) {
            setText(date.toString(RosterDateFormat));
            calendar->close();
            if (picked) picked();
        });
        // A single click is forwarded to activated, so one click picks a date just as Enter or a
        // double click does.
        connect(calendar, &QCalendarWidget::clicked, calendar, &QCalendarWidget::activated);
        // The popup is a top-level window, so its place is the editor's bottom-left corner mapped
        // to global coordinates.
        calendar->move(mapToGlobal(rect().bottomLeft()));
        calendar->show();
        calendar->setFocus();
    }

protected:
    // F4 and Alt+Down are consumed here and open the calendar. All other keys edit the text as
    // usual.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F4 ||
            (event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier)) {
            openCalendar();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    int year_;
};

class StartDateDelegate : public RosterCellDelegate {
public:
    StartDateDelegate(int year, QObject* parent) : RosterCellDelegate(parent), year_(year) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* editor = new StartDateEditor(year_, parent);
        // The const_cast is needed because createEditor is const and emitting signals needs a
        // non-const object. commitData comes before closeEditor so that the value reaches the
        // model before the editor is destroyed.
        editor->picked = [self = const_cast<StartDateDelegate*>(this), editor] {
            emit self->commitData(editor);
            emit self->closeEditor(editor);
        };
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = static_cast<StartDateEditor*>(editor);
        line->setText(index.data().toString());
        // Selecting the whole text lets the first typed key replace the old date.
        line->selectAll();
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // The cell stores the text after rescue::typedStartDate, the same conversion openCalendar
        // applies before parsing, so the check later reads the cell in that form.
        model->setData(index,
                       rescue::typedStartDate(static_cast<StartDateEditor*>(editor)->text()));
    }

private:
    int year_;
};

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // With auto-default off, no button becomes the dialog's default when it takes the focus, so
    // Enter while editing a cell presses no button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Order matters. buildMenu must run before setMenuBar, and buildTable before turnsTable goes into
// the layout. initialize runs before the signals are connected, so setting the crew box's index
// there does not fire onCrewChanged.
RescueRosterDialog::RescueRosterDialog(const Grid& yearSheet, int year, const QString& chosenCrew,
                                       QWidget* parent)
    : QDialog(parent), yearSheet_(yearSheet), year_(year), chosenCrew_(chosenCrew) {
    setObjectName(QStringLiteral("RescueRosterDialog"));
    setWindowTitle(QStringLiteral("Báňská záchranná služba"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(6);
    buildMenu();
    column->setMenuBar(mainMenu);

    auto* top = new QHBoxLayout;
    workerNameLabel = new QLabel(QStringLiteral("Jméno -"), this);
    workerNameEdit = new QLineEdit(this);
    workerNameEdit->setObjectName(QStringLiteral("workerNameEdit"));
    workerNameEdit->setAccessibleName(workerNameLabel->text());
    workerNameLabel->setBuddy(workerNameEdit);
    crewLabel = new QLabel(QStringLiteral("Směna - "), this);
    crewBox = new QComboBox(this);
    crewBox->setObjectName(QStringLiteral("crewBox"));
    crewBox->addItems(CrewItems);
    crewBox->setAccessibleName(crewLabel->text().trimmed());
    crewLabel->setBuddy(crewBox);
    top->addWidget(workerNameLabel);
    top->addWidget(workerNameEdit, 1);
    top->addSpacing(8);
    top->addWidget(crewLabel);
    top->addWidget(crewBox);

    buildTable();

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    turnToDeleteBox = new QSpinBox(this);
    turnToDeleteBox->setObjectName(QStringLiteral("turnToDeleteBox"));
    // The value is handed as it stands to rescue::deleteTurn.
    turnToDeleteBox->setRange(0, 12);
    turnToDeleteBox->setValue(0);
    turnToDeleteBox->setAccessibleName(QStringLiteral("Turnus ke smazání"));
    deleteTurnButton = button(QStringLiteral("Smaž turnus"), "deleteTurnButton", this);
    saveButton = button(QStringLiteral("Uložit"), "saveButton", this);
    saveAndCloseButton = button(QStringLiteral("Uložit a zavřít"), "saveAndCloseButton", this);
    closeWithoutSavingButton =
        button(QStringLiteral("Zavřít bez uložení"), "closeWithoutSavingButton", this);
    bottom->addWidget(turnToDeleteBox);
    bottom->addWidget(deleteTurnButton);
    bottom->addStretch(1);
    bottom->addWidget(saveButton);
    bottom->addWidget(saveAndCloseButton);
    bottom->addWidget(closeWithoutSavingButton);

    column->addLayout(top);
    column->addWidget(turnsTable);
    column->addStretch(1);
    column->addLayout(bottom);

    // The grid comes first, so that it has the focus when the window opens.
    setTabOrder(turnsTable, workerNameEdit);
    setTabOrder(workerNameEdit, crewBox);
    setTabOrder(crewBox, turnToDeleteBox);
    setTabOrder(turnToDeleteBox, deleteTurnButton);
    setTabOrder(deleteTurnButton, saveButton);
    setTabOrder(saveButton, saveAndCloseButton);
    setTabOrder(saveAndCloseButton, closeWithoutSavingButton);
    turnsTable->setFocus();

    // Guarded: if reading the roster raises an error, it is reported and the window still opens.
    runGuarded(this, [this] { initialize(); });

    // Turns a member-function pointer into a slot that runs the handler through command(), so
    // every work method started from the window runs inside the error guard.
    const auto guarded = [this](void (RescueRosterDialog::*handler)()) {
        return [this, handler] { command(handler); };
    };
    connect(crewBox, &QComboBox::currentIndexChanged, this,
            guarded(&RescueRosterDialog::onCrewChanged));
    // A click on a cell checks the table at once, without going through scheduleCheck.
    connect(turnsTable, &QTableWidget::cellClicked, this, guarded(&RescueRosterDialog::checkTurns));
    // A date just picked is checked at once, so that what is saved next has
    // been checked.
    connect(turnsTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // showTable writes every cell and would schedule a check on each write, so writes made by
        // the window itself, and edits outside the start column, are ignored.
        if (filling_ || item->column() != StartColumn) return;
        scheduleCheck();
    });
    connect(deleteTurnButton, &QPushButton::clicked, this,
            guarded(&RescueRosterDialog::deleteTurn));
    connect(saveButton, &QPushButton::clicked, this, guarded(&RescueRosterDialog::saveRoster));
    connect(saveAction, &QAction::triggered, this, guarded(&RescueRosterDialog::saveRoster));
    // saveAndClose is connected directly because it calls command() itself and needs the result to
    // decide whether to close.
    connect(saveAndCloseButton, &QPushButton::clicked, this, &RescueRosterDialog::saveAndClose);
    connect(saveAndCloseAction, &QAction::triggered, this, &RescueRosterDialog::saveAndClose);
    // Closing without saving drops every change in the table, since changes live only there until
    // saveRoster writes them.
    connect(closeWithoutSavingButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(closeWithoutSavingAction, &QAction::triggered, this, &QDialog::reject);
    connect(exportPdfAction, &QAction::triggered, this, guarded(&RescueRosterDialog::exportPdf));

    placeFixed(this, DesignWidth, DesignHeight);
}

RescueRosterDialog::~RescueRosterDialog() = default;

void RescueRosterDialog::buildMenu() {
    mainMenu = new QMenuBar(this);
    mainMenu->setObjectName(QStringLiteral("mainMenu"));
    exportMenu = mainMenu->addMenu(QStringLiteral("Exportovat"));
    exportMenu->setObjectName(QStringLiteral("exportMenu"));
    exportPdfAction = exportMenu->addAction(QStringLiteral("Do PDF"));
    exportPdfAction->setObjectName(QStringLiteral("exportPdfAction"));
    saveAction = mainMenu->addAction(QStringLiteral("Uložit"));
    saveAction->setObjectName(QStringLiteral("saveAction"));
    saveAndCloseAction = mainMenu->addAction(QStringLiteral("Uložit a zavřít"));
    saveAndCloseAction->setObjectName(QStringLiteral("saveAndCloseAction"));
    closeWithoutSavingAction = mainMenu->addAction(QStringLiteral("Zavřít bez uložení"));
    closeWithoutSavingAction->setObjectName(QStringLiteral("closeWithoutSavingAction"));
}

void RescueRosterDialog::buildTable() {
    // The table has rescue::TurnCount rows and four columns: number, start, end and days.
    turnsTable = new QTableWidget(rescue::TurnCount, 4, this);
    QTableWidget* g = turnsTable;
    g->setObjectName(QStringLiteral("turnsTable"));
    g->setAccessibleName(QStringLiteral("Turnusy"));
    g->setHorizontalHeaderLabels(rescue::RosterHeadings);
    g->verticalHeader()->hide();
    // A minimum of 1 lets the fixed 22-pixel rows and header stay at that size whatever the
    // style's minimum is.
    g->verticalHeader()->setMinimumSectionSize(1);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(22);
    QHeaderView* heading = g->horizontalHeader();
    heading->setMinimumSectionSize(1);
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setFixedHeight(22);
    for (int c = 0; c < 4; ++c)
        g->setColumnWidth(c, rescue::RosterColWidths[c]);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setAlternatingRowColors(true);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    // With NoSelection and AnyKeyPressed, typing into the current cell starts editing it. Only
    // cells flagged editable, those of the start column, accept the edit.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    g->setItemDelegate(new RosterCellDelegate(g));
    g->setItemDelegateForColumn(StartColumn, new StartDateDelegate(year_, g));
    const QColor fixed = g->palette().color(QPalette::Button);
    for (int r = 0; r < rescue::TurnCount; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Column 0 gets the 1-based row number and the Button palette colour. Its cells are
            // only enabled, so they cannot be edited.
            auto* item = new QTableWidgetItem(c == 0 ? QString::number(r + 1) : QString());
            item->setTextAlignment(Qt::AlignCenter);
            Qt::ItemFlags flags = Qt::ItemIsEnabled;
            if (c == StartColumn) flags |= Qt::ItemIsEditable;
            if (c == 0) item->setBackground(fixed);
            item->setFlags(flags);
            g->setItem(r, c, item);
        }
    }
    // The size fits the table exactly: the width is the sum of RosterColWidths plus the frame on
    // both sides, and the height is 22 pixels for each row and the header plus the frame. For 12
    // rows that is 22 × 13 = 286 pixels plus the frame.
    const int frame = 2 * g->frameWidth();
    int width = frame;
    for (const int w : rescue::RosterColWidths)
        width += w;
    g->setFixedSize(width, 22 * (rescue::TurnCount + 1) + frame);
    // The dialog watches the table for FocusIn; see eventFilter.
    g->installEventFilter(this);
}

bool RescueRosterDialog::command(void (RescueRosterDialog::*handler)()) {
    // Returns runGuarded's result, which saveAndClose uses to decide whether to accept.
    return runGuarded(this, [this, handler] { (this->*handler)(); });
}

void RescueRosterDialog::saveAndClose() {
    // A save that ends in an error keeps the window open with the table as it is.
    if (command(&RescueRosterDialog::saveRoster)) accept();
}

bool RescueRosterDialog::eventFilter(QObject* watched, QEvent* event) {
    // The grid getting the focus from another control of the window: the
    // table is checked. Focus coming back with the window (after a message
    // box, say) is no such move.
    if (watched == turnsTable && event->type() == QEvent::FocusIn) {
        // Focus that returns when the window is reactivated, for example after the message box of
        // a bad date, or when the calendar popup closes, is excluded. Otherwise each reported
        // error would bring the check, and the same message, straight back.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            scheduleCheck();
    }
    return QDialog::eventFilter(watched, event);
}

void RescueRosterDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show schedules a check; later shows of the same window do not.
    if (shown_) return;
    shown_ = true;
    // The grid has the focus from the start: the table read from the file is
    // checked as soon as the window is up.
    scheduleCheck();
}

void RescueRosterDialog::scheduleCheck() {
    // Several causes at once (the window opening and the grid getting the
    // focus) make one check, so that a bad date is reported once.
    if (checkPending_) return;
    checkPending_ = true;
    // A zero timeout runs the check after the current event. The flag is cleared before the check
    // runs, so a check requested during it is scheduled again.
    QTimer::singleShot(0, this, [this] {
        checkPending_ = false;
        command(&RescueRosterDialog::checkTurns);
    });
}

RosterTable RescueRosterDialog::table() const {
    RosterTable rows;
    // Reads columns 1 to 3 of every row; the row number in column 0 is not part of the table. The
    // items are the ones buildTable created for every cell.
    for (int r = 0; r < rescue::TurnCount; ++r)
        rows[r] = RosterRow{turnsTable->item(r, 1)->text(), turnsTable->item(r, 2)->text(),
                            turnsTable->item(r, 3)->text()};
    return rows;
}

void RescueRosterDialog::showTable(const RosterTable& rows) {
    filling_ = true;
    // The scope guard clears filling_ even when a write throws, so later edits are checked again.
    const auto done = qScopeGuard([this] { filling_ = false; });
    for (int r = 0; r < rescue::TurnCount; ++r) {
        turnsTable->item(r, 1)->setText(rows[r].start);
        turnsTable->item(r, 2)->setText(rows[r].end);
        turnsTable->item(r, 3)->setText(rows[r].days);
    }
}

void RescueRosterDialog::initialize() {
    // indexOf gives -1 when chosenCrew_ is not in CrewItems, which leaves the box with no
    // selection. shownCrew then stays empty.
    crewBox->setCurrentIndex(CrewItems.indexOf(chosenCrew_)); // -1: no selection
    readRoster();
}

void RescueRosterDialog::showWorkerName() {
    // shownCrew changes only while the box has a selection; with none it keeps its last value. The
    // worker name comes from the rescue-duty calendar file of year_.
    if (crewBox->currentIndex() >= 0) shownCrew = crewBox->currentText();
    const IniFile ini(settings::calendarFilePath(calendar::rescueDutyType(), year_));
    workerNameEdit->setText(settings::cal::workerName(shownCrew).read(ini));
}

void RescueRosterDialog::readRoster() {
    showWorkerName();
    // Only the start column is replaced from the file. Ends and days keep what the table held
    // until checkTurns computes them, and value(r) gives an empty start for rows beyond the file's
    // turns.
    const QStringList turns = rescue::readTurns(year_, shownCrew);
    RosterTable rows = table();
    for (int r = 0; r < rescue::TurnCount; ++r)
        rows[r].start = turns.value(r);
    showTable(rows);
    turnsTable->setCurrentCell(rescue::TurnCount - 1, StartColumn);
}

void RescueRosterDialog::checkTurns() {
    // A nested call returns at once. The message box shown from the callback runs its own event
    // loop, whose clicks and focus changes could otherwise start a second check.
    if (computing_) return;
    computing_ = true;
    const auto done = qScopeGuard([this] { computing_ = false; });
    RosterTable rows = table();
    // What was computed stays on screen also when a bad date ends the check.
    const auto show = qScopeGuard([&] { showTable(rows); });
    rescue::checkRosterTurns(rows, yearSheet_, [&](int) {
        // The rows computed so far are shown before the message box, so the user sees where the
        // check stopped.
        showTable(rows);
        showMessage(NotThursdayMessage);
    });
}

void RescueRosterDialog::saveRoster() {
    // showWorkerName refreshes shownCrew from the box, so the file written is that of the crew
    // selected now. It also reloads the name field from the settings file.
    showWorkerName();
    const RosterTable rows = table();
    rescue::writeRoster(year_, shownCrew, rescue::turnStarts(rows),
                        rescue::substituteDaysTotal(rows));
    // The change is reported for this crew and year with an empty first field.
    app::noteEventSourceChange({QString(), shownCrew, year_});
}

void RescueRosterDialog::onCrewChanged() {
    // The table is cleared first because readRoster replaces only the starts. Without this, the
    // previous crew's ends and days would remain until the check.
    showTable(RosterTable{});
    showWorkerName();
    readRoster();
    checkTurns();
}

void RescueRosterDialog::deleteTurn() {
    // The turn is deleted from a copy of the rows. The table is then rewritten and checked again,
    // so the ends and days are computed afresh.
    RosterTable rows = table();
    rescue::deleteTurn(rows, turnToDeleteBox->value());
    showTable(rows);
    checkTurns();
}

void RescueRosterDialog::exportPdf() {
    const settings::ExportChoices choices = settings::readPdfExportChoices();
    // The file is named after the crew whose turns it holds.
    const QString crew = shownCrew.isEmpty() ? chosenCrew_ : shownCrew;
    output::exportFile(
        choices,
        [&](output::SpecialFolder folder) {
            // The PDF holds the table as it is on screen, unsaved changes included, and the worker
            // name as currently typed.
            return rescue::writeRosterPdf(table(), workerNameEdit->text(), year_, crew, folder);
        },
        [](const QString& path) { return rescue::rosterPdfMessage(path); });
}

} // namespace velorim
