#include "suite/KeepOnTop.h"

namespace rdisc::suite {

namespace {

// Sets a flag for the lifetime of the guard and puts back the value it had.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = m_saved; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

}  // namespace

void ApplyKeepOnTop(TopMostWindow& window, std::int16_t keepOnTop, chartdata::ChartState& state) {
    // The resize handler calls this too: restoring the earlier value rather than clearing it
    // keeps the suppression of an enclosing start-up step in force.
    FlagGuard guard(state.gSuppressEvents);
    window.SetTopMost(keepOnTop != 0);
}

}  // namespace rdisc::suite
