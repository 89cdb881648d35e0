#include "suite/KeepOnTop.h"

#include "chartdata/ScopedFlag.h"

namespace rdisc::suite {

void ApplyKeepOnTop(TopMostWindow& window, std::int16_t keepOnTop, bool& suppressEvents) {
    // The resize handler calls this too: restoring the earlier value rather than clearing it
    // keeps the suppression of an enclosing start-up step in force.
    chartdata::ScopedFlag guard(suppressEvents);
    window.SetTopMost(keepOnTop != 0);
}

}  // namespace rdisc::suite
