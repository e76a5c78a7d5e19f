// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of recomputing the year sheet, settings reads and writes included, and
// of reading and changing the rota file.
#include "calendar/Catalogue.h"
#include "calendar/CustomRotas.h"
#include "calendar/YearSheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace velorim;
using namespace velorim::calendar;

namespace {

// A working directory with a realistic calendar settings file.
class DataDir {
public:
    DataDir() {
        QDir::setCurrent(dir_.path());
        QFile f(QStringLiteral("Norvata-2024.dat"));
        if (f.open(QIODevice::WriteOnly))
            f.write("[Nastaven\xe1 Sm\xecna]\r\nSm\xecna=Sm\xecna A\r\n"
                    "[Pracovn\xed doba]\r\nRann\xed=8\r\nOdpoledn\xed=8\r\nNo\xe8n\xed"
                    "1=8\r\n"
                    "Denn\xed=12\r\nNo\xe8n\xed"
                    "2=12\r\nCelodenn\xed=24\r\n"
                    "P\xf8"
                    "est\xe1vka-placen\xe1=1\r\n"
                    "[Dovolen\xe1]\r\nT\xfd"
                    "dn\xf9=6\r\nVypo\xe8ti=0\r\nSm\xecna A=229\r\n"
                    "[Klouzav\xe9 Volno]\r\nVypo\xe8ti=0\r\nSm\xecna A=63\r\n"
                    "[Kvartal]\r\nBarva=0\r\nBarva1=1\r\nBarva2=1\r\nBarva3=1\r\nBarva4=1\r\n");
    }

private:
    QTemporaryDir dir_;
};

SheetRequest request(const QString& type, const QString& crew, bool slidingDays, bool vacationFund,
                     bool quarters) {
    SheetRequest r;
    r.calendarType = type;
    r.crew = crew;
    r.year = 2024;
    r.computeSlidingDays = slidingDays;
    r.computeVacationFund = vacationFund;
    r.colorQuarters = quarters;
    return r;
}

// One recomputation as the window runs it: settings read, nothing stored.
void BM_Recompute(benchmark::State& state) {
    DataDir dir;
    Grid grid;
    const SheetRequest req =
        request(QStringLiteral("Norvata"), QStringLiteral("Směna A"), false, false, true);
    for (auto _ : state) {
        SheetResult r = computeYearSheet(grid, req);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Recompute)->Unit(benchmark::kMicrosecond);

// The same with both computing rules on: the two funds are written back.
void BM_RecomputeAndStore(benchmark::State& state) {
    DataDir dir;
    Grid grid;
    const SheetRequest req =
        request(QStringLiteral("Norvata"), QStringLiteral("Směna A"), true, true, true);
    for (auto _ : state) {
        SheetResult r = computeYearSheetAndStoreFunds(grid, req);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RecomputeAndStore)->Unit(benchmark::kMicrosecond);

// Every calendar type with the morning crew and each crew it has a rota for.
void BM_WholeCatalogue(benchmark::State& state) {
    DataDir dir;
    Grid grid;
    std::vector<SheetRequest> all;
    for (const CalendarType& t : catalogue()) {
        const QString type = QString::fromUtf8(t.name);
        all.push_back(request(type, QStringLiteral("Ranní"), false, false, false));
        for (const CrewPattern& p : t.crews)
            all.push_back(request(type, QString::fromUtf8(p.crew), false, false, false));
    }
    for (auto _ : state) {
        for (const SheetRequest& req : all) {
            SheetResult r = computeYearSheet(grid, req);
            benchmark::DoNotOptimize(r);
        }
    }
    state.counters["sheets"] = double(all.size());
    state.counters["per_sheet_us"] =
        benchmark::Counter(double(all.size()) * double(state.iterations()) / 1e6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeCatalogue)->Unit(benchmark::kMillisecond);

// "Turnusy.dat" of `count` rotas, as every command reads it at its start.
void writeRotaFile(int count) {
    QFile f(CustomRotasFileName);
    if (!f.open(QIODevice::WriteOnly)) return;
    for (int i = 0; i < count; ++i)
        f.write("[Turnus " + QByteArray::number(i) +
                "]\r\nKotva=2021-01-04\r\nD\xe9lka=2\r\nPravidla=Norvata\r\nSm\xecna A=\"DN\"\r\n");
}

// Reading the rota file; its time grows with the number of rotas, not faster.
void BM_ReadCustomRotas(benchmark::State& state) {
    DataDir dir;
    writeRotaFile(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readCustomRotas(customRotasFilePath()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadCustomRotas)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A rota added to the file under its lock, as `velorim rota add` does.
void BM_AddCustomRota(benchmark::State& state) {
    DataDir dir;
    CustomRota added;
    added.name = QStringLiteral("Přidaný");
    added.cycle = 2;
    added.rulesAs = QStringLiteral("Norvata");
    added.patterns = {{QStringLiteral("Směna A"), QStringLiteral("DN")}};
    for (auto _ : state) {
        state.PauseTiming();
        writeRotaFile(int(state.range(0)));
        state.ResumeTiming();
        CustomRotasUpdate update(customRotasFilePath());
        update.store(update.loaded().rotas + QList<CustomRota>{added});
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AddCustomRota)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
