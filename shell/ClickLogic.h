#pragma once

#include <string>

namespace rdisc::shell {

// Builds the mouse action key: button number (1 left, 2 right, 4 middle) then "1"/"0" for
// Shift, Ctrl and Alt.
std::string MouseKey(int button, bool shift, bool ctrl, bool alt);

// The top-left corner of a floating label, window pixels.
struct LabelPos {
    int left = 0;
    int top = 0;
};

// A rectangle of the window in its own (logical) pixels: what a floating label must not cover.
// The picture's boxes (render::Box) are in image pixels, the device pixel ratio times these;
// the window converts at the one place where it places a label.
struct LabelAnchor {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Where a floating label of size (w, h) goes for a click at (x, y) on `anchor` (the clicked
// glyph or label) in a window of size (winW, winH): beside the anchor with a small gap, on its
// right on the left half of the window and on its left past the middle, at the height of the
// click (above it past the middle); inside the window where it fits there, else above or below
// the anchor. It never covers the anchor unless the window has no room beside, above or below.
LabelPos PlaceLabelBeside(const LabelAnchor& anchor, int x, int y, int w, int h, int winW,
                          int winH);

}  // namespace rdisc::shell
