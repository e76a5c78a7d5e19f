// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a window program (LD_PRELOAD) by bench/ratios.py: once the
// first frame of the program has been painted, prints the resident memory
// and the window painted, and ends the process at once, so that the
// process's run time is the time from exec to the first painted window.
// With VELORIM_SMAPS_TO set, the process's memory map (/proc/self/smaps) is
// copied to that file first, to be set against the map of the window once
// mapped and idle.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

// VmRSS of this process in kB, 0 when unknown.
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            painted_ = watched->metaObject()->className();
            // The whole frame is painted in one go; report after it.
            QTimer::singleShot(0, this, [this] {
                if (const QString to = qEnvironmentVariable("VELORIM_SMAPS_TO"); !to.isEmpty()) {
                    QFile map(QStringLiteral("/proc/self/smaps")), copy(to);
                    if (map.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
                        copy.write(map.readAll());
                }
                std::printf("first-paint rss_kb=%ld widget=%s\n", residentKb(),
                            painted_.constData());
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
    QByteArray painted_;
};

void installFirstPaint() {
    QCoreApplication::instance()->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaint)
