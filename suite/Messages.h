#pragma once

#include <string_view>

namespace rdisc::suite {

// Shown by IsSuiteRunning when no suite window is registered.
inline constexpr std::string_view kSuiteNotRunningText =
    "Van*Tor must be running to be able to \nresave a rectified chart.\n";
// Caption of that message box.
inline constexpr std::string_view kSuiteNotRunningTitle = "Van*Tor Not Running";
// Written once to standard error when no session bus is reachable.
inline constexpr std::string_view kNoSessionBusNote =
    "rdisc: no D-Bus session bus; running without suite messages and without the "
    "single-instance check\n";

}  // namespace rdisc::suite
