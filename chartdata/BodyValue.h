#pragma once

#include "chartdata/ChartRecord.h"

namespace rdisc::chartdata {

// Returns a value of `body` (0-31) of `chart` by mode: 0 ecliptic longitude (degrees; the Aries
// point is 0 and the South Node the Node plus 180, in [0, 360)), 1 set 1 component 1, 2 motion
// (negative while retrograde), 3 the body number, 4-5 set 2 components 0-1, 6-8 set 0
// components 0-2 (6 is the heliocentric longitude), 9 set 1 component 3; 0 for any other mode
// or a body outside 0-31.
double BodyValue(const ChartRecord& chart, int mode, int body);

}  // namespace rdisc::chartdata
