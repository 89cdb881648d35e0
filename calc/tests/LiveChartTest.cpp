// The live mode's tick: the present moment into the live slot, named, and written over the live
// record of the current-charts file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>

#include "calc/LiveChart.h"
#include "calc/tests/CalcTestSupport.h"
#include "chartdata/ChartRecord.h"
#include "chartdata/Tokenize.h"

namespace rdisc::calc::testing {
namespace {

// Records lie back to back with no file header, so record n starts at (n - 1) * kRecordSize; live
// record 3 starts at 2 * kRecordSize.
constexpr std::size_t kRecordSize = chartdata::kRecordSize;

// A program folder of two current charts whose key file names record `liveRecord` as the live
// chart's, with the chart state reading it.
struct LiveFolder {
    testsupport::TempFolder folder;
    chartdata::ChartState charts;
    CalcState calc;
    testsupport::RecordingReporter reporter;

    // Uses EXPECT_TRUE because the fatal ASSERT macros return from the function and cannot be used
    // in a constructor. If the folder cannot be written, the failure is recorded but the test body
    // still runs.
    explicit LiveFolder(std::int16_t liveRecord) {
        testsupport::ChartSpec first, second;
        second.recordNo = 2;
        second.name = "Roe,Rick";
        EXPECT_TRUE(testsupport::WriteChartsFolder(
            folder.Path(),
            {testsupport::MakeChartRecord(first), testsupport::MakeChartRecord(second)},
            {{"Doe,Jane", 1}, {"Roe,Rick", 2}}, 1, liveRecord));
        // Nothing is read back from the folder here: the live record number is set by hand and
        // must equal the one written to the key file.
        charts.programFolder = folder.Path();
        charts.gKeyHeader.LiveRecord = liveRecord;
    }
    std::filesystem::path ChartsFile() const { return folder.Path() / "QRCHARTS.TMP"; }
};

// This is JD 2451545.0, which is 36525 days after JD 2415020.0, the zero point of JD1900.
const chartdata::UtcClock kNoon{2000, 1, 1, 12, 0, 0};

TEST(LiveTick, ComputesNamesShowsAndWritesTheLiveChart) {
    // Record 3 is one past the two stored charts, so the tick has to append rather than overwrite.
    LiveFolder f(3);
    const auto before = testsupport::ReadFileBytes(f.ChartsFile());
    ASSERT_TRUE(LiveTick(f.charts, f.calc, kNoon, f.reporter));
    const auto& live = f.charts.Charts[kLiveSlot];
    EXPECT_EQ(f.charts.gCurrentChart, kLiveSlot);
    EXPECT_EQ(chartdata::TrimBlanks(live.Name()), "Hora*Loop");
    EXPECT_EQ(chartdata::TrimBlanks(live.LastName()), "Hora*Loop");
    EXPECT_EQ(chartdata::TrimBlanks(live.FirstName()), "");
    EXPECT_EQ(live.DateText(), "Jan 01, 2000");
    // No current place: Greenwich, so the clock's noon is 12:00 UT.
    EXPECT_NEAR(live.JD1900(), 36525.0, 1.0 / 86400.0);
    const auto after = testsupport::ReadFileBytes(f.ChartsFile());
    ASSERT_EQ(after.size(), 3 * kRecordSize) << "the record after the last lengthens the file";
    // The size assertion above must come first: this comparison walks the whole length of the old
    // contents through the new ones.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "charts 1-2 kept";
    EXPECT_TRUE(std::equal(live.bytes.begin(), live.bytes.end(), after.begin() + 2 * kRecordSize));
    EXPECT_TRUE(f.reporter.boxes.empty());
}

TEST(LiveTick, WaitsWhileAnotherCalculationRuns) {
    LiveFolder f(3);
    const auto before = testsupport::ReadFileBytes(f.ChartsFile());
    // Fills the slot with a known chart, so that a tick which touched it would show up in the
    // comparison with the copy.
    f.charts.Charts[kLiveSlot] = testsupport::MakeChartRecord();
    const chartdata::ChartRecord held = f.charts.Charts[kLiveSlot];
    f.calc.gCalcBusy = true;
    EXPECT_FALSE(LiveTick(f.charts, f.calc, kNoon, f.reporter));
    EXPECT_EQ(f.charts.Charts[kLiveSlot], held);
    EXPECT_EQ(testsupport::ReadFileBytes(f.ChartsFile()), before) << "nothing written";
}

TEST(LiveTick, AFailedWriteIsReportedOnceASession) {
    LiveFolder f(0);  // no live record
    // The tick still returns true when only the write fails; the failure shows in the reporter
    // alone.
    ASSERT_TRUE(LiveTick(f.charts, f.calc, kNoon, f.reporter));
    ASSERT_TRUE(LiveTick(f.charts, f.calc, kNoon, f.reporter));
    ASSERT_EQ(f.reporter.boxes.size(), 1U) << "every tick fails alike; one box tells it";
    // Starting a session adds no box itself; the next tick's failed write brings the count from 1
    // to 2.
    StartLiveSession(f.charts);
    ASSERT_TRUE(LiveTick(f.charts, f.calc, kNoon, f.reporter));
    EXPECT_EQ(f.reporter.boxes.size(), 2U) << "a new session tells it again";
    EXPECT_EQ(f.reporter.boxes[1], f.reporter.boxes[0]);
}

}  // namespace
}  // namespace rdisc::calc::testing
