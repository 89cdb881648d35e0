#pragma once

#include "chartdata/ChartTexts.h"

namespace rdisc::chartdata {

class Reporter;
struct ChartState;

// The computer's local calendar date and clock time.
struct LocalClock {
    int year = 1993;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;
};

// Returns the computer's local date and time now.
LocalClock ReadLocalClock();

// Fills chart slot `slot` (0-5) from `texts` and `state.gChartDefaults`: names, the texts,
// house system, options and the values derived from them; the computed values are set to 0 and
// the positions are left for the calculation, which the caller runs next.
void FillChartFromFields(ChartState& state, int slot, const ChartTexts& texts);

// Fills chart slot `slot` (0-5) with the moment `now` at the current place (read from the current
// place file; without one the place is Greenwich, "No Place") and the user defaults, and records
// the chart's texts in `state.gChartFields` (7-8 the two parts of its name). The positions are
// left for the calculation, which the caller runs next.
void BuildTodayChart(ChartState& state, int slot, const LocalClock& now, Reporter& reporter);

// Fills chart slot `slot` with the present moment of the computer's clock.
void BuildTodayChart(ChartState& state, int slot, Reporter& reporter);

}  // namespace rdisc::chartdata
