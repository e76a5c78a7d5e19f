// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QTimer;

namespace velorim::sync {
struct SyncSetup;
}

namespace velorim::app {

class SyncRunner;
struct SyncRun;

// A change of a file the calendar's events are computed from, for a
// calendar type, a crew and a year; an empty one (0 for the year) stands for
// any.
struct EventSourceChange {
    QString calendarType;
    QString crew;
    int year = 0;
};

// Called by whatever writes such a file (the vacation plan, the rescue
// roster, the settings, the custom rotas); the automatic sync hears it when
// there is one, and nothing happens otherwise.
void noteEventSourceChange(const EventSourceChange& change = {});

class EventSourceNotifier : public QObject {
    Q_OBJECT
public:
    static EventSourceNotifier& instance();
signals:
    void changed(const velorim::app::EventSourceChange& change);
};

// The calendar sync once it is set up (a "Synchronizace.dat" whose calendar a
// sync reached): a few seconds after the last change of the synchronised
// type, crew and years it brings the calendar in step by itself, on a thread
// of its own, one run at a time; a change during a run is sent by another
// run after it. Whether something is still to be sent is kept in the set-up,
// so that a run that failed, or a change the program did not send before it
// ended, goes at the next start. The password comes from the secret store
// (or what was typed in this session); without one, and with a certificate
// the user has not trusted, the run does not ask but fails with the reason,
// to be settled in the sync window.
class AutoSync : public QObject {
    Q_OBJECT
public:
    // The wait after the last change, in milliseconds: `delayMs` when not
    // negative, else VELORIM_SYNC_DELAY_MS from the environment, else 3 s.
    explicit AutoSync(QObject* parent = nullptr, int delayMs = -1);
    ~AutoSync() override;

    // At start-up: a run left pending is made after the wait.
    void start();
    // The sheet the window shows; showing another sheet of the synchronised
    // type, crew and years counts as a change (computing it may have written
    // its year's settings).
    void followSheet(const QString& calendarType, const QString& crew, int year);
    void noteChange(const EventSourceChange& change);
    // While the sync window is open it alone talks to the server: a run under
    // way is cancelled, and what is pending goes after resume().
    void suspend();
    void resume();

    bool isRunning() const;
    int delayMs() const { return delayMs_; }
    // The line for the status bar: the last run's outcome, empty before any.
    const QString& statusText() const { return status_; }

    static QString passwordNeededText();

signals:
    void statusChanged(const QString& text);

private:
    void schedule();
    void runNow();
    void startRun(const sync::SyncSetup& setup, const QString& password);
    void runEnded(SyncRun& run);
    void fail(const QString& reason);
    void setPending(bool pending);
    void setStatus(const QString& text, bool failed);

    int delayMs_;
    QTimer* timer_;
    SyncRunner* runner_;
    bool readingPassword_ = false;
    bool changedDuringRun_ = false;
    bool suspended_ = false;
    bool failed_ = false;
    QString shownSheet_;
    QString status_;
};

} // namespace velorim::app
