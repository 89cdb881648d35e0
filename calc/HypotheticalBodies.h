#pragma once

#include <array>

// Positions of the hypothetical bodies (TransPluto and the eight Uranian points) from their
// orbital elements. They have no ephemeris files: each is a Kepler orbit around the Sun, so the
// program computes them itself instead of asking the ephemeris library, which re-reads its
// element file on every call.
namespace rdisc::calc {

// A cartesian vector in the mean ecliptic and equinox of date, AU or AU/day.
using Vec3 = std::array<double, 3>;

// Body numbers 21-29 in the order of the element table.
inline constexpr int kFirstHypothetical = 21;
inline constexpr int kHypotheticalCount = 9;

// The Earth as the reductions need it: geometric heliocentric position and velocity in the mean
// ecliptic of date, and the nutation in longitude.
struct EarthState {
    Vec3 pos{};                  // AU
    Vec3 vel{};                  // AU/day
    double nutationLonDeg = 0;   // degrees
    double nutationRateDeg = 0;  // its rate, degrees/day
};

// Spherical coordinates with their speed: longitude and latitude in degrees (longitude 0-360),
// distance in AU, speed in longitude in degrees/day.
struct EclipticPlace {
    double lon = 0;
    double lat = 0;
    double dist = 0;
    double lonSpeed = 0;
};

// Both places of one hypothetical body.
struct HypotheticalPlace {
    EclipticPlace helio;  // as seen from the Sun, with the light time from the body to the Sun
    EclipticPlace geo;    // apparent geocentric: light time, annual aberration, nutation
};

// Returns the places of hypothetical body `index` (0 TransPluto, 1-8 Cupido to Poseidon) at the
// moment `tjdTT` (Julian date, terrestrial time) seen from `earth`; the longitudes are tropical,
// referred to the true equinox of date.
HypotheticalPlace ComputeHypothetical(int index, double tjdTT, const EarthState& earth);

// Returns the heliocentric position and velocity (AU, AU/day) of hypothetical body `index` at
// `tjdTT` in the mean ecliptic and equinox of date, without light time.
std::array<Vec3, 2> HypotheticalHelioState(int index, double tjdTT);

}  // namespace rdisc::calc
