#pragma once

#include <string>
#include <vector>

#include "chartdata/ZoneTable.h"

namespace rdisc::demo {

// Returns the program's own table of the world's main time zones, in the order the zone file
// lists them (Greenwich first, so an offset of "+00:00" is named GMT).
std::vector<chartdata::ZoneRecord> DemoZoneRecords();

// Returns the zone table that DemoZoneRecords gives, as the zone file's reader would hold it.
chartdata::ZoneTable DemoZoneTable();

// Returns the zone offset text of `hours` (west positive) rounded to whole minutes, "+05:30".
std::string OffsetText(double hours);

// The zone the computer's clock keeps now, as the current place file writes it.
struct LocalZone {
    std::string name = "GMT";       // three letters, e.g. "EST", or "EDT" in daylight time
    std::string offset = "+00:00";  // hours west of Greenwich in force now
};

// Returns the zone of DemoZoneRecords whose offset (daylight offset while the clock keeps
// daylight time) equals the computer's present offset from Greenwich; GMT when none does.
LocalZone ComputerLocalZone();

}  // namespace rdisc::demo
