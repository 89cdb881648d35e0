// Feeds the suite's place, zone and defaults files to their start-up readers: the input is split
// into CURPLACE.QPL, TZONES3.SEQ and USER\USER.DFL; then the chart builders use what was read.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "chartdata/ChartBuilders.h"
#include "chartdata/ChartState.h"
#include "chartdata/Places.h"
#include "chartdata/UserDefaults.h"
#include "chartdata/ZoneTable.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rdisc;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto [place, rest] = fuzz::SplitInput(input, fuzz::kFileMarker);
    const auto [zones, defaults] = fuzz::SplitInput(rest, fuzz::kFileMarker);
    std::filesystem::create_directories(fuzz::FuzzFolder() / "USER");
    fuzz::WriteFile("CURPLACE.QPL", place);
    fuzz::WriteFile("TZONES3.SEQ", zones);
    fuzz::WriteFile("USER/USER.DFL", defaults);

    chartdata::ChartState state;
    state.programFolder = fuzz::FuzzFolder();
    fuzz::SilentReporter reporter;
    chartdata::ChartTexts texts;
    chartdata::ReadCurrentPlace(state, texts, reporter);
    chartdata::LoadZoneTable(state, reporter);
    chartdata::ReadUserDefaults(state, reporter);
    // The defaults and the place read above feed the chart builders: a short or long defaults
    // text and any place texts must still give a sound chart.
    // Apparent time taken as mean time: the fuzzer looks at the texts, not at the sky.
    struct MeanTime : chartdata::ApparentTime {
        double ApparentFromMean(double jd, double) const override { return jd; }
        double MeanFromApparent(double jd, double) const override { return jd; }
    } const apparent;
    chartdata::BuildTodayChart(state, 5, {2024, 2, 29, 23, 59, 59}, apparent, reporter);
    chartdata::FillChartFromFields(state, 0, texts);
    return 0;
}
