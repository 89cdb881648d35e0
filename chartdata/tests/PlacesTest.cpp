/*
 * Checks how zone and place data move between files, table entries and chart texts. Zone records
 * are built into fixed-column entries, searched by name or offset, and written to and loaded from
 * TZONES3.SEQ. The current place goes from a fixed-width record into the chart's time, zone,
 * coordinate and place texts, with its name tidied on the way. The file tests each work in their
 * own temporary folder, set as the state's program folder before a loader is called, and a
 * recording reporter collects the message boxes the loaders show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chartdata/ChartState.h"
#include "chartdata/Messages.h"
#include "chartdata/Places.h"
#include "chartdata/ZoneTable.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::chartdata {
namespace {

using testsupport::RecordingReporter;
using testsupport::TempFolder;

// Binary mode keeps line ends and Windows-1252 bytes as given, and truncation lets one path serve
// several cases. The stream closes on return, so the content is complete when the loader opens it.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An entry holds the standard name, two blanks, the offset, two blanks, the daylight name, the
// third name, the meridian and the description. A lone name fills all three name places, and with
// two names the third place repeats the first: "EST,EDT" gives "EDTEST" after the offset. Names
// are not padded, so "AB" moves each later column to the left.
TEST(ZoneTable, BuildsFixedColumnEntries) {
    struct Case {
        const char* name;
        ZoneRecord record;
        std::string entry;
    };
    // The literals are split between \xB0 and "E" because E is a hex digit and would otherwise be
    // read as part of the escape.
    const Case cases[] = {
        // The zone table's documented example.
        {"Eastern", {"Eastern", "EST,EDT", 75, 5}, "EST  +05:00  EDTEST075\xB0W 00'Eastern"},
        {"single name", {"Greenwich", "GMT", 0, 0}, "GMT  +00:00  GMTGMT000\xB0W 00'Greenwich"},
        {"three names",
         {"Pacific", "PST,PDT,PWT", 120, 8},
         "PST  +08:00  PDTPWT120\xB0W 00'Pacific"},
        {"east of Greenwich",
         {"India", "IST", -82.3, -5.3},
         "IST  -05:30  ISTIST082\xB0"
         "E 30'India"},
        {"short name shifts the columns", {"Odd", "AB", 0, 1}, "AB  +01:00  ABAB000\xB0W 00'Odd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildZoneEntry(c.record), c.entry);
    }
}

TEST(ZoneTable, FormatsOffsetsAndMeridians) {
    struct Case {
        // The same number goes to both formatters. The sign becomes + or - in an offset and W or E
        // in a meridian, with zero counted as + and W. For -5.3 that gives "-05:30" and 5 degrees
        // E 30'.
        double x;
        const char* offset;
        const char* meridian;
    };
    // The digits after the point are minutes: 9.5 is nine hours fifty.
    const Case cases[] = {{5.3, "+05:30", "005\xB0W 30'"},
                          {-5.3, "-05:30",
                           "005\xB0"
                           "E 30'"},
                          {9.5, "+09:50", "009\xB0W 50'"},
                          {-2, "-02:00",
                           "002\xB0"
                           "E 00'"},
                          {0, "+00:00", "000\xB0W 00'"},
                          {75, "+75:00", "075\xB0W 00'"},
                          {12.45, "+12:45", "012\xB0W 45'"},
                          // Found by fuzzing a damaged zone file: a huge meridian overflowed the
                          // minutes; it is bounded to a billion degrees.
                          {8.4e18, "+1000000000:00", "1000000000\xB0W 00'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(FormatZoneOffset(c.x), c.offset);
        EXPECT_EQ(FormatMeridian(c.x), c.meridian);
    }
}

// Looking up by name gives the offset in force under that name: daylight and third names are one
// hour below the standard offset, so EDT gives +04:00 from +05:00 and PWT gives +07:00 from
// +08:00. Names must match in case.
TEST(ZoneTable, FindsNamesAndOffsets) {
    const ZoneTable zones = {BuildZoneEntry({"Eastern", "EST,EDT", 75, 5}),
                             BuildZoneEntry({"Greenwich", "GMT", 0, 0}),
                             BuildZoneEntry({"Pacific", "PST,PDT,PWT", 120, 8})};
    struct Case {
        const char* name;
        const char* offset;
        int kind;
        int index;
    };
    const Case byName[] = {
        {"EST", "+05:00", kZoneStandard, 0}, {"EDT", "+04:00", kZoneDaylight, 0},
        {"GMT", "+00:00", kZoneStandard, 1},  // its daylight name is GMT too: standard first
        {"PWT", "+07:00", kZoneThird, 2},    {"est", "", kZoneStandard, -1},
        {"", "", kZoneStandard, -1},         {"XYZ", "", kZoneStandard, -1},
    };
    for (const Case& c : byName) {
        SCOPED_TRACE(c.name);
        const ZoneByName z = FindZoneByName(zones, c.name);
        EXPECT_EQ(z.index, c.index);
        // For names that are not found only the index of -1 counts; the offset and kind in those
        // rows are fillers.
        if (c.index >= 0) {
            EXPECT_EQ(z.offset, c.offset);
            EXPECT_EQ(z.kind, c.kind);
        }
    }
    // The offset searched for is the standard one stored in the entry, and the kind only picks
    // which name comes back. "+05:00" with daylight therefore finds EDT, although looking up EDT
    // by name gives "+04:00".
    EXPECT_EQ(FindZoneByOffset(zones, "+05:00", kZoneDaylight).name, "EDT");
    EXPECT_EQ(FindZoneByOffset(zones, "+05:00", kZoneStandard).name, "EST");
    EXPECT_EQ(FindZoneByOffset(zones, "+08:00", kZoneThird).name, "PWT");
    EXPECT_EQ(FindZoneByOffset(zones, "+03:30", kZoneStandard).index, -1);
    // An empty offset must not count as a match for the first entry.
    EXPECT_EQ(FindZoneByOffset(zones, "", kZoneStandard).index, -1);

    // A Greenwich daylight name lowers "+00:00" to "-01:00".
    const ZoneTable british = {BuildZoneEntry({"British", "GMT,BST", 0, 0})};
    EXPECT_EQ(FindZoneByName(british, "BST").offset, "-01:00");
}

TEST(ZoneTable, WrittenFileReadsBackEntryForEntry) {
    TempFolder folder;
    const std::vector<ZoneRecord> records = {{"Eastern", "EST,EDT", 75, 5},
                                             {"India", "IST", -82.3, -5.3},
                                             {"Newfoundland", "NST,NDT", 52.35, 3.3},
                                             {"Pacific", "PST,PDT,PWT", 120, 8}};
    ASSERT_TRUE(WriteZoneTable(folder.Path() / "TZONES3.SEQ", records));
    ChartState state;
    state.programFolder = folder.Path();
    RecordingReporter reporter;
    ASSERT_TRUE(LoadZoneTable(state, reporter));
    EXPECT_TRUE(reporter.boxes.empty());
    ASSERT_EQ(state.gZoneTable.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // This compares loaded entries with freshly built ones, so it proves that writer and
        // loader agree; the column layout itself is pinned by the literals in
        // BuildsFixedColumnEntries.
        EXPECT_EQ(state.gZoneTable[i], BuildZoneEntry(records[i]));
    }
}

TEST(ZoneTable, BlankDescriptionConsumesOnlyItself) {
    TempFolder folder;
    // If the blank description took a whole record of four fields, it would swallow the Eastern
    // fields after it and put the rest out of step. The empty line between the two records must
    // not count as a field either.
    WriteBytes(folder.Path() / "TZONES3.SEQ",
               "\"   \"\r\n\"Eastern\",\"EST,EDT\",75,5\r\n\r\n\"Central\",\"CST,CDT\",90,6\r\n");
    ChartState state;
    state.programFolder = folder.Path();
    RecordingReporter reporter;
    ASSERT_TRUE(LoadZoneTable(state, reporter));
    ASSERT_EQ(state.gZoneTable.size(), 2u);
    // Eleven characters cover the zone name (3), two blanks and the offset (6).
    EXPECT_EQ(state.gZoneTable[0].substr(0, 11), "EST  +05:00");
    EXPECT_EQ(state.gZoneTable[1].substr(0, 11), "CST  +06:00");
}

TEST(ZoneTable, ReadsTheSuitesLayoutAndReportsDamage) {
    TempFolder folder;
    const auto path = folder.Path() / "tzones3.seq";  // found without regard to case
    // The second record has blanks around its fields and commas and ends in a bare \n; none of
    // that may reach the entry.
    WriteBytes(path, "\"Eastern\",\"EST,EDT\",75,5\r\n  \"Central\" , \"CST,CDT\" , 90 , 6\n");
    ChartState state;
    state.programFolder = folder.Path();
    RecordingReporter reporter;
    ASSERT_TRUE(LoadZoneTable(state, reporter));
    ASSERT_EQ(state.gZoneTable.size(), 2u);
    EXPECT_EQ(state.gZoneTable[1], "CST  +06:00  CDTCST090\xB0W 00'Central");

    struct Case {
        const char* name;
        std::string contents;
        std::size_t entries;
    };
    // The cut record has three of its four fields, so it is dropped while the complete record
    // before it stays in the table. The load still returns false, so a caller can get a partly
    // filled table along with a failure.
    const Case damaged[] = {
        {"record cut after its meridian", "\"Eastern\",\"EST,EDT\",75,5\r\n\"Central\",\"CST\",90",
         1},
        {"only a description", "\"Eastern\"", 0},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.contents);
        reporter.boxes.clear();
        EXPECT_FALSE(LoadZoneTable(state, reporter));
        EXPECT_EQ(state.gZoneTable.size(), c.entries);
        ASSERT_EQ(reporter.boxes.size(), 1u);
        // The box shows the path as the file is really named, in lower case here.
        EXPECT_EQ(reporter.boxes[0].text, std::string(msg::kErrPastEnd) + "\r" + path.string());
        // Spells the message out, so that a change to the constant's wording is noticed; 22
        // characters and the \r make 23.
        EXPECT_EQ(reporter.boxes[0].text.substr(0, 23), "Input past end of file\r");
    }

    std::filesystem::remove(path);
    reporter.boxes.clear();
    EXPECT_FALSE(LoadZoneTable(state, reporter));
    EXPECT_TRUE(state.gZoneTable.empty());
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxes[0].text.substr(0, 15), "File not found\r");
}

TEST(ProperCasePlace, TidiesUpperCaseNames) {
    struct Case {
        const char* name;
        std::string text;
        std::string tidy;
    };
    // One lower-case letter anywhere leaves the text as it is, even the blank after the comma. Not
    // every two-letter code keeps its capitals: CA becomes Ca while NY stays, and NY as the first
    // word is lowered too. Positions count from 1: the full stop after 20 letters is at 21 and
    // gets a blank, the one after 21 letters is at 22 and does not.
    const Case cases[] = {
        // The tidier's documented examples.
        {"comma closed up", "SAN FRANCISCO, CA   ", "San Francisco,Ca   "},
        {"state code kept", "NEW YORK, NY", "New York,NY"},
        {"full stop spaced", "ST.LOUIS", "St. Louis"},
        {"lower case kept byte for byte", "New york, NY  ", "New york, NY  "},
        {"roman numeral and letter", "LOUIS IV C", "Louis IV C"},
        {"first word always lowered", "NY CITY", "Ny City"},
        {"separators", "STRATFORD-UPON-AVON", "Stratford-Upon-Avon"},
        {"space before comma", "PARIS , FRANCE", "Paris,France"},
        {"digits after full stop", "NO.5 ROAD", "No.5 Road"},
        {"full stop at position 22 gets no space", "ABCDEFGHIJKLMNOPQRSTU.VW",
         "Abcdefghijklmnopqrstu.vw"},
        {"full stop at position 21 gets a space", "ABCDEFGHIJKLMNOPQRST.VW",
         "Abcdefghijklmnopqrst. Vw"},
        {"accented capitals lowered", "Z\xDCRICH", "Z\xFCrich"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProperCasePlace(c.text), c.tidy);
    }
}

// The scan object carries the text and the position from call to call, while the separators are
// passed anew each time. Leading separators are skipped and a run such as ", " counts as one. Once
// the words run out, each further call with empty text returns an empty word.
TEST(NextWord, ContinuesTheScanOnEmptyText) {
    WordScan scan;
    EXPECT_EQ(NextWord(scan, "  one, two;three ", " ,;"), "one");
    EXPECT_EQ(NextWord(scan, "", " ,;"), "two");
    EXPECT_EQ(NextWord(scan, "", " ,;"), "three");
    EXPECT_EQ(NextWord(scan, "", " ,;"), "");
    EXPECT_EQ(NextWord(scan, "", " ,;"), "");
    EXPECT_EQ(NextWord(scan, "again", " "), "again") << "a new text restarts";
}

TEST(CurrentPlace, WrittenFileReadsBackIntoChartFields) {
    TempFolder folder;
    // The name has 12 characters and is padded with 8 blanks to its 20-character field in the
    // file.
    const CurrentPlace place{"EST", "+05:00", "073W58'00\"", "40N45'00\"", "NEW YORK, NY"};
    const auto path = folder.Path() / "CURPLACE.QPL";
    ASSERT_TRUE(WriteCurrentPlace(path, place));
    EXPECT_EQ(testsupport::ReadFileText(path),
              "EST+05:00073W58'00\"40N45'00\"NEW YORK, NY        ");

    ChartState state;
    state.programFolder = folder.Path();
    ChartTexts texts;
    // Only the zone name at the end of the time text may change: the first twelve characters, the
    // clock and a blank, must survive the read.
    texts.time = "00:00:00 AM GMT";
    RecordingReporter reporter;
    EXPECT_TRUE(ReadCurrentPlace(state, texts, reporter));
    EXPECT_TRUE(reporter.boxes.empty());
    EXPECT_EQ(texts.time, "00:00:00 AM EST");
    EXPECT_EQ(texts.zone, "+05:00");
    EXPECT_EQ(texts.longitude, "073W58'00\"");
    EXPECT_EQ(texts.latitude, "40N45'00\"");
    // The 20-character name loses the blank after its comma.
    EXPECT_EQ(texts.place, "New York,NY" + std::string(8, ' '));
}

TEST(CurrentPlace, MissingFileChangesNothingAndShortFileIsReported) {
    TempFolder folder;
    ChartState state;
    state.programFolder = folder.Path();
    ChartTexts texts;
    texts.time = "00:00:00 AM GMT";
    texts.place = "No Place";
    // This copy is the reference for the missing file and also the starting point of each
    // short-file case.
    const auto before = texts;
    RecordingReporter reporter;
    EXPECT_FALSE(ReadCurrentPlace(state, texts, reporter));
    EXPECT_EQ(texts, before);
    EXPECT_TRUE(reporter.boxes.empty()) << "a missing current place is no error";

    struct Case {
        const char* name;
        std::size_t length;
        const char* zone;
        const char* offset;
    };
    // The fields end at characters 3, 9, 19, 28 and 48. A cut at 5 leaves the zone name whole but
    // not the offset; a cut at 40 leaves everything whole but the place name.
    const std::string whole = "CST+06:00087W39'00\"41N51'00\"CHICAGO, IL         ";
    const Case cases[] = {{"cut inside the offset", 5, "CST", ""},
                          {"cut inside the place name", 40, "CST", "+06:00"},
                          {"empty file", 0, "GMT", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder.Path() / "curplace.qpl", whole.substr(0, c.length));
        // Without this reset, the values of one case would remain in the fields that the next,
        // shorter file does not reach.
        texts = before;
        reporter.boxes.clear();
        EXPECT_FALSE(ReadCurrentPlace(state, texts, reporter));
        // One box is expected in each round although the state is shared, since a problem is
        // reported once per state of the file and each round writes a different length.
        ASSERT_EQ(reporter.boxes.size(), 1u);
        EXPECT_EQ(reporter.boxes[0].text, "Input past end of file\r");
        // A field is stored only when it was read whole. The empty file therefore leaves GMT in
        // the time text, and the 5-character file changes it to CST but leaves the offset empty.
        EXPECT_EQ(texts.time.substr(12), c.zone);
        EXPECT_EQ(texts.zone, c.offset);
        EXPECT_EQ(texts.place, "No Place") << "the place read so far is kept";
    }
}

}  // namespace
}  // namespace rdisc::chartdata
