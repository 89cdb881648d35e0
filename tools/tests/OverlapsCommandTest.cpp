// The overlap and layout check over the pictures users see: every chart of the demo folder and
// charts crowded on purpose, in every style, at the window's first size 558×377 and at 600×450,
// 800×600, 1000×1000, 1600×1200 and 2400×1800.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "chartdata/ReferenceTables.h"
#include "demo/DemoFolderCharts.h"
#include "demo/DemoFolderFiles.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/RunTool.h"

namespace rdisc::tools {
namespace {

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Returns the number the figures line gives before `what` ("text over line", "too close"), or
// −1 when the line does not name it.
int Count(const std::string& figures, const std::string& what) {
    const auto at = figures.find(" " + what);
    if (at == std::string::npos) return -1;
    const auto start = figures.find_last_of(" ,:", at - 1);
    return std::stoi(figures.substr(start + 1, at - start - 1));
}

// The faults no picture may have: ink over ink, ink leaving the picture, texts of different
// owners too close.
void ExpectNoInkFaults(const std::string& figures) {
    for (const char* kind : {"text over text", "text over line", "text over circle",
                             "outside the picture", "too close"}) {
        EXPECT_EQ(Count(figures, kind), 0) << kind << ": " << figures;
    }
}

// A text below the legible size is only ever a sign glyph of the dial at 558×377 (the digits
// of its degree scales keep the legible size there: they number every tenth degree).
void ExpectSmallOnlyInTheSmallDialsSignRing(const std::string& line) {
    const auto at = line.find(": small: \"");
    if (at == std::string::npos) return;
    EXPECT_NE(line.find(" style 4 558x377: "), std::string::npos) << line;
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(line[at + 10]))) << line;
}

// The parts of a position label stand nearer to each other than to any text of another owner
// in every style at every size but the European wheel's: its labels stand in a narrow band
// between the glyphs and the aspects' circle, with the house numbers among their minutes, and a
// crowded house still leaves some labels with no spot where a house number or another label
// keeps farther off than their own parts.
void ExpectLabelsTogetherButInTheEuropeanWheel(const std::string& line) {
    if (line.find(": apart: ") == std::string::npos) return;
    EXPECT_NE(line.find(" style 3 "), std::string::npos) << line;
}

// Returns the figures line of a run: its last line.
std::string Figures(const std::string& out) {
    const auto end = out.find_last_not_of('\n');
    if (end == std::string::npos) return out;
    const auto start = out.rfind('\n', end);
    return start == std::string::npos ? out.substr(0, end + 1) : out.substr(start + 1, end - start);
}

TEST(OverlapsCommand, EveryDemoChartInEveryStyleAndSizeIsClear) {
    testsupport::TempFolder folder;
    testsupport::RecordingReporter reporter;
    ASSERT_TRUE(demo::WriteDemoFolder(folder.Path(), reporter).empty());
    // The demo charts, not the live chart of the present moment that the folder also holds.
    std::string charts;
    for (std::size_t i = 1; i <= demo::DemoCharts().size(); ++i) {
        charts += " --chart " + std::to_string(i);
    }
    const auto run =
        testsupport::RunTool(RDISC_TOOL, "overlaps" + charts + " " + Quote(folder.Path()),
                             testsupport::ToolOutput::OutOnly);
    const std::string figures = Figures(run.out);
    EXPECT_EQ(figures.rfind(std::to_string(demo::DemoCharts().size() * 6 * 6) + " pictures", 0), 0U)
        << figures;
    ExpectNoInkFaults(figures);
    // Every wheel at its true cusps keeps each glyph near its place, and every text keeps the
    // legible size but a sign glyph of the dial at the window's first size, whose narrowed sign
    // band is too narrow for the ink of a legible glyph standing aslant.
    // Each fault is one line "chart N style S WxH: KIND: …"; the run's own lines tell them
    // apart by style, so no picture is drawn twice.
    EXPECT_EQ(Count(figures, "glyphs far from their places"), 0) << figures;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find(": far: "), std::string::npos) << line;
        ExpectSmallOnlyInTheSmallDialsSignRing(line);
        ExpectLabelsTogetherButInTheEuropeanWheel(line);
    }
}

TEST(OverlapsCommand, ChartNumbersFollowTheRuleOfRender) {
    testsupport::TempFolder folder;
    testsupport::RecordingReporter reporter;
    ASSERT_TRUE(demo::WriteDemoFolder(folder.Path(), reporter).empty());
    struct Case {
        const char* name;
        const char* chart;
        int status;
        std::string err;  // the whole of standard error, or its first line with the usage
    };
    const std::string listed = std::to_string(demo::DemoCharts().size() + 1);  // and the live
    const Case cases[] = {
        {"past the key file's charts", "77", 1,
         "rdisc-tool overlaps: unknown chart number 77: the key file lists " + listed +
             " charts, none of them record 77\n"},
        {"zero", "0", 2,
         "rdisc-tool overlaps: unknown chart number '0' (a record number, 1-32767)"},
        {"no number", "x1", 2,
         "rdisc-tool overlaps: unknown chart number 'x1' (a record number, 1-32767)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run =
            testsupport::RunTool(RDISC_TOOL,
                                 "overlaps --style 0 --size 300x200 --chart 1 --chart " +
                                     std::string(c.chart) + " " + Quote(folder.Path()),
                                 testsupport::ToolOutput::Separately);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "") << "nothing is drawn";
        if (c.status == 1) {
            EXPECT_EQ(run.err, c.err);
        } else {
            EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err);
            EXPECT_NE(run.err.find("\nusage: rdisc-tool overlaps"), std::string::npos);
        }
    }
}

// The pages of a wheel with its chart sheet, upright and landscape: the sheet's own texts never
// overprint each other, its grid or the wheel.
TEST(OverlapsCommand, EveryDemoChartsSheetPageIsClear) {
    testsupport::TempFolder folder;
    testsupport::RecordingReporter reporter;
    ASSERT_TRUE(demo::WriteDemoFolder(folder.Path(), reporter).empty());
    std::string charts;
    for (std::size_t i = 1; i <= demo::DemoCharts().size(); ++i) {
        charts += " --chart " + std::to_string(i);
    }
    const auto run = testsupport::RunTool(
        RDISC_TOOL,
        "overlaps --sheet --size 1000x1000 --size 1600x1200" + charts + " " + Quote(folder.Path()),
        testsupport::ToolOutput::OutOnly);
    const std::string figures = Figures(run.out);
    EXPECT_EQ(figures.rfind(std::to_string(demo::DemoCharts().size() * 6 * 2) + " pictures", 0), 0U)
        << figures;
    ExpectNoInkFaults(figures);
    // The wheel's texts stand in its own box of the page: the owners' checks would pair the
    // sheet's texts with the wheel's bodies, so a page reports none of them.
    EXPECT_EQ(Count(figures, "apart"), 0) << figures;
    // A page's smaller wheel keeps every text at the legible size, the dial's too.
    EXPECT_EQ(Count(figures, "too small"), 0) << figures;
}

// Charts crowded on purpose: every body within a few degrees, around 0° Aries and elsewhere,
// with all the optional bodies the suite can add.
TEST(OverlapsCommand, CrowdedChartsAreClear) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(demo::WriteDemoSettingsFiles(folder.Path()).empty());
    struct Crowd {
        const char* name;
        double first;  // longitude of body 0, degrees
        double step;   // degrees from one body to the next
        const char* options;
    };
    const Crowd crowds[] = {
        {"Aries,Around", 354.0, 0.7, "011110000000"},
        {"Leo,Cluster", 130.0, 0.4, "000000000000"},
        {"All,Bodies", 200.0, 1.1, "011110000000"},
    };
    std::vector<chartdata::ChartRecord> records;
    std::vector<chartdata::KeyEntry> entries;
    for (const Crowd& c : crowds) {
        testsupport::ChartSpec fixture;
        fixture.name = c.name;
        fixture.lastName = std::string(c.name).substr(0, std::string(c.name).find(','));
        fixture.options = c.options;
        fixture.recordNo = static_cast<std::int16_t>(records.size() + 1);
        for (std::size_t b = 0; b < fixture.longitudes.size(); ++b) {
            fixture.longitudes[b] = std::fmod(c.first + c.step * static_cast<double>(b), 360.0);
        }
        records.push_back(testsupport::MakeChartRecord(fixture));
        entries.push_back({c.name, fixture.recordNo, 0});
    }
    ASSERT_TRUE(testsupport::WriteChartsFolder(folder.Path(), records, entries, 0, 0));
    if (const char* keep = std::getenv("RDISC_KEEP_CROWDED")) {
        std::filesystem::copy(folder.Path(), keep,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    const auto run = testsupport::RunTool(RDISC_TOOL, "overlaps " + Quote(folder.Path()),
                                          testsupport::ToolOutput::OutOnly);
    const std::string figures = Figures(run.out);
    EXPECT_EQ(figures.rfind(std::to_string(3 * 6 * 6) + " pictures", 0), 0U) << figures;
    ExpectNoInkFaults(figures);
    // However crowded, a ring's glyphs keep the legible size (stepping in and out where they
    // would touch); the dial's sign ring at the window's first size excepted, as above.
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) ExpectSmallOnlyInTheSmallDialsSignRing(line);
}

}  // namespace
}  // namespace rdisc::tools
