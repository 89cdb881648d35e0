#pragma once

#include <string_view>

// Fixed texts of the text formats and of the place, zone and defaults readers.
namespace rdisc::chartdata::placemsg {

// Shown when a time text names the zone "LAT".
inline constexpr std::string_view kLocalApparentTime = "Local Apparent Time Not Programmed Yet";
// Error texts of the place, zone and defaults readers, followed in the message by a carriage
// return (and the file path for the zone and defaults files).
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kInputPastEnd = "Input past end of file";
inline constexpr std::string_view kDeviceError = "Device I/O error";

}  // namespace rdisc::chartdata::placemsg
