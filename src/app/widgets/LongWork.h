// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QObject>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace velorim {

// Raised inside a long piece of work that the user cancelled; LongWork takes
// it as the work's end, not as an error.
struct WorkCancelled {};

// What a long piece of work sees on its own thread: where to report how far it
// has got, and the user's wish to stop, to be checked between its parts.
class WorkProgress {
public:
    WorkProgress(std::shared_ptr<std::atomic<bool>> cancelled,
                 std::function<void(int done, int total)> report);

    void report(int done, int total) const;
    bool isCancelled() const { return cancelled_->load(); }
    // Raises WorkCancelled when the user has cancelled.
    void checkCancelled() const;
    // The flag itself, for code that checks it on its own.
    const std::atomic<bool>* cancelFlag() const { return cancelled_.get(); }

private:
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::function<void(int, int)> report_;
};

// A piece of work run on a thread of its own, so that the window it belongs to
// keeps answering. The work gets a WorkProgress; `progressed` and `finished`
// come on the thread that owns this object. A cancel sets the flag and waits
// until the work has stopped at its next check; nothing is reported after it,
// unless the work had already got to its end (see cancel()).
class LongWork : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(const WorkProgress& progress)>;

    explicit LongWork(Work work, QObject* parent = nullptr);
    ~LongWork() override; // cancels a work still running

    // Starts the thread at the next turn of the event loop, so that whatever
    // shows the work is on the screen first; a cancel before then runs nothing.
    void start();
    // True when the work stopped for the cancel or had not started. False
    // when it had got to its end all the same: `finished` then comes from
    // here, as it would have come.
    bool cancel();
    bool isRunning() const { return thread_ != nullptr; }

    // Tests: while held, a work waits at its checks until the user cancels it
    // or the test lets it go, so that a key pressed on the progress window
    // always comes in time; runLongWork shows its window at once.
    static void setHeld(bool on);
    static bool isHeld();

signals:
    void progressed(int done, int total);
    // The work has ended by itself: `error` is what it raised, or null. A
    // work that stopped for a cancel ends without this signal.
    void finished(std::exception_ptr error);

private:
    bool stop(); // the cancel without a word; false when nothing ran
    void end();

    Work work_;
    QThread* thread_ = nullptr;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::exception_ptr error_;
    bool ended_ = false; // the work returned or raised an error
};

// The modal window runLongWork shows: a text, a bar and "Zrušit"; Escape and
// closing the window cancel too.
class LongWorkWindow : public QDialog {
    Q_OBJECT
public:
    explicit LongWorkWindow(const QString& text, QWidget* parent = nullptr);
    void setProgress(int done, int total);
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLabel* text_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};

// Runs `work` on its own thread while the window waits: the user's input is
// held back for the first moments, and when the work takes longer a modal
// LongWorkWindow with `text` shows how far it has got. Returns true when the
// work has ended, false when the user cancelled it; an error the work raised
// is raised again here, on the window's thread.
bool runLongWork(QWidget* window, const QString& text, const LongWork::Work& work);

// How long a work runs before the progress window shows.
inline constexpr int LongWorkDelayMs = 300;

} // namespace velorim
