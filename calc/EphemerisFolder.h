#pragma once

#include <string>

namespace rdisc::calc {

// Returns the ephemeris search path for a first ephemeris file named `firstFile`: its folder
// (a program path written with "\" or "/" separators, each component matched without regard to
// letter case where the exact name is missing), then `systemFolder`, separated by ":".
std::string EphemerisSearchPath(const std::string& firstFile, const std::string& systemFolder);

}  // namespace rdisc::calc
