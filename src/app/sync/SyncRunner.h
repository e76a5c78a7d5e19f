// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "caldav/CalendarSync.h"
#include "security/CertificateTrust.h"
#include "sync/SyncPlan.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QThread;

namespace velorim::app {

// What one run on the worker thread shares with the thread that started it.
// The client is made in the worker's thread and lives there; it is reached
// from outside only to cancel it, through that thread's event loop.
struct SyncRun {
    QMutex mutex;
    caldav::CalDavClient* client = nullptr;
    bool cancelRequested = false;

    // A certificate the system does not trust and the user has not trusted.
    bool certificateRefused = false;
    QString certificateHost;
    int certificatePort = 0;
    QSslCertificate certificate;
    security::CertificateTrust::Verdict verdict = security::CertificateTrust::Verdict::Invalid;

    caldav::ServerAccess access;
    QList<caldav::CalendarInfo> calendars;
    QUrl calendarUrl;
    caldav::SyncResult result;
    QString error; // why the run ended early, in Czech
};

// Runs work against a CalDAV server on a thread of its own, so that no window
// waits for the network, one run at a time in the whole program (the sync
// window and the automatic sync share the server and the state file). A
// certificate the system does not trust passes only where the user trusted
// it before (pinned); otherwise the run ends with the refusal and the
// certificate for the caller to offer.
class SyncRunner : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(caldav::CalDavClient&, SyncRun&)>;
    using Done = std::function<void(SyncRun&)>;

    explicit SyncRunner(QObject* parent = nullptr);
    // A run under way is cancelled and waited for.
    ~SyncRunner() override;

    bool isRunning() const { return worker_ != nullptr; }
    // Starts `work` with a client for `access`; `done` follows on this
    // object's thread once the worker has ended.
    void start(const caldav::ServerAccess& access, const Work& work, const Done& done);
    // Ends the run under way as soon as its requests can be stopped.
    void cancel();

private:
    QThread* worker_ = nullptr;
    std::shared_ptr<SyncRun> run_;
};

// Brings the calendar at `calendarUrl` in step with `wanted`; without an
// address, the calendar named `newName` on the server is used, made when
// there is none. The calendar used is left in run.calendarUrl.
void synchronizeOnServer(caldav::CalDavClient& client, SyncRun& run, const QString& calendarUrl,
                         const QString& newName, const QList<sync::WantedEvent>& wanted,
                         const sync::SyncScope& scope,
                         const std::function<void(int done, int total)>& progress = {});

} // namespace velorim::app
