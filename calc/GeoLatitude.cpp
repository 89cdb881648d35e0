/*
 * Converts a latitude text to its geocentric form by reading fixed columns into degrees, applying
 * the flattening and writing the same layout back.
 */
#include "calc/GeoLatitude.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace rdisc::calc {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// Numeric value of characters [from, from + 2) of `text`, 0 where there is no number.
double TwoCharValue(const std::string& text, std::size_t from) {
    // Without this check, substr would throw on a text shorter than `from`.
    if (from >= text.size()) return 0.0;
    return std::atof(text.substr(from, 2).c_str());
}

}  // namespace

double GeocentricLatitude(double phi) {
    const double k = 1.0 - 1.0 / kEarthInverseFlattening;
    return std::atan(k * k * std::tan(phi * kDegToRad)) / kDegToRad;
}

std::string GeocentricLatText(const std::string& latText) {
    if (!latText.empty() && latText.back() == '*') return latText;
    double phi = TwoCharValue(latText, 0) + TwoCharValue(latText, 3) / 60.0 +
                 TwoCharValue(latText, 6) / 3600.0;
    if (latText.size() > 2 && latText[2] == 'S') phi = -phi;
    const double geo = GeocentricLatitude(phi);

    // Splitting works on the absolute value, as the letter carries the sign.
    const double a = std::fabs(geo);
    long degrees = static_cast<long>(std::floor(a));
    const double minutesExact = (a - static_cast<double>(degrees)) * 60.0;
    long minutes = static_cast<long>(std::floor(minutesExact));
    long seconds = std::lrint((minutesExact - static_cast<double>(minutes)) * 60.0);
    // Rounding can give 60 seconds, which must carry upward: 9 degrees 59 minutes 59.7 seconds
    // becomes 10 degrees exactly, not 9 degrees 59 minutes 60.
    if (seconds == 60) {
        seconds = 0;
        ++minutes;
    }
    if (minutes == 60) {
        minutes = 0;
        ++degrees;
    }

    char out[32];
    std::snprintf(out, sizeof out, "%2ld%c%02ld'%02ld*", degrees % 100, geo < 0 ? 'S' : 'N',
                  minutes, seconds);
    return out;
}

}  // namespace rdisc::calc
