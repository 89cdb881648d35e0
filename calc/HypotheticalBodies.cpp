#include "calc/HypotheticalBodies.h"

#include <cmath>
#include <numbers>

#include "chartdata/JulianDate.h"

namespace rdisc::calc {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
// Gaussian gravitational constant in degrees per day: the mean motion at 1 AU.
constexpr double kGaussDegPerDay = 0.9856076686;
// Speed of light in AU per day (IAU 1976).
constexpr double kLightAuPerDay = 173.1446327;
// Square of the Gaussian constant: GM of the Sun in AU^3/day^2.
constexpr double kGaussSquared = 0.01720209895 * 0.01720209895;
// General precession in longitude, arcseconds per century and per century squared (IAU 2006,
// Capitaine et al. 2003): the rate the speeds in longitude are referred to the moving equinox by.
constexpr double kPrecessionRate = 5028.796195;
constexpr double kPrecessionAccel = 1.1054348;
// Half the interval over which the geocentric speed is taken, days.
constexpr double kSpeedHalfStep = 0.05;

// Osculating elements of a hypothetical body: a Kepler orbit around the Sun.
struct Elements {
    double epoch;    // Julian date (TT) of the mean anomaly
    double equinox;  // Julian date of the ecliptic and equinox the angles refer to
    double meanAnomaly, semiAxis, eccentricity, perihelion, node, inclination;  // degrees, AU
};

// The customary elements: TransPluto ("Die Sterne" 3/1952, equinox 1945) and the Uranian
// points as refined by James Neely (epoch and equinox 1900, JD 2415020.0), the set the Swiss
// Ephemeris uses.
using chartdata::kJD1900Epoch;
constexpr Elements kElements[kHypotheticalCount] = {
    {2368547.66, 2431456.5, 0.0, 77.775, 0.3, 0.7, 0.0, 0.0},
    {kJD1900Epoch, kJD1900Epoch, 163.7409, 40.99837, 0.00460, 171.4333, 129.8325, 1.0833},
    {kJD1900Epoch, kJD1900Epoch, 27.6496, 50.66744, 0.00245, 148.1796, 161.3339, 1.0500},
    {kJD1900Epoch, kJD1900Epoch, 165.1232, 59.21436, 0.00120, 299.0440, 0.0, 0.0},
    {kJD1900Epoch, kJD1900Epoch, 169.0193, 64.81690, 0.00305, 208.8801, 0.0, 0.0},
    {kJD1900Epoch, kJD1900Epoch, 138.0533, 70.29949, 0.0, 0.0, 0.0, 0.0},
    {kJD1900Epoch, kJD1900Epoch, 351.3350, 73.62765, 0.0, 0.0, 0.0, 0.0},
    {kJD1900Epoch, kJD1900Epoch, 55.8983, 77.25568, 0.0, 0.0, 0.0, 0.0},
    {kJD1900Epoch, kJD1900Epoch, 165.5163, 83.66907, 0.0, 0.0, 0.0, 0.0},
};

// Rotates (x, y) by `angle` radians counter-clockwise.
void RotateXY(double& x, double& y, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
}

// Rotates (y, z) about the x axis by `angle` radians.
void RotateYZ(double& y, double& z, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double ny = y * c - z * s;
    z = y * s + z * c;
    y = ny;
}

// Position and velocity on the orbit at `tjd`, in the ecliptic of the elements' equinox.
std::array<Vec3, 2> OrbitState(const Elements& el, double tjd) {
    const double n = kGaussDegPerDay / (el.semiAxis * std::sqrt(el.semiAxis)) * kDegToRad;
    const double m = el.meanAnomaly * kDegToRad + n * (tjd - el.epoch);
    const double e = el.eccentricity;
    double E = m;
    for (int i = 0; i < 20; ++i) {  // Newton's method for Kepler's equation
        const double dE = (E - e * std::sin(E) - m) / (1.0 - e * std::cos(E));
        E -= dE;
        if (std::fabs(dE) < 1e-14) break;
    }
    const double a = el.semiAxis, b = a * std::sqrt(1.0 - e * e);
    const double dEdt = n / (1.0 - e * std::cos(E));
    Vec3 pos{a * (std::cos(E) - e), b * std::sin(E), 0.0};
    Vec3 vel{-a * std::sin(E) * dEdt, b * std::cos(E) * dEdt, 0.0};
    for (Vec3* v : {&pos, &vel}) {
        RotateXY((*v)[0], (*v)[1], el.perihelion * kDegToRad);
        RotateYZ((*v)[1], (*v)[2], el.inclination * kDegToRad);
        RotateXY((*v)[0], (*v)[1], el.node * kDegToRad);
    }
    return {pos, vel};
}

double Norm(const Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vec3 Unit(const Vec3& v) {
    const double n = Norm(v);
    return {v[0] / n, v[1] / n, v[2] / n};
}

// The orthonormal frame of two vectors: the first's direction, the normal of their plane and
// the third axis that completes them, as the rows of a rotation.
Rotation Triad(const Vec3& a, const Vec3& b) {
    const Vec3 u = Unit(a);
    const Vec3 w = Unit(Cross(a, b));
    return {u, w, Cross(u, w)};
}

// Spherical place of `pos` with the speed in longitude from `vel`.
EclipticPlace ToPlace(const Vec3& pos, const Vec3& vel) {
    EclipticPlace place;
    const double rxy2 = pos[0] * pos[0] + pos[1] * pos[1];
    place.dist = Norm(pos);
    place.lon = std::atan2(pos[1], pos[0]) * kRadToDeg;
    if (place.lon < 0) place.lon += 360.0;
    place.lat = std::atan2(pos[2], std::sqrt(rxy2)) * kRadToDeg;
    place.lonSpeed = (pos[0] * vel[1] - pos[1] * vel[0]) / rxy2 * kRadToDeg;
    return place;
}

// Adds the nutation in longitude, and the rates of nutation and precession, to a mean place.
void ToTrueEquinox(EclipticPlace& place, const EarthState& earth, double precessionRateDeg) {
    place.lon += earth.nutationLonDeg;
    place.lon -= 360.0 * std::floor(place.lon / 360.0);
    place.lonSpeed += precessionRateDeg + earth.nutationRateDeg;
}

// Rate of the general precession in longitude at `tjd`, degrees per day.
double PrecessionRateDegPerDay(double tjd) {
    const double T = (tjd - kJ2000) / kDaysPerCentury;
    return (kPrecessionRate + 2.0 * kPrecessionAccel * T) / 3600.0 / kDaysPerCentury;
}

// The Earth `dt` days from its given state, moved on its orbit around the Sun (second order).
std::array<Vec3, 2> EarthAt(const EarthState& earth, double dt) {
    const double r = Norm(earth.pos);
    const double k = -kGaussSquared / (r * r * r);
    std::array<Vec3, 2> s{};
    for (int i = 0; i < 3; ++i) {
        const double acc = k * earth.pos[i];
        s[0][i] = earth.pos[i] + earth.vel[i] * dt + 0.5 * acc * dt * dt;
        s[1][i] = earth.vel[i] + acc * dt;
    }
    return s;
}

// Apparent geocentric place (mean equinox, no speed) of body `index` at `tjdTT` + `dt`: light
// time from the body to the Earth by iteration, then annual aberration to first order in v/c
// (Meeus ch. 23: u' = u + v/c - (u.v/c) u).
EclipticPlace GeocentricPlace(int index, double tjdTT, const EarthState& earth, double dt,
                              const Rotation& toDate) {
    const auto e = EarthAt(earth, dt);
    const double t = tjdTT + dt;
    Vec3 geo{};
    auto body = HypotheticalHelioState(index, t, toDate);
    for (int pass = 0; pass < 3; ++pass) {
        for (int k = 0; k < 3; ++k) geo[k] = body[0][k] - e[0][k];
        if (pass < 2) body = HypotheticalHelioState(index, t - Norm(geo) / kLightAuPerDay, toDate);
    }
    const double r = Norm(geo);
    Vec3 u{geo[0] / r, geo[1] / r, geo[2] / r};
    const Vec3 beta{e[1][0] / kLightAuPerDay, e[1][1] / kLightAuPerDay, e[1][2] / kLightAuPerDay};
    const double ub = u[0] * beta[0] + u[1] * beta[1] + u[2] * beta[2];
    for (int k = 0; k < 3; ++k) u[k] = (u[k] + beta[k] - ub * u[k]) * r;
    EclipticPlace place = ToPlace(u, Vec3{});
    place.dist = r;
    return place;
}

}  // namespace

Vec3 Rotate(const Rotation& r, const Vec3& v) {
    Vec3 out{};
    for (std::size_t i = 0; i < 3; ++i) out[i] = r[i][0] * v[0] + r[i][1] * v[1] + r[i][2] * v[2];
    return out;
}

Rotation ComposeWithInverse(const Rotation& a, const Rotation& b) {
    Rotation out{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            out[i][j] = a[i][0] * b[j][0] + a[i][1] * b[j][1] + a[i][2] * b[j][2];
        }
    }
    return out;
}

Rotation RotationBetween(const Vec3& from1, const Vec3& from2, const Vec3& to1, const Vec3& to2) {
    // Both triads are orthonormal: the rotation is the second's rows applied after the first's
    // transpose.
    const Rotation from = Triad(from1, from2), to = Triad(to1, to2);
    Rotation out{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            out[i][j] = to[0][i] * from[0][j] + to[1][i] * from[1][j] + to[2][i] * from[2][j];
        }
    }
    return out;
}

double HypotheticalEquinox(int index) { return kElements[index].equinox; }

std::array<Vec3, 2> HypotheticalHelioState(int index, double tjd, const Rotation& toDate) {
    const auto state = OrbitState(kElements[index], tjd);
    return {Rotate(toDate, state[0]), Rotate(toDate, state[1])};
}

HypotheticalPlace ComputeHypothetical(int index, double tjdTT, const EarthState& earth,
                                      const Rotation& toDate) {
    HypotheticalPlace out;
    const double rate = PrecessionRateDegPerDay(tjdTT);

    // Heliocentric: the body where it was when the light now reaching the Sun left it, in the
    // ecliptic of the moment (as the library refers a retarded place to the frame of the moment).
    auto now = HypotheticalHelioState(index, tjdTT, toDate);
    auto seen = HypotheticalHelioState(index, tjdTT - Norm(now[0]) / kLightAuPerDay, toDate);
    out.helio = ToPlace(seen[0], seen[1]);
    ToTrueEquinox(out.helio, earth, rate);

    // Geocentric: the speed is taken over a short interval, so that it follows the changing
    // aberration and light time as the library's own speeds do; the places of the interval are
    // all in the one frame of the moment, and the turning of the equinox is added after.
    out.geo = GeocentricPlace(index, tjdTT, earth, 0.0, toDate);
    const double before = GeocentricPlace(index, tjdTT, earth, -kSpeedHalfStep, toDate).lon;
    const double after = GeocentricPlace(index, tjdTT, earth, kSpeedHalfStep, toDate).lon;
    out.geo.lonSpeed = std::remainder(after - before, 360.0) / (2.0 * kSpeedHalfStep);
    ToTrueEquinox(out.geo, earth, rate);
    return out;
}

}  // namespace rdisc::calc
