#pragma once

#include <array>

// Positions of the hypothetical bodies (TransPluto and the eight Uranian points) from their
// orbital elements. They have no ephemeris files: each is a Kepler orbit around the Sun, so the
// program computes them itself instead of asking the ephemeris library, which re-reads its
// element file on every call.
namespace rdisc::calc {

// A cartesian vector in the mean ecliptic and equinox of date, AU or AU/day.
using Vec3 = std::array<double, 3>;

// A rotation of cartesian vectors: the rows of a 3x3 matrix R, applied as R·v.
using Rotation = std::array<Vec3, 3>;

// Returns R·v.
Vec3 Rotate(const Rotation& r, const Vec3& v);

// Returns a·b^T, the rotation that applies b's inverse and then a.
Rotation ComposeWithInverse(const Rotation& a, const Rotation& b);

// Returns the rotation that carries the vectors `from1` and `from2` (not parallel) onto `to1` and
// `to2`, which must be the same two vectors in another frame.
Rotation RotationBetween(const Vec3& from1, const Vec3& from2, const Vec3& to1, const Vec3& to2);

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

// Returns the Julian date (TT) of the ecliptic and equinox that the elements of hypothetical body
// `index` (0 TransPluto, 1-8 Cupido to Poseidon) refer to.
double HypotheticalEquinox(int index);

// Returns the places of hypothetical body `index` (0 TransPluto, 1-8 Cupido to Poseidon) at the
// moment `tjdTT` (Julian date, terrestrial time) seen from `earth`; the longitudes are tropical,
// referred to the true equinox of date. `toDate` is the precession from the ecliptic of the
// body's elements (HypotheticalEquinox) to the mean ecliptic and equinox of `tjdTT`.
HypotheticalPlace ComputeHypothetical(int index, double tjdTT, const EarthState& earth,
                                      const Rotation& toDate);

// Returns the heliocentric position and velocity (AU, AU/day) of hypothetical body `index` at
// `tjd`, without light time, turned by `toDate` from the ecliptic of its elements (the velocity
// as a vector of that frame, without the frame's own turning).
std::array<Vec3, 2> HypotheticalHelioState(int index, double tjd, const Rotation& toDate);

}  // namespace rdisc::calc
