#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "chartdata/KeyFileWriter.h"

namespace rdisc::testsupport {

// The texts and numbers of a chart made for a test; every field has a plain default.
struct ChartSpec {
    std::string name = "Doe,Jane";
    std::string lastName = "Doe";
    std::string firstName = "Jane";
    std::string date = "Jan 01, 1993";
    std::string time = "00:00:00 AM GMT";
    std::string zone = "+00:00";
    std::string longitude = "000W00'00\"";
    std::string latitude = "51N30'00\"";
    std::string place = "Greenwich";
    std::int16_t houseSystem = 9;
    std::string houseSystemName = "Placidus";
    std::string options = "000000000000";
    double jd1900 = 33968.5;  // Jan 01, 1993 0h as Julian date minus 2415020 (JD 2448988.5)
    std::int16_t recordNo = 1;
    // Ecliptic longitude of each body (set 1, component 0), degrees; default 10.5 * b + 1.25.
    std::array<double, chartdata::kBodyCount> longitudes = DefaultLongitudes();
    // Cusp longitudes of houses 1-12 (index 0 = house 1), degrees; default 30 * (h - 1) + 5.
    std::array<float, 12> cusps = DefaultCusps();
    // Fills Notes, the flags and the reserved fields with recognisable non-blank bytes, so a
    // test sees whether they are carried unchanged.
    bool markCarriedFields = false;

    static std::array<double, chartdata::kBodyCount> DefaultLongitudes();
    static std::array<float, 12> DefaultCusps();
};

// Returns a record filled from `fixture`: texts, house system, mask and count from the option
// string, cusps, longitudes, JD1900 and RecordNo; the other bytes are 0 (or marked).
chartdata::ChartRecord MakeChartRecord(const ChartSpec& fixture = {});

// Writes a current-charts file of `records` and a key file listing `entries` into `folder`, as
// "QRCHARTS.TMP" and "QRCHTKEY.TMP"; returns false when a file could not be written.
bool WriteChartsFolder(const std::filesystem::path& folder,
                       const std::vector<chartdata::ChartRecord>& records,
                       const std::vector<chartdata::KeyEntry>& entries, std::int16_t selected,
                       std::int16_t liveRecord);

// Returns the bytes of the file `path` (empty when it cannot be read).
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

// Returns the bytes of the file `path` as a string of bytes (empty when it cannot be read).
std::string ReadFileText(const std::filesystem::path& path);

// A fresh empty folder under $RDISC_TEST_TMP (or the system's temporary folder), removed with
// everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace rdisc::testsupport
