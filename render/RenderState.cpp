#include "render/RenderState.h"

namespace rdisc::render {

chartdata::Reporter& ReporterOf(RenderState& state) {
    static chartdata::SilentReporter silent;
    // Both branches name objects that outlive the call; cppcheck takes the conditional for a
    // temporary.
    // cppcheck-suppress returnTempReference
    return state.reporter != nullptr ? *state.reporter : silent;
}

}  // namespace rdisc::render
