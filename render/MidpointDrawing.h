#pragma once

#include <array>
#include <string>

#include "render/RenderState.h"
#include "render/Surface.h"

namespace rdisc::render {

// A body of a midpoint slot: body number (-1 = empty) and whether it came from the outer ring.
struct MidpointBody {
    int body = -1;
    bool outer = false;
    std::string glyph;  // the body's glyph in the symbol font
};
using MidpointBodies = std::array<MidpointBody, 2>;

// Draws the midpoint structure of the 90° dial at dial value `value` (dial degrees) on the
// temporary layer: the inner band refilled with its scale, the red midpoint axis and its square
// across the inner circle, two arrows at the midpoint and, in mode 1, a line across the outer
// band with the glyphs of the two slot bodies beside it (red for an outer-ring body). Switches
// the midpoint mode on; the persistent layer and colours are restored afterwards.
void DrawMidpointAt(RenderState& state, Surface& surface, int mode, double value,
                    const MidpointBodies& bodies);

}  // namespace rdisc::render
