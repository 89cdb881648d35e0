/*
 * Merges two pixel boxes into the smallest one covering both.
 */
#include "render/Hit.h"

#include <algorithm>

namespace rdisc::render {

PixelBox PixelBox::United(const PixelBox& other) const {
    // Without these checks, an empty box's corner would stretch the result.
    if (other.Empty()) return *this;
    if (Empty()) return other;
    const int l = std::min(left, other.left);
    const int t = std::min(top, other.top);
    // Compares right edges, not widths: 0+10 and 5+10 give 15.
    const int r = std::max(left + width, other.left + other.width);
    const int b = std::max(top + height, other.top + other.height);
    return PixelBox{l, t, r - l, b - t};
}

}  // namespace rdisc::render
