#pragma once

#include <string_view>

#include "calc/CalcState.h"
#include "chartdata/ChartBuilders.h"
#include "chartdata/ChartState.h"
#include "chartdata/Reporter.h"

namespace rdisc::calc {

// The chart slot of the live chart, the present moment recomputed at each tick of the live mode.
inline constexpr int kLiveSlot = 5;
// The name the live chart carries in its record (name and last name), so that the suite, which
// reads it from the live record, tells it from a chart of a person.
inline constexpr std::string_view kLiveChartName = "Hora*Loop";

// Starts a live session: the live record's write failures, each reported once a session, may be
// reported again.
void StartLiveSession(chartdata::ChartState& charts);

// One tick of the live mode: shows the live slot, fills it with the moment `now` (Universal
// Time) at the current place, computes it, names it and writes it over the live record of the
// current-charts file (a failed write is reported once a session). Returns false, leaving the
// slot's chart as it was, while another calculation is in progress.
bool LiveTick(chartdata::ChartState& charts, CalcState& calc, const chartdata::UtcClock& now,
              chartdata::Reporter& reporter);

}  // namespace rdisc::calc
