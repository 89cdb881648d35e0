#pragma once

#include <string>

#include "chartdata/ChartState.h"
#include "render/RenderState.h"
#include "render/Surface.h"

namespace rdisc::shell {

// Draws chart slot `slot` (0-5) onto `surface` in the style of `render.gStyleIndex`: the 90°
// dial when the style record says so, else the wheel. The shown slot is `slot` meanwhile.
void DrawChart(chartdata::ChartState& charts, render::RenderState& render, render::Surface& surface,
               int slot);

// Returns the birth-data text of the shown chart for the information label.
std::string BirthData(const chartdata::ChartState& charts);

// Returns the positions text of the shown chart (heliocentric with `helio`).
std::string Positions(chartdata::ChartState& charts, render::RenderState& render, bool helio);

}  // namespace rdisc::shell
