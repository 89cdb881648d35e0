#pragma once

#include <string_view>

// Fixed texts of the text formats and of the place, zone and defaults readers. The readers'
// error descriptions ("File not found", "Input past end of file", …) are those of Messages.h.
namespace rdisc::chartdata::placemsg {}  // namespace rdisc::chartdata::placemsg
