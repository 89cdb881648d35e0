#pragma once

#include <string>

#include "chartdata/ChartRecord.h"
#include "chartdata/ChartTexts.h"
#include "chartdata/MomentTexts.h"

namespace rdisc::chartdata {

class Reporter;
struct ChartState;

// A moment of the computer's clock in Universal Time (UTC): a calendar date of the Gregorian
// calendar and a time of day.
struct UtcClock {
    int year = 1993;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;
};

// Returns the computer's clock now, in Universal Time (the computer's own time zone and daylight
// saving play no part).
UtcClock ReadUtcClock();

// Returns the Julian date of the clock moment `now`.
double JulianDateOf(const UtcClock& now);

// Fills chart slot `slot` (0-5) from `texts` and `state.gChartDefaults`: names, the texts,
// house system, options and the values derived from them; the computed values are set to 0 and
// the positions are left for the calculation, which the caller runs next.
void FillChartFromFields(ChartState& state, int slot, const ChartTexts& texts);

// Fills chart slot `slot` (0-5) with the moment `now` at the current place (read from the current
// place file; without one the place is Greenwich, "No Place") and the user defaults, and records
// the chart's texts in `state.gChartFields` (7-8 the two parts of its name). The date and time
// texts are those of `now` in the current place's zone (through `apparent` for local apparent
// time), so that they read back to `now`. The positions are left for the calculation, which the
// caller runs next.
void BuildTodayChart(ChartState& state, int slot, const UtcClock& now, const ApparentTime& apparent,
                     Reporter& reporter);

// Returns the clock moment `now` as the live chart `live` writes its time: its time text in the
// chart's zone (the zone's name after the clock, when the chart's time text carries one), so that
// a clock shown beside the live chart names the same moment in the same form. Empty when the
// moment cannot be written in that zone.
std::string LiveClockText(const ChartRecord& live, const UtcClock& now, const ZoneTable& zones,
                          const ApparentTime& apparent);

}  // namespace rdisc::chartdata
