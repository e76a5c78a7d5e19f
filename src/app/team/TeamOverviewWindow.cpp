// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeamOverviewWindow.h"

#include "GridView.h"
#include "Messages.h"
#include "UserError.h"
#include "output/TeamOutput.h"
#include "settings/ExportChoices.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "vacation/PlanFile.h"
#include "widgets/FolderEdit.h"
#include "widgets/LongWork.h"
#include "writers/OpenWithProgram.h"
#include "writers/UserFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <exception>

namespace velorim {

using namespace velorim::vacation;
namespace keys = settings::global;

namespace {

// The grid's own sizes, in the design pixels its column widths are given in.
constexpr int RowHeight = Grid::DefaultRowHeight;
// fitDays subtracts FixedWidth from the viewport width and divides what is left by DayWidth. For
// example, a viewport FixedWidth plus 10.5 day widths wide shows 10 days.
constexpr int DayWidth = TeamDayWidth;
// FixedWidth is the part of the row that never scrolls sideways: the name column, the crew column
// and seven totals columns.
constexpr int FixedWidth =
    TeamNameWidth + TeamCrewWidth + 7 * TeamTotalWidth; // names, crews, totals
// Reading that takes longer than this shows the progress bar.
constexpr int ProgressDelayMs = 300;

// With autoDefault off, a focused button does not take over the Enter key. Only the button set as
// default with setDefault, here loadButton, answers Enter.
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The overview starts empty with only its year set, so the sheet can be drawn before any reading.
// Settings are applied to the widgets before any signal is connected. Because of that, setValue
// and setChecked do not call onLimitChanged or onOwnPlanToggled, which would write the settings
// back and start a reading.
TeamOverviewWindow::TeamOverviewWindow(const TeamOverviewInput& input, QWidget* parent)
    : QDialog(parent), input_(input) {
    setWindowTitle(QStringLiteral("Přehled týmu - dovolená %1").arg(input.year));
    overview_.year = input.year;
    // The still empty overview goes through the same counting that finishLoading uses after adding
    // the own plan.
    countTeam(overview_);
    buildWidgets();

    const IniFile settings(settings::globalFilePath());
    QString folder = keys::teamFolder.read(settings);
    // With no remembered folder, the desktop folder is offered instead.
    if (folder.isEmpty()) folder = specialFolderPath(output::SpecialFolder::Desktop);
    folderEdit->setText(folder);
    limitBox->setValue(keys::teamLimit.read(settings));
    ownPlanBox->setChecked(keys::teamOwnPlan.read(settings) != 0);

    connect(loadButton, &QPushButton::clicked, this, &TeamOverviewWindow::load);
    connect(limitBox, &QSpinBox::valueChanged, this, &TeamOverviewWindow::onLimitChanged);
    connect(ownPlanBox, &QCheckBox::toggled, this, &TeamOverviewWindow::onOwnPlanToggled);
    // Either bar moving refills the grid with the rows and days now in view.
    connect(workerBar, &QScrollBar::valueChanged, this, &TeamOverviewWindow::showSheet);
    connect(dayBar, &QScrollBar::valueChanged, this, &TeamOverviewWindow::showSheet);
    // The flag passed to startExport picks the writer: false writes a PDF and true writes a
    // workbook.
    connect(pdfButton, &QPushButton::clicked, this, [this] { startExport(false); });
    connect(workbookButton, &QPushButton::clicked, this, [this] { startExport(true); });
    connect(cancelButton, &QPushButton::clicked, this, &TeamOverviewWindow::stopExport);
    // Both read the overview on a thread of their own; a reading still under
    // way would replace it meanwhile.
    connect(previewButton, &QPushButton::clicked, this, [this] {
        if (!isLoading()) previewTeam(overview_, limitBox->value(), this);
    });
    connect(printButton, &QPushButton::clicked, this, [this] {
        if (!isLoading()) printTeam(overview_, limitBox->value(), this);
    });
    // The filter catches resizes of the grid, which change how many rows and days fit.
    sheetView->installEventFilter(this);

    // showNotes also hides the problems box while there are no problems.
    showNotes();
    // A remembered folder that is gone is no error until the user asks for it.
    QTimer::singleShot(0, this, [this] {
        if (QFileInfo(folderEdit->text()).isDir()) load();
    });
}

TeamOverviewWindow::~TeamOverviewWindow() {
    // stopLoading blocks until the reading thread has returned. After that, nothing running on
    // another thread still refers to this window's state.
    stopLoading();
    // The export reads the overview: it stops, without a word, before that goes.
    delete exporter_;
}

// Lays the window out from top to bottom: folder row, options row, grid with its two scroll bars,
// over-limit text, problems box and button row. Every widget is parented to the dialog.
void TeamOverviewWindow::buildWidgets() {
    auto* folderLabel = new QLabel(QStringLiteral("Složka se soubory k odeslání:"), this);
    auto* folderPicker = new FolderEdit(this);
    // setControlsEnabled disables folderEdit's parent widget rather than the edit alone.
    folderEdit = folderPicker->edit();
    folderEdit->setObjectName(QStringLiteral("folderEdit"));
    folderEdit->setAccessibleName(QStringLiteral("Složka se soubory k odeslání"));
    folderLabel->setBuddy(folderEdit);
    loadButton = button(QStringLiteral("Načíst"), "loadButton", this);
    loadButton->setDefault(true); // Enter in the folder field reads the folder
    // The picker's button starts a reading of whatever folder the edit then holds, just as
    // loadButton does.
    connect(folderPicker->button(), &QToolButton::clicked, this, &TeamOverviewWindow::load);

    ownPlanBox = new QCheckBox(
        QStringLiteral("Přidat vlastní plán (%1, %2)").arg(input_.calendarType, input_.crew), this);
    ownPlanBox->setObjectName(QStringLiteral("ownPlanBox"));
    auto* limitLabel = new QLabel(QStringLiteral("Nejvýš nepřítomných za den:"), this);
    limitBox = new QSpinBox(this);
    limitBox->setObjectName(QStringLiteral("limitBox"));
    limitBox->setRange(0, 999);
    limitBox->setAccessibleName(QStringLiteral("Nejvýš nepřítomných za den"));
    limitLabel->setBuddy(limitBox);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // progressBar stays hidden until load's delay has passed with the same reading still running.
    progressBar->hide();

    sheetView = new GridView(this);
    sheetView->setObjectName(QStringLiteral("sheetView"));
    sheetView->setAccessibleName(QStringLiteral("Přehled dovolené"));
    // Borders depend on which workers and days are shown, so the function asks shownRange again
    // each time it runs instead of keeping a copy.
    sheetView->setBorderFunction([this](int col, int row) {
        return teamSheetBorders(sheetView->grid(), shownRange(), col, row);
    });
    workerBar = new QScrollBar(Qt::Vertical, this);
    workerBar->setObjectName(QStringLiteral("workerBar"));
    dayBar = new QScrollBar(Qt::Horizontal, this);
    dayBar->setObjectName(QStringLiteral("dayBar"));

    overLimitLabel = new QLabel(this);
    overLimitLabel->setObjectName(QStringLiteral("overLimitLabel"));
    overLimitLabel->setWordWrap(true);
    overLimitLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problemsBox = new QPlainTextEdit(this);
    problemsBox->setObjectName(QStringLiteral("problemsBox"));
    problemsBox->setReadOnly(true);
    problemsBox->setAccessibleName(QStringLiteral("Problémy souborů"));
    problemsBox->setMaximumHeight(90);

    pdfButton = button(QStringLiteral("Export do PDF"), "pdfButton", this);
    workbookButton = button(QStringLiteral("Export do XLS"), "workbookButton", this);
    previewButton = button(QStringLiteral("Náhled"), "previewButton", this);
    printButton = button(QStringLiteral("Vytisknout"), "printButton", this);
    exportBar = new QProgressBar(this);
    exportBar->setObjectName(QStringLiteral("exportBar"));
    exportBar->setAccessibleName(QStringLiteral("Průběh exportu"));
    exportBar->hide();
    cancelButton = button(QStringLiteral("Zrušit"), "cancelButton", this);
    // cancelButton and exportBar are shown only while an export runs.
    cancelButton->hide();
    auto* closeButton = button(QStringLiteral("Zavřít"), "closeButton", this);
    // Close goes through reject, which during an export cancels the export instead of closing.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(folderLabel);
    top->addWidget(folderPicker, 1);
    top->addWidget(loadButton);
    auto* options = new QHBoxLayout;
    options->addWidget(ownPlanBox);
    options->addStretch(1);
    options->addWidget(progressBar);
    options->addWidget(limitLabel);
    options->addWidget(limitBox);
    auto* sheet = new QGridLayout;
    // Zero spacing puts the scroll bars flush against the grid's edges.
    sheet->setSpacing(0);
    sheet->addWidget(sheetView, 0, 0);
    sheet->addWidget(workerBar, 0, 1);
    sheet->addWidget(dayBar, 1, 0);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {pdfButton, workbookButton, previewButton, printButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(exportBar);
    buttons->addWidget(cancelButton);
    buttons->addWidget(closeButton);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(options);
    all->addLayout(sheet, 1);
    all->addWidget(overLimitLabel);
    all->addWidget(problemsBox);
    all->addLayout(buttons);
    resize(1100, 640);
}

void TeamOverviewWindow::load() {
    if (isExporting()) return; // the export writes the overview as it is
    const QString folder = folderEdit->text().trimmed();
    // A missing folder is thrown as a UserError inside runGuarded, so it appears in the same error
    // box as other failures. The overview already shown stays as it is.
    if (!QFileInfo(folder).isDir()) {
        runGuarded(this,
                   [&] { throw UserError(QStringLiteral("Složka %1 neexistuje.").arg(folder)); });
        return;
    }
    // The folder is stored with forward slashes before reading. The result of runGuarded is not
    // checked, so a failed write shows its error and the reading still goes ahead.
    runGuarded(this, [&] {
        IniFile settings(settings::globalFilePath());
        keys::teamFolder.write(settings, QDir::fromNativeSeparators(folder));
    });
    // Any earlier reading is cancelled and waited for, so at most one reader thread exists.
    stopLoading();
    // Every reading gets a new number, and calls queued from a thread carry the number they were
    // made with. For example, after two loads a progress call from the first carries 1 while
    // generation_ is 2, so it is dropped.
    const int generation = ++generation_;
    const int year = input_.year;
    // Each reading gets a fresh flag. The thread holds its own copy of the shared pointer, so the
    // flag outlives a later replacement of cancelled_.
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    const auto cancelled = cancelled_;
    // The thread reaches the window only through this QPointer and checks it each time before use,
    // since the window may be gone by then.
    QPointer<TeamOverviewWindow> self(this);
    // A range of 0 to 0 shows a busy indicator until the first progress report gives a total.
    progressBar->setRange(0, 0);
    // The bar shows only if this reading is still the current one and still running after
    // ProgressDelayMs. A quick reading never flashes it.
    QTimer::singleShot(ProgressDelayMs, this, [this, generation] {
        if (generation == generation_ && loader_) progressBar->show();
    });
    // The thread body captures copies of the folder, year, generation, pointer and flag. It never
    // touches overview_ or any widget; results reach the window thread only through queued calls.
    loader_ = QThread::create([=] {
        TeamOverview read = readTeamFolder(
            folder, year,
            [=](int done, int total) {
                // invokeMethod with the window as context runs the lambda on the window's thread,
                // where the widgets may be changed.
                QMetaObject::invokeMethod(self, [=] {
                    if (self && generation == self->generation_) {
                        self->progressBar->setRange(0, total);
                        self->progressBar->setValue(done);
                    }
                });
            },
            cancelled.get());
        // A cancelled reading posts nothing, and whatever it read is discarded.
        if (cancelled->load()) return;
        // The result is moved into a mutable lambda so that it can be moved on into finishLoading
        // without a copy.
        QMetaObject::invokeMethod(self, [=, read = std::move(read)]() mutable {
            if (self && generation == self->generation_) self->finishLoading(std::move(read));
        });
    });
    loader_->start();
}

// Sets the current reading's flag and blocks the GUI thread until that thread returns. It does
// nothing when no reading runs.
void TeamOverviewWindow::stopLoading() {
    if (!loader_) return;
    cancelled_->store(true);
    loader_->wait();
    delete loader_;
    loader_ = nullptr;
    progressBar->hide();
}

// Runs on the window thread from the reader's last queued call. The thread has already posted its
// result and is returning, so the wait is short.
void TeamOverviewWindow::finishLoading(TeamOverview overview) {
    loader_->wait();
    delete loader_;
    loader_ = nullptr;
    progressBar->hide();
    overview_ = std::move(overview);
    // The own plan is added to every freshly read overview. This is why toggling ownPlanBox reads
    // the folder again rather than only adding or removing a row.
    if (ownPlanBox->isChecked()) {
        runGuarded(this, [this] {
            const QString plan = readPlan(input_.calendarType, input_.year, input_.crew);
            // With no saved plan, no row is added, but countTeam below still runs.
            if (plan.isEmpty()) return;
            QString name =
                settings::cal::workerName(input_.crew)
                    .read(IniFile(settings::calendarFilePath(input_.calendarType, input_.year)));
            // A crew without a stored worker name is listed under a fixed label.
            if (name.isEmpty()) name = QStringLiteral("Vlastní plán");
            addPlan(overview_, name, input_.crew,
                    QFileInfo(planFilePath(input_.calendarType, input_.year)).fileName(), 0, plan,
                    0);
        });
        countTeam(overview_);
    }
    // If the bar was elsewhere, this already refills the grid through valueChanged. showSheet
    // still runs, both for a bar already at 0 and to size the bars for the new number of workers.
    workerBar->setValue(0);
    showSheet();
    showNotes();
}

// Refused while a reading or another export runs. If the saved choices cannot be read, the error
// is shown and no work starts.
void TeamOverviewWindow::startExport(bool workbook) {
    if (isExporting() || isLoading()) return;
    settings::ExportChoices choices;
    if (!runGuarded(this, [&] {
            choices = workbook ? settings::readSpreadsheetExportChoices()
                               : settings::readPdfExportChoices();
        }))
        return;
    // The overview and the limit stay as they are until the file is written.
    setControlsEnabled(false);
    exportBar->setRange(0, 0);
    exportBar->show();
    cancelButton->show();
    cancelButton->setFocus();
    const int limit = limitBox->value();
    const int year = overview_.year;
    // The path is shared between the work, which sets it, and the finished handler, which reads
    // it. Both lambdas hold a copy of the pointer.
    auto path = std::make_shared<QString>();
    exporter_ = new LongWork(
        [=, this](const WorkProgress& progress) {
            TeamExportProgress team;
            team.cancelled = progress.cancelFlag();
            // Every step reported by the writer also checks for a cancel through LongWork.
            team.report = [&progress](int done, int total) {
                progress.report(done, total);
                progress.checkCancelled();
            };
            try {
                *path = workbook ? writeTeamWorkbook(overview_, limit, choices.folder, team)
                                 : writeTeamPdf(overview_, limit, choices.folder, team);
            } catch (const TeamExportCancelled&) {
                // The writer's own cancel exception is turned into WorkCancelled for LongWork.
                throw WorkCancelled{};
            }
        },
        this);
    connect(exporter_, &LongWork::progressed, this, [this](int done, int total) {
        exportBar->setRange(0, total);
        exportBar->setValue(done);
    });
    // finishExport runs first, so the controls come back even when the work failed. The failure is
    // then rethrown inside runGuarded to show it.
    connect(exporter_, &LongWork::finished, this, [=, this](const std::exception_ptr& error) {
        finishExport();
        runGuarded(this, [&] {
            if (error) std::rethrow_exception(error);
            // An empty path means no file was written, so nothing is opened or confirmed.
            if (path->isEmpty()) return;
            if (choices.openAfter) output::openWithProgram(*path);
            if (choices.confirm)
                showMessage(workbook ? teamWorkbookMessage(year, *path)
                                     : teamPdfMessage(year, *path));
        });
    });
    // The bar and the button show first; a cancel before then writes nothing.
    exporter_->start();
}

void TeamOverviewWindow::finishExport() {
    // Called from the work's own signal too: it goes once that has returned.
    exporter_->deleteLater();
    // Clearing the pointer at once makes isExporting false, so load and a new export are accepted
    // again.
    exporter_ = nullptr;
    exportBar->hide();
    cancelButton->hide();
    setControlsEnabled(true);
}

void TeamOverviewWindow::stopExport() {
    // A work already at its end finishes the export itself.
    if (exporter_ && exporter_->cancel()) finishExport();
}

// Both Escape and the close button arrive here.
void TeamOverviewWindow::reject() {
    if (isExporting())
        stopExport();
    else
        QDialog::reject();
}

void TeamOverviewWindow::setControlsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{folderEdit->parentWidget(), loadButton,
                                                      ownPlanBox, limitBox, pdfButton,
                                                      workbookButton, previewButton, printButton})
        w->setEnabled(on);
}

// The new limit is saved, and only the grid and notes are redrawn. The folder is not read again.
void TeamOverviewWindow::onLimitChanged(int limit) {
    runGuarded(this, [limit] {
        IniFile settings(settings::globalFilePath());
        keys::teamLimit.write(settings, limit);
    });
    showSheet();
    showNotes();
}

// The choice is saved, then the folder is read again so that finishLoading adds the own plan or
// leaves it out.
void TeamOverviewWindow::onOwnPlanToggled(bool on) {
    runGuarded(this, [on] {
        IniFile settings(settings::globalFilePath());
        keys::teamOwnPlan.write(settings, on ? 1 : 0);
    });
    load();
}

int TeamOverviewWindow::fitRows() const {
    // Month names, day numbers and counts stay; the rest of the height holds workers.
    return std::max(1, sheetView->viewport()->height() / RowHeight - 3);
}

int TeamOverviewWindow::fitDays() const {
    // At least 7 days are shown, even when the viewport is narrower than that.
    return std::max(7, (sheetView->viewport()->width() - FixedWidth) / DayWidth);
}

// The clamps keep the range inside the overview. For example, with 10 workers and 20 rows fitting,
// firstWorker is 0 and workerCount is 10. With no workers, workerCount is 0.
TeamSheetRange TeamOverviewWindow::shownRange() const {
    const int workers = int(overview_.workers.size());
    const int days = overview_.dayCount();
    TeamSheetRange range;
    range.firstWorker = std::min(workerBar->value(), std::max(0, workers - 1));
    range.workerCount = std::min(fitRows(), workers - range.firstWorker);
    range.firstDay = std::min(dayBar->value(), days - 1);
    range.dayCount = std::min(fitDays(), days - range.firstDay);
    return range;
}

// The ranges are set while both bars' signals are blocked. Otherwise the clamping in setRange
// would call showSheet again from inside itself.
void TeamOverviewWindow::showSheet() {
    {
        const QSignalBlocker blockWorkers(workerBar), blockDays(dayBar);
        workerBar->setRange(0, std::max(0, int(overview_.workers.size()) - fitRows()));
        workerBar->setPageStep(fitRows());
        dayBar->setRange(0, std::max(0, overview_.dayCount() - fitDays()));
        dayBar->setPageStep(fitDays());
    }
    // Only the rows and days in shownRange are filled, which keeps the grid small however many
    // workers there are.
    fillTeamSheet(sheetView->ownGrid(), overview_, limitBox->value(), shownRange());
    sheetView->refresh();
}

void TeamOverviewWindow::showNotes() {
    overLimitLabel->setText(overLimitText(overview_, limitBox->value()));
    QStringList lines;
    for (const TeamProblem& p : overview_.problems)
        lines << problemText(p);
    problemsBox->setPlainText(lines.join(u'\n'));
    problemsBox->setVisible(!lines.isEmpty());
}

// A resize changes fitRows and fitDays, so the bars and the grid are refilled.
bool TeamOverviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sheetView && event->type() == QEvent::Resize) showSheet();
    return QDialog::eventFilter(watched, event);
}

void TeamOverviewWindow::wheelEvent(QWheelEvent* event) {
    // The grid does not scroll itself: the wheel moves the workers, with
    // Shift the days.
    QScrollBar* bar = event->modifiers() & Qt::ShiftModifier ? dayBar : workerBar;
    // sendEvent delivers the wheel event to the chosen bar at once. Its valueChanged signal then
    // refills the grid.
    QApplication::sendEvent(bar, event);
}

} // namespace velorim
