// Speed of the text formats the wheel and the live chart use at every drawing pass and tick.

#include <benchmark/benchmark.h>

#include <vector>

#include "chartdata/PositionText.h"
#include "chartdata/TextFormats.h"
#include "chartdata/ZoneTable.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"

namespace {

using namespace rdisc::chartdata;

// Thirty position labels, as one wheel draws them.
void BM_PositionTextWheel(benchmark::State& state) {
    const int style = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int body = 0; body < 30; ++body) {
            benchmark::DoNotOptimize(PositionText(body * 11.987654, style));
        }
    }
}
BENCHMARK(BM_PositionTextWheel)->DenseRange(1, 6);

// The chart moment of the live chart: time and zone texts to Greenwich hours.
void BM_ParseTimeToGMT(benchmark::State& state) {
    std::vector<ZoneRecord> records;
    for (int i = 0; i < 200; ++i)
        records.push_back({"Zone", "AAA,BBB", 15.0 * (i % 24), static_cast<double>(i % 24)});
    records.push_back({"Eastern", "EST,EDT", 75, 5});
    ZoneTable zones;
    for (const ZoneRecord& r : records) zones.push_back(BuildZoneEntry(r));
    rdisc::testsupport::RecordingReporter reporter;
    for (auto _ : state) {
        std::string zone = "+05:00";
        benchmark::DoNotOptimize(ParseTimeToGMT("10:30:00 PM EST", zone, 75, zones));
    }
}
BENCHMARK(BM_ParseTimeToGMT);

// Start-up reading of a zone file of 400 records.
void BM_LoadZoneTable(benchmark::State& state) {
    rdisc::testsupport::TempFolder folder;
    std::vector<ZoneRecord> records(400, ZoneRecord{"Eastern Standard", "EST,EDT", 75, 5});
    WriteZoneTable(folder.Path() / "TZONES3.SEQ", records);
    rdisc::testsupport::RecordingReporter reporter;
    ZoneTable zones;
    for (auto _ : state) {
        LoadZoneTable(zones, folder.Path() / "TZONES3.SEQ", reporter);
        benchmark::DoNotOptimize(zones.data());
    }
}
BENCHMARK(BM_LoadZoneTable);

}  // namespace
