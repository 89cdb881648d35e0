/*
 * Writes suite files with the project's own writers, runs "rdisc-tool dump" on them and looks for
 * chosen pieces in the printed text, so that writers and dump are checked against each other.
 * SampleRecord supplies a chart whose values are known beforehand, and its texts are expected in
 * both the plain and the JSON form. Each test works in a temporary folder of its own, and the
 * files must be completely written before the tool starts, because it reads them from another
 * process. Files and devices that dump cannot read are checked by exit status, the devices also by
 * message.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "chartdata/KeyFileWriter.h"
#include "chartdata/Places.h"
#include "chartdata/UserDefaults.h"
#include "render/AspectFile.h"
#include "render/Colours.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RunTool.h"

namespace rdisc::tools {
namespace {

namespace fs = std::filesystem;

using testsupport::ToolRun;

// Runs rdisc-tool with `args` (already quoted for the shell) and collects its standard output.
ToolRun RunTool(const std::string& args) {
    return testsupport::RunTool(RDISC_TOOL, args, testsupport::ToolOutput::OutOnly);
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

chartdata::ChartRecord SampleRecord() {
    testsupport::ChartSpec fixture;
    fixture.name = "Jones,Ann";
    fixture.place = "Leeds";
    fixture.recordNo = 2;
    // 280.5 is 9 × 30 + 10.5: nine whole signs lead to Capricorn, and the remaining 10.5 degrees
    // are the 10°30' that the dump shows as 10°Cp30'00".
    fixture.longitudes[1] = 280.5;  // the Sun at 10°30' Capricorn
    fixture.markCarriedFields = true;
    chartdata::ChartRecord r = testsupport::MakeChartRecord(fixture);
    r.SetCoord(6, 1, 2, -0.05);  // Saturn retrograde
    return r;
}

TEST(DumpCommand, ShowsARecordFieldByField) {
    testsupport::TempFolder folder;
    const fs::path charts = folder.Path() / "QRCHARTS.TMP";
    // The chart and key file writers give a result that tests true on failure, hence ASSERT_FALSE,
    // while the other writers used in these tests give true on success.
    ASSERT_FALSE(
        chartdata::WriteChartsFile(charts, {testsupport::MakeChartRecord(), SampleRecord()}));
    const ToolRun run = RunTool("dump " + Quote(charts));
    ASSERT_EQ(run.status, 0);
    // Each expected line follows from SampleRecord and the fixture defaults: texts padded to
    // their widths, the longitude also in position style 1.
    const char* expected[] = {
        "kind: \"current-charts file\"",
        "records: 2",
        "  record 2:\n",
        "Name: \"Jones,Ann              \"",
        "Place: \"Leeds               \"",
        "HouseSystem: 9",
        "HouseSystem (table name): \"Placidus\"",
        "BodyMask: \"11111111111111110000000000000000\"",
        "BodyCount: 16",
        // The Sun's entry is one piece over four output lines: the two literals join on purpose.
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "name: \"Sun\"\n          selected: 1\n          longitude: 280.5\n"
        "          position: \"10°Cp30'00\\\"\"",
        "retrograde: 1",
        "Notes: \"notes kept by the suite 0123456789 abcdefghijklmno\"",
        "FlagsA: \"1010101\"",
        "Reserved5: -1234.5",
        "Reserved10: -109",
        "RecordNo: 2",
        "JD1900: 33968.5",
        "JD1900 (Julian date): 2448988.5",
    };
    // Among the expected lines, the two dates belong together: 33968.5 + 2415020 = 2448988.5, the
    // offset between the stored count and the Julian date.
    for (const char* line : expected) {
        SCOPED_TRACE(line);
        // Searches the whole output, so neither the order of the lines nor the record they stand
        // in is checked; a line such as "HouseSystem: 9" may come from either record.
        EXPECT_NE(run.out.find(line), std::string::npos);
    }
}

TEST(DumpCommand, ShowsEveryKindOfSuiteFile) {
    testsupport::TempFolder folder;
    const fs::path key = folder.Path() / "QRCHTKEY.TMP";
    // The numbers come back in the dump: 2 as ChartNo, 1 as Indent and 5 as LiveRecord. The indent
    // of 1 shows as four spaces before the name in the list text.
    const auto header = chartdata::MakeKeyHeader({{"Jones,Ann", 2, 1}}, 0, 5);
    ASSERT_FALSE(chartdata::WriteKeyFile(key, header, {"Jones,Ann"}));
    const fs::path defaults = folder.Path() / "USER.DFL";
    // The first two bytes are codes, not digits: 0x09 is shown as house system code 9 and 0x41 as
    // defaults code 65. They stand in a literal of their own because a hex escape takes in every
    // hex digit that follows, so "\x41" would otherwise run on into the options "0111...".
    ASSERT_TRUE(chartdata::WriteUserDefaults(defaults, std::string("\x09\x41", 2) + "011110000000",
                                             chartdata::WheelPrefs{}));
    const fs::path place = folder.Path() / "curplace.qpl";
    ASSERT_TRUE(chartdata::WriteCurrentPlace(
        place, {"EST", "+05:00", "073W58'00\"", "40N45'00\"", "NEW YORK, NY"}));
    const fs::path scheme = folder.Path() / "DEFAULT.CKY";
    render::ColorScheme colours;
    // One colour is set to a known value; the dump writes it with eight hex digits, as 0x000000FF.
    colours.SignColor[0] = 0x0000FF;
    ASSERT_TRUE(render::SaveColorScheme(scheme.string(), colours));
    // Neither the name nor the extension tells the kind, so dump has to recognise this file by its
    // content.
    const fs::path aspects = folder.Path() / "unnamed.bin";
    ASSERT_TRUE(render::WriteAspectFileBytes(
        aspects, render::EncodeAspectFile({render::StandardAspectSet()})));
    struct Case {
        const char* name;
        fs::path file;
        std::vector<std::string> lines;
    } cases[] = {
        {"key file",
         key,
         {"kind: \"chart key file\"", "LiveRecord: 5", "ChartNo: 2", "Indent: 1",
          "list text: \"    Jones,Ann"}},
        {"user defaults",
         defaults,
         {"kind: \"user defaults file\"", "house system code: 9", "defaults code: 65",
          "options: \"011110000000\"", "ShowMask: [\"11111111111110010000000000000000\""}},
        {"current place",
         place,
         {"kind: \"current place file\"", "place name: \"NEW YORK, NY        \""}},
        {"colour scheme", scheme, {"kind: \"colour scheme\"", "SignColor: [\"0x000000FF\""}},
        {"aspect file found by content",
         aspects,
         {"kind: \"aspect file\"", "signature: \"ASPECTS \"", "Abbrev: \"CNJ\"", "Angle: 180"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunTool("dump " + Quote(c.file));
        EXPECT_EQ(run.status, 0);
        for (const std::string& line : c.lines) {
            // This second trace adds to that of the row, so a failure names both the file kind and
            // the missing line.
            SCOPED_TRACE(line);
            EXPECT_NE(run.out.find(line), std::string::npos);
        }
    }
}

TEST(DumpCommand, JsonAndUnknownFiles) {
    testsupport::TempFolder folder;
    const fs::path charts = folder.Path() / "QRCHARTS.TMP";
    ASSERT_FALSE(chartdata::WriteChartsFile(charts, {SampleRecord()}));
    const ToolRun json = RunTool("dump --json " + Quote(charts));
    EXPECT_EQ(json.status, 0);
    // The JSON form is an array at its top level.
    EXPECT_EQ(json.out.front(), '[');
    EXPECT_NE(json.out.find("\"Name\": \"Jones,Ann              \""), std::string::npos);
    // The seconds sign is itself a double quote and must appear escaped inside the JSON string, as
    // it does in the plain form.
    EXPECT_NE(json.out.find("\"position\": \"10°Cp30'00\\\"\""), std::string::npos);
    const fs::path other = folder.Path() / "notes.txt";
    std::FILE* f = std::fopen(other.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("not a suite file\n", f);
    // Closing the file writes out the buffered text; until then the tool could find it empty.
    std::fclose(f);
    EXPECT_EQ(RunTool("dump " + Quote(other)).status, 1);
    EXPECT_EQ(RunTool("dump " + Quote(folder.Path() / "missing.tmp")).status, 1);
    // Not a regular file: refused at once instead of reading without end (or waiting for ever).
    for (const char* device : {"/dev/zero", "/dev/null"}) {
        SCOPED_TRACE(device);
        // Calls the shared RunTool with its default output mode instead of the wrapper above,
        // which collects standard output only, because the error message is expected in run.out
        // here.
        const ToolRun run = testsupport::RunTool(RDISC_TOOL, std::string("dump ") + device);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, std::string("rdisc-tool dump: ") + device +
                               ": cannot be read (Not a regular file)\n");
    }
    // Naming no file is a wrong use and gives 2, unlike the 1 for a file that was named but could
    // not be dumped.
    EXPECT_EQ(RunTool("dump").status, 2) << "a wrong use";
}

}  // namespace
}  // namespace rdisc::tools
