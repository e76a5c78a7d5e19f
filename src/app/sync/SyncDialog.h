// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "caldav/CalendarSync.h"
#include "sync/SyncRunner.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace velorim::app {

// The window "Synchronizace kalendáře": where the calendar goes (server, user,
// password, one of the server's calendars or a new one), what goes there
// (type, crew, years), and the synchronisation itself, run on a thread of its
// own so the window never waits for the network. The set-up is kept in
// "Synchronizace.dat" after a sync that reached the calendar; the password
// only in the desktop's secret store (or this process's memory where there
// is none).
class SyncDialog : public QDialog {
    Q_OBJECT
public:
    SyncDialog(const QString& calendarType, const QString& crew, int year,
               QWidget* parent = nullptr);
    ~SyncDialog() override;

    bool isRunning() const { return runner_->isRunning(); }

signals:
    // A run (loading the calendars or synchronising) has ended.
    void runFinished();

private:
    using Run = SyncRun;
    using Work = SyncRunner::Work;

    void loadCalendars();
    void synchronize();
    void cancelRun();
    // Starts `work` on a thread with a client of its own; `done` follows on
    // this window's thread.
    void startRun(const Work& work, const std::function<void(Run&)>& done);
    void runEnded(Run& run, const Work& work, const std::function<void(Run&)>& done);
    // The server's address when it may be used, after the warning for plain
    // http elsewhere; empty with the reason shown otherwise.
    QUrl checkedAddress();
    void storePassword(const QUrl& address);
    void showCalendars(const QList<caldav::CalendarInfo>& calendars);
    void showProblem(const QString& text);
    void setRunning(bool running);

    QLineEdit* address_;
    QLineEdit* user_;
    QLineEdit* password_;
    QComboBox* calendar_;
    QPushButton* loadButton_;
    QLineEdit* newName_;
    QComboBox* type_;
    QComboBox* crew_;
    QSpinBox* fromYear_;
    QSpinBox* toYear_;
    QProgressBar* progress_;
    QLabel* result_;
    QLabel* problems_;
    QLabel* note_;
    QPushButton* syncButton_;
    QPushButton* cancelButton_;
    QPushButton* closeButton_;

    // The address for which the user accepted plain http to another
    // computer; the choice holds for that address only.
    QString plainHttpAddress_;
    bool plainHttpAllowed() const;
    SyncRunner* runner_;
};

// Opens the window for the type, crew and year the main window shows.
void openSyncDialog(const QString& calendarType, const QString& crew, int year, QWidget* parent);

} // namespace velorim::app
