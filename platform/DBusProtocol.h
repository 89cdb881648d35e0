#pragma once

namespace rdisc::platform::dbus {

// The bus names, object paths and interfaces RDisc speaks on the D-Bus session bus; see
// docs/suite-protocol.md for the whole protocol.

// Interface and object path of the broadcast signals "QuorinMSG" and "BROADMSG" (argument: ay).
inline constexpr char kSuiteInterface[] = "org.rdisc.Suite";
inline constexpr char kSuitePath[] = "/org/rdisc/Suite";
// Interface and object path of a registered top-level window.
inline constexpr char kWindowInterface[] = "org.rdisc.Window";
inline constexpr char kWindowPath[] = "/org/rdisc/Window";
// Prefix of the bus name each registered window holds; the rest names its connection.
inline constexpr char kWindowNamePrefix[] = "org.rdisc.Window.";
// Prefix of the bus name a program holds while it runs, for the single-instance check.
inline constexpr char kInstanceNamePrefix[] = "org.rdisc.Instance.";
// Longest wait for another program's answer to a method call, milliseconds.
inline constexpr int kCallTimeoutMs = 2000;

}  // namespace rdisc::platform::dbus
