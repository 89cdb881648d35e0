#include "suite/SingleInstance.h"

namespace rdisc::suite {

InstanceCheck CheckSingleInstance(Transport& transport, std::string_view program) {
    if (!transport.Available()) return InstanceCheck::NoBus;
    if (transport.ClaimInstance(program)) return InstanceCheck::First;
    // The earlier instance may still be starting and have no window yet: then there is nothing
    // to restore, and this instance ends all the same.
    const WindowHandle first = transport.InstanceWindow(program);
    if (!first.empty()) {
        transport.RestoreWindow(first);
        transport.ActivateWindow(first);
    }
    return InstanceCheck::Duplicate;
}

}  // namespace rdisc::suite
