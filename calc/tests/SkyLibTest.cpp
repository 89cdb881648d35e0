// The calculation library's entry points on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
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
    std::filesystem::create_directory(temp.Path() / "EPHEM");
    const std::string first = temp.Path().string() + "\\ephem\\ephem2i.rnd";
    EXPECT_EQ(EphemerisSearchPath(first, "/usr/share/libswe/ephe"),
              (temp.Path() / "EPHEM").string() + ":/usr/share/libswe/ephe");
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

// Points the ephemeris at a folder of its own holding only the named files of the system's
// ephemeris folder (as links), whatever data packages are installed, for the guard's lifetime.
// The library takes SE_EPHE_PATH over any path it is given.
class OwnEphemerisFolder {
public:
    explicit OwnEphemerisFolder(std::initializer_list<const char*> files) {
        for (const char* f : files) {
            std::filesystem::create_symlink(std::filesystem::path(RDISC_SWE_EPHE_DIR) / f,
                                            m_temp.Path() / f);
        }
        ::setenv("SE_EPHE_PATH", m_temp.Path().c_str(), 1);
        // A first path of its own, so that the next calculation sets the search path anew.
        SLinitBodies(m_temp.Path().string() + "\\ephem\\ephem2i.rnd", "", "", "");
    }
    ~OwnEphemerisFolder() {
        ::unsetenv("SE_EPHE_PATH");
        SLinitBodies("", "", "", "");
        SLcloseAll();
    }
    OwnEphemerisFolder(const OwnEphemerisFolder&) = delete;
    OwnEphemerisFolder& operator=(const OwnEphemerisFolder&) = delete;

private:
    testsupport::TempFolder m_temp;
};

// Computes every body 0-29 for `jd` (UT) at Greenwich with the search path already set.
struct LibraryChart {
    BodyPosArray positions{};
    std::int16_t status = 0;
    std::uint32_t uncomputed = 0;
};

LibraryChart AllBodiesAt(double jd) {
    BodyFlagArray flags{};
    for (int b = 0; b < 30; ++b) flags[static_cast<std::size_t>(b)] = 1;
    LibraryChart out;
    const double lon = 0, lat = 51.5, aya = 0;
    const std::int16_t mode = 1, opt = 0;
    out.status = SLcalcChart(jd, lon, lat, aya, mode, opt, opt, flags, out.positions);
    out.uncomputed = SLuncomputedBodies();
    SLcloseAll();
    return out;
}

bool AllZero(const BodyPos& p) {
    for (const Coord4& set : p.set) {
        for (double v : set) {
            if (v != 0.0) return false;
        }
    }
    return true;
}

TEST(SkyLibTest, OutsideTheFilesPlanetsComeFromTheAnalyticTheoryAndAsteroidsAreNotComputed) {
    // Only the files of 1800-2399 (swe-basic-data); 1 January 1700 lies before them. The Sun's
    // apparent longitude from the low-accuracy solar theory of Meeus ch. 25 (good to 0.01°).
    const OwnEphemerisFolder basic{"sepl_18.se1", "semo_18.se1", "seas_18.se1", "seorbel.txt"};
    constexpr double kLowAccuracySunTol = 0.01;
    const double jd = 2341972.5;
    const double T = (jd - 2451545.0) / 36525.0;  // Delta T (about 9 s) is far below the tolerance
    const double L0 = 280.46646 + 36000.76983 * T + 0.0003032 * T * T;
    const double M = (357.52911 + 35999.05029 * T - 0.0001537 * T * T) * std::numbers::pi / 180;
    const double C = (1.914602 - 0.004817 * T - 0.000014 * T * T) * std::sin(M) +
                     (0.019993 - 0.000101 * T) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
    const double node = (125.04 - 1934.136 * T) * std::numbers::pi / 180;
    const double sun = L0 + C - 0.00569 - 0.00478 * std::sin(node);
    const LibraryChart out = AllBodiesAt(jd);
    EXPECT_NEAR(AngleDiff(out.positions[1].set[1][0], sun), 0.0, kLowAccuracySunTol);
    EXPECT_NE(out.positions[4].set[1][0], 0.0);
    EXPECT_EQ(out.status, -1);
    // Chiron and Ceres to Vesta have no analytic theory: not computed, and left all zero.
    EXPECT_EQ(out.uncomputed, 0b1'1111'0000'0000'0000'0000U);
    for (int body : {16, 17, 18, 19, 20}) {
        SCOPED_TRACE(body);
        EXPECT_TRUE(AllZero(out.positions[static_cast<std::size_t>(body)]));
    }
    EXPECT_NEAR(out.positions[22].set[1][3], 41.0, 1.5) << "the hypothetical bodies need no file";
}

TEST(SkyLibTest, BeyondTheEphemerisRangeNothingIsTakenForAPosition) {
    // Years 6000, -9999 and 9999 lie outside both the files and the analytic theory (5400 BC to
    // 5400 AD): only the mean node and the points of the houses (11-14) can be computed. The
    // rest is reported and stays all zero; no value is ever NaN or infinite.
    const std::uint32_t kComputable = (1U << 10) | (0b1111U << 11);
    const std::uint32_t kAllBodies = (1U << 30) - 1;
    for (double jd : {4912787.0, -1931076.0, 5373120.0}) {
        SCOPED_TRACE(jd);
        const LibraryChart out = AllBodiesAt(jd);
        EXPECT_EQ(out.status, -1);
        EXPECT_EQ(out.uncomputed, kAllBodies & ~kComputable);
        for (int b = 0; b < 30; ++b) {
            SCOPED_TRACE(b);
            const BodyPos& p = out.positions[static_cast<std::size_t>(b)];
            for (const Coord4& set : p.set) {
                for (double v : set) EXPECT_TRUE(std::isfinite(v));
            }
            EXPECT_EQ(AllZero(p), ((out.uncomputed >> b) & 1U) != 0);
        }
    }
    // Inside the range every body is computed.
    EXPECT_EQ(AllBodiesAt(2451545.0).uncomputed, 0U);
}

}  // namespace
}  // namespace rdisc::calc::testing
