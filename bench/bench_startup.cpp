// Start-up to the first painted sheet, against a bare Qt window of the same
// size in the same run. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "mainwindow/TForm1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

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

PaintSpy* spy = nullptr;

template <typename Make> void showUntilPainted(Make make) {
    spy->paints = 0;
    auto w = make();
    w->show();
    while (spy->paints == 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_BareWindow(benchmark::State& state) {
    for (auto _ : state)
        showUntilPainted([] {
            auto w = std::make_unique<QWidget>();
            w->resize(975, 720);
            return w;
        });
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MainWindowFirstSheet(benchmark::State& state) {
    for (auto _ : state) showUntilPainted([] { return std::make_unique<velorim::TForm1>(); });
}
BENCHMARK(BM_MainWindowFirstSheet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PaintSpy paintSpy;
    spy = &paintSpy;
    app.installEventFilter(&paintSpy);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
