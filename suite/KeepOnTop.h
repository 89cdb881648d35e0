#pragma once

#include <cstdint>

namespace rdisc::suite {

// The main window as the keep-on-top switch sees it: the window implements it.
class TopMostWindow {
public:
    virtual ~TopMostWindow() = default;

    // Places the window in the top-most band (`topMost` true) or the normal band, keeping its
    // position and size; no change when it is already in that band.
    virtual void SetTopMost(bool topMost) = 0;
};

// Places `window` above all others when `keepOnTop` is non-zero, else in the normal band.
// `suppressEvents` (the chart state's gSuppressEvents) is set meanwhile, so the resizes this
// causes are ignored; its earlier value is restored afterwards.
void ApplyKeepOnTop(TopMostWindow& window, std::int16_t keepOnTop, bool& suppressEvents);

}  // namespace rdisc::suite
