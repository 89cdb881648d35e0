#pragma once

#include <vector>

#include "chartdata/ZoneTable.h"

namespace rdisc::tools {

// Returns the program's own table of the world's main time zones, in the order the zone file
// lists them (Greenwich first, so an offset of "+00:00" is named GMT).
std::vector<chartdata::ZoneRecord> DemoZoneRecords();

// Returns the zone table that DemoZoneRecords gives, as the zone file's reader would hold it.
chartdata::ZoneTable DemoZoneTable();

}  // namespace rdisc::tools
