#pragma once

#include <string>

namespace rdisc::calc {

// Inverse flattening of the Earth used by the geocentric latitude.
inline constexpr double kEarthInverseFlattening = 298.25;

// Returns the geocentric latitude (degrees, north positive) of the geographic latitude `phi`
// (degrees): arctan((1 - f)^2 tan phi) with f = 1 / 298.25.
double GeocentricLatitude(double phi);

// Returns the 9-character latitude text `latText` ("40N45'00" and a closing character) rewritten
// as its geocentric latitude, marked by a closing "*" ("40N33'54*"); a text already ending in "*"
// is returned unchanged. Degrees under 10 are written with a leading blank.
std::string GeocentricLatText(const std::string& latText);

}  // namespace rdisc::calc
