// The calculation library's entry points on their own.
#include <gtest/gtest.h>

#include <numbers>

#include "calc/EphemerisFolder.h"
#include "calc/SkyLib.h"
#include "calc/tests/CalcTestSupport.h"

namespace rdisc::calc::testing {
namespace {

TEST(SkyLibTest, DateToJulianDateAtZeroHours) {
    // Meeus, Astronomical Algorithms, ch. 7: examples 7.a and 7.b and the calendar reform.
    struct Case {
        const char* name;
        std::int16_t month, day, year;
        double jd;
    } cases[] = {
        {"1957 Oct 4 (ex. 7.a at 0h)", 10, 4, 1957, 2436115.5},
        {"333 Jan 27, Julian calendar (ex. 7.b at 0h)", 1, 27, 333, 1842712.5},
        {"last Julian day 1582 Oct 4", 10, 4, 1582, 2299159.5},
        {"first Gregorian day 1582 Oct 15", 10, 15, 1582, 2299160.5},
        {"2000 Jan 1", 1, 1, 2000, 2451544.5},
        {"-4712 Jan 1, the epoch of Julian dates", 1, 1, -4712, -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double jd = 0;
        SLdateToJD(jd, c.month, c.day, c.year);
        EXPECT_DOUBLE_EQ(jd, c.jd);
    }
}

TEST(SkyLibTest, OnlyFlaggedBodiesAreWrittenAndTheRestKeepTheirValues) {
    BodyFlagArray flags{};
    flags[1] = 1;
    BodyPosArray positions{};
    positions[4].set[1][0] = 123.0;  // an old value of Mars
    const double jd = 2451545.0, lon = 0, lat = 51.5, aya = 0;
    const std::int16_t mode = 1, opt = 0;
    SLinitBodies("/nowhere\\ephem\\ephem2i.rnd", "", "", "");
    SLcalcChart(jd, lon, lat, aya, mode, opt, opt, flags, positions);
    SLcloseAll();
    EXPECT_NEAR(AngleDiff(positions[1].set[1][0], 280.368919), 0.0, kArcsec);
    EXPECT_EQ(positions[4].set[1][0], 123.0);
    EXPECT_EQ(positions[0].set[1][0], 0.0);
}

TEST(SkyLibTest, EphemerisFolderIsFoundWithoutRegardToLetterCase) {
    testsupport::TempFolder temp;
    std::filesystem::create_directory(temp.path() / "EPHEM");
    const std::string first = temp.path().string() + "\\ephem\\ephem2i.rnd";
    EXPECT_EQ(EphemerisSearchPath(first, "/usr/share/libswe/ephe"),
              (temp.path() / "EPHEM").string() + ":/usr/share/libswe/ephe");
    // A folder that does not exist is searched as written; nothing at all leaves the system's.
    EXPECT_EQ(EphemerisSearchPath("/no/such\\ephem\\x.rnd", "/sys"), "/no/such/ephem:/sys");
    EXPECT_EQ(EphemerisSearchPath("", "/sys"), "/sys");
}

TEST(SkyLibTest, AVeryLongProgramFolderStillFindsTheSystemEphemeris) {
    // Ceres needs the asteroid file of the system folder; a 300-character program folder must
    // not push that folder out of the library's search path.
    BodyFlagArray flags{};
    flags[17] = 1;
    BodyPosArray positions{};
    const double jd = 2451545.0, lon = 0, lat = 51.5, aya = 0;
    const std::int16_t mode = 1, opt = 0;
    SLinitBodies("/" + std::string(300, 'x') + "\\ephem\\ephem2i.rnd", "", "", "");
    SLcalcChart(jd, lon, lat, aya, mode, opt, opt, flags, positions);
    SLcloseAll();
    EXPECT_NEAR(AngleDiff(positions[17].set[1][0], 184.453025), 0.0, kArcsec);
}

TEST(SkyLibTest, OutsideTheFilesPlanetsComeFromTheAnalyticTheoryAndAsteroidsStayZero) {
    // 1 January 1700 lies before the files of swe-basic-data (1800-2399). The Sun's apparent
    // longitude from the low-accuracy solar theory of Meeus ch. 25 (good to 0.01 degree).
    constexpr double kLowAccuracySunTol = 0.01;
    const double jd = 2341972.5;
    const double T = (jd - 2451545.0) / 36525.0;  // Delta T (about 9 s) is far below the tolerance
    const double L0 = 280.46646 + 36000.76983 * T + 0.0003032 * T * T;
    const double M = (357.52911 + 35999.05029 * T - 0.0001537 * T * T) * std::numbers::pi / 180;
    const double C = (1.914602 - 0.004817 * T - 0.000014 * T * T) * std::sin(M) +
                     (0.019993 - 0.000101 * T) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
    const double node = (125.04 - 1934.136 * T) * std::numbers::pi / 180;
    const double sun = L0 + C - 0.00569 - 0.00478 * std::sin(node);
    Computed out;
    ComputeAtJD(out, jd);
    EXPECT_NEAR(AngleDiff(out.Lon(1), sun), 0.0, kLowAccuracySunTol);
    EXPECT_NE(out.Lon(4), 0.0);
    for (int body : {16, 17, 18, 19, 20}) {
        SCOPED_TRACE(body);
        for (int s = 0; s < 3; ++s) {
            for (int c = 0; c < 4; ++c) EXPECT_EQ(out.rec().Coord(body, s, c), 0.0);
        }
    }
    EXPECT_NE(out.Lon(22), 0.0) << "the hypothetical bodies need no file";
}

}  // namespace
}  // namespace rdisc::calc::testing
