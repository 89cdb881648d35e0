#pragma once

#include <memory>

#include "platform/DBusTransport.h"
#include "suite/SingleInstance.h"

namespace rdisc::platform {

// Opens the program's suite transport on the session bus. When no session bus is reachable the
// transport is still returned (unavailable: no messages, no single-instance check) and a note
// says so once per process on standard error. Needs a QCoreApplication.
std::unique_ptr<DBusTransport> OpenSessionTransport();

// Runs RDisc's single-instance check over `transport`: Duplicate means an earlier RDisc was
// restored and brought to the front, and this process should end silently.
suite::InstanceCheck CheckRDiscInstance(DBusTransport& transport);

}  // namespace rdisc::platform
