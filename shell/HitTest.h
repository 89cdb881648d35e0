#pragma once

#include <vector>

#include "chartdata/ChartState.h"
#include "render/RenderState.h"
#include "shell/Services.h"

namespace rdisc::shell {

// A glyph of the planet ring as the last drawing pass placed it.
struct PlacedGlyph {
    double displayAngle = 0;  // wheel angle of the glyph, degrees [0, 360)
    int body = 0;             // body number 0-31
};

// Returns what lies under a point of the wheel at `distance` pixels from the centre and wheel
// angle `angle` (degrees): on the 90° dial the band and the nearest body of it (within 10°); on
// a wheel the nearest planet glyph of `glyphs` (within 15°) or house cusp. `action` is the dial
// action (0 show, 1 drag, 2 move the pointer); the caller carries out drags and moves.
Hit HitTest(const render::RenderState& render, const chartdata::ChartState& charts,
            const std::vector<PlacedGlyph>& glyphs, double distance, double angle);

}  // namespace rdisc::shell
