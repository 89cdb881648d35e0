// The one file of the program that talks to the Swiss Ephemeris. Everything the rest of the
// program knows about the ephemeris goes through the entry points of SkyLib.h.
#include "calc/SkyLib.h"

#include <swephexp.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "calc/EphemerisFolder.h"
#include "calc/HouseCodes.h"
#include "calc/HypotheticalBodies.h"
#include "chartdata/JulianDate.h"

namespace rdisc::calc {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
// Interval over which the speed of the ayanamsa is taken, days.
constexpr double kAyanamsaStep = 0.01;
// Interval over which the rate of nutation is taken, days.
constexpr double kNutationStep = 0.01;
constexpr int32 kGeoFlags = SEFLG_SWIEPH | SEFLG_SPEED;

// The chart last computed: what SLhouses needs to give the angle block for the same moment,
// place and zodiac; kept per thread like the ephemeris's own state.
struct LastChart {
    bool valid = false;
    double jdUT = 0, lonEast = 0, lat = 0;
    bool sidereal = false;
    double ayanamsaNow = 0;   // degrees subtracted from tropical longitudes (positive)
    double ayanamsaRate = 0;  // degrees/day
    double obliquity = 0;     // true obliquity, degrees
    double deltaT = 0;        // days
    double sunLon = 0;        // geocentric longitude of the Sun in the chart's zodiac
    bool sunKnown = false;
    std::uint32_t uncomputed = 0;  // bit b: body b was asked for and could not be computed
};

thread_local LastChart gLast;  // per thread, as the ephemeris keeps its own state

void MarkUncomputed(int body) { gLast.uncomputed |= std::uint32_t{1} << body; }

// A body position as the library returns it: longitude, latitude, distance and their speeds.
using SweResult = std::array<double, 6>;

// The four output arrays of swe_houses_ex2, each of the size the library's documentation gives:
// it writes every element, so a shorter array is overwritten past its end (13 cusps, house 1 at
// index 1; 10 angles; and the speeds of both).
struct HouseArrays {
    std::array<double, 13> cusps{};
    std::array<double, 10> ascmc{};
    std::array<double, 13> cuspSpeed{};
    std::array<double, 10> ascmcSpeed{};
};

// Calls swe_houses_ex2 for the chart's moment and place; returns the library's status.
int HousesOf(int32 flags, int letter, HouseArrays& out) {
    char serr[AS_MAXCH] = {};
    return swe_houses_ex2(gLast.jdUT, flags, gLast.lat, gLast.lonEast, letter, out.cusps.data(),
                          out.ascmc.data(), out.cuspSpeed.data(), out.ascmcSpeed.data(), serr);
}

// Computes `ipl` with `flags`; returns false when the library cannot give it for the date.
bool SweCalc(double jdUT, int ipl, int32 flags, SweResult& out) {
    char serr[AS_MAXCH] = {};
    return swe_calc_ut(jdUT, ipl, flags, out.data(), serr) >= 0;
}

// Writes the geocentric sets 1 and 2 of a body from its tropical ecliptic place.
void StoreGeocentric(const SweResult& trop, BodyPos& pos) {
    pos.set[1] = {trop[0] - gLast.ayanamsaNow, trop[1], trop[3] - gLast.ayanamsaRate, trop[2]};
    if (gLast.sidereal) pos.set[1][0] -= 360.0 * std::floor(pos.set[1][0] / 360.0);
    SweResult ecl = trop, equ{};  // the library takes its input through a non-const pointer
    swe_cotrans_sp(ecl.data(), equ.data(), -gLast.obliquity);
    pos.set[2] = {equ[0], equ[1], equ[3], equ[4]};
}

// The library's body number for a chart body that it computes from its files; -1 for the rest.
int SweBody(int body) {
    if (body == 0) return SE_MOON;
    if (body == 1) return SE_SUN;
    if (body >= 2 && body <= 9) return body;
    if (body == 10) return SE_MEAN_NODE;
    if (body == 16) return SE_CHIRON;
    if (body >= 17 && body <= 20) return SE_CERES + (body - 17);
    return -1;
}

// Computes one body from the ephemeris files into `pos`; returns false when it cannot be done.
bool CalcFileBody(int body, BodyPos& pos, SweResult* geoOut) {
    SweResult geo{};
    if (!SweCalc(gLast.jdUT, SweBody(body), kGeoFlags, geo)) return false;
    if (geoOut) *geoOut = geo;
    BodyPos p{};
    StoreGeocentric(geo, p);
    if (body != 10) {  // the node has no heliocentric place
        SweResult helio{};
        const int helioBody = body == 1 ? SE_EARTH : SweBody(body);
        const int32 flags = kGeoFlags | SEFLG_HELCTR | (gLast.sidereal ? SEFLG_SIDEREAL : 0);
        if (SweCalc(gLast.jdUT, helioBody, flags, helio)) {
            p.set[0] = {helio[0], helio[1], helio[3], helio[2]};
        }
    }
    pos = p;
    return true;
}

// Tropical longitude and speed of one of the library's chart points as a result record.
SweResult PointPlace(double lon, double speed) {
    const double trop = lon + gLast.ayanamsaNow;
    return {trop - 360.0 * std::floor(trop / 360.0), 0.0, 1.0, speed + gLast.ayanamsaRate, 0, 0};
}

void StorePoint(double lon, double speed, BodyPos& pos) {
    BodyPos p{};
    StoreGeocentric(PointPlace(lon, speed), p);
    p.set[1][3] = 0.0;
    pos = p;
}

// The Earth for the hypothetical bodies' reductions.
// Returns nothing when the ephemeris cannot give the Earth for the date.
std::optional<EarthState> EarthForReductions(double tjdTT) {
    EarthState earth;
    SweResult x{};
    char serr[AS_MAXCH] = {};
    const int32 flags =
        SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_XYZ | SEFLG_SPEED | SEFLG_TRUEPOS | SEFLG_NONUT;
    if (swe_calc(tjdTT, SE_EARTH, flags, x.data(), serr) < 0) return std::nullopt;
    earth.pos = {x[0], x[1], x[2]};
    earth.vel = {x[3], x[4], x[5]};
    SweResult nut{}, before{}, after{};
    swe_calc(tjdTT, SE_ECL_NUT, 0, nut.data(), serr);
    swe_calc(tjdTT - kNutationStep, SE_ECL_NUT, 0, before.data(), serr);
    swe_calc(tjdTT + kNutationStep, SE_ECL_NUT, 0, after.data(), serr);
    earth.nutationLonDeg = nut[2];
    earth.nutationRateDeg = (after[2] - before[2]) / (2.0 * kNutationStep);
    return earth;
}

// Returns the library's own precession from the ecliptic and equinox of J2000 to the mean
// ecliptic and equinox of `tjdTT`: the long-term model it applies to every body (good for
// thousands of years, where a precession polynomial is good for a few centuries). The library
// offers it only through its positions, so the rotation is read off two bodies' geometric
// heliocentric places, each asked for in both frames. Nothing when the library cannot give them.
std::optional<Rotation> PrecessionFromJ2000(double tjdTT) {
    constexpr int32 kFlags =
        SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_XYZ | SEFLG_TRUEPOS | SEFLG_NONUT | SEFLG_NOABERR;
    std::array<Vec3, 2> ofJ2000{}, ofDate{};
    // The Earth and Jupiter: never parallel enough to spoil the rotation (Jupiter's orbit is
    // inclined to the Earth's), and both computed from the files or the analytic theory.
    const int bodies[2] = {SE_EARTH, SE_JUPITER};
    for (std::size_t i = 0; i < 2; ++i) {
        SweResult x{};
        char serr[AS_MAXCH] = {};
        if (swe_calc(tjdTT, bodies[i], kFlags | SEFLG_J2000, x.data(), serr) < 0) {
            return std::nullopt;
        }
        ofJ2000[i] = {x[0], x[1], x[2]};
        if (swe_calc(tjdTT, bodies[i], kFlags, x.data(), serr) < 0) return std::nullopt;
        ofDate[i] = {x[0], x[1], x[2]};
    }
    return RotationBetween(ofJ2000[0], ofJ2000[1], ofDate[0], ofDate[1]);
}

// The library's precession from the ecliptic of the elements' equinox `equinox` to that of
// the moment `toDateFromJ2000` precesses to; the rotations of the two equinoxes the elements use
// are the same for every chart and are kept, per thread like the library's state.
std::optional<Rotation> PrecessionToDate(double equinox, const Rotation& toDateFromJ2000) {
    struct Kept {
        double equinox = 0;
        Rotation toEquinox{};
    };
    thread_local std::array<std::optional<Kept>, 2> kept;
    for (auto& k : kept) {
        if (k && k->equinox == equinox) return ComposeWithInverse(toDateFromJ2000, k->toEquinox);
    }
    const std::optional<Rotation> toEquinox = PrecessionFromJ2000(equinox);
    if (!toEquinox) return std::nullopt;
    std::optional<Kept>& slot = kept[0] ? kept[1] : kept[0];
    slot = Kept{equinox, *toEquinox};
    return ComposeWithInverse(toDateFromJ2000, *toEquinox);
}

void CalcHypotheticals(const BodyFlagArray& flags, BodyPosArray& positions) {
    bool any = false;
    for (int i = 0; i < kHypotheticalCount; ++i) any = any || flags[kFirstHypothetical + i] == 1;
    if (!any) return;
    const double tt = gLast.jdUT + gLast.deltaT;
    // Without the Earth there is no geocentric place: the bodies are left as they are.
    const std::optional<EarthState> earth = EarthForReductions(tt);
    const std::optional<Rotation> fromJ2000 = PrecessionFromJ2000(tt);
    for (int i = 0; i < kHypotheticalCount; ++i) {
        if (flags[kFirstHypothetical + i] != 1) continue;
        const std::optional<Rotation> toDate =
            earth && fromJ2000 ? PrecessionToDate(HypotheticalEquinox(i), *fromJ2000)
                               : std::nullopt;
        if (!toDate) {
            MarkUncomputed(kFirstHypothetical + i);
            continue;
        }
        const HypotheticalPlace place = ComputeHypothetical(i, tt, *earth, *toDate);
        BodyPos p{};
        StoreGeocentric({place.geo.lon, place.geo.lat, place.geo.dist, place.geo.lonSpeed, 0, 0},
                        p);
        double helioLon = place.helio.lon - gLast.ayanamsaNow;
        helioLon -= 360.0 * std::floor(helioLon / 360.0);
        p.set[0] = {helioLon, place.helio.lat, place.helio.lonSpeed - gLast.ayanamsaRate,
                    place.helio.dist};
        positions[static_cast<std::size_t>(kFirstHypothetical + i)] = p;
    }
}

// Sets the zodiac of the chart: the user ayanamsa carried from 1900 by precession.
void SetZodiac(double ayanamsa) {
    gLast.sidereal = ayanamsa != 0.0;
    gLast.ayanamsaNow = 0.0;
    gLast.ayanamsaRate = 0.0;
    if (!gLast.sidereal) return;
    // The chart record keeps the ayanamsa negative; the library takes the amount subtracted.
    swe_set_sid_mode(SE_SIDM_USER, chartdata::kJD1900Epoch, -ayanamsa);
    char serr[AS_MAXCH] = {};
    double now = 0, before = 0;
    swe_get_ayanamsa_ex_ut(gLast.jdUT, SEFLG_SWIEPH, &now, serr);
    swe_get_ayanamsa_ex_ut(gLast.jdUT - kAyanamsaStep, SEFLG_SWIEPH, &before, serr);
    gLast.ayanamsaNow = now;
    gLast.ayanamsaRate = (now - before) / kAyanamsaStep;
}

// The chart points 11-15, computed with the houses of the same moment and place.
void CalcPoints(const BodyFlagArray& flags, BodyPosArray& positions, const SweResult& moon,
                const SweResult& sun, bool luminariesKnown) {
    HouseArrays h;
    HousesOf(gLast.sidereal ? SEFLG_SIDEREAL : 0, 'O', h);
    const auto& ascmc = h.ascmc;
    const auto& ascmcSpeed = h.ascmcSpeed;
    const auto store = [&](int body, int index) {
        if (flags[static_cast<std::size_t>(body)] == 1) {
            StorePoint(ascmc[static_cast<std::size_t>(index)],
                       ascmcSpeed[static_cast<std::size_t>(index)],
                       positions[static_cast<std::size_t>(body)]);
        }
    };
    store(11, SE_MC);
    store(12, SE_ASC);
    store(13, SE_VERTEX);
    store(14, SE_EQUASC);
    if (flags[15] == 1 && !luminariesKnown) MarkUncomputed(15);
    if (flags[15] == 1 && luminariesKnown) {
        // Moon and Sun in the chart's zodiac: the ayanamsa cancels, so the point follows it.
        double lon = ascmc[SE_ASC] + moon[0] - sun[0];
        lon -= 360.0 * std::floor(lon / 360.0);
        StorePoint(lon, ascmcSpeed[SE_ASC] + moon[3] - sun[3], positions[15]);
    }
}

// Starts a chart: its moment, place, zodiac and the obliquity of the moment.
void StartChart(double jd, double longitude, double latitude, double ayanamsa) {
    gLast = LastChart{};
    gLast.valid = true;
    gLast.jdUT = jd;
    gLast.lonEast = -longitude;
    gLast.lat = latitude;
    gLast.deltaT = swe_deltat(jd);
    SetZodiac(ayanamsa);
    char serr[AS_MAXCH] = {};
    SweResult nut{};
    swe_calc(jd + gLast.deltaT, SE_ECL_NUT, 0, nut.data(), serr);
    gLast.obliquity = nut[0];
}

// The geocentric Moon and Sun in the chart's zodiac, which the Part of Fortune needs.
struct Luminaries {
    SweResult moon{}, sun{};
    bool moonOk = false, sunOk = false;
};

// Computes the bodies that come from the ephemeris files; returns -1 when one of the flagged
// ones could not be computed.
std::int16_t CalcFileBodies(const BodyFlagArray& flags, BodyPosArray& positions, Luminaries& lum) {
    std::int16_t status = 0;
    for (int body = 0; body < kLibBodies; ++body) {
        const bool wanted = flags[static_cast<std::size_t>(body)] == 1;
        const bool forFortune = flags[15] == 1 && (body == 0 || body == 1);
        if (SweBody(body) < 0 || !(wanted || forFortune)) continue;
        BodyPos p{};
        SweResult geo{};
        const bool ok = CalcFileBody(body, p, &geo);
        if (!ok) status = -1;
        if (!ok && wanted) MarkUncomputed(body);
        if (ok && wanted) positions[static_cast<std::size_t>(body)] = p;
        geo[0] -= gLast.ayanamsaNow;
        geo[3] -= gLast.ayanamsaRate;
        if (body == 0) {
            lum.moonOk = ok;
            lum.moon = geo;
        } else if (body == 1) {
            lum.sunOk = ok;
            lum.sun = geo;
        }
    }
    return status;
}

}  // namespace

std::int16_t SLinitBodies(const std::string& path1, const std::string& /*path2*/,
                          const std::string& /*path3*/, const std::string& /*path4*/) {
    // The paths stay the same for the whole run, and finding the folder walks the file system:
    // the search path is worked out again only when the first path changes. The ephemeris keeps
    // its path over SLcloseAll and opens its files again at the next calculation.
    thread_local std::string lastPath1;
    thread_local bool pathSet = false;
    if (pathSet && path1 == lastPath1) return 0;
    std::string search = EphemerisSearchPath(path1, RDISC_SWE_EPHE_DIR);
    // The library keeps at most AS_MAXCH - 1 characters of its path; a program folder that
    // long would cut the system folder off, so only the system folder is searched then.
    if (search.size() >= AS_MAXCH) search = RDISC_SWE_EPHE_DIR;
    swe_set_ephe_path(search.c_str());
    lastPath1 = path1;
    pathSet = true;
    return 0;
}

double LocalMeanFromApparent(double jdApparent, double longitude) {
    double jdMean = jdApparent;
    char error[AS_MAXCH] = {};
    // The library counts longitudes east positive. Should it fail, mean time is the best left.
    if (swe_lat_to_lmt(jdApparent, -longitude, &jdMean, error) == ERR) return jdApparent;
    return jdMean;
}

double LocalApparentFromMean(double jdMean, double longitude) {
    double jdApparent = jdMean;
    char error[AS_MAXCH] = {};
    if (swe_lmt_to_lat(jdMean, -longitude, &jdApparent, error) == ERR) return jdMean;
    return jdApparent;
}

std::int16_t SLdateToJD(double& jd, const std::int16_t& month, const std::int16_t& day,
                        const std::int16_t& year) {
    const bool gregorian =
        year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
    jd = swe_julday(year, month, day, 0.0, gregorian ? SE_GREG_CAL : SE_JUL_CAL);
    return 0;
}

std::int16_t SLcalcChart(const double& jd, const double& longitude, const double& latitude,
                         const double& ayanamsa, const std::int16_t& /*mode*/,
                         const std::int16_t& /*option1*/, const std::int16_t& /*option2*/,
                         const BodyFlagArray& bodyFlags, BodyPosArray& positions) {
    StartChart(jd, longitude, latitude, ayanamsa);
    Luminaries lum;
    const std::int16_t status = CalcFileBodies(bodyFlags, positions, lum);
    if (lum.sunOk) {
        gLast.sunLon = lum.sun[0];
        gLast.sunKnown = true;
    }
    CalcPoints(bodyFlags, positions, lum.moon, lum.sun, lum.moonOk && lum.sunOk);
    CalcHypotheticals(bodyFlags, positions);
    return gLast.uncomputed != 0 ? std::int16_t{-1} : status;
}

std::uint32_t SLuncomputedBodies() { return gLast.uncomputed; }

std::int16_t SLhouses(std::int16_t houseSystem, HouseAngleArray& angles, double& /*parameter*/) {
    if (!gLast.valid) return -1;
    const int32 flags = gLast.sidereal ? SEFLG_SIDEREAL : 0;
    const HouseMethod method = HouseMethodOf(houseSystem);
    const int letter = method.letter == '\0' ? 'A' : static_cast<unsigned char>(method.letter);
    HouseArrays h;
    int ret = HousesOf(flags, letter, h);
    auto& cusps = h.cusps;
    const auto& ascmc = h.ascmc;
    if (method.fromSun) {
        if (!gLast.sunKnown) {
            SweResult sun{};
            if (SweCalc(gLast.jdUT, SE_SUN, kGeoFlags, sun)) {
                gLast.sunLon = sun[0] - gLast.ayanamsaNow;  // the chart's zodiac
                gLast.sunKnown = true;
            }
        }
        for (int i = 1; i <= 12; ++i) {
            double c = gLast.sunLon + 30.0 * (i - 1);
            cusps[static_cast<std::size_t>(i)] = c - 360.0 * std::floor(c / 360.0);
        }
        if (!gLast.sunKnown) ret = -1;
    }
    angles.fill(0.0);
    for (std::size_t i = 0; i < 6; ++i) angles[i] = cusps[i + 1];
    angles[6] = gLast.sidereal ? -gLast.ayanamsaNow : 0.0;
    angles[7] = ascmc[SE_ARMC];
    angles[8] = gLast.obliquity * kDegToRad;
    angles[9] = gLast.jdUT - chartdata::kJD1900Epoch;
    angles[10] = gLast.deltaT;
    return static_cast<std::int16_t>(ret < 0 ? -1 : 0);
}

std::int16_t SLcloseAll() {
    swe_close();
    return 0;
}

}  // namespace rdisc::calc
