#pragma once

#include <string>

#include "render/Surface.h"

namespace rdisc::render {

// The bands of the 90° dial, from the centre outwards.
enum class DialBand { None, InnerZodiac, PointerBand1, PointerBand2, DegreeBand, OuterBand };

// What lies under a point of the wheel.
struct Hit {
    bool hit = false;
    std::string text;                // Windows-1252, glyph-font text
    int body = -1;                   // body number, or house number for a cusp
    DialBand band = DialBand::None;  // the dial band of the point (None on a normal wheel)
    Box anchor;                      // where the hit glyph or label is drawn, image pixels
                                     // (empty: unknown)
};

}  // namespace rdisc::render
