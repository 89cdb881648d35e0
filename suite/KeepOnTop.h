#pragma once

#include <cstdint>

#include "chartdata/ChartState.h"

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
// gSuppressEvents of `state` is set meanwhile, so the resizes this causes are ignored; its
// earlier value is restored afterwards.
void ApplyKeepOnTop(TopMostWindow& window, std::int16_t keepOnTop, chartdata::ChartState& state);

}  // namespace rdisc::suite
