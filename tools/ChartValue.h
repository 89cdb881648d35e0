#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "tools/DumpTree.h"

namespace rdisc::tools {

// Number of bodies the library computes (0-29).
inline constexpr int kComputedBodies = 30;

// Returns true when body `b` is one the chart asked for and the calculation could compute
// (`uncomputed`: bit b = body b could not be computed).
bool Shown(const chartdata::ChartRecord& r, std::uint32_t uncomputed, int b);

// Returns the names of the bodies in `uncomputed` (bit b = body b), in body order.
std::vector<std::string> UncomputedNames(std::uint32_t uncomputed);

// Returns a computed chart as one value tree, as `rdisc-tool chart --json` prints it: its texts,
// house system, moment and angles, every body shown with its places, and the cusps. A body the
// calculation could not compute is listed under "uncomputed" and not among the bodies: its
// record values are zeros, not a position. `porphyry` says the cusps are Porphyry's.
DumpValue ChartValue(const chartdata::ChartRecord& r, bool porphyry, std::uint32_t uncomputed);

}  // namespace rdisc::tools
