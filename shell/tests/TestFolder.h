#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "chartdata/KeyFileWriter.h"
#include "chartdata/Places.h"
#include "chartdata/ZoneTable.h"
#include "render/AspectFile.h"
#include "testsupport/ChartFixtures.h"

namespace rdisc::shell::test {

// The charts of the test folder: three charts and the live chart's record, the second selected,
// live record 4.
inline constexpr int kChartCount = 4;
inline constexpr std::int16_t kSelected = 1;
inline constexpr std::int16_t kLiveRecord = 4;

// Writes the program folder of the tests: the current-charts and key files, a zone table and the
// current place.
inline void WriteTestCharts(const std::filesystem::path& folder, std::int16_t liveRecord) {
    std::vector<chartdata::ChartRecord> records;
    std::vector<chartdata::KeyEntry> entries;
    const char* names[kChartCount] = {"Doe,Jane", "Roe,Richard", "Poe,Edgar", "Hora*Loop"};
    for (int i = 0; i < kChartCount; ++i) {
        testsupport::ChartSpec fixture;
        fixture.name = names[i];
        fixture.recordNo = static_cast<std::int16_t>(i + 1);
        // Jan 01, 1993 0h: Julian date 2448988.5 (2451544.5 of Jan 01, 2000 less 2556 days).
        fixture.jd1900 = 2448988.5 - 2415020.0;
        records.push_back(testsupport::MakeChartRecord(fixture));
        entries.push_back({names[i], static_cast<std::int16_t>(i + 1), 0});
    }
    ASSERT_TRUE(testsupport::WriteChartsFolder(folder, records, entries, kSelected, liveRecord));
    const std::vector<chartdata::ZoneRecord> zones = {{"Greenwich", "GMT,BST", 0.0, 0.0},
                                                      {"Eastern", "EST,EDT", 75.0, 5.0}};
    ASSERT_TRUE(chartdata::WriteZoneTable(folder / "TZONES3.SEQ", zones));
    std::filesystem::create_directories(folder / "USER");
    ASSERT_TRUE(render::WriteAspectFileBytes(
        folder / "USER" / "ASPECTS.BIN", render::EncodeAspectFile({render::StandardAspectSet()})));
    ASSERT_TRUE(chartdata::WriteCurrentPlace(
        folder / "CURPLACE.QPL", {"GMT", "+00:00", "000W05'00\"", "51N30'00\"", "GREENWICH"}));
}

}  // namespace rdisc::shell::test
