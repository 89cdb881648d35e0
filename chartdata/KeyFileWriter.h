#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chartdata/ChartKeyHeader.h"
#include "chartdata/ChartRecord.h"
#include "chartdata/RecordFile.h"

namespace rdisc::chartdata {

// Writers of whole current-charts and key files, as the suite lays them out. The program itself
// only ever rewrites single records (CurrentCharts.h); these make new files for the demo folder
// and the tests.

// One entry of the chart list a key file holds.
struct KeyEntry {
    std::string name;          // list text, padded or cut to 40 characters
    std::int16_t chartNo = 0;  // record number in the current-charts file (from 1)
    std::int16_t indent = 0;   // nonzero = shown indented
};

// Returns a header listing `entries` (at most 101 are numbered) with RecordLength 3497,
// NameLength 40, the given selected entry and live record.
ChartKeyHeader MakeKeyHeader(const std::vector<KeyEntry>& entries, std::int16_t selected,
                             std::int16_t liveRecord);

// Returns the bytes of a key file: `header`, then each name padded or cut to 40 characters.
std::vector<std::uint8_t> KeyFileBytes(const ChartKeyHeader& header,
                                       const std::vector<std::string>& names);

// Writes a key file of `header` and `names` to `path`, replacing any file there.
std::optional<IoError> WriteKeyFile(const std::filesystem::path& path, const ChartKeyHeader& header,
                                    const std::vector<std::string>& names);

// Writes `records` one after the other to `path` as a current-charts file, replacing any file.
std::optional<IoError> WriteChartsFile(const std::filesystem::path& path,
                                       const std::vector<ChartRecord>& records);

}  // namespace rdisc::chartdata
