// Body positions of the calculation against published and independently recorded values.
#include <gtest/gtest.h>

#include <numbers>

#include "calc/tests/CalcTestSupport.h"

namespace rdisc::calc::testing {
namespace {

// Meeus's truncated lunar series (Astronomical Algorithms ch. 47) is good to about 10".
constexpr double kMeeusMoonLonTol = 10 * kArcsec;
constexpr double kMeeusMoonLatTol = 4 * kArcsec;
// The full VSOP87 results of Meeus's worked examples.
constexpr double kMeeusVsopTol = 2 * kArcsec;
// Values recorded from the Swiss Ephemeris itself agree to their printed six decimals.
constexpr double kRecordedTol = 0.5 * kArcsec;
constexpr double kSpeedTol = 2e-5;  // degrees/day

// Apparent geocentric places of Meeus's worked examples (Astronomical Algorithms, 2nd ed.),
// given for 0h TD; Delta T from the IERS tables for the date.
struct MeeusCase {
    const char* name;
    double jdTT;
    double deltaTSeconds;
    int body;
    double lon, lat, ra, dec;
    double lonTol, latTol;
};

TEST(PositionsTest, MatchesMeeusWorkedExamples) {
    const MeeusCase cases[] = {
        {"Moon 1992 Apr 12, ex. 47.a", 2448724.5, 58.5, 0, 133.167265, -3.229126, 134.688470,
         13.768368, kMeeusMoonLonTol, kMeeusMoonLatTol},
        {"Venus 1992 Dec 20, ex. 33.a", 2448976.5, 59.1, 3, 313.08102, -2.08474,
         15 * (21 + 4 / 60.0 + 41.454 / 3600), -(18 + 53 / 60.0 + 16.84 / 3600), kMeeusVsopTol,
         kMeeusVsopTol},
        {"Sun 1992 Oct 13, ex. 25.b", 2448908.5, 58.9, 1, 199 + 54 / 60.0 + 21.818 / 3600, 0.0,
         15 * (13 + 13 / 60.0 + 30.749 / 3600), -(7 + 47 / 60.0 + 1.74 / 3600), kMeeusVsopTol,
         kMeeusVsopTol},
    };
    for (const MeeusCase& c : cases) {
        SCOPED_TRACE(c.name);
        Computed out;
        ComputeAtJD(out, c.jdTT - c.deltaTSeconds / 86400.0);
        EXPECT_NEAR(AngleDiff(out.Record().Coord(c.body, 1, 0), c.lon), 0.0, c.lonTol);
        EXPECT_NEAR(out.Record().Coord(c.body, 1, 1), c.lat, c.latTol);
        EXPECT_NEAR(AngleDiff(out.Record().Coord(c.body, 2, 0), c.ra), 0.0, c.lonTol);
        EXPECT_NEAR(out.Record().Coord(c.body, 2, 1), c.dec, c.latTol);
    }
}

// Geocentric places at JD 2451545.0 UT of every body the library computes, recorded with the
// Swiss Ephemeris 2.10.03 (swe_calc_ut, SEFLG_SWIEPH | SEFLG_SPEED; the first five also in the
// platform notes). The hypothetical bodies are computed by the program itself from their
// elements, so these rows hold them against the library's own computation.
struct RecordedCase {
    const char* name;
    int body;
    double lon, lat, speed;
};

TEST(PositionsTest, EveryBodyMatchesTheRecordedPlaceAtJ2000) {
    const RecordedCase cases[] = {
        {"Moon", 0, 223.323751, 5.170741, 12.021304},
        {"Sun", 1, 280.368919, 0.000227, 1.019434},
        {"Mercury", 2, 271.889277, -0.994829, 1.556258},
        {"Venus", 3, 241.565788, 2.066349, 1.209043},
        {"Mars", 4, 327.963303, -1.067785, 0.775674},
        {"Jupiter", 5, 25.253088, -1.262191, 0.040761},
        {"Saturn (retrograde)", 6, 40.395663, -2.444855, -0.019945},
        {"Uranus", 7, 314.809187, -0.658333, 0.050343},
        {"Neptune", 8, 303.193012, 0.234993, 0.035570},
        {"Pluto", 9, 251.454777, 10.855234, 0.035153},
        {"mean node", 10, 125.040646, 0.0, -0.052952},
        {"Chiron", 16, 251.617621, 4.071730, 0.114307},
        {"Ceres", 17, 184.453025, 11.837600, 0.219661},
        {"Pallas", 18, 134.043092, -48.350900, -0.195579},
        {"Juno", 19, 277.996080, 9.451035, 0.372375},
        {"Vesta", 20, 245.971948, 4.252039, 0.520121},
        {"TransPluto", 21, 145.736521, 0.003588, -0.006532},
        {"Cupido", 22, 243.896458, 0.974541, 0.023132},
        {"Hades", 23, 78.180389, -1.050428, -0.015848},
        {"Zeus", 24, 185.388291, -0.002117, 0.000825},
        {"Kronos", 25, 87.798360, 0.013248, -0.013365},
        {"Apollon", 26, 201.306509, -0.005588, 0.004499},
        {"Admetos", 27, 49.115150, 0.010743, -0.007053},
        {"Vulcanus", 28, 110.438426, 0.011974, -0.011410},
        {"Poseidon", 29, 214.558080, -0.008150, 0.006294},
    };
    Computed out;
    ComputeAtJD(out, 2451545.0);
    for (const RecordedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(AngleDiff(out.Lon(c.body), c.lon), 0.0, kRecordedTol);
        EXPECT_NEAR(out.Record().Coord(c.body, 1, 1), c.lat, kRecordedTol);
        EXPECT_NEAR(out.Record().Coord(c.body, 1, 2), c.speed, kSpeedTol);
    }
    EXPECT_LT(out.Record().Coord(6, 1, 2), 0.0) << "Saturn is retrograde on 1 January 2000";
    EXPECT_GT(out.Record().Coord(1, 1, 3), 0.98) << "distance of the Sun in AU";
    EXPECT_LT(out.Record().Coord(1, 1, 3), 0.99);
}

TEST(PositionsTest, HypotheticalBodiesAwayFromTheirEpoch) {
    // Recorded with the Swiss Ephemeris 2.10.03 (swe_calc_ut with its element file) for
    // 1800 Jan 1 and 2100 Jan 1 0h UT: the program's own orbits, precession, light time and
    // aberration must hold the library's places a century and more from the elements' epoch.
    constexpr double kFarTol = 0.5 * kArcsec;
    struct Case {
        const char* name;
        double jd;
        int body;
        double lon, lat, speed;
    } cases[] = {
        {"TransPluto 1800", 2378496.5, 21, 25.045105, -0.010467, -0.001946},
        {"Cupido 1800", 2378496.5, 22, 325.728795, -0.328569, 0.020664},
        {"Kronos 1800", 2378496.5, 25, 307.461074, 0.009119, 0.015428},
        {"Poseidon 1800", 2378496.5, 29, 117.282165, -0.010933, -0.010241},
        {"TransPluto 2100", 2488070.5, 21, 178.749515, -0.000721, -0.001286},
        {"Cupido 2100", 2488070.5, 22, 21.227632, -1.010550, -0.000385},
        {"Kronos 2100", 2488070.5, 25, 159.124372, 0.008086, -0.006379},
        {"Poseidon 2100", 2488070.5, 29, 262.600601, -0.025763, 0.012524},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Computed out;
        ComputeAtJD(out, c.jd);
        EXPECT_NEAR(AngleDiff(out.Lon(c.body), c.lon), 0.0, kFarTol);
        EXPECT_NEAR(out.Record().Coord(c.body, 1, 1), c.lat, kFarTol);
        EXPECT_NEAR(out.Record().Coord(c.body, 1, 2), c.speed, kSpeedTol);
    }
}

TEST(PositionsTest, HypotheticalBodiesThousandsOfYearsFromTheirEpoch) {
    // Recorded with the Swiss Ephemeris 2.10.03 (swe_calc_ut of bodies 48, 40, 43 and 47 with
    // SEFLG_SWIEPH | SEFLG_SPEED, and with SEFLG_HELCTR for the heliocentric longitude, the files
    // of swe-standard-data) near both ends of its files, 5400 BC to 5400 AD: the precession from
    // the elements' equinox is the library's own long-term one, where a polynomial of a few
    // centuries is hundreds of seconds off. Light deflection by the Sun, which the program leaves
    // out, moves a body within a few degrees of the Sun by up to a second; none of these is.
    constexpr double kFarTol = 0.5 * kArcsec;
    struct Case {
        const char* name;
        double jd;
        int body;
        double lon, lat, speed, helioLon;
    } cases[] = {
        {"TransPluto 5397 BC", -250000.5, 21, 89.226210, -0.036122, 0.010106, 89.414784},
        {"Cupido 5397 BC", -250000.5, 22, 78.055005, 0.573253, 0.026990, 78.244504},
        {"Kronos 5397 BC", -250000.5, 25, 284.460244, -0.214368, -0.010904, 283.963441},
        {"Poseidon 5397 BC", -250000.5, 29, 232.802188, 0.624578, -0.009976, 233.004508},
        {"TransPluto 4987 BC", -100000.5, 21, 350.863360, -0.896286, 0.013547, 351.295228},
        {"Cupido 4987 BC", -100000.5, 22, 288.719818, -1.201562, 0.023608, 287.978980},
        {"Kronos 4987 BC", -100000.5, 25, 214.056141, 0.834940, -0.002046, 213.191802},
        {"Poseidon 4987 BC", -100000.5, 29, 71.122793, -0.387211, -0.002945, 71.771969},
        {"TransPluto 1001 BC", 1355807.5, 21, 290.372292, 0.192644, 0.019110, 290.703024},
        {"Cupido 1001 BC", 1355807.5, 22, 47.273048, -1.121391, -0.014140, 48.227437},
        {"Kronos 1001 BC", 1355807.5, 25, 137.535298, -0.026317, -0.008700, 136.902743},
        {"Poseidon 1001 BC", 1355807.5, 29, 201.828790, 0.334639, 0.005659, 201.197429},
        {"TransPluto 5144 AD", 3600000.5, 21, 351.371317, -0.266161, 0.009844, 350.527615},
        {"Cupido 5144 AD", 3600000.5, 22, 280.164425, 0.682526, -0.013120, 279.170345},
        {"Kronos 5144 AD", 3600000.5, 25, 140.433264, 0.389202, 0.002817, 141.310762},
        {"Poseidon 5144 AD", 3600000.5, 29, 297.787441, -0.414297, -0.003840, 297.177789},
        {"TransPluto 5390 AD", 3690000.5, 21, 178.889599, 0.254134, 0.011325, 178.650537},
        {"Cupido 5390 AD", 3690000.5, 22, 259.310931, 0.743893, 0.015986, 260.523457},
        {"Kronos 5390 AD", 3690000.5, 25, 314.584640, -0.438934, -0.004222, 315.400411},
        {"Poseidon 5390 AD", 3690000.5, 29, 56.985461, 0.167167, -0.008157, 56.569173},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Computed out;
        ComputeAtJD(out, c.jd);
        EXPECT_NEAR(AngleDiff(out.Lon(c.body), c.lon), 0.0, kFarTol);
        EXPECT_NEAR(out.Record().Coord(c.body, 1, 1), c.lat, kFarTol);
        EXPECT_NEAR(out.Record().Coord(c.body, 1, 2), c.speed, kSpeedTol);
        EXPECT_NEAR(AngleDiff(out.Record().Coord(c.body, 0, 0), c.helioLon), 0.0, kFarTol);
    }
}

TEST(PositionsTest, HeliocentricSetHoldsTheEarthForTheSun) {
    // Heliocentric longitudes at JD 2451545.0 UT recorded with the Swiss Ephemeris 2.10.03
    // (SEFLG_HELCTR): the Earth lies opposite the geocentric Sun.
    const RecordedCase cases[] = {
        {"Earth in the Sun's place", 1, 100.368919, 0, 0},
        {"TransPluto", 21, 145.303233, 0, 0},
        {"Cupido", 22, 243.082155, 0, 0},
        {"Poseidon", 29, 213.946173, 0, 0},
    };
    Computed out;
    ComputeAtJD(out, 2451545.0);
    for (const RecordedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(AngleDiff(out.Record().Coord(c.body, 0, 0), c.lon), 0.0, kRecordedTol);
    }
    // The node and the chart points have no heliocentric place.
    for (int body : {10, 11, 12, 13, 14, 15}) EXPECT_EQ(out.Record().Coord(body, 0, 0), 0.0);
}

TEST(PositionsTest, PartOfFortuneIsAscendantPlusMoonMinusSun) {
    Computed out;
    ComputeAtJD(out, 2451545.0);
    const double expected = out.Lon(12) + out.Lon(0) - out.Lon(1);
    EXPECT_NEAR(AngleDiff(out.Lon(15), expected), 0.0, 1e-9);
}

TEST(PositionsTest, RightAscensionOfTheMidheavenIsTheSiderealTimeOfTheMeridian) {
    Computed out;
    ComputeAtJD(out, 2451545.0);
    const double armc = out.Record().Double(chartdata::field::kAngle7);
    EXPECT_NEAR(AngleDiff(out.Record().Coord(11, 2, 0), armc), 0.0, 1e-6);
    EXPECT_NEAR(out.Record().Coord(11, 2, 1),
                std::asin(std::sin(out.Record().Obliquity()) *
                          std::sin(out.Lon(11) * std::numbers::pi / 180)) *
                    180 / std::numbers::pi,
                1e-6);
    // Greenwich mean sidereal time at 2000 Jan 1 12h UT is 280.46061837 degrees (IAU 1982,
    // Meeus eq. 12.4); the apparent time adds the equation of the equinoxes, the nutation in
    // longitude times cos(obliquity), with the nutation from Meeus's short series (ch. 22,
    // good to 0.5") for the node and the mean longitudes of the Sun and Moon at J2000.
    const double deg = std::numbers::pi / 180;
    const double node = 125.04452 * deg, sun = 280.4665 * deg, moon = 218.3165 * deg;
    const double nutationArcsec = -17.20 * std::sin(node) - 1.32 * std::sin(2 * sun) -
                                  0.23 * std::sin(2 * moon) + 0.21 * std::sin(2 * node);
    const double apparent = 280.46061837 + nutationArcsec * std::cos(23.4393 * deg) / 3600;
    EXPECT_NEAR(AngleDiff(armc, apparent), 0.0, kArcsec);
}

}  // namespace
}  // namespace rdisc::calc::testing
