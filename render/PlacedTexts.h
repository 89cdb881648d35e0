#pragma once

#include <string_view>
#include <vector>

#include "render/Surface.h"

namespace rdisc::render {

// What a text of the wheel shows, so that a click on it can name its body or cusp.
enum class TextOwner {
    BodyGlyph,    // the glyph of a body of the planet ring
    BodyLabel,    // a part of a body's position label or its retrograde mark
    CuspLabel,    // a part of a cusp's position label
    HouseNumber,  // the number of a house (its id is the house's first cusp)
};

// A text as the last drawing pass placed it: its owner and its box, surface pixels.
struct PlacedText {
    TextOwner owner = TextOwner::BodyGlyph;
    int id = 0;      // body number 0-31, or house number 1-12
    Point topLeft;   // top-left corner of the text's box
    int width = 0;   // pixels
    int height = 0;  // pixels
    // Returns true when `p` lies inside the box (edges included).
    bool Contains(Point p) const {
        return p.x >= topLeft.x && p.x <= topLeft.x + width && p.y >= topLeft.y &&
               p.y <= topLeft.y + height;
    }
};

// Draws `text` in the surface's current font centred on `centre` (as TextCentred does) and notes
// its box, owned by `owner` and `id`, in `placed`.
void TextCentredNoted(Surface& surface, Point centre, std::string_view text,
                      std::vector<PlacedText>& placed, TextOwner owner, int id);

}  // namespace rdisc::render
