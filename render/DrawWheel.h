#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chartdata/ChartRecord.h"
#include "chartdata/ChartState.h"
#include "render/Aspects.h"
#include "render/DrawWheelRings.h"
#include "render/RenderState.h"
#include "render/Spread.h"
#include "render/Surface.h"

namespace rdisc::render {

// Reports `fault` through `state.reporter` as the pass's fault: fault + " while drawing wheel.".
void ReportPassFault(RenderState& state, std::string_view fault);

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

}  // namespace rdisc::render
