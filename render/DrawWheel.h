#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chartdata/ChartRecord.h"
#include "chartdata/ChartState.h"
#include "render/Aspects.h"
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

// Reports `fault` through `state.reporter` as the pass's fault: fault + " while drawing wheel.".
void ReportPassFault(RenderState& state, std::string_view fault);

// Returns the reporter of `state`, or one that shows nothing when it has none.
chartdata::Reporter& ReporterOf(RenderState& state);

// What the drawing pass keeps from one pass to the next.
struct WheelMemory {
    AspectTable aspects;    // the aspect table, reloaded at every pass with aspects
    GlyphTable lastGlyphs;  // the planet ring's glyph table of the last pass (for hit tests):
                            // row 0 true wheel angle, row 1 display angle, row 2 body number
};

// Draws chart slot `slot` (0-5) of `charts` in the style `state.gStyleIndex` on `surface`: the
// name, the sign ring, the plain circles, the cusp ring, the planet ring and the aspects, laid out
// against the right edge (centred in compact mode). The 90° dial goes to DrawDial. A fault of
// one part is reported through `state.reporter` as "<fault> while drawing wheel." and the other
// parts are still drawn. The aspect table of `memory` is reloaded from "\USER\ASPECTS.BIN" of
// `state.programFolder`.
void DrawWheel(Surface& surface, const chartdata::ChartState& charts, RenderState& state,
               WheelMemory& memory, int slot);

// Loads the aspect table of the wheel preferences' set (PrefB) from "\USER\ASPECTS.BIN" of
// `state.programFolder` into `table`, as every wheel pass does; a problem is reported once per
// state of the file.
void LoadWheelAspects(const chartdata::ChartState& charts, RenderState& state, AspectTable& table);

// Lays out the wheel on `surface` (whose font is the pass font): cy = height \ 2,
// cx = width − cy − h with h the height of "X" (width \ 2 when that leaves no room),
// R = min(cx, cy); pixels, into `state.geometry`.
void LayOutWheel(RenderState& state, const Surface& surface);

// Returns the bodies of the planet ring before the ring's own reductions: the preferences'
// ShowMask, plus the chart's own bodies 16-29, without the Moon and bodies 10-15 in helio mode
// (32 "0"/"1" characters, character b + 1 = body b).
std::string WheelBodyMask(const chartdata::WheelPrefs& prefs, const chartdata::ChartRecord& chart,
                          bool helioMode);

// Returns the aspect body mask: the preferences' AspectMask, without the Moon and bodies 10-15 in
// helio mode.
std::string AspectBodyMask(const chartdata::WheelPrefs& prefs, bool helioMode);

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
