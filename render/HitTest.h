#pragma once

#include <string>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "render/RenderState.h"

namespace rdisc::render {

// The bands of the 90° dial, from the centre outwards.
enum class DialBand { None, InnerZodiac, PointerBand1, PointerBand2, DegreeBand, OuterBand };

// A rectangle of the picture, image pixels; empty when its width or height is 0.
struct PixelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    // Returns the smallest box holding this one and `other` (an empty box adds nothing).
    PixelBox United(const PixelBox& other) const;
};

// What lies under a point of the wheel.
struct Hit {
    bool hit = false;
    std::string text;                // Windows-1252, glyph-font text
    int body = -1;                   // body number, or house number for a cusp
    DialBand band = DialBand::None;  // the dial band of the point (None on a normal wheel)
    PixelBox anchor;                 // where the hit glyph or label is drawn (empty: unknown)
};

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
