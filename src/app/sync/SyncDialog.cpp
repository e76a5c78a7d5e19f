// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncDialog.h"

#include "Clock.h"
#include "Messages.h"
#include "UserError.h"
#include "calendar/Catalogue.h"
#include "output/ShiftCalendar.h"
#include "security/CertificateTrust.h"
#include "security/PlainHttp.h"
#include "security/SecretStore.h"
#include "sync/SyncEvents.h"
#include "sync/SyncSetup.h"
#include "writers/IcsWriter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velorim::app {

namespace {

// The most years one synchronisation may span. synchronize() checks toYear - fromYear + 1 against
// it, so 2000 to 2099 (100 years) passes and 2000 to 2100 (101) is refused.
constexpr int MaxYears = 100;

// Shown in place of any result when a run ended because a cancel was requested, whether it was
// loading calendars or synchronising.
QString cancelledText() {
    return QStringLiteral("Synchronizace byla zrušena.");
}

} // namespace

// The fields start from the set-up read from "Synchronizace.dat". The password field is filled
// later, from the secret store, and only if the user has not typed one by then.
SyncDialog::SyncDialog(const QString& calendarType, const QString& crew, int year, QWidget* parent)
    : QDialog(parent), runner_(new SyncRunner(this)) {
    setWindowTitle(QStringLiteral("Synchronizace kalendáře"));
    const sync::SyncSetup saved = sync::readSyncSetup();

    address_ = new QLineEdit(saved.address());
    address_->setObjectName(QStringLiteral("address"));
    address_->setPlaceholderText(QStringLiteral("https://server/ nebo adresa kalendáře"));
    user_ = new QLineEdit(saved.user);
    user_->setObjectName(QStringLiteral("user"));
    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    // A set-up saved with plain http allowed carries that acceptance over to the saved address
    // only. Editing the address brings the warning back in checkedAddress().
    if (saved.plainHttpAllowed) plainHttpAddress_ = address_->text();

    calendar_ = new QComboBox;
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setMinimumContentsLength(30);
    loadButton_ = new QPushButton(QStringLiteral("Načíst kalendáře"));
    loadButton_->setObjectName(QStringLiteral("loadCalendars"));
    newName_ = new QLineEdit(output::shiftCalendarName(crew));
    newName_->setObjectName(QStringLiteral("newCalendarName"));
    // The saved calendar is offered first, with its URL as both label and data. "Nový kalendář"
    // always comes last with empty data, and that empty data is what marks "make a new calendar"
    // everywhere in this window.
    if (!saved.calendarUrl.isEmpty()) calendar_->addItem(saved.calendarUrl, saved.calendarUrl);
    calendar_->addItem(QStringLiteral("Nový kalendář"), QString());

    type_ = new QComboBox;
    type_->setObjectName(QStringLiteral("calendarType"));
    type_->addItems(calendar::calendarTypeNames());
    // On these non-editable boxes, a name that is not in the list leaves the first entry selected.
    type_->setCurrentText(calendarType);
    crew_ = new QComboBox;
    crew_->setObjectName(QStringLiteral("crew"));
    crew_->addItems(calendar::crewNames());
    crew_->setCurrentText(crew);

    fromYear_ = new QSpinBox;
    fromYear_->setObjectName(QStringLiteral("fromYear"));
    toYear_ = new QSpinBox;
    toYear_->setObjectName(QStringLiteral("toYear"));
    for (QSpinBox* box : {fromYear_, toYear_})
        box->setRange(1, output::LastCalendarYear);
    // The saved years are reused only for the same type and crew with a saved fromYear above 0.
    // For example, a saved "A" crew 2024–2026 opened on crew "B" in 2025 shows 2025 to 2026
    // instead.
    const bool sameSheet = saved.calendarType == calendarType && saved.crew == crew;
    fromYear_->setValue(sameSheet && saved.fromYear > 0 ? saved.fromYear : year);
    toYear_->setValue(sameSheet && saved.fromYear > 0 ? saved.toYear : year + 1);

    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("progress"));
    // Range 0..1 at value 0 is the idle, empty bar. synchronize() switches to 0..0, a busy bar,
    // until the first progress report sets the real total.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    result_ = new QLabel;
    result_->setObjectName(QStringLiteral("result"));
    problems_ = new QLabel;
    problems_->setObjectName(QStringLiteral("problems"));
    problems_->setWordWrap(true);
    // Plain text keeps messages from the server from being read as rich text.
    problems_->setTextFormat(Qt::PlainText);
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("note"));
    note_->setWordWrap(true);

    auto* calendarRow = new QHBoxLayout;
    calendarRow->addWidget(calendar_, 1);
    calendarRow->addWidget(loadButton_);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(fromYear_);
    yearRow->addWidget(new QLabel(QStringLiteral("až")));
    yearRow->addWidget(toYear_);
    yearRow->addStretch();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Adresa serveru:"), address_);
    form->addRow(QStringLiteral("Uživatel:"), user_);
    form->addRow(QStringLiteral("Heslo:"), password_);
    form->addRow(QStringLiteral("Kalendář:"), calendarRow);
    form->addRow(QStringLiteral("Název nového kalendáře:"), newName_);
    form->addRow(QStringLiteral("Typ kalendáře:"), type_);
    form->addRow(QStringLiteral("Směna:"), crew_);
    form->addRow(QStringLiteral("Roky:"), yearRow);

    auto* buttons = new QDialogButtonBox;
    syncButton_ =
        buttons->addButton(QStringLiteral("Synchronizovat"), QDialogButtonBox::ActionRole);
    syncButton_->setObjectName(QStringLiteral("synchronize"));
    syncButton_->setDefault(true);
    cancelButton_ = buttons->addButton(QStringLiteral("Zrušit"), QDialogButtonBox::ActionRole);
    cancelButton_->setObjectName(QStringLiteral("cancel"));
    cancelButton_->setEnabled(false);
    closeButton_ = buttons->addButton(QStringLiteral("Zavřít"), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(progress_);
    layout->addWidget(result_);
    layout->addWidget(problems_);
    layout->addWidget(note_);
    layout->addWidget(buttons);

    // The new calendar's name matters only while "Nový kalendář" (empty data) is chosen.
    connect(calendar_, &QComboBox::currentIndexChanged, this,
            [this] { newName_->setEnabled(calendar_->currentData().toString().isEmpty()); });
    // The same rule is applied to the initial selection, which emits no change signal.
    newName_->setEnabled(calendar_->currentData().toString().isEmpty());
    connect(loadButton_, &QPushButton::clicked, this, &SyncDialog::loadCalendars);
    connect(syncButton_, &QPushButton::clicked, this, &SyncDialog::synchronize);
    connect(cancelButton_, &QPushButton::clicked, this, &SyncDialog::cancelRun);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    // The password stored for the server and user of the set-up, if any.
    if (!saved.user.isEmpty() && !address_->text().isEmpty()) {
        // The store is read asynchronously and lives until its callback, which schedules its
        // deletion.
        auto* store = new security::SecretStore(this);
        store->readPassword(QUrl::fromUserInput(address_->text()), saved.user,
                            [this, store](const security::SecretStore::Result& r) {
                                if (r.outcome == security::SecretStore::Outcome::Done &&
                                    password_->text().isEmpty())
                                    password_->setText(r.password);
                                store->deleteLater();
                            });
    }
}

SyncDialog::~SyncDialog() {
    // The run ends with the window (its runner cancels it and waits), without
    // reporting to a window half gone.
    delete runner_;
}

// Returns an empty QUrl on every refusal, which callers test with isEmpty(). Plain http is asked
// about once per address: accepting records the trimmed text, so later runs with the same text go
// without asking.
QUrl SyncDialog::checkedAddress() {
    const QString typed = address_->text().trimmed();
    if (typed.isEmpty()) {
        showProblem(QStringLiteral("Zadejte adresu serveru."));
        return {};
    }
    const QUrl url = QUrl::fromUserInput(typed);
    switch (security::transportOf(url)) {
    case security::Transport::NotSupported:
        showProblem(QStringLiteral("Adresa serveru %1 nezačíná https:// ani http://.").arg(typed));
        return {};
    case security::Transport::ClearText:
        if (!plainHttpAllowed()) {
            if (!askYesNo(security::clearTextWarning(url), this)) return {};
            plainHttpAddress_ = typed;
        }
        break;
    case security::Transport::Encrypted:
    case security::Transport::Loopback:
        break;
    }
    return url;
}

bool SyncDialog::plainHttpAllowed() const {
    return !plainHttpAddress_.isEmpty() && plainHttpAddress_ == address_->text().trimmed();
}

void SyncDialog::showProblem(const QString& text) {
    problems_->setText(text);
}

// Every input is locked during a run so the fields cannot drift from what the run uses. The name
// field stays tied to the calendar choice, and only Cancel works while running.
void SyncDialog::setRunning(bool running) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{address_, user_, password_, calendar_, loadButton_, type_,
                                         crew_, fromYear_, toYear_, syncButton_})
        w->setEnabled(!running);
    newName_->setEnabled(!running && calendar_->currentData().toString().isEmpty());
    cancelButton_->setEnabled(running);
}

// The server access is taken from the fields at the moment of starting. runEnded gets `work` and
// `done` so that, after a certificate is pinned, exactly the same run can be started again.
void SyncDialog::startRun(const Work& work, const std::function<void(Run&)>& done) {
    problems_->clear();
    setRunning(true);
    runner_->start(caldav::ServerAccess{QUrl::fromUserInput(address_->text().trimmed()),
                                        user_->text(), password_->text(), plainHttpAllowed()},
                   work, [this, work, done](Run& run) { runEnded(run, work, done); });
}

// Cancellation is checked first, then a refused certificate. A successful pin restarts the run
// without calling `done` or emitting runFinished, so these follow only the final attempt. Any
// other ending goes to `done`, then runFinished.
void SyncDialog::runEnded(Run& run, const Work& work, const std::function<void(Run&)>& done) {
    setRunning(false);
    if (run.cancelRequested) {
        showProblem(cancelledText());
        emit runFinished();
        return;
    }
    if (run.certificateRefused) {
        const QString refusal = run.error.isEmpty() ? QString() : run.error;
        // Trust is offered only for verdicts that CertificateTrust allows to be pinned, and only
        // after the user says yes.
        if (security::CertificateTrust::mayPin(run.verdict) &&
            askYesNo(
                QStringLiteral("%1\n\nDůvěřovat tomuto certifikátu a připojit se?").arg(refusal),
                this)) {
            const bool pinned = runGuarded(this, [&] {
                security::CertificateTrust().pin(run.certificateHost, run.certificatePort,
                                                 run.certificate);
            });
            if (pinned) {
                startRun(work, done);
                return;
            }
        }
    }
    done(run);
    emit runFinished();
}

void SyncDialog::cancelRun() {
    runner_->cancel();
}

// The list is rebuilt from the server while keeping the previous choice by URL. If that URL is
// gone, index 0 is taken: the first server calendar, or "Nový kalendář" when the server has none.
// A calendar without a name is shown by its URL.
void SyncDialog::showCalendars(const QList<caldav::CalendarInfo>& calendars) {
    const QString chosen = calendar_->currentData().toString();
    calendar_->clear();
    for (const caldav::CalendarInfo& c : calendars)
        calendar_->addItem(c.name.isEmpty() ? c.url.toString() : c.name, c.url.toString());
    calendar_->addItem(QStringLiteral("Nový kalendář"), QString());
    const int index = calendar_->findData(chosen);
    calendar_->setCurrentIndex(index >= 0 ? index : 0);
}

// The address check, which may ask about plain http, comes before anything is started. The
// calendars are searched on the worker thread, starting from the typed address.
void SyncDialog::loadCalendars() {
    if (checkedAddress().isEmpty()) return;
    result_->clear();
    startRun([](caldav::CalDavClient& client,
                Run& run) { run.calendars = caldav::findCalendars(client, client.access().url); },
             [this](Run& run) {
                 if (!run.error.isEmpty()) {
                     showProblem(run.error);
                     return;
                 }
                 showCalendars(run.calendars);
                 if (run.calendars.isEmpty())
                     showProblem(QStringLiteral("Server nenabízí žádný kalendář; založte nový."));
             });
}

// Nothing is stored without a user name. The write is asynchronous, and the note tells whether the
// password stayed only in memory or could not be stored.
void SyncDialog::storePassword(const QUrl& address) {
    if (user_->text().isEmpty()) return;
    auto* store = new security::SecretStore(this);
    store->writePassword(address, user_->text(), password_->text(),
                         [this, store](const security::SecretStore::Result& r) {
                             if (r.memoryOnly)
                                 note_->setText(security::SecretStore::noStoreText());
                             else if (r.outcome == security::SecretStore::Outcome::Failed)
                                 note_->setText(r.message);
                             store->deleteLater();
                         });
}

// The checks run in order: address, year order, year count, calendar name. The wanted events are
// computed on this thread before the run starts. The set-up is written only after a run that
// reached the calendar and was not cancelled.
void SyncDialog::synchronize() {
    const QUrl address = checkedAddress();
    if (address.isEmpty()) return;
    sync::SyncSetup setup;
    setup.serverUrl = address_->text().trimmed();
    setup.user = user_->text();
    setup.calendarType = type_->currentText();
    setup.crew = crew_->currentText();
    setup.fromYear = fromYear_->value();
    setup.toYear = toYear_->value();
    setup.plainHttpAllowed = plainHttpAllowed();
    // For example, 2026 to 2025 is refused here, and 2025 to 2025 (one year) passes.
    if (setup.toYear < setup.fromYear) {
        showProblem(QStringLiteral("Rok „do“ je před rokem „od“."));
        return;
    }
    if (setup.toYear - setup.fromYear + 1 > MaxYears) {
        showProblem(QStringLiteral("Synchronizovat lze nejvýš %1 let.").arg(MaxYears));
        return;
    }
    const QString chosen = calendar_->currentData().toString();
    const QString newName = newName_->text().trimmed();
    if (chosen.isEmpty() && newName.isEmpty()) {
        showProblem(QStringLiteral("Zadejte název nového kalendáře."));
        return;
    }
    storePassword(address);
    result_->clear();
    QList<sync::WantedEvent> wanted;
    // If computing the events fails, no run is started and the progress bar stays idle.
    if (!runGuarded(this, [&] { wanted = wantedSyncEvents(setup); })) return;
    // A 0..0 range shows a busy bar until synchronizeOnServer reports a total.
    progress_->setRange(0, 0);
    const sync::SyncScope scope =
        sync::syncScope(setup.calendarType, setup.crew, setup.fromYear, setup.toYear);
    // Progress is reported on the worker thread, so each report is posted to this window's thread.
    // The QPointer drops reports that arrive after the window is gone.
    QPointer<SyncDialog> window(this);
    startRun(
        [chosen, newName, wanted, scope, window](caldav::CalDavClient& client, Run& run) {
            synchronizeOnServer(client, run, chosen, newName, wanted, scope,
                                [window](int done, int total) {
                                    QMetaObject::invokeMethod(
                                        window,
                                        [window, done, total] {
                                            if (!window) return;
                                            window->progress_->setRange(0, total);
                                            window->progress_->setValue(done);
                                        },
                                        Qt::QueuedConnection);
                                });
        },
        [this, setup](Run& run) {
            // Whatever the outcome, the bar returns to its idle 0..1 range.
            progress_->setRange(0, 1);
            if (!run.error.isEmpty()) {
                progress_->setValue(0);
                showProblem(run.error);
                return;
            }
            progress_->setValue(1);
            result_->setText(syncResultLine(run.result));
            showProblem((run.result.errors + run.result.notes).join(u'\n'));
            // A cancelled sync still shows its counts and messages, but the set-up is not saved.
            if (run.result.cancelled) return;
            // The saved set-up gains the calendar actually used, which may be one found or made by
            // name on the server.
            sync::SyncSetup done = setup;
            done.calendarUrl = run.calendarUrl.toString();
            runGuarded(this, [&] { sync::writeSyncSetup(done); });
            // The calendar used is the one chosen from now on.
            if (calendar_->findData(done.calendarUrl) < 0)
                calendar_->insertItem(0, run.calendarUrl.toString(), done.calendarUrl);
            calendar_->setCurrentIndex(calendar_->findData(done.calendarUrl));
        });
}

// A modal window on the stack. Leaving it destroys the window, which cancels and waits for any
// run.
void openSyncDialog(const QString& calendarType, const QString& crew, int year, QWidget* parent) {
    SyncDialog dialog(calendarType, crew, year, parent);
    dialog.exec();
}

} // namespace velorim::app
