// Feeds a key file and a current-charts file to the start-up reader, then reads, updates and
// writes records as the window and the live mode do.
#include <cstddef>
#include <cstdint>

#include "chartdata/CurrentCharts.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rdisc;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto [key, charts] = fuzz::SplitInput(input, fuzz::kFileMarker);
    fuzz::WriteFile("QRCHTKEY.TMP", key);
    fuzz::WriteFile("QRCHARTS.TMP", charts);

    chartdata::ChartState state;
    state.programFolder = fuzz::FuzzFolder();
    fuzz::SilentReporter reporter;
    fuzz::CheckedList list;
    chartdata::ReuseCharts(state, list, reporter);
    const int record = state.gKeyHeader.ChartNo[0];
    chartdata::ReadChart(state, reporter, 1, record);
    chartdata::ReadChart(state, reporter, 2, -record);
    state.Charts[0].SetRecordNo(static_cast<std::int16_t>(record));
    chartdata::UpdateChart(state, reporter, 0);
    chartdata::WriteLiveChart(state, reporter);
    return 0;
}
