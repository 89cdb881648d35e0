// Speed of the chart calculation: one full chart (every body, three coordinate sets, houses,
// the ephemeris opened and closed) and the live chart's recalculation.
#include <benchmark/benchmark.h>

#include "calc/CalcState.h"
#include "calc/ChartCalc.h"
#include "chartdata/ChartState.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"

namespace {

using rdisc::calc::CalcState;
using rdisc::chartdata::ChartState;

// A chart of 2000 at Greenwich with every optional body selected.
ChartState FullChartState(int houseSystem) {
    ChartState state;
    rdisc::testsupport::ChartSpec fixture;
    fixture.date = "Jan 01, 2000";
    fixture.time = "12:00:00 PM GMT";
    fixture.options = "011110000000";
    fixture.houseSystem = static_cast<std::int16_t>(houseSystem);
    state.Charts[0] = rdisc::testsupport::MakeChartRecord(fixture);
    return state;
}

// The same chart computed again and again from its texts.
void BM_CalcChartFull(benchmark::State& st) {
    ChartState state = FullChartState(9);
    CalcState calc;
    rdisc::testsupport::RecordingReporter reporter;
    for (auto _ : st) {
        rdisc::calc::CalcChart(state, calc, 0, reporter);
        benchmark::DoNotOptimize(state.Charts[0].bytes.data());
    }
}
BENCHMARK(BM_CalcChartFull)->Unit(benchmark::kMicrosecond);

// A full chart whose moment moves by a minute each time, so no result of the previous run can
// be reused anywhere.
void BM_CalcChartMovingMoment(benchmark::State& st) {
    ChartState state = FullChartState(static_cast<int>(st.range(0)));
    CalcState calc;
    rdisc::testsupport::RecordingReporter reporter;
    double jd1900 = 36525.0;
    for (auto _ : st) {
        jd1900 += 1.0 / 1440.0;
        state.Charts[0].SetJD1900(jd1900);
        rdisc::calc::CalcChart(state, calc, 0, reporter,
                               rdisc::calc::MomentSource::StoredJulianDay);
        benchmark::DoNotOptimize(state.Charts[0].bytes.data());
    }
}
BENCHMARK(BM_CalcChartMovingMoment)->Arg(9)->Arg(6)->Arg(10)->Unit(benchmark::kMicrosecond);

// The live chart's tick: today's chart built for the next second and computed, with the user
// defaults asking for every optional body.
void BM_CalcLiveChart(benchmark::State& st) {
    ChartState state;
    state.gChartDefaults = std::string("\x09\x00", 2) + "011110000000";
    CalcState calc;
    rdisc::testsupport::RecordingReporter reporter;
    rdisc::chartdata::UtcClock clock{2024, 6, 21, 12, 0, 0};
    for (auto _ : st) {
        clock.second = (clock.second + 1) % 60;
        if (clock.second == 0) clock.minute = (clock.minute + 1) % 60;
        rdisc::calc::CalcLiveChart(state, calc, clock, reporter);
        benchmark::DoNotOptimize(state.Charts[5].bytes.data());
    }
}
BENCHMARK(BM_CalcLiveChart)->Unit(benchmark::kMicrosecond);

}  // namespace
