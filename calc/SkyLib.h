#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chartdata/MomentTexts.h"

// The calculation library: the five entry points through which the program has every chart
// computed. They keep the argument order and units of the suite's library; the work is done over
// the Swiss Ephemeris. Each returns a status that callers store and never examine (0 = fine,
// -1 = something could not be computed and was left zero).
//
// What the library writes into a body's three coordinate sets (all angles in degrees):
//   set 0  heliocentric ecliptic: 0 longitude, 1 latitude, 2 speed in longitude (degrees/day),
//          3 distance (AU). Body 1 (the Sun) holds the Earth. The node and the points 11-15
//          have no heliocentric place and keep zeros.
//   set 1  geocentric ecliptic: 0 longitude, 1 latitude, 2 speed in longitude (degrees/day,
//          negative while retrograde), 3 distance (AU; 0 for the points 11-15).
//   set 2  geocentric equatorial on the true equator of date: 0 right ascension, 1 declination,
//          2 and 3 their speeds (degrees/day). Right ascension is never sidereal.
// Bodies: 0 Moon, 1 Sun, 2-9 Mercury to Pluto, 10 mean lunar node, 11 Midheaven, 12 Ascendant,
// 13 Vertex, 14 equatorial ascendant (east point), 15 Part of Fortune = Ascendant + Moon - Sun,
// 16 Chiron, 17-20 Ceres, Pallas, Juno, Vesta, 21 TransPluto, 22-29 Cupido, Hades, Zeus, Kronos,
// Apollon, Admetos, Vulcanus, Poseidon. Bodies 30 and 31 are never computed. The points 11-15
// are computed for the same moment and place as the cusps.
// Sidereal zodiac: a nonzero ayanamsa argument (the value at JD 2415020.0, stored negative as the
// chart record keeps it) is carried to the chart moment by precession, and every ecliptic
// longitude (sets 0 and 1) and every cusp is then sidereal.
// Angle block written by SLhouses: 0-5 cusps 1-6; 6 the ayanamsa applied at the chart moment,
// negative (0 when tropical); 7 the sidereal time of the meridian (ARMC) in degrees; 8 the true
// obliquity of the ecliptic in radians; 9 the moment as Julian date - 2415020; 10 Delta T in
// days; 11 and 12 zero.
// House codes: 1 Meridian (axial rotation), 2 Regiomontanus, 3 Porphyry, 4 Equal from the
// Ascendant, 5 Morinus, 6 Koch, 7 Topocentric, 8 Campanus, 9 Placidus, 10 Solar houses (equal
// from the Sun), 11 Aries houses (equal from 0 Aries), 13 Vedic equal (the Ascendant in the
// middle of house 1), 14 Sripati, 15 Sign=House (whole signs); 12 and any other code give equal
// houses from the Ascendant. Placidus and Koch inside the polar circles give Porphyry's cusps.
namespace rdisc::calc {

// Four components of one coordinate set, see the table above.
using Coord4 = std::array<double, 4>;

// The three coordinate sets of one body, 96 bytes: the layout of a body in the chart record.
struct BodyPos {
    std::array<Coord4, 3> set{};
};
static_assert(sizeof(BodyPos) == 96);

// Number of bodies the library's arrays hold.
inline constexpr int kLibBodies = 32;
// Number of values of the angle block.
inline constexpr int kAngleCount = 13;

using BodyFlagArray = std::array<std::int16_t, kLibBodies>;
using BodyPosArray = std::array<BodyPos, kLibBodies>;
using HouseAngleArray = std::array<double, kAngleCount>;

// Opens the ephemeris: the folder of `path1` is searched first, then the system ephemeris
// folder; paths 2-4 name the further files of the same folder and are accepted as given.
std::int16_t SLinitBodies(const std::string& path1, const std::string& path2,
                          const std::string& path3, const std::string& path4);

// Sets `jd` to the Julian date of 0h UT of the Gregorian calendar date (Julian calendar before
// 15 October 1582); month 1-12, day 1-31, year astronomical (0 = 1 BC).
std::int16_t SLdateToJD(double& jd, const std::int16_t& month, const std::int16_t& day,
                        const std::int16_t& year);

// Computes every body whose flag is 1 for the moment `jd` (Julian date, UT) at `longitude`
// (degrees, west positive) and `latitude` (degrees, north positive), tropical when `ayanamsa`
// is 0; `mode`, `option1` and `option2` are carried and not interpreted. Bodies not flagged and
// bodies that cannot be computed for the date are left as they are in `positions`; the status is
// -1 when a flagged body could not be computed, and SLuncomputedBodies then says which.
std::int16_t SLcalcChart(const double& jd, const double& longitude, const double& latitude,
                         const double& ayanamsa, const std::int16_t& mode,
                         const std::int16_t& option1, const std::int16_t& option2,
                         const BodyFlagArray& bodyFlags, BodyPosArray& positions);

// Returns the flagged bodies that the last SLcalcChart of this thread could not compute (bit b =
// body b): outside the range of the ephemeris files and of the library's analytic theory (about
// 5400 BC to 5400 AD) every body but the node and the points 11-14, and where the files are
// missing Chiron and the asteroids. Not an entry point of the suite's library: the program's own
// addition, so that no caller takes a body left zero for a position.
std::uint32_t SLuncomputedBodies();

// Fills the angle block for the chart last computed by SLcalcChart with the cusps of
// `houseSystem`; `parameter` is not used.
std::int16_t SLhouses(std::int16_t houseSystem, HouseAngleArray& angles, double& parameter);

// Releases the ephemeris files; nothing stays open between calculations.
std::int16_t SLcloseAll();

// Returns the local mean time of the local apparent time `jdApparent` at `longitude` (degrees,
// west positive): both Julian dates counted in local time, apart by the equation of time of the
// date. Not an entry point of the suite's library: the program's own addition.
double LocalMeanFromApparent(double jdApparent, double longitude);

// Returns the local apparent time of the local mean time `jdMean` at `longitude` (degrees, west
// positive), the inverse of LocalMeanFromApparent.
double LocalApparentFromMean(double jdMean, double longitude);

// The apparent-time seam of the text formats, over the two conversions above.
class EphemerisApparentTime : public chartdata::ApparentTime {
public:
    double ApparentFromMean(double jdMean, double longitude) const override {
        return LocalApparentFromMean(jdMean, longitude);
    }
    double MeanFromApparent(double jdApparent, double longitude) const override {
        return LocalMeanFromApparent(jdApparent, longitude);
    }
};

// Returns true when house system `code` has no solution at `latitude` (degrees) for the
// obliquity `obliquityRad` (radians), so that its cusps are Porphyry's.
bool HousesFallBackToPorphyry(int code, double latitude, double obliquityRad);

}  // namespace rdisc::calc
