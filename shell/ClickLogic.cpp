/*
 * Builds the text key of a mouse action and picks the corner of a floating label, trying both
 * sides of its anchor before above and below. Both are pure functions that share no state.
 */
#include "shell/ClickLogic.h"

#include <algorithm>
#include <array>

namespace rdisc::shell {

// The digits stand in the order button, Shift, Ctrl, Alt: a left click with Ctrl gives "1010".
std::string MouseKey(int button, bool shift, bool ctrl, bool alt) {
    std::string key = std::to_string(button);
    key += shift ? '1' : '0';
    key += ctrl ? '1' : '0';
    key += alt ? '1' : '0';
    return key;
}

namespace {

constexpr int kLabelGap = 4;  // pixels between a floating label and what it names

bool Fits(int start, int size, int room) { return start >= 0 && start + size <= room; }

// The lower bound is applied last, so a label larger than the room starts at 0 and runs over the
// far edge.
int Clamped(int start, int size, int room) { return std::max(0, std::min(start, room - size)); }

}  // namespace

LabelPos PlaceLabelBeside(const LabelAnchor& anchor, int x, int y, int w, int h, int winW,
                          int winH) {
    const int right = anchor.left + anchor.width + kLabelGap;
    const int left = anchor.left - kLabelGap - w;
    const bool leftFirst = x > winW / 2;
    const int top = Clamped(y > winH / 2 ? y - h : y, h, winH);
    // With an anchor at 100, 20 wide, a 60 wide label in a 400 wide window goes to 124 first.
    for (int side : leftFirst ? std::array{left, right} : std::array{right, left}) {
        if (Fits(side, w, winW)) return LabelPos{side, top};
    }
    // No room on either side: above the anchor, else below it.
    const int across = Clamped(x - w / 2, w, winW);
    const int above = anchor.top - kLabelGap - h;
    if (Fits(above, h, winH)) return LabelPos{across, above};
    return LabelPos{across, Clamped(anchor.top + anchor.height + kLabelGap, h, winH)};
}

}  // namespace rdisc::shell
