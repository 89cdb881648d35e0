#pragma once

#include "calc/CalcState.h"
#include "chartdata/ChartState.h"
#include "chartdata/Reporter.h"

namespace rdisc::calc {

// The chart slot that holds the working copy of a rectification.
inline constexpr int kRectifySlot = 4;

// What a rectification step moves.
enum class RectifyField {
    Time = 0,       // the birth moment, by hours, minutes or seconds of time
    Midheaven = 1,  // the MC, by degrees, minutes or seconds of arc
};

// Opens a rectification of the chart in slot `from`: the working copy's slot gets a copy of it
// (the record and what belongs to it) and becomes the slot shown; slot `from` stays as it is.
void OpenWorkingCopy(chartdata::ChartState& charts, int from);

// Returns the size of one step of unit `unit`: 0 one hour (or degree), 1 a minute, 2 a second;
// any other unit counts as 0.
double RectifyStepSize(int unit);

// Moves the moment of chart slot `slot` one step of `unit` forward (or back) by time or by the
// MC, writes the new moment into its date text, characters 1-11 of its time text (the time's
// zone part stays) and JD1900, and recomputes the slot from that stored moment. The texts are
// those of the new moment in the chart's own zone, so that they read back to it to the second.
// An MC step moves the MC by the step and the moment by the sidereal time that takes (the short
// way across 0 Aries). Returns false, changing nothing, when the new moment's date cannot be
// written (year 0, or beyond +-9999).
bool RectifyStep(chartdata::ChartState& charts, CalcState& calc, int slot, RectifyField field,
                 int unit, bool forward, chartdata::Reporter& reporter);

// Replaces the chosen chart with the rectified one: slot `from` is copied over slot 0, which
// keeps its record number, and written over its own record of the current-charts file. Returns
// true once written; on a failed write (reported through `reporter`) slot 0 is as it was.
bool SaveRectified(chartdata::ChartState& charts, chartdata::Reporter& reporter,
                   int from = kRectifySlot);

}  // namespace rdisc::calc
