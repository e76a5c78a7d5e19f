// SPDX-License-Identifier: GPL-3.0-or-later
#include "AutoSync.h"

#include "Clock.h"
#include "UserError.h"
#include "security/SecretStore.h"
#include "sync/SyncEvents.h"
#include "sync/SyncRunner.h"
#include "sync/SyncSetup.h"

#include <QTimer>

namespace velorim::app {

namespace {

// The wait in milliseconds between a noted change and the run it schedules, used when neither the
// caller nor the environment gives another.
constexpr int DefaultDelayMs = 3000;

// A negative delayMs asks for the environment's value. With VELORIM_SYNC_DELAY_MS at 500 the delay
// is 500 ms. A text that is no integer, or a negative number, falls back to 3000. A delayMs of 0
// or more is taken as it is.
int chosenDelay(int delayMs) {
    if (delayMs >= 0) return delayMs;
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("VELORIM_SYNC_DELAY_MS", &ok);
    return ok && fromEnvironment >= 0 ? fromEnvironment : DefaultDelayMs;
}

// Whether the change may touch the events the set-up synchronises.
bool concerns(const sync::SyncSetup& setup, const EventSourceChange& change) {
    // An empty type, an empty crew and a year of 0 each match anything, so the empty change sent
    // after the settings are saved concerns every set-up. With fromYear Y and toYear Y + 2, a
    // change of year Y + 1 in the set-up's type and crew concerns it, and one of Y + 3 does not.
    return (change.calendarType.isEmpty() || change.calendarType == setup.calendarType) &&
           (change.crew.isEmpty() || change.crew == setup.crew) &&
           (change.year == 0 || (change.year >= setup.fromYear && change.year <= setup.toYear));
}

// The set-up when the calendar sync is set up; an unreadable file is none.
sync::SyncSetup completeSetup() {
    // A UserError while reading and a set-up that is not complete both give a default-constructed
    // SyncSetup, which callers test with isComplete().
    try {
        sync::SyncSetup setup = sync::readSyncSetup();
        if (setup.isComplete()) return setup;
    } catch (const UserError&) {
    }
    return {};
}

QString timeNow() {
    return currentDateTime().toString(QStringLiteral("HH:mm"));
}

const QString WindowHint = QStringLiteral("v okně Export › Synchronizace kalendáře…");

} // namespace

void noteEventSourceChange(const EventSourceChange& change) {
    // Goes through the one notifier, so every AutoSync connected to it hears the change.
    emit EventSourceNotifier::instance().changed(change);
}

EventSourceNotifier& EventSourceNotifier::instance() {
    static EventSourceNotifier notifier;
    return notifier;
}

AutoSync::AutoSync(QObject* parent, int delayMs)
    : QObject(parent), delayMs_(chosenDelay(delayMs)), timer_(new QTimer(this)),
      runner_(new SyncRunner(this)) {
    // The timer is single-shot, and start() on an active timer begins the wait anew. Several
    // changes within the delay therefore lead to one run, delayMs_ after the last.
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &AutoSync::runNow);
    connect(&EventSourceNotifier::instance(), &EventSourceNotifier::changed, this,
            &AutoSync::noteChange);
}

AutoSync::~AutoSync() {
    // The run ends with its owner, reporting to nobody.
    delete runner_;
}

QString AutoSync::passwordNeededText() {
    return QStringLiteral("Kalendář nelze synchronizovat: chybí heslo. Zadejte ho ") + WindowHint;
}

bool AutoSync::isRunning() const {
    // The password read counts as running, so a change noted meanwhile only sets changedDuringRun_
    // and no second run starts.
    return runner_->isRunning() || readingPassword_;
}

void AutoSync::start() {
    // Picks up a run left pending earlier; nothing is marked pending here.
    if (completeSetup().pending) schedule();
}

void AutoSync::followSheet(const QString& calendarType, const QString& crew, int year) {
    // The unit separator 0x1f joins the three parts, so two different sheets cannot produce the
    // same key by where one name ends.
    const QString sheet =
        QStringLiteral("%1\x1f%2\x1f%3").arg(calendarType, crew, QString::number(year));
    // The first sheet is only recorded. Each later, different sheet is noted as a change of its
    // type, crew and year.
    const bool first = shownSheet_.isEmpty();
    if (sheet == shownSheet_) return;
    shownSheet_ = sheet;
    if (!first) noteChange({calendarType, crew, year});
}

void AutoSync::noteChange(const EventSourceChange& change) {
    const sync::SyncSetup setup = completeSetup();
    // The pending mark is written before the run is planned. During a run, the change only waits
    // for runEnded to plan the next one.
    if (!setup.isComplete() || !concerns(setup, change)) return;
    setPending(true);
    if (isRunning())
        changedDuringRun_ = true;
    else
        schedule();
}

void AutoSync::suspend() {
    // The flag stops runNow and the password callback as well as schedule(). The stored pending
    // mark is left for resume().
    suspended_ = true;
    timer_->stop();
    runner_->cancel();
}

void AutoSync::resume() {
    suspended_ = false;
    const sync::SyncSetup setup = completeSetup();
    // The sync window may have sent everything meanwhile.
    if (failed_ && setup.isComplete() && !setup.pending) setStatus(QString(), false);
    if (setup.pending && !isRunning()) schedule();
}

void AutoSync::schedule() {
    if (!suspended_) timer_->start(delayMs_);
}

void AutoSync::runNow() {
    if (suspended_) return;
    if (isRunning()) {
        changedDuringRun_ = true;
        return;
    }
    const sync::SyncSetup setup = completeSetup();
    if (!setup.isComplete()) return;
    // Cleared as the run begins, so only changes noted from now on make runEnded schedule another
    // run.
    changedDuringRun_ = false;
    // With no user name, no password is read and the run starts at once with an empty one.
    if (setup.user.isEmpty()) {
        startRun(setup, QString());
        return;
    }
    // Set before the asynchronous read, so isRunning() stays true until its callback runs.
    readingPassword_ = true;
    auto* store = new security::SecretStore(this);
    store->readPassword(QUrl::fromUserInput(setup.address()), setup.user,
                        [this, store, setup](const security::SecretStore::Result& stored) {
                            // deleteLater rather than delete, because the store is still inside
                            // its own callback.
                            store->deleteLater();
                            readingPassword_ = false;
                            if (suspended_) return; // still pending, for after the sync window
                            if (stored.outcome == security::SecretStore::Outcome::Done) {
                                startRun(setup, stored.password);
                                return;
                            }
                            // Never asked for here: the status bar says where to give it.
                            if (stored.outcome == security::SecretStore::Outcome::NotFound)
                                setStatus(passwordNeededText(), true);
                            else
                                fail(stored.message + QStringLiteral(" Heslo lze zadat ") +
                                     WindowHint);
                        });
}

// The wanted events are computed before any connection; a UserError there goes to fail() without
// reaching the server.
void AutoSync::startRun(const sync::SyncSetup& setup, const QString& password) {
    QList<sync::WantedEvent> wanted;
    try {
        wanted = wantedSyncEvents(setup);
    } catch (const UserError& e) {
        fail(e.message());
        return;
    }
    const sync::SyncScope scope =
        sync::syncScope(setup.calendarType, setup.crew, setup.fromYear, setup.toYear);
    const QString calendarUrl = setup.calendarUrl;
    runner_->start(
        caldav::ServerAccess{QUrl::fromUserInput(setup.address()), setup.user, password,
                             setup.plainHttpAllowed},
        [calendarUrl, wanted, scope](caldav::CalDavClient& client, SyncRun& run) {
            synchronizeOnServer(client, run, calendarUrl, QString(), wanted, scope);
        },
        [this](SyncRun& run) { runEnded(run); });
}

void AutoSync::runEnded(SyncRun& run) {
    if (run.cancelRequested) {
        // Cut off for the sync window: still pending.
        schedule();
        return;
    }
    if (!run.error.isEmpty()) {
        // A certificate the user may trust is trusted in the window, never here.
        const bool mayPin =
            run.certificateRefused && security::CertificateTrust::mayPin(run.verdict);
        fail(mayPin ? run.error + QStringLiteral(" Potvrdit ho lze ") + WindowHint : run.error);
    } else {
        const caldav::SyncResult& result = run.result;
        QStringList parts{QStringLiteral("Kalendář synchronizován v %1: %2")
                              .arg(timeNow(), syncResultLine(result))};
        // What the server refused, and events changed there meanwhile that
        // the sheet wrote again, as the window reports them.
        parts += result.errors + result.notes;
        // A run is complete only with no failed event and no cancel. With result.failed at 2, the
        // status is marked failed and the pending mark stays set.
        const bool complete = result.failed == 0 && !result.cancelled;
        setStatus(parts.join(QStringLiteral(" – ")), !complete);
        setPending(!complete || changedDuringRun_);
    }
    // Only a change noted during the run plans another. A failed run without one stays pending
    // until the next change or resume().
    if (changedDuringRun_) schedule();
}

void AutoSync::fail(const QString& reason) {
    setPending(true);
    setStatus(QStringLiteral("Synchronizace kalendáře v %1 selhala: %2").arg(timeNow(), reason),
              true);
}

void AutoSync::setPending(bool pending) {
    // Rereads the set-up each time and writes only a mark that differs; without a complete set-up
    // nothing is written. A failed write shows its message as a failed status.
    const sync::SyncSetup setup = completeSetup();
    if (!setup.isComplete() || setup.pending == pending) return;
    try {
        sync::writeSyncPending(pending);
    } catch (const UserError& e) {
        setStatus(e.message(), true);
    }
}

void AutoSync::setStatus(const QString& text, bool failed) {
    // failed_ changes even when the text does not, while statusChanged fires only for a new text,
    // so the same failure twice emits once.
    failed_ = failed;
    if (text == status_) return;
    status_ = text;
    emit statusChanged(text);
}

} // namespace velorim::app
