// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the leave advice for one crew and year: the whole list for 1 to 10
// vacation shifts, from the days alone and with the days read from the
// sheets of the year and its neighbours.
#include "calendar/YearSheet.h"
#include "vacation/LeaveAdvice.h"
#include "vacation/Planner.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace velorim;
using namespace velorim::vacation;

namespace {

// The planner of a crew as it opens, in an empty data folder (the defaults).
struct OpenedPlanner {
    QTemporaryDir dir;
    Grid yearSheet;
    Planner planner;
    AdviceInput input;

    OpenedPlanner(const QString& type, const QString& crew, int year) {
        QDir::setCurrent(dir.path());
        calendar::SheetRequest request;
        request.calendarType = type;
        request.crew = crew;
        request.year = year;
        calendar::computeYearSheet(yearSheet, request);
        planner = openPlanner(PlannerInput{type, crew, year, QString(), false, yearSheet});
        input.calendarType = type;
        input.crew = crew;
        input.year = year;
        input.shownSheet = &yearSheet;
        input.planner = &planner.sheet;
        input.layout = planner.layout;
        input.shiftHours = plannerShiftHours(type, year, crew);
    }
};

void adviseAll(const std::vector<AdviceDay>& days) {
    for (int k = 1; k <= MostAdvisedShifts; ++k)
        benchmark::DoNotOptimize(adviseLeave(days, k));
}

// The lists for k = 1 to 10 from the days of the plan.
void BM_AdviceLists(benchmark::State& state, const char* type, const char* crew) {
    OpenedPlanner opened(QString::fromUtf8(type), QString::fromUtf8(crew), 2024);
    const std::vector<AdviceDay> days = adviceDays(opened.input);
    for (auto _ : state)
        adviseAll(days);
}
BENCHMARK_CAPTURE(BM_AdviceLists, twelve_hour, "Norvata", "Směna A")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AdviceLists, weekday, "Norvata", "Ranní")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AdviceLists, three_shift, "Zidoz ever AR", "Směna A")
    ->Unit(benchmark::kMillisecond);

// The same with the days read again from the sheets (three years computed):
// what the window does when it opens the advice.
void BM_AdviceFromSheets(benchmark::State& state, const char* type, const char* crew) {
    OpenedPlanner opened(QString::fromUtf8(type), QString::fromUtf8(crew), 2024);
    for (auto _ : state)
        adviseAll(adviceDays(opened.input));
}
BENCHMARK_CAPTURE(BM_AdviceFromSheets, twelve_hour, "Norvata", "Směna A")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AdviceFromSheets, weekday, "Norvata", "Ranní")->Unit(benchmark::kMillisecond);

} // namespace
