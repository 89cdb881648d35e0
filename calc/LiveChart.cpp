/*
 * Refreshes one fixed chart slot per tick, in the order select, compute, name, write; a refused
 * calculation ends the tick early.
 */
#include "calc/LiveChart.h"

#include "calc/ChartCalc.h"
#include "chartdata/CurrentCharts.h"

namespace rdisc::calc {

void StartLiveSession(chartdata::ChartState& charts) { charts.gLiveWriteReports.clear(); }

bool LiveTick(chartdata::ChartState& charts, CalcState& calc, const chartdata::UtcClock& now,
              chartdata::Reporter& reporter) {
    charts.gCurrentChart = kLiveSlot;
    if (!CalcLiveChart(charts, calc, now, reporter)) return false;
    auto& live = charts.Charts[kLiveSlot];
    // Named only once the calculation succeeds, so a refused tick keeps the old names, yet before
    // the write that records them.
    live.SetName(kLiveChartName);
    live.SetFirstName("");
    live.SetLastName(kLiveChartName);
    chartdata::WriteLiveChart(charts, reporter);
    return true;
}

}  // namespace rdisc::calc
