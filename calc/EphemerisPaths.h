#pragma once

#include <string>

#include "calc/CalcState.h"

namespace rdisc::calc {

// The ephemeris file names in the order SLinitBodies takes them.
inline constexpr const char* kEphemerisFiles[kEphemerisPathCount] = {"ephem2i.rnd", "ephem1i.rnd",
                                                                     "uranian.rnd", "asteroid.rnd"};

// Builds the four ephemeris paths once: `programFolder` (a trailing separator dropped) followed by
// "\ephem\" and each file name, so "C:\RDISC" gives "C:\RDISC\ephem\ephem2i.rnd" first. Does
// nothing when the first path is already set, so a later change of the folder is not seen.
void EnsureEphemerisPaths(CalcState& state, std::string programFolder);

}  // namespace rdisc::calc
