// SPDX-License-Identifier: GPL-3.0-or-later
// The team overview at scale: a folder of 200 send files with 50 workers each
// (10,000 workers) read, counted and shown.
#include "CellPainter.h"
#include "Fonts.h"
#include "GridView.h"
#include "output/TeamOutput.h"
#include "team/TeamOverviewWindow.h"
#include "vacation/TeamOverview.h"
#include "vacation/TeamSheet.h"
#include "writers/PrintPreviewWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace velorim;
using namespace velorim::vacation;

namespace {

constexpr int Files = 200;
constexpr int WorkersPerFile = 50;

// The send files as the planner's "Poslat" writes them: a section per worker
// with two planned days a month, Windows-1250 and CR LF.
class TeamFolder {
public:
    TeamFolder() {
        const char* crews[] = {"Sm\xecna A", "Sm\xecna B", "Sm\xecna C", "Sm\xecna D", "Rann\xed"};
        const char* codes[] = {"DO", "Do", "KV", "Kv", "DK", "NV", "ZS"};
        unsigned seed = 1;
        const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        for (int f = 0; f < Files; ++f) {
            QByteArray text;
            for (int w = 0; w < WorkersPerFile; ++w) {
                text += "[Pracovn\xedk " + QByteArray::number(f * WorkersPerFile + w) + "]\r\ndny=";
                for (int month = 1; month <= 12; ++month)
                    for (int n = 0; n < 2; ++n)
                        text += QByteArray::number(10 + 9 * n + int(next() % 9)) +
                                QByteArray::number(month).rightJustified(2, '0') +
                                codes[next() % 7];
                text += "\r\n";
            }
            const QString name = QStringLiteral("dovolena-2024-%1 %2.dat")
                                     .arg(QString::fromLatin1(crews[f % 5]))
                                     .arg(f);
            QFile file(QDir(dir_.path()).filePath(name));
            if (file.open(QIODevice::WriteOnly)) file.write(text);
        }
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

TeamFolder& folder() {
    static TeamFolder f;
    return f;
}

// Reading and counting the whole folder.
void BM_ReadFolder(benchmark::State& state) {
    for (auto _ : state) {
        TeamOverview o = readTeamFolder(folder().path(), 2024);
        benchmark::DoNotOptimize(o);
        state.counters["workers"] = double(o.workers.size());
    }
}
BENCHMARK(BM_ReadFolder)->Unit(benchmark::kMillisecond);

// The grid the window shows (40 workers, 40 days) and the whole one the
// exports write.
void BM_ShownGrid(benchmark::State& state) {
    const TeamOverview o = readTeamFolder(folder().path(), 2024);
    Grid g;
    for (auto _ : state) {
        fillTeamSheet(g, o, 2, TeamSheetRange{5000, 40, 200, 40});
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_ShownGrid)->Unit(benchmark::kMicrosecond);

void BM_WholeGrid(benchmark::State& state) {
    const TeamOverview o = readTeamFolder(folder().path(), 2024);
    for (auto _ : state) {
        Grid g;
        fillTeamSheetForOutput(g, o, 2);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_WholeGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

// The preview as the window's button starts it: the pages laid out on a
// thread of their own behind the progress window (`layout_ms`), then the
// preview window with its first page painted (`window_ms`).
void BM_TeamPreview(benchmark::State& state) {
    const TeamOverview o = readTeamFolder(folder().path(), 2024);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        qint64 laidOut = 0;
        output::setPreviewPresenter([&](output::PrintPreviewWindow& window) {
            laidOut = clock.elapsed();
            window.show();
            window.preview()->grab();
            state.counters["window_ms"] = double(clock.elapsed() - laidOut);
            state.counters["pages"] = window.preview()->pageCount();
        });
        previewTeam(o, 2, nullptr);
        state.counters["layout_ms"] = double(laidOut);
    }
    output::setPreviewPresenter({});
}
BENCHMARK(BM_TeamPreview)->Unit(benchmark::kMillisecond)->Iterations(1);

// Resident and peak resident memory of this process, in MB.
double statusMegabytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ')[0].toDouble() / 1024;
    return 0;
}

// The window from its opening to the overview on screen, the folder read in
// its worker thread.
void BM_WindowShowsFolder(benchmark::State& state) {
    QDir::setCurrent(folder().path());
    QFile settings(QStringLiteral("Nastaveni.dat"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[P\xf8"
                       "ehled t\xfdmu]\r\ncesta=" +
                       folder().path().toLocal8Bit() + "\r\n");
    settings.close();
    for (auto _ : state) {
        TeamOverviewWindow w(
            TeamOverviewInput{QStringLiteral("Norvata"), QStringLiteral("Ranní"), 2024});
        w.show();
        QElapsedTimer waited;
        waited.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        while ((w.isLoading() || w.overview().workers.empty()) && waited.elapsed() < 30000);
        w.findChild<GridView*>()->grab();
        state.counters["workers"] = double(w.overview().workers.size());
        state.counters["rss_MB"] = statusMegabytes("VmRSS:");
    }
}
BENCHMARK(BM_WindowShowsFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// The exports of the whole overview, each in a fresh process state as far as
// the peak goes: the peak is reset after reading (writing 5 to clear_refs), so
// `peak_over_loaded_MB` is what the export itself adds to a process that
// holds the overview, less than the window holds with it.
template <typename Write> void runExport(benchmark::State& state, Write write) {
    const TeamOverview o = readTeamFolder(folder().path(), 2024);
    for (auto _ : state) {
        const double loaded = statusMegabytes("VmRSS:");
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly)) reset.write("5");
        reset.close();
        const QString path = write(o);
        state.counters["peak_over_loaded_MB"] = statusMegabytes("VmHWM:") - loaded;
        state.counters["file_MB"] = double(QFileInfo(path).size()) / (1 << 20);
        QFile::remove(path);
    }
}

void BM_TeamPdf(benchmark::State& state) {
    runExport(state, [](const TeamOverview& o) {
        return writeTeamPdf(o, 2, output::SpecialFolder::Desktop);
    });
}
BENCHMARK(BM_TeamPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// The PDF as it was written before it went a band of rows at a time: the
// grid of the whole overview first, then the document in memory, then the file.
void BM_TeamPdfFromWholeGrid(benchmark::State& state) {
    runExport(state, [](const TeamOverview& o) {
        Grid g;
        fillTeamSheetForOutput(g, o, 2);
        const TeamSheetRange range = wholeTeam(o);
        const output::GridSource source{
            g, [&](int col, int row) {
                return blockBorders(g, col, row, tableLineColor(),
                                    [&](int c, int r) { return teamSheetBorders(g, range, c, r); });
            }};
        const QString path = QDir::home().filePath(QStringLiteral("celek.pdf"));
        output::writeGridPdf(path, source, teamPdfSettings(o.year));
        return path;
    });
}
BENCHMARK(BM_TeamPdfFromWholeGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TeamWorkbook(benchmark::State& state) {
    runExport(state, [](const TeamOverview& o) {
        return writeTeamWorkbook(o, 2, output::SpecialFolder::Desktop);
    });
}
BENCHMARK(BM_TeamWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The exports go to the desktop of a home of their own.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    registerSheetFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
