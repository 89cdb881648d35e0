// House cusps of every house code against their geometric definitions.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numbers>

#include "calc/SkyLib.h"
#include "calc/tests/CalcTestSupport.h"

namespace rdisc::calc::testing {
namespace {

// Cusps are stored as Single (7 digits: 0.1" at 300 degrees); the formulas are exact.
constexpr double kCuspTol = 0.5 * kArcsec;
constexpr double kDeg = std::numbers::pi / 180;

using Vec = std::array<double, 3>;

Vec Cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Norm360(double x) { return x - 360 * std::floor(x / 360); }

// The sky of one chart as the formulas need it, in degrees.
struct Sky {
    double armc, eps, phi, mc, asc, sun;

    // Ecliptic longitude of the equator point at right ascension `ra`, projected along an hour
    // circle (meridian houses) or along a circle through the ecliptic poles (Morinus).
    double AlongHourCircle(double ra) const {
        return Norm360(std::atan2(std::sin(ra * kDeg), std::cos(ra * kDeg) * std::cos(eps * kDeg)) /
                       kDeg);
    }
    double AlongEclipticMeridian(double ra) const {
        return Norm360(std::atan2(std::sin(ra * kDeg) * std::cos(eps * kDeg), std::cos(ra * kDeg)) /
                       kDeg);
    }
    // Ascendant-like cusp of a house circle through the north and south points with pole
    // height `pole` that meets the equator at right ascension `ra` (Regiomontanus form).
    double WithPole(double ra, double pole) const {
        const double r = ra * kDeg, e = eps * kDeg;
        return Norm360(std::atan2(std::sin(r),
                                  std::cos(r) * std::cos(e) - std::tan(pole * kDeg) * std::sin(e)) /
                       kDeg);
    }
    double AscendantAt(double siderealTime) const { return WithPole(siderealTime + 90, phi); }

    // Local directions in equatorial coordinates: zenith, east point, north point, meridian.
    Vec Zenith() const {
        return {std::cos(phi * kDeg) * std::cos(armc * kDeg),
                std::cos(phi * kDeg) * std::sin(armc * kDeg), std::sin(phi * kDeg)};
    }
    Vec East() const { return {-std::sin(armc * kDeg), std::cos(armc * kDeg), 0}; }
    Vec North() const {
        return {-std::sin(phi * kDeg) * std::cos(armc * kDeg),
                -std::sin(phi * kDeg) * std::sin(armc * kDeg), std::cos(phi * kDeg)};
    }
    Vec Meridian() const { return {std::cos(armc * kDeg), std::sin(armc * kDeg), 0}; }

    // Ecliptic point of the great circle through the north point and `p`, in the half of the
    // ecliptic that follows the MC.
    double CircleThroughNorth(const Vec& p) const {
        const Vec pole{0, -std::sin(eps * kDeg), std::cos(eps * kDeg)};
        const Vec d = Cross(Cross(North(), p), pole);
        const double y = d[1] * std::cos(eps * kDeg) + d[2] * std::sin(eps * kDeg);
        double lon = Norm360(std::atan2(y, d[0]) / kDeg);
        if (Norm360(lon - mc) >= 180) lon = Norm360(lon + 180);
        return lon;
    }
    Vec Mix(const Vec& a, const Vec& b, double h) const {
        return {std::cos(h * kDeg) * a[0] + std::sin(h * kDeg) * b[0],
                std::cos(h * kDeg) * a[1] + std::sin(h * kDeg) * b[1],
                std::cos(h * kDeg) * a[2] + std::sin(h * kDeg) * b[2]};
    }
    // Diurnal semi-arc of the ecliptic point `lon`, degrees.
    double SemiArc(double lon) const {
        const double dec = std::asin(std::sin(eps * kDeg) * std::sin(lon * kDeg));
        return std::acos(-std::tan(phi * kDeg) * std::tan(dec)) / kDeg;
    }
    double RightAscension(double lon) const {
        return Norm360(
            std::atan2(std::sin(lon * kDeg) * std::cos(eps * kDeg), std::cos(lon * kDeg)) / kDeg);
    }
};

Sky SkyOf(const Computed& c, double phi) {
    const auto& r = c.Record();
    return {r.Double(chartdata::field::kAngle7),
            r.Obliquity() / kDeg,
            phi,
            c.Lon(11),
            c.Lon(12),
            c.Lon(1)};
}

// Expected cusp of house `n` (1-12) for one house code.
using CuspFormula = std::function<double(const Sky&, int n)>;

double Porphyry(const Sky& s, int n) {
    const double ic = Norm360(s.mc + 180);
    const double lower = Norm360(ic - s.asc);  // Ascendant to IC
    const double upper = Norm360(s.asc - s.mc);
    switch ((n - 1) % 6) {
        case 0:
            return n == 1 ? s.asc : Norm360(s.asc + 180);
        case 1:
            return Norm360(s.asc + lower / 3 + (n > 6 ? 180 : 0));
        case 2:
            return Norm360(s.asc + 2 * lower / 3 + (n > 6 ? 180 : 0));
        case 3:
            return n == 4 ? ic : s.mc;
        case 4:
            return Norm360(ic + upper / 3 + (n > 6 ? 180 : 0));
        default:
            return Norm360(ic + 2 * upper / 3 + (n > 6 ? 180 : 0));
    }
}

struct HouseCase {
    const char* name;
    int code;
    std::vector<int> houses;  // the houses the formula gives
    CuspFormula cusp;
};

std::vector<HouseCase> HouseCases() {
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    return {
        {"1 Meridian: equator divided from the meridian, along hour circles", 1, all,
         [](const Sky& s, int n) { return s.AlongHourCircle(s.armc + 30.0 * (n - 10)); }},
        {"2 Regiomontanus: equator divided, circles through the north point",
         2,
         {11, 12, 2, 3},
         [](const Sky& s, int n) {
             return s.CircleThroughNorth(
                 s.Mix(s.Meridian(), s.East(), 30.0 * (n - 10 + (n < 10 ? 12 : 0))));
         }},
        {"3 Porphyry: quadrants trisected", 3, all, Porphyry},
        {"4 Equal from the Ascendant", 4, all,
         [](const Sky& s, int n) { return Norm360(s.asc + 30.0 * (n - 1)); }},
        {"5 Morinus: equator divided from the east point, along ecliptic meridians", 5, all,
         [](const Sky& s, int n) { return s.AlongEclipticMeridian(s.armc + 90 + 30.0 * (n - 1)); }},
        {"6 Koch: Ascendants while the MC degree rises through its semi-arc",
         6,
         {11, 12, 1},
         [](const Sky& s, int n) {
             const double dsa = s.SemiArc(s.mc);
             return s.AscendantAt(s.armc - (n == 11 ? 2 : n == 12 ? 1 : 0) * dsa / 3);
         }},
        {"7 Topocentric: poles with tan P = k/3 tan(latitude)",
         7,
         {11, 12, 2, 3},
         [](const Sky& s, int n) {
             const int k = (n == 11 || n == 3) ? 1 : 2;
             const double offset = n == 11 ? 30 : n == 12 ? 60 : n == 2 ? 120 : 150;
             const double pole = std::atan(k / 3.0 * std::tan(s.phi * kDeg)) / kDeg;
             return s.WithPole(s.armc + offset, pole);
         }},
        {"8 Campanus: prime vertical divided, circles through the north point",
         8,
         {11, 12, 2, 3},
         [](const Sky& s, int n) {
             return s.CircleThroughNorth(
                 s.Mix(s.Zenith(), s.East(), 30.0 * (n - 10 + (n < 10 ? 12 : 0))));
         }},
        {"10 Solar houses: equal from the Sun", 10, all,
         [](const Sky& s, int n) { return Norm360(s.sun + 30.0 * (n - 1)); }},
        {"11 Aries houses: equal from 0 Aries", 11, all,
         [](const Sky&, int n) { return 30.0 * (n - 1); }},
        {"12 gives equal houses", 12, all,
         [](const Sky& s, int n) { return Norm360(s.asc + 30.0 * (n - 1)); }},
        {"13 Vedic equal: the Ascendant in the middle of house 1", 13, all,
         [](const Sky& s, int n) { return Norm360(s.asc - 15 + 30.0 * (n - 1)); }},
        {"14 Sripati: midpoints of the Porphyry cusps", 14, all,
         [](const Sky& s, int n) {
             const double prev = Porphyry(s, n == 1 ? 12 : n - 1), cur = Porphyry(s, n);
             return Norm360(prev + Norm360(cur - prev) / 2);
         }},
        {"15 Sign=House: whole signs from the Ascendant's sign", 15, all,
         [](const Sky& s, int n) { return Norm360(30 * std::floor(s.asc / 30) + 30.0 * (n - 1)); }},
        {"99 unknown code gives equal houses", 99, all,
         [](const Sky& s, int n) { return Norm360(s.asc + 30.0 * (n - 1)); }},
    };
}

TEST(HousesTest, EveryCodeGivesItsSystemsCusps) {
    for (const HouseCase& c : HouseCases()) {
        SCOPED_TRACE(c.name);
        ChartInput in;
        in.houseSystem = c.code;
        in.latitude = "51N30'00\"";
        in.longitude = "002W30'00\"";
        in.time = "07:00:00 PM GMT";  // an Ascendant away from Aries, so signs differ from Aries
        Computed out;
        Compute(out, in);
        const Sky sky = SkyOf(out, 51.5);
        // The meridian's sidereal time belongs to the moment, not to the house system: it is
        // the right ascension of the Midheaven whatever the code.
        EXPECT_NEAR(AngleDiff(sky.armc, out.Record().Coord(11, 2, 0)), 0.0, kArcsec);
        for (int n : c.houses) {
            SCOPED_TRACE("house " + std::to_string(n));
            EXPECT_NEAR(AngleDiff(out.Record().Cusp(n), c.cusp(sky, n)), 0.0, kCuspTol);
        }
    }
}

TEST(HousesTest, PlacidusCuspsTrisectTheSemiArcs) {
    // Placidus: the cusp of house 11 (12) stands one third (two thirds) of its own diurnal
    // semi-arc east of the meridian; houses 2 and 3 likewise on the nocturnal semi-arc.
    Computed out;
    Compute(out, ChartInput{});
    const Sky s = SkyOf(out, 51.5);
    struct Case {
        int house;
        double fraction;  // of the diurnal semi-arc east of the upper meridian
        bool nocturnal;
    } cases[] = {
        {11, 1 / 3.0, false}, {12, 2 / 3.0, false}, {2, 2 / 3.0, true}, {3, 1 / 3.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("house " + std::to_string(c.house));
        const double lon = out.Record().Cusp(c.house);
        const double dsa = s.SemiArc(lon);
        const double expectedRa =
            c.nocturnal ? s.armc + 180 - c.fraction * (180 - dsa) : s.armc + c.fraction * dsa;
        EXPECT_NEAR(AngleDiff(s.RightAscension(lon), expectedRa), 0.0, kCuspTol);
    }
    EXPECT_NEAR(AngleDiff(out.Record().Cusp(1), s.asc), 0.0, kCuspTol);
    EXPECT_NEAR(AngleDiff(out.Record().Cusp(10), s.mc), 0.0, kCuspTol);
}

TEST(HousesTest, PlacidusAndKochInsideThePolarCircleGivePorphyry) {
    for (int code : {6, 9}) {
        SCOPED_TRACE(code);
        ChartInput polar;
        polar.latitude = "70N00'00\"";
        polar.houseSystem = code;
        Computed out, porphyry;
        Compute(out, polar);
        polar.houseSystem = 3;
        Compute(porphyry, polar);
        for (int n = 1; n <= 12; ++n) EXPECT_EQ(out.Record().Cusp(n), porphyry.Record().Cusp(n));
        EXPECT_TRUE(HousesFallBackToPorphyry(code, 70.0, out.Record().Obliquity()));
        EXPECT_FALSE(HousesFallBackToPorphyry(code, 60.0, out.Record().Obliquity()));
    }
    EXPECT_FALSE(HousesFallBackToPorphyry(2, 80.0, 0.409));
}

TEST(HousesTest, CuspsOfTheLowerHalfAreOppositeTheUpper) {
    Computed out;
    Compute(out, ChartInput{});
    for (int n = 1; n <= 6; ++n) {
        EXPECT_FLOAT_EQ(out.Record().Cusp(n + 6),
                        static_cast<float>(Norm360(double{out.Record().Cusp(n)} + 180)));
    }
}

}  // namespace
}  // namespace rdisc::calc::testing
