#pragma once

#include <string>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "render/Hit.h"
#include "render/RenderState.h"

namespace rdisc::render {

// A glyph of the planet ring as the last drawing pass placed it.
struct PlacedGlyph {
    double displayAngle = 0;  // wheel angle of the glyph, degrees [0, 360)
    int body = 0;             // body number 0-31
};

// Returns the smaller of the two arcs between wheel angles `a` and `b`, degrees [0, 180]: the
// distance across 0°/360° when that is shorter.
double AngleApart(double a, double b);

// Returns what of `chart`, the chart on screen, lies under picture point `at` (image pixels),
// which lies `distance` pixels from the wheel centre at wheel angle `angle` (degrees): on the 90°
// dial the band and the nearest body of it (within 10°); on a wheel the body or cusp of the glyph
// or label drawn under the point (the last pass's `render.placedTexts`), else by the nearest ring
// the nearest planet glyph of `glyphs` (within 15°) or house cusp (within 15°). Angles are compared
// across 0°/360°. The hit's anchor is the box of the glyph or label as drawn, when known.
Hit HitTest(const RenderState& render, const chartdata::ChartRecord& chart,
            const std::vector<PlacedGlyph>& glyphs, Point at, double distance, double angle);

}  // namespace rdisc::render
