#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "chartdata/ChartRecord.h"
#include "render/RenderState.h"
#include "render/Spread.h"
#include "render/Surface.h"

namespace rdisc::render {

// Font table entries of the wheel's labels (the sizes come from the style's FontSize).
inline constexpr std::size_t kFontAspects = 0;       // aspect glyphs (and the zodiac ring)
inline constexpr std::size_t kFontCuspLabels = 1;    // cusp positions, intercepted signs
inline constexpr std::size_t kFontHouseNumbers = 2;  // house numbers
inline constexpr std::size_t kFontPositions = 3;     // planet position labels
inline constexpr std::size_t kFontRetrograde = 4;    // retrograde marks
inline constexpr std::size_t kFontPlanets = 5;       // planet glyphs

// Planet glyph rings need at most this many degrees of the circle; more bodies than fit are
// not drawn at all (degrees).
inline constexpr double kPlanetRingRoom = 350.0;

// Draws the cusp ring of `chart`: per house its position label, cusp lines, intercepted sign
// glyphs and house number, at the radii of `state.style`. A house whose values cannot be drawn
// is left out; returns the text of the first such fault.
std::optional<std::string> DrawCuspRing(RenderState& state, Surface& surface,
                                        const chartdata::ChartRecord& chart);

// Draws the planet ring of `chart` for the bodies of `mask` (32 "0"/"1" characters): glyphs
// spread so that none overlap, position labels, retrograde marks and pointer lines, at the radii
// of `state.style`. Draws no planets when they do not fit (count × glyph width > 350°). A body
// whose values cannot be drawn is left out; returns the text of the first such fault.
// `altPluto` non-zero selects the alternative Pluto glyph. When `keep` is given it receives the
// spread glyph table (empty when no planets were drawn).
std::optional<std::string> DrawPlanetRing(RenderState& state, Surface& surface,
                                          const chartdata::ChartRecord& chart,
                                          std::string_view mask, int altPluto,
                                          GlyphTable* keep = nullptr);

}  // namespace rdisc::render
