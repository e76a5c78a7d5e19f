// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncRunner.h"

#include "UserError.h"

#include <QMutexLocker>
#include <QThread>

namespace velorim::app {

namespace {

// Held by the worker for the whole of a run: two runs at once would each
// write the state file over the other's.
QMutex& serverLock() {
    // A single lock shared by every SyncRunner in the process, so the sync window and the
    // automatic sync never run together.
    static QMutex lock;
    return lock;
}

} // namespace

SyncRunner::SyncRunner(QObject* parent) : QObject(parent) {}

SyncRunner::~SyncRunner() {
    // Nothing outlives what it reports to.
    if (worker_) {
        cancel();
        worker_->wait();
        delete worker_;
    }
}

// run_ points at the newest run so cancel() can reach it. The worker's lambda and the finished
// handler share the run, so it outlives both.
void SyncRunner::start(const caldav::ServerAccess& access, const Work& work, const Done& done) {
    auto run = std::make_shared<SyncRun>();
    run->access = access;
    run_ = run;
    worker_ = QThread::create([run, work] {
        // Declared first, this lock is released last, after the client is destroyed.
        const QMutexLocker serverLocked(&serverLock());
        caldav::CalDavClient client(run->access);
        client.setCertificateHook([run, trust = security::CertificateTrust()](
                                      const QString& host, int port, const QSslCertificate& leaf,
                                      const QList<QSslError>& errors) {
            // Details are recorded only when the certificate is refused, under the run's mutex,
            // for the caller to offer pinning. An empty refusal lets the connection go on.
            const QString refusal = trust.refusalMessage(host, port, leaf, errors);
            if (!refusal.isEmpty()) {
                const QMutexLocker lock(&run->mutex);
                run->certificateRefused = true;
                run->certificateHost = host;
                run->certificatePort = port;
                run->certificate = leaf;
                run->verdict = trust.verdict(host, port, leaf, errors);
            }
            return refusal;
        });
        {
            // The client is published under the mutex. A cancel that came before this point has
            // only set the flag, so it is applied here.
            const QMutexLocker lock(&run->mutex);
            run->client = &client;
            if (run->cancelRequested) client.cancel();
        }
        // UserError and standard exceptions become run->error and end the run early. The finished
        // handler still follows.
        try {
            work(client, *run);
        } catch (const UserError& e) {
            run->error = e.message();
        } catch (const std::exception& e) {
            run->error = QString::fromStdString(e.what());
        }
        // The pointer is cleared before the client leaves scope, so cancel() never posts to a
        // destroyed client.
        const QMutexLocker lock(&run->mutex);
        run->client = nullptr;
    });
    // worker_ and run_ are cleared before `done`, so isRunning() is false inside `done` and it may
    // start another run.
    connect(worker_, &QThread::finished, this, [this, run, done] {
        worker_->wait();
        worker_->deleteLater();
        worker_ = nullptr;
        run_.reset();
        done(*run);
    });
    worker_->start();
}

// Only the flag is set here. The client's cancel is posted to the client's own thread rather than
// called from this one.
void SyncRunner::cancel() {
    const std::shared_ptr<SyncRun> run = run_;
    if (!run) return;
    const QMutexLocker lock(&run->mutex);
    run->cancelRequested = true;
    if (caldav::CalDavClient* client = run->client)
        QMetaObject::invokeMethod(
            client, [client] { client->cancel(); }, Qt::QueuedConnection);
}

// For example, with an empty calendarUrl and newName "Směna A", the server's calendars are
// searched from the access URL. A calendar named exactly "Směna A" is used, and a new one is made
// only when there is none. synchronizeCalendar then works on that calendar.
void synchronizeOnServer(caldav::CalDavClient& client, SyncRun& run, const QString& calendarUrl,
                         const QString& newName, const QList<sync::WantedEvent>& wanted,
                         const sync::SyncScope& scope,
                         const std::function<void(int done, int total)>& progress) {
    run.calendarUrl = QUrl(calendarUrl);
    if (calendarUrl.isEmpty()) {
        // A calendar of that name already there is taken, not made twice.
        const QUrl start = client.access().url;
        for (const caldav::CalendarInfo& c : caldav::findCalendars(client, start))
            if (c.name == newName) run.calendarUrl = c.url;
        if (run.calendarUrl.isEmpty())
            run.calendarUrl = caldav::makeCalendar(client, start, newName).url;
    }
    run.result = caldav::synchronizeCalendar(client, run.calendarUrl, wanted, scope, progress);
}

} // namespace velorim::app
