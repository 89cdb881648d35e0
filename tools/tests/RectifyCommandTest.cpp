// rdisc-tool rectify, run as a user runs it on a program folder built from the suite's layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "chartdata/JulianDate.h"
#include "chartdata/ZoneTable.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RunTool.h"

namespace rdisc::tools {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A program folder of three charts: 10:00 PM EST on Mar 14, 1993 (record 1), 11:59:58 PM CET on
// Dec 31, 1999 (record 2) and 11:00 PM GMT on Dec 31 of the year -1 (record 3), the last one
// selected, with a zone table that knows the zones.
class RectifyCommandTest : public ::testing::Test {
protected:
    // Runs before each test, so a test that saves over a record cannot affect the next one. A
    // failed assertion here keeps the test's body from running.
    void SetUp() override {
        testsupport::ChartSpec eastern, central, old;
        eastern.date = "Mar 14, 1993";
        eastern.time = "10:00:00 PM EST";
        // The zone is what is added to local time to get UT, so west is positive: 22:00 + 5 h is
        // 03:00 on the next day. Central Europe, east of Greenwich, has -01:00.
        eastern.zone = "+05:00";
        eastern.longitude = "074W00'00\"";
        eastern.jd1900 = 2449061.5 + 3.0 / 24 - 2415020.0;  // 03:00 UT on Mar 15
        eastern.recordNo = 1;
        central.name = "Roe,Rick";
        central.date = "Dec 31, 1999";
        central.time = "11:59:58 PM CET";
        central.zone = "-01:00";
        central.longitude = "013E24'00\"";
        // 2451544.5 is 0h UT on Jan 1, 2000. 11:59:58 PM CET is 22:59:58 UT, one hour and two
        // seconds before it. The field counts days from JD 2415020.0, hence the last subtraction.
        central.jd1900 = 2451544.5 - 1.0 / 24 - 2.0 / 86400 - 2415020.0;
        central.recordNo = 2;
        old.name = "Old,Ollie";
        // Padded with blanks to twelve characters, the length of "Mar 14, 1993".
        old.date = "Dec 31,-1   ";
        old.time = "11:00:00 PM GMT";
        old.jd1900 = chartdata::CalendarToJD(12, 31, -1) + 23.0 / 24 - chartdata::kJD1900Epoch;
        old.recordNo = 3;
        records = {testsupport::MakeChartRecord(eastern), testsupport::MakeChartRecord(central),
                   testsupport::MakeChartRecord(old)};
        // The number beside each name is the recordNo given above and must stay in step with it;
        // --chart picks a chart by that number.
        ASSERT_TRUE(testsupport::WriteChartsFolder(
            folder.Path(), records, {{"Doe,Jane", 1}, {"Roe,Rick", 2}, {"Old,Ollie", 3}}, 0, 0));
        ASSERT_TRUE(chartdata::WriteZoneTable(folder.Path() / "TZONES3.SEQ",
                                              {{"Eastern", "EST,EDT", 75, 5},
                                               {"Central Europe", "CET,CES", -15, -1},
                                               {"Greenwich", "GMT", 0, 0}}));
    }
    // The folder goes last, behind the options, and is quoted for the shell. The streams are kept
    // apart so that the tests can match standard output from its first character.
    testsupport::ToolRun Run(const std::string& args) {
        return testsupport::RunTool(RDISC_TOOL,
                                    "rectify " + args + " '" + folder.Path().string() + "'",
                                    testsupport::ToolOutput::Separately);
    }
    // Returns the raw bytes, so comparing two readings finds a change in any record, not just in
    // the decoded fields.
    std::vector<std::uint8_t> ChartsFile() const {
        return testsupport::ReadFileBytes(folder.Path() / "QRCHARTS.TMP");
    }
    testsupport::TempFolder folder;
    std::vector<chartdata::ChartRecord> records;
};

TEST_F(RectifyCommandTest, StepsIntoLocalMidnightAndNamesTheNewDay) {
    const std::vector<std::uint8_t> before = ChartsFile();
    struct Case {
        const char* name;
        const char* args;
        // Only the start is compared, so a row can stop before the columns it is not about.
        std::vector<std::string> lines;  // the start of each step's line
    } cases[] = {
        {"hours into midnight",
         "--chart 1 --steps 2",
         {"    1  Mar 14, 1993  11:00:00 PM EST  zone +05:00  JD 2449061.666667",
          "    2  Mar 15, 1993  12:00:00 AM EST  zone +05:00  JD 2449061.708333"}},
        {"seconds into the year 2000",
         "--chart 2 --unit second --steps 2",
         {"    1  Dec 31, 1999  11:59:59 PM CET", "    2  Jan 01, 2000  12:00:00 AM CET"}},
        {"back across midnight",
         "--chart 1 --unit minute --steps 2 --back",
         {"    1  Mar 14, 1993  09:59:00 PM EST", "    2  Mar 14, 1993  09:58:00 PM EST"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::ToolRun run = Run(c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        // Marks the start of the line to compare next and moves past one newline for each expected
        // line.
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            const std::size_t end = run.out.find('\n', at);
            // Must stop the test: with no newline found, end + 1 would wrap to 0 and the next
            // comparison would read the first line again.
            ASSERT_NE(end, std::string::npos) << run.out;
            EXPECT_EQ(run.out.substr(at, line.size()), line) << run.out;
            at = end + 1;
        }
        // After the last expected line nothing may be left, so a surplus step fails here.
        EXPECT_EQ(at, run.out.size()) << "one line a step\n" << run.out;
    }
    EXPECT_EQ(ChartsFile(), before) << "nothing is written without --save";
}

TEST_F(RectifyCommandTest, JsonHasEveryStepWithTheChartsFields) {
    const testsupport::ToolRun run = Run("--chart 1 --steps 2 --json");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\n  \"steps\": [", 0), 0U) << run.out;
    // Only the second step falls on Mar 15: 10 PM plus two hours is midnight. Its date therefore
    // marks where its fields are looked for, and the searches from here on cannot match the first
    // step.
    const std::size_t second = run.out.find("\"date\": \"Mar 15, 1993\"");
    ASSERT_NE(second, std::string::npos) << run.out;
    EXPECT_TRUE(Contains(run.out, "\"date\": \"Mar 14, 1993\"")) << run.out;
    EXPECT_TRUE(Contains(run.out.substr(second), "\"time\": \"12:00:00 AM EST\"")) << run.out;
    EXPECT_TRUE(Contains(run.out.substr(second), "\"zone\": \"+05:00\"")) << run.out;
    // No closing character is matched, so further decimals may follow.
    EXPECT_TRUE(Contains(run.out.substr(second), "\"julianDate\": 2449061.708333")) << run.out;
    EXPECT_TRUE(Contains(run.out, "\"cusps\": [")) << run.out;
}

TEST_F(RectifyCommandTest, AnMCStepMovesTheMidheavenADegree) {
    const testsupport::ToolRun run = Run("--chart 1 --mc --steps 2");
    ASSERT_EQ(run.status, 0) << run.err;
    // Two lines, each a few minutes on, the MC one degree on.
    const std::string first = run.out.substr(0, run.out.find('\n'));
    // Skips the first line and its newline.
    const std::string second = run.out.substr(first.size() + 1);
    // Takes the two characters behind "MC ", the whole degrees.
    const auto mc = [](const std::string& line) { return line.substr(line.find("MC ") + 3, 2); };
    // Degrees count from 0 to 29 within a sign, so after 29 the next step must show 0; the
    // remainder covers that case.
    EXPECT_EQ(std::stoi(mc(second)), (std::stoi(mc(first)) + 1) % 30) << run.out;
    // The chart starts at 10:00:00 PM and a degree of the midheaven takes about four minutes, so
    // the minute still begins with 0.
    EXPECT_TRUE(Contains(first, "Mar 14, 1993  10:0")) << run.out;
}

TEST_F(RectifyCommandTest, SaveWritesTheLastStepOverTheChartsRecordOnly) {
    const std::vector<std::uint8_t> before = ChartsFile();
    const testsupport::ToolRun run = Run("--chart 1 --steps 2 --save");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::uint8_t> after = ChartsFile();
    // Must hold before the copy and the comparison below, which rely on both readings having the
    // same length.
    ASSERT_EQ(after.size(), before.size());
    chartdata::ChartRecord saved;
    // Record 1 is the first in the file, so its bytes start at offset 0.
    std::copy_n(after.begin(), chartdata::kRecordSize, saved.bytes.begin());
    EXPECT_EQ(saved.DateText(), "Mar 15, 1993");
    EXPECT_EQ(saved.TimeText(), "12:00:00 AM EST");
    EXPECT_EQ(saved.RecordNo(), 1);
    // Midnight EST is 05:00 UT on Mar 15. The tolerance of 1e-6 day is about 0.09 seconds, well
    // below the one-second steps the tool offers.
    EXPECT_NEAR(saved.JD1900() + 2415020.0, 2449061.5 + 5.0 / 24, 1e-6);
    EXPECT_TRUE(std::equal(before.begin() + chartdata::kRecordSize, before.end(),
                           after.begin() + chartdata::kRecordSize))
        << "the other records are untouched";
    // Run again, the tool starts from the saved chart.
    const testsupport::ToolRun again = Run("--chart 1");
    // Without a unit a step is an hour, so midnight becomes 1 AM; starting from the old 10 PM
    // would give 11 PM on Mar 14.
    EXPECT_TRUE(Contains(again.out, "Mar 15, 1993  01:00:00 AM EST")) << again.out;
}

// Covers two failures with --save given, a step that cannot be made and a chart that is not there,
// and compares the whole file after each.
TEST_F(RectifyCommandTest, NothingIsSavedWhenAStepFails) {
    const std::vector<std::uint8_t> before = ChartsFile();
    // An hour on from 11 PM of Dec 31 of the year -1 is the year 0, which no date text holds.
    const testsupport::ToolRun run = Run("--chart 3 --steps 2 --save");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "step 1 leads to a date no date text can hold")) << run.err;
    EXPECT_EQ(ChartsFile(), before);
    const testsupport::ToolRun unknown = Run("--chart 9 --save");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(Contains(unknown.err, "unknown chart number 9")) << unknown.err;
    EXPECT_EQ(ChartsFile(), before);
}

// Without --chart the tool steps from record 1, the chart of 10:00:00 PM, by one second.
TEST_F(RectifyCommandTest, TheSelectedChartByDefault) {
    const testsupport::ToolRun run = Run("--unit second");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "Mar 14, 1993  10:00:01 PM EST")) << run.out;
}

}  // namespace
}  // namespace rdisc::tools
