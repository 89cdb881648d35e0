#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "chartdata/KeyFileWriter.h"
#include "chartdata/Reporter.h"

namespace rdisc::demo {

// One chart of the demo folder, in the suite's text forms.
struct DemoChart {
    std::string name;      // event name; also the start of its key entry
    std::string date;      // "Jul 20, 1969"
    std::string time;      // "04:17:40 PM EDT": local time and zone name
    std::string zone;      // "+04:00": hours west of Greenwich
    std::string longText;  // "095W05'00" plus a double quote
    std::string latText;   // "29N33'00" plus a double quote
    std::string place;
    int houseSystem = 9;
    std::string options = "000000000000";
    bool indented = false;  // listed indented under the chart before it
};

// Returns the demo charts: public events in several house systems, one sidereal, one with every
// optional body, one with the geocentric latitude, one in local mean time, one polar.
std::vector<DemoChart> DemoCharts();

// The records and key entries of a demo current-charts folder.
struct DemoChartFiles {
    std::vector<chartdata::ChartRecord> records;
    std::vector<chartdata::KeyEntry> entries;
    std::int16_t liveRecord = 0;  // record reserved for the live chart (the last one)
};

// Builds and computes every demo chart, then the live chart for the present moment at the
// current place of `folder` (whose zone table, current place and user defaults must already be
// written there, with `chartDefaults` the defaults the folder holds). The readers' and the
// calculation's messages go to `reporter`.
DemoChartFiles BuildDemoChartFiles(const std::filesystem::path& folder,
                                   const std::string& chartDefaults, chartdata::Reporter& reporter);

}  // namespace rdisc::demo
