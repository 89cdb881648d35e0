// rdisc-tool chart against the ephemeris library itself: the tool's planets must be the places
// of the ephemeris files, not of a fallback theory, wherever the installed files reach.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "testsupport/RunTool.h"

// The few entry points of the Swiss Ephemeris this test asks directly, declared with the
// prototypes of its documentation: the test shares no code with the program it checks.
// NOLINTBEGIN(readability-identifier-naming): the library's own names
extern "C" {
void swe_set_ephe_path(const char* path);
double swe_julday(int year, int month, int day, double hour, int gregflag);
std::int32_t swe_calc_ut(double tjd_ut, std::int32_t ipl, std::int32_t iflag, double* xx,
                         char* serr);
void swe_close(void);
}
// NOLINTEND(readability-identifier-naming)

namespace rdisc::tools {
namespace {

// Flags and numbers of the library's documentation.
constexpr std::int32_t kSwissEphemeris = 2;  // SEFLG_SWIEPH: positions from the files
constexpr std::int32_t kSpeed = 256;         // SEFLG_SPEED
constexpr int kGregorian = 1;                // SE_GREG_CAL
constexpr double kArcsec = 1.0 / 3600.0;

// The tool's longitudes by body name, read from the "bodies" array of its JSON: each body object
// holds "name" and, after it, "longitude" as a number. Read without <regex>, whose inlined code
// gcc's sanitizer build warns of.
std::map<std::string, double> Longitudes(const std::string& json) {
    std::map<std::string, double> out;
    const std::string nameKey = "\"name\": \"";
    const std::string lonKey = "\"longitude\": ";
    for (std::size_t at = json.find(nameKey, json.find("\"bodies\": [")); at != std::string::npos;
         at = json.find(nameKey, at + 1)) {
        const std::size_t nameStart = at + nameKey.size();
        const std::size_t nameEnd = json.find('"', nameStart);
        const std::size_t lon = json.find(lonKey, nameEnd);
        const std::size_t next = json.find(nameKey, nameStart);
        if (nameEnd == std::string::npos || lon == std::string::npos || lon > next) continue;
        out[json.substr(nameStart, nameEnd - nameStart)] =
            std::stod(json.substr(lon + lonKey.size()));
    }
    return out;
}

TEST(ChartAccuracyTest, FirstGregorianDayMatchesTheEphemerisFilesWithinOneArcsecond) {
    // Oct 15, 1582 12:00 UT at Rome: inside the files of swe-standard-data (5401 BC to 5399 AD)
    // and before those of swe-basic-data (1800-2399), where the fallback theory is 6.7" off for
    // Pluto and knows no asteroids.
    const testsupport::ToolRun run = testsupport::RunTool(
        RDISC_TOOL,
        "chart Rome 'Oct 15, 1582' '12:00:00 PM' GMT \"012E29'00\\\"\" \"41N54'00\\\"\" Rome "
        "--options 011000000000 --json",
        testsupport::ToolOutput::OutOnly);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::map<std::string, double> tool = Longitudes(run.out);

    struct Case {
        const char* name;
        int ipl;  // the library's body number
    } cases[] = {{"Sun", 0},     {"Moon", 1},   {"Mercury", 2}, {"Venus", 3},   {"Mars", 4},
                 {"Jupiter", 5}, {"Saturn", 6}, {"Uranus", 7},  {"Neptune", 8}, {"Pluto", 9},
                 {"Chiron", 15}, {"Ceres", 17}, {"Pallas", 18}, {"Juno", 19},   {"Vesta", 20}};
    swe_set_ephe_path(RDISC_SWE_EPHE_DIR);
    const double jd = swe_julday(1582, 10, 15, 12.0, kGregorian);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double xx[6] = {};
        char serr[256] = {};
        const std::int32_t used = swe_calc_ut(jd, c.ipl, kSwissEphemeris | kSpeed, xx, serr);
        ASSERT_GE(used, 0) << serr;
        ASSERT_NE(used & kSwissEphemeris, 0)
            << "no ephemeris file for 1582 in " RDISC_SWE_EPHE_DIR
               ": swe-standard-data is not installed (scripts/install-deps installs it)";
        ASSERT_EQ(tool.count(c.name), 1U) << run.out;
        EXPECT_NEAR(std::remainder(tool.at(c.name) - xx[0], 360.0), 0.0, kArcsec);
    }
    swe_close();
}

}  // namespace
}  // namespace rdisc::tools
