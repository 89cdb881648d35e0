#pragma once

#include <string>

#include "chartdata/ChartRecord.h"
#include "render/Surface.h"

namespace rdisc::render {

// Where the chart holder's name is written (its box's top-left, pixels).
inline constexpr Point kTitleOrigin{8, 4};

// Returns the chart holder's name as the wheel shows it: the trimmed first name, a blank and the
// trimmed last name (single-byte Windows-1252).
std::string ChartHolderName(const chartdata::ChartRecord& chart);

// Returns true when the cusps of `chart` are Porphyry's although its house system is Placidus or
// Koch: those systems have no cusps inside the polar circles (|latitude| >= 90° − obliquity), and
// the calculation falls back to Porphyry there.
bool UsesPolarHouseFallback(const chartdata::ChartRecord& chart);

// Writes the chart holder's name at kTitleOrigin in the text face at the size and weight of the
// surface's current font, whatever bytes the name holds, and under it the polar note when
// UsesPolarHouseFallback; the surface font is left as it was. Returns the bottom of the
// lowest line written, pixels from the top.
int DrawChartTitle(Surface& surface, const chartdata::ChartRecord& chart);

// Returns true when `chart` is a record that was never written: every byte zero. Such a record
// has no moment, place, cusps or positions to draw.
bool IsBlankRecord(const chartdata::ChartRecord& chart);

// Writes "No chart data" centred on `centre` in the text face at `points`.
void DrawNoChartData(Surface& surface, Point centre, double points);

}  // namespace rdisc::render
