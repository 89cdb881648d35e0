#pragma once

#include <string_view>

#include "suite/Transport.h"

namespace rdisc::suite {

// Outcome of the single-instance check at start-up.
enum class InstanceCheck {
    First,      // no other instance runs: this one goes on and holds the instance name
    Duplicate,  // another instance runs: it was restored and brought to the front; end silently
    NoBus,      // the desktop's bus is unreachable: run without the check and without messages
};

// Checks for an earlier instance of program `program` over `transport`. When one runs, restores
// its window from a minimised state and brings it to the front before returning Duplicate.
InstanceCheck CheckSingleInstance(Transport& transport, std::string_view program);

}  // namespace rdisc::suite
