/*
 * Opens the suite transport for a starting process and ties the suite's general single-instance
 * check to RDisc's own program data.
 */
#include "platform/SingleInstance.h"

#include <cstdio>

#include "suite/Messages.h"
#include "suite/Protocol.h"

namespace rdisc::platform {

std::unique_ptr<DBusTransport> OpenSessionTransport() {
    auto transport = std::make_unique<DBusTransport>();
    // Static, so a second call stays silent although its new transport is unavailable too.
    static bool noted = false;
    if (!transport->Available() && !noted) {
        noted = true;
        std::fwrite(suite::kNoSessionBusNote.data(), 1, suite::kNoSessionBusNote.size(), stderr);
        std::fflush(stderr);
    }
    return transport;
}

suite::InstanceCheck CheckRDiscInstance(DBusTransport& transport) {
    return suite::CheckSingleInstance(transport, suite::kRDiscProgram);
}

}  // namespace rdisc::platform
