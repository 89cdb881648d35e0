#pragma once

#include <array>

#include "render/Surface.h"

namespace rdisc::render {

// The wheel radius the styles' font sizes and radii are made for, pixels: the wheel of the
// window at its first size (558 × 377).
inline constexpr int kDesignRadius = 188;

// The smallest point size a text of the wheel shrinks to on a small wheel; a text made smaller
// than this by its style keeps its own size.
inline constexpr double kLegiblePoints = 6.0;

// Returns the factor by which the texts of a wheel of radius `R` pixels are drawn larger than
// their design size: R / (kDesignRadius × pixelRatio), where `pixelRatio` is the surface's
// pixels per pixel at 96 dots per inch (Surface::PixelRatio; it multiplies font sizes itself).
// 1 at the design radius; a radius below 1 counts as 1. Every text, glyph and aspect glyph of
// the wheel and of anything drawn beside it to match it takes its size from here.
double SizeScaleOf(int R, double pixelRatio = 1.0);

// Returns the point size of a text whose design size is `designPoints` on a wheel of radius `R`
// (pixels of a surface of `pixelRatio`): in proportion to the radius, but never below
// kLegiblePoints on a small wheel (nor below the design size when that is itself smaller).
double ScaledPoints(double designPoints, int R, double pixelRatio = 1.0);

// Scales every font of `table` for a wheel of radius `R` (see ScaledPoints).
template <std::size_t N>
void ScaleFonts(std::array<FontSpec, N>& table, int R, double pixelRatio = 1.0) {
    for (FontSpec& font : table) font.sizePoints = ScaledPoints(font.sizePoints, R, pixelRatio);
}

}  // namespace rdisc::render
