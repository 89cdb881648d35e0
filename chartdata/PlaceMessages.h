#pragma once

#include <string_view>

// Fixed texts of the text formats and of the place, zone and defaults readers. The readers'
// error descriptions ("File not found", "Input past end of file", …) are those of Messages.h.
namespace rdisc::chartdata::placemsg {

// Shown when a time text names the zone "LAT".
inline constexpr std::string_view kLocalApparentTime = "Local Apparent Time Not Programmed Yet";

}  // namespace rdisc::chartdata::placemsg
