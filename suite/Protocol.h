#pragma once

#include <cstddef>
#include <string_view>

namespace rdisc::suite {

// Name of the message RDisc sends and listens to.
inline constexpr std::string_view kQuorinMsg = "QuorinMSG";
// Name of the second message RDisc listens to (sent by other programs of the suite's family).
inline constexpr std::string_view kBroadMsg = "BROADMSG";
// Length in bytes of the text every message carries.
inline constexpr std::size_t kMsgLength = 200;
// Window class under which the suite and RDisc register their main windows.
inline constexpr std::string_view kThunderForm = "ThunderForm";
// Program name RDisc claims on the bus so that a second start finds the first.
inline constexpr std::string_view kRDiscProgram = "RDisc";

// Command words and fixed texts of the messages.
inline constexpr std::string_view kRdiscReady = "rdisc ready";
inline constexpr std::string_view kRdiscClose = "rdisc close";
inline constexpr std::string_view kChangeChart = "change chart";
inline constexpr std::string_view kRshow = "rshow";
// Separator between the fields of a command text.
inline constexpr char kFieldSeparator = '\\';

}  // namespace rdisc::suite
