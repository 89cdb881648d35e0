#pragma once

#include <string>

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

}  // namespace rdisc::render
