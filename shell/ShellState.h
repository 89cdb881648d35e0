#pragma once

#include <array>
#include <cstdint>

#include "calc/LiveChart.h"
#include "calc/Rectify.h"

namespace rdisc::shell {

// Chart slot of the rectification working copy.
inline constexpr int kRectifySlot = calc::kRectifySlot;
// Chart slot of the live Hora*Loop chart.
inline constexpr int kHLoopSlot = calc::kLiveSlot;

// One body dropped into a midpoint slot of the dial tools.
struct MidpointSlot {
    int body = -1;       // body number 0-31, -1 when the slot is empty
    bool outer = false;  // true when the body came from the outer (second) ring
};

// The window's process-wide values that outlive one event. One object per window; tests make a
// fresh one. Style, helio mode and the dial's pointer live in the renderer's own state.
struct ShellState {
    // Keep the window above all others: 0 or 1.
    int gKeepOnTop = 1;
    // Rectification panel layout: 1 long, 0 short.
    int gRectifyLongForm = 1;

    // Set by a key-down in a command list (except Escape), cleared on key-up and Enter, so that
    // moving the selection with the arrow keys does not run the list's action.
    bool keyNavigation = false;
    // The window's key-action tag: true ("Cursor") after a pointer key went down in the dial.
    bool cursorKeyPending = false;
    // Index of the "Close" entry of the main menu.
    int closeCommandIndex = 7;

    // Hora*Loop: running (0/1), busy guard, interval in seconds (0 = not set), time of the last
    // recalculation in seconds since midnight, and whether one calculation has been made.
    int gHLoopOn = 0;
    bool gHLoopBusy = false;
    float gHLoopInterval = 10.0F;
    float gHLoopLastCalc = 0.0F;
    bool hloopCalculated = false;

    // Rectification: in progress, field (0 time, 1 MC), unit (0 hour/degree, 1 minute,
    // 2 second), redraw after each step.
    bool gRectifyActive = false;
    int gRectifyField = 0;
    int gRectifyStep = 0;
    bool gRedrawEachStep = true;

    // Set when the 90° dial was left for the rectification panel or the live mode, which draw the
    // Unequal wheel: the style shown then is not one the user chose, so the dial's rule holds
    // for the settings (the stored style stays). Cleared when the user picks a style.
    bool dialLeftForPanel = false;

    // Dial tools: the two midpoint slots, pointer drag mode (0 none, 1 inner, 2 outer pointer),
    // the planet being dragged ("PLDrag" tag set while body >= 0) and the rubber band.
    std::array<MidpointSlot, 2> midpointSlots{};
    MidpointSlot dragBody{};
    bool rubberBand = false;
    int pointerDrag = 0;
};

}  // namespace rdisc::shell
