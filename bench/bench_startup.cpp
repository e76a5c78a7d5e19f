// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first painted sheet against a bare Qt window, each as a
// whole process (load, QApplication, window, first paint), in the same run.
// Offscreen unless QT_QPA_PLATFORM says otherwise.
#include "Fonts.h"
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// Counts paint events anywhere in the application.
class PaintSpy : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The child: start, show one window, return once it has painted.
int runChild(int argc, char** argv, bool sheet) {
    QApplication app(argc, argv);
    PaintSpy spy;
    app.installEventFilter(&spy);
    std::unique_ptr<QWidget> w;
    if (sheet) {
        velorim::registerSheetFonts();
        w = std::make_unique<velorim::MainWindow>();
    } else {
        w = std::make_unique<QWidget>();
        w->resize(959, 693);
    }
    w->show();
    while (spy.paints == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return 0;
}

QString self;

void startChild(benchmark::State& state, const char* mode) {
    QTemporaryDir data; // a data folder without settings files
    for (auto _ : state) {
        QProcess p;
        p.setWorkingDirectory(data.path());
        p.start(self, {QString::fromLatin1(mode)});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) state.SkipWithError("child failed");
    }
}

void BM_BareWindowProcess(benchmark::State& state) {
    startChild(state, "--child-bare");
}
BENCHMARK(BM_BareWindowProcess)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_FirstSheetProcess(benchmark::State& state) {
    startChild(state, "--child-sheet");
}
BENCHMARK(BM_FirstSheetProcess)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], "--child-bare") == 0) return runChild(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--child-sheet") == 0) return runChild(argc, argv, true);
    QCoreApplication app(argc, argv);
    self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
