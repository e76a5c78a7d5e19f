// SPDX-License-Identifier: GPL-3.0-or-later
#include "LongWork.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <condition_variable>
#include <mutex>

namespace velorim {

namespace {

// The test hook: while `held`, a work waits at its checks until it is
// cancelled or let go.
struct Hold {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
};

// One Hold for the whole process, shared by every LongWork and every WorkProgress; setHeld
// switches it for all of them at once.
Hold& hold() {
    static Hold h;
    return h;
}

void wakeHeldWork() {
    // The lock is taken before the notify because the cancel flag is not guarded by this mutex: a
    // work that has just tested the predicate still holds the lock, so it cannot miss this wake-up
    // between the test and its sleep.
    const std::lock_guard lock(hold().mutex);
    hold().changed.notify_all();
}

} // namespace

WorkProgress::WorkProgress(std::shared_ptr<std::atomic<bool>> cancelled,
                           std::function<void(int done, int total)> report)
    : cancelled_(std::move(cancelled)), report_(std::move(report)) {}

void WorkProgress::report(int done, int total) const {
    if (report_) report_(done, total);
}

void WorkProgress::checkCancelled() const {
    {
        std::unique_lock lock(hold().mutex);
        // Without a hold the predicate is already true and this returns at once; with one, the
        // work sleeps until setHeld(false) or a cancel wakes it.
        hold().changed.wait(lock, [this] { return !hold().held || cancelled_->load(); });
    }
    // The flag is read after the wait, so a held work that was woken by a cancel ends here with
    // WorkCancelled rather than going on.
    if (cancelled_->load()) throw WorkCancelled{};
}

LongWork::LongWork(Work work, QObject* parent) : QObject(parent), work_(std::move(work)) {}

LongWork::~LongWork() {
    stop();
}

void LongWork::setHeld(bool on) {
    {
        const std::lock_guard lock(hold().mutex);
        hold().held = on;
    }
    hold().changed.notify_all();
}

bool LongWork::isHeld() {
    const std::lock_guard lock(hold().mutex);
    return hold().held;
}

void LongWork::start() {
    // Any earlier run is cancelled quietly first; a fresh flag for each run lets late reports and
    // the finished slot of an old run see that they are stale.
    stop();
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    error_ = nullptr;
    ended_ = false;
    const auto cancelled = cancelled_;
    // The QPointer turns null if this object is destroyed, so a report that is still queued for it
    // emits nothing.
    QPointer<LongWork> self(this);
    // Reports of a work cancelled since are dropped: `cancelled` tells them apart.
    WorkProgress progress(cancelled, [self, cancelled](int done, int total) {
        QMetaObject::invokeMethod(self, [self, cancelled, done, total] {
            if (self && self->cancelled_ == cancelled && !cancelled->load())
                emit self->progressed(done, total);
        });
    });
    // The thread writes error_ and ended_, and the owning thread reads them only after end() has
    // waited for the thread to finish.
    thread_ = QThread::create([this, progress] {
        try {
            work_(progress);
            ended_ = true;
        } catch (const WorkCancelled&) {
        } catch (...) {
            error_ = std::current_exception();
            ended_ = true;
        }
    });
    // The connection is queued onto this object's thread; end() joins and deletes the thread
    // before finished is emitted, so handlers already see isRunning() as false.
    connect(thread_, &QThread::finished, this, [this, cancelled] {
        if (cancelled_ != cancelled || cancelled->load()) return;
        end();
        emit finished(error_);
    });
    // The start is queued with the thread as its context; if stop() deletes the thread before the
    // next turn of the loop, the call is dropped and the work never runs.
    QTimer::singleShot(0, thread_, [thread = thread_] { thread->start(); });
}

bool LongWork::cancel() {
    // No thread means the run never started, or it has already ended and reported, so there is
    // nothing left to stop.
    if (!stop()) return true;
    // After stop() the thread is joined; ended_ stays false only when the work left through
    // WorkCancelled. When it is true, the queued finished of the thread is dropped because the
    // flag is now set, so finished is emitted here in its place.
    if (!ended_) return true;
    // Too late: the work had got to its end, and ends as it would have.
    emit finished(error_);
    return false;
}

bool LongWork::stop() {
    if (!thread_) return false;
    // Sets the flag, wakes any work held at a check, then joins the thread; the work stops at its
    // next checkCancelled.
    cancelled_->store(true);
    wakeHeldWork();
    end();
    return true;
}

void LongWork::end() {
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
}

LongWorkWindow::LongWorkWindow(const QString& text, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Velorim"));
    setObjectName(QStringLiteral("longWorkWindow"));
    text_ = new QLabel(text, this);
    text_->setObjectName(QStringLiteral("longWorkText"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("longWorkBar"));
    bar_->setAccessibleName(text);
    // A range of 0 to 0 shows a busy bar; the first report replaces it with a real range.
    bar_->setRange(0, 0); // busy until the first report
    cancel_ = new QPushButton(QStringLiteral("Zrušit"), this);
    cancel_->setObjectName(QStringLiteral("longWorkCancel"));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(text_);
    all->addWidget(bar_);
    all->addLayout(buttons);
    setMinimumWidth(380);
    cancel_->setFocus();
}

void LongWorkWindow::setProgress(int done, int total) {
    // The range is set on every report, so a total that changes partway through still draws
    // correctly.
    bar_->setRange(0, total);
    bar_->setValue(done);
}

bool runLongWork(QWidget* window, const QString& text, const LongWork::Work& work) {
    LongWork job(work);
    LongWorkWindow progress(text, window);
    QEventLoop loop;
    bool ended = false;
    bool cancelled = false;
    std::exception_ptr error;
    QObject::connect(&job, &LongWork::progressed, &progress, &LongWorkWindow::setProgress);
    // Quits whichever loop is running: the short wait or the modal one.
    QObject::connect(&job, &LongWork::finished, &loop, [&](std::exception_ptr e) {
        ended = true;
        error = std::move(e);
        progress.hide();
        loop.quit();
    });
    // If the work has already ended there is nothing to cancel. When cancel() returns false, the
    // work had finished anyway and finished was emitted inside it, which sets ended and error
    // before this returns.
    QObject::connect(&progress, &QDialog::rejected, &loop, [&] {
        if (!ended) cancelled = job.cancel();
        loop.quit();
    });
    job.start();
    // While held, the delay is skipped so the progress window shows at once.
    if (!LongWork::isHeld()) {
        // A short work ends before anything shows; meanwhile the user's keys
        // and clicks wait, so that no other command starts under it.
        QTimer delay;
        delay.setSingleShot(true);
        QObject::connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
        delay.start(LongWorkDelayMs);
        // This loop ends at the timeout or at finished, whichever comes first. For example, a 100
        // ms work ends it early with ended true and no window is shown; a work of 2 s gets its
        // window after 300 ms.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!ended) {
        progress.setWindowModality(Qt::ApplicationModal);
        progress.show();
        progress.cancelButton()->setFocus();
        loop.exec();
    }
    // A cancelled work returns false, and no error is raised for it.
    if (cancelled) return false;
    // The error caught on the work's thread is rethrown here, on the caller's thread.
    if (error) std::rethrow_exception(error);
    return true;
}

} // namespace velorim
