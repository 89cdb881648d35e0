/*
 * Tests the aspect table from its file to the lines on the wheel. Each test encodes aspect sets
 * into bytes, writes them to a temporary folder and loads them, then asks the table for aspects,
 * glyphs and colours, or draws a small chart on a recording surface and reads back the calls. File
 * problems arrive as message boxes in a recording reporter, so an empty box list means that a load
 * went through. The expected numbers depend on the order of the definitions in the set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "chartdata/ChartState.h"
#include "render/AspectFile.h"
#include "render/Aspects.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/RecordingSurface.h"

namespace rdisc::render {
namespace {

// Gives all five orb slots the same value; tests that need the slots to differ overwrite Orb
// afterwards.
AspectDef Def(const char* abbrev, float angle, float orb, std::int16_t glyph = 0) {
    AspectDef d;
    d.Name = abbrev;
    d.Abbrev = abbrev;
    d.Angle = angle;
    d.GlyphCode = glyph;
    d.Orb = {orb, orb, orb, orb, orb};
    return d;
}

// Entry numbers as in the cases below: 1 opposition, 5 sextile, 11 septile.
AspectSet TestSet() {
    // An entry's number is its place in this list, counted from 1. Tests that need more entries
    // append them, which leaves numbers 1 to 11 as they are.
    AspectSet set;
    set.Title = "Test";
    set.defs = {Def("OPP", 180, 8), Def("CNJ", 0, 8),   Def("TRI", 120, 8),   Def("SQR", 90, 8),
                Def("SXT", 60, 8),  Def("SSQ", 45, 2),  Def("SSX", 30, 2),    Def("QNX", 150, 2),
                Def("QNT", 72, 2),  Def("SQQ", 135, 2), Def("SEP", 51.43F, 2)};
    return set;
}

// Holds the folder and the reporter for one test. Write reuses a single file name, so a later call
// replaces the earlier file, while the reporter's boxes add up over all loads until a test clears
// them.
class AspectFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& bytes) {
        auto path = folder.Path() / "ASPECTS.BIN";
        EXPECT_TRUE(WriteAspectFileBytes(path, bytes));
        return path;
    }
    // Starts from a fresh table, so nothing of an earlier load shows in the result. Tests about
    // what a failed load leaves behind call LoadAspects on their own table instead.
    AspectTable Load(const std::string& bytes, int set = 1) {
        AspectTable table;
        LoadAspects(table, Write(bytes), set, reporter, "ASPECTS.BIN");
        return table;
    }
    testsupport::TempFolder folder;
    testsupport::RecordingReporter reporter;
};

TEST_F(AspectFileTest, LoadsEntriesAndDegreeCells) {
    const AspectTable t = Load(EncodeAspectFile({TestSet()}));
    EXPECT_TRUE(reporter.boxes.empty());
    ASSERT_EQ(t.gAspectCount, 11);
    EXPECT_FLOAT_EQ(t.gAspects[10].angle, 51.43F);
    // The array counts from 0 and the aspect numbers from 1, so index 10 holds number 11.
    EXPECT_EQ(t.gAspects[10].number, 11);
    // Opposition 180 ± 8: cells 172-180; septile 51.43 ± 2 (49-53) meets sextile 60 ± 8 (52-68).
    EXPECT_EQ(t.AspectByDegree[172], 1);
    EXPECT_EQ(t.AspectByDegree[180], 1);
    EXPECT_EQ(t.AspectByDegree[171], kCellNone);
    EXPECT_EQ(t.AspectByDegree[51], 11);
    EXPECT_EQ(t.AspectByDegree[52], kCellSeveral);
    EXPECT_EQ(t.AspectByDegree[53], kCellSeveral);
    // The septile's orb ends at 53.43, so cell 54 belongs to the sextile alone.
    EXPECT_EQ(t.AspectByDegree[54], 5);
}

TEST_F(AspectFileTest, OrbsAreRoundedToWholeMinutes) {
    AspectSet set;
    set.defs = {Def("SQR", 90, 0)};
    set.defs[0].Orb = {7.991F, 2.51F, 0.0125F, 0, 0};  // 7°59.46', 2°30.6', 0°0.75'
    const AspectTable t = Load(EncodeAspectFile({set}));
    // In minutes the three orbs are 479.46, 150.6 and 0.75, which round to 479, 151 and 1. The
    // first would fail if minutes were rounded up, the other two if they were cut off.
    EXPECT_NEAR(t.gAspects[0].orb[0], 7 + 59.0 / 60, 1e-5);
    EXPECT_NEAR(t.gAspects[0].orb[1], 2 + 31.0 / 60, 1e-5);
    EXPECT_NEAR(t.gAspects[0].orb[2], 1.0 / 60, 1e-5);
}

TEST_F(AspectFileTest, SetNumberOutsideTheFileReadsSetOne) {
    AspectSet one;
    one.defs = {Def("OPP", 180, 8)};
    AspectSet two;
    two.defs = {Def("TRI", 120, 8), Def("SQR", 90, 8)};
    const std::string bytes = EncodeAspectFile({one, two});
    struct Case {
        const char* name;
        int set;
        int count;
    };
    // The sets differ in length, so the count tells which one was read: 1 for the first, 2 for the
    // second. Number 3 is the first one past the end of this file.
    const Case cases[] = {{"set 2", 2, 2}, {"set 0", 0, 1}, {"negative", -3, 1}, {"above", 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(bytes, c.set).gAspectCount, c.count);
    }
}

TEST_F(AspectFileTest, FortyDefinitionsKeepTheFirst34) {
    AspectSet set;
    for (int i = 0; i < 40; ++i) set.defs.push_back(Def("XXX", static_cast<float>(i * 4 + 20), 1));
    const AspectTable t = Load(EncodeAspectFile({set}));
    EXPECT_EQ(t.gAspectCount, kMaxAspects);
    // Entry 35 would cover 155 to 157, and 19 + 4 × 34 = 155 is its lowest cell. Entry 34 stands
    // at 152 and reaches only 153, so a mark here could come only from an entry past the limit.
    EXPECT_EQ(t.AspectByDegree[19 + 4 * 34], kCellNone);  // the 35th (angle 156) is not marked
}

TEST_F(AspectFileTest, FaultsAreReportedWithTheirTexts) {
    const std::string good = EncodeAspectFile({TestSet()});
    std::string badSignature = good;
    badSignature[0] = 'X';
    // Cuts inside the fourth definition: after the header come one 4-byte set position, 17 bytes
    // that open the set, three definitions of 52 bytes and 10 bytes of the next. Three whole
    // entries can therefore be read.
    const std::string truncated =
        good.substr(0, kAspectFileHeaderSize + 4 + 17 + std::size_t{52} * 3 + 10);
    // Returns a copy of the good file with the bytes at `offset` replaced. The type of `value`
    // sets how many bytes are written, so callers must spell out the width the file uses.
    auto withNumber = [&](std::size_t offset, auto value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    // The position of the first set stands directly after the header.
    const std::string pastEnd = withNumber(kAspectFileHeaderSize, std::int32_t{100000});
    const std::string beforeStart = withNumber(kAspectFileHeaderSize, std::int32_t{-5});
    struct Case {
        const char* name;
        std::string bytes;
        std::string title, text;
        int count;  // entries kept
    };
    const Case cases[] = {
        {"wrong signature", badSignature, "Not an Aspect File!", "   Reading: ASPECTS.BIN", 11},
        {"truncated set", truncated, "  File Read Error",
         "  Error: Input past end of file\r\n   Reading: ASPECTS.BIN", 3},
        {"shorter than a header", good.substr(0, 5), "  File Read Error",
         "  Error: Input past end of file\r\n   Reading: ASPECTS.BIN", 11},
        {"set position past the end", pastEnd, "  File Read Error",
         "  Error: Input past end of file\r\n   Reading: ASPECTS.BIN", 11},
        {"set position before the start", beforeStart, "  File Read Error",
         "  Error: Bad record number\r\n   Reading: ASPECTS.BIN", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AspectTable t;
        // Fills the table with 11 entries first. A count of 11 after the faulty load then means
        // that the old count was left alone, and 3 that it was replaced by what could be read. The
        // boxes are cleared so that only the second load is judged.
        LoadAspects(t, Write(good), 1, reporter, "ASPECTS.BIN");
        reporter.boxes.clear();
        LoadAspects(t, Write(c.bytes), 1, reporter, "ASPECTS.BIN");
        ASSERT_EQ(reporter.boxes.size(), 1U);
        EXPECT_EQ(reporter.boxes[0].title, c.title);
        EXPECT_EQ(reporter.boxes[0].text, c.text);
        EXPECT_EQ(t.gAspectCount, c.count);
        if (c.count == 11) {  // nothing new was read: every cell is none, so no aspect is found
            EXPECT_EQ(AspectOf(t, 180, 3).number, 0);
        }
    }
}

TEST_F(AspectFileTest, NegativeCountReadsNoDefinitions) {
    std::string bytes = EncodeAspectFile({TestSet()});
    const std::int16_t count = -7;
    // The count is a 16-bit number 15 bytes into the set, which itself follows the header and the
    // one 4-byte position.
    std::memcpy(bytes.data() + kAspectFileHeaderSize + 4 + 15, &count, sizeof count);
    const AspectTable t = Load(bytes);
    EXPECT_TRUE(reporter.boxes.empty());
    // The count must become 0, not -7; entry 1 is then beyond it and has no glyph.
    EXPECT_EQ(t.gAspectCount, 0);
    EXPECT_EQ(AspectOf(t, 180, 3).number, 0);
    EXPECT_EQ(AspectGlyph(t, 1, chartdata::GlyphFont{}), "");
}

TEST_F(AspectFileTest, MissingFileKeepsTheTable) {
    AspectTable t = Load(EncodeAspectFile({TestSet()}));
    // The path that is opened and the name that is shown are separate arguments; the box must
    // carry the shown one.
    LoadAspects(t, folder.Path() / "none.bin", 1, reporter, "C:\\X\\USER\\ASPECTS.BIN");
    ASSERT_EQ(reporter.boxes.size(), 1U);
    EXPECT_EQ(reporter.boxes[0].title, "  File Read Error");
    EXPECT_EQ(reporter.boxes[0].text, "  Error: \r\n   Reading: C:\\X\\USER\\ASPECTS.BIN");
    // Unlike the faults above, a missing file leaves the degree cells filled as well, so the
    // opposition is still found.
    EXPECT_EQ(AspectOf(t, 180, 3).number, 1);
}

TEST_F(AspectFileTest, WithMemoryAProblemIsShownOncePerStateOfTheFile) {
    // The drawing pass loads the file at every redraw; the live chart redraws every few seconds.
    chartdata::FileReports reports;
    const auto path = folder.Path() / "USER.BIN";
    AspectTable t;
    // Passing the same `reports` each time is what lets the second and third load know that the
    // problem was already shown.
    for (int i = 0; i < 3; ++i) LoadAspects(t, path, 1, reporter, "ASPECTS.BIN", &reports);
    EXPECT_EQ(reporter.boxes.size(), 1U) << "missing";
    // The path now exists but is no regular file, which counts as a new problem. /dev/zero has no
    // end, so a loader that tried to read it whole would not return.
    std::filesystem::create_symlink("/dev/zero", path);
    for (int i = 0; i < 3; ++i) LoadAspects(t, path, 1, reporter, "ASPECTS.BIN", &reports);
    ASSERT_EQ(reporter.boxes.size(), 2U) << "not a regular file";
    EXPECT_EQ(reporter.boxes[1].text, "  Error: Not a regular file\r\n   Reading: ASPECTS.BIN");
    std::filesystem::remove(path);
    {
        // The inner block closes the stream, so the bytes are in the file before the next load
        // opens it.
        std::ofstream out(path, std::ios::binary);
        out << EncodeAspectFile({TestSet()});
    }
    LoadAspects(t, path, 1, reporter, "ASPECTS.BIN", &reports);
    EXPECT_EQ(reporter.boxes.size(), 2U) << "read without a problem";
    std::filesystem::remove(path);
    // The problem is the same as at the start, but the good read in between has ended it, so it is
    // shown again.
    LoadAspects(t, path, 1, reporter, "ASPECTS.BIN", &reports);
    EXPECT_EQ(reporter.boxes.size(), 3U) << "missing again after a good read";
    LoadAspects(t, path, 1, reporter, "ASPECTS.BIN");
    EXPECT_EQ(reporter.boxes.size(), 4U) << "without memory every load reports";
}

TEST_F(AspectFileTest, AspectOfFindsTheAspectOfADistance) {
    const AspectTable t = Load(EncodeAspectFile({TestSet()}));
    struct Case {
        const char* name;
        double distance;
        int number;
        float angle;
    };
    // 185 lies 175 from the other side, inside the opposition's orb, and the minus sign marks the
    // far half. At 52.4 both the septile (0.97 away) and the sextile (7.6 away) are in orb, and
    // entry 5 is expected although 11 is nearer. The trine ends at 128 and entry 10 begins at 133,
    // so 129.4 finds nothing; neither does 105, between 98 and 112.
    const Case cases[] = {
        {"opposition in orb", 178.6, 1, 180},
        {"above 180 is negative", 185, -1, 180},
        {"septile cell conflict resolved to the sextile", 52.4, 5, 60},
        {"septile itself", 51.2, 11, 51.43F},
        {"trine out of orb", 129.4, 0, 0},
        {"no aspect", 105, 0, 0},
        {"conjunction at 0 uses cell 1", 0, 2, 0},
        {"distance beyond the circle", 725, 0, 0},
        {"not a number", NAN, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AspectHit hit = AspectOf(t, c.distance, 3);
        EXPECT_EQ(hit.number, c.number);
        // Without an aspect only the number 0 is promised, so the angle is left unchecked.
        if (c.number != 0) {
            EXPECT_FLOAT_EQ(hit.angle, c.angle);
        }
    }
}

TEST_F(AspectFileTest, GlyphsAndColourIndices) {
    AspectSet set = TestSet();
    set.defs.push_back(Def("DEC", 36, 1, 77));     // 12: not standard, its own glyph code
    set.defs.push_back(Def("QNT", 72.5F, 1, 78));  // 13: colour by whole part, glyph by code
    set.defs.push_back(Def("ZER", 0, 1, 79));      // 14: angle 0 without the conjunction name
    const AspectTable t = Load(EncodeAspectFile({set}));
    const chartdata::GlyphFont glyphs;  // AspectGlyphBase 194
    struct Case {
        const char* name;
        int n;
        std::string glyph;
        int colour;
    };
    // A standard aspect's glyph is the base 194 plus its colour index: 194 + 1 is \xC3 for the
    // opposition, 194 + 10 is \xCC for the septile. Entries 12 and 13 show their own codes, 77 "M"
    // and 78 "N". An existing entry without a matching colour gets index 0, while a number outside
    // the table gets -1.
    const Case cases[] = {
        {"opposition", 1, "\xC3", 1},
        {"conjunction", 2, "\xC2", 0},
        {"septile", 11, "\xCC", 10},
        {"non-standard 36", 12, "M", 0},
        {"72.5 takes quintile colour", 13, "N", 8},
        {"angle 0 without CNJ", 14, "", 0},
        {"zero", 0, "", -1},
        {"beyond the count", 15, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AspectGlyph(t, c.n, glyphs), c.glyph);
        EXPECT_EQ(AspectColourIndex(t, c.n), c.colour);
    }
}

// A wheel of radius 100 centred at (200, 200) with 0 Aries at the left.
struct AspectScene {
    chartdata::ChartState charts;
    RenderState state;
    testsupport::RecordingSurface surface{400, 400};
    testsupport::RecordingReporter reporter;
    AspectTable table;

    // Takes pairs of body number and longitude in degrees.
    explicit AspectScene(const std::vector<std::pair<int, double>>& bodies) {
        testsupport::ChartSpec fixture;
        // One character per body number; bodies that aren't listed stay '0', so the longitudes the
        // fixture gives them play no part in the drawing.
        std::string mask(32, '0');
        for (auto& [b, lon] : bodies) {
            fixture.longitudes[static_cast<std::size_t>(b)] = lon;
            mask[static_cast<std::size_t>(b)] = '1';
        }
        charts.Charts[0] = testsupport::MakeChartRecord(fixture);
        charts.Charts[0].SetBodyCount(29);
        maskText = mask;
        state.geometry.cx = 200;
        state.geometry.cy = 200;
        state.geometry.R = 100;
    }
    // Loads and draws with the same reporter, so an empty box list afterwards vouches for both
    // steps. The folder is gone when this returns; the table keeps what was loaded.
    void Draw(const AspectSet& set) {
        testsupport::TempFolder folder;
        const auto path = folder.Path() / "a.bin";
        WriteAspectFileBytes(path, EncodeAspectFile({set}));
        LoadAspects(table, path, 1, reporter, "a.bin");
        // The radius 100 equals geometry.R, so the line ends can be worked out from the wheel
        // circle.
        DrawAspects(surface, charts.Charts[0], state, table, maskText, 100, reporter);
    }
    std::string maskText;
};

TEST(DrawAspects, ThinsParallelLinesAndSkipsConjunctions) {
    // Mars 10, Jupiter 100, Saturn 101: both squares from Mars, a conjunction between the two.
    // Saturn stands next in longitude to Jupiter, already joined to Mars by the same square, so
    // only Mars-Jupiter is drawn. The pair is met from both ends, and drawn once.
    AspectScene scene({{4, 10}, {5, 100}, {6, 101}});
    // Mars and Saturn are 91° apart, within the square's orb of 8, so the missing second line is
    // due to the thinning and not to the orb.
    scene.Draw(TestSet());
    EXPECT_TRUE(scene.reporter.boxes.empty());
    const auto lines = scene.surface.RecordsOf("Line");
    ASSERT_EQ(lines.size(), 1U);
    // PolarToScreen at radius 100: 10° → (200 − 100 cos 10°, 200 + 100 sin 10°) = (102, 217);
    // 100° → (217, 298).
    const Point mars{102, 217};
    const Point jupiter{217, 298};
    EXPECT_EQ(lines[0].points, (std::vector<Point>{mars, jupiter}));
    // One glyph for the one line: the pair left out must not leave a glyph behind.
    EXPECT_EQ(scene.surface.CountOf("TextAt"), 1);
}

TEST(DrawAspects, LineTakesTheAspectColourAndGlyphAtTheMiddle) {
    AspectScene scene({{4, 0}, {5, 180}});
    // Index 1 is the opposition's colour index, the one the two bodies 180° apart must pick.
    scene.state.colours.gColorScheme.AspectColor[1] = 0x0000FF;
    scene.state.fontTable[0].sizePoints = 10;
    scene.Draw(TestSet());
    const auto lines = scene.surface.RecordsOf("Line");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].colour, 0x0000FFU);
    EXPECT_EQ(scene.surface.Foreground(), kBlack);  // the colour is given back
    const auto texts = scene.surface.RecordsOf("TextAt");
    ASSERT_EQ(texts.size(), 1U);
    // Midpoint (200, 200); a one-character text is 8 × 16 pixels at 10 points.
    EXPECT_EQ(texts[0].points[0], (Point{196, 192}));
    EXPECT_EQ(texts[0].text, "\xC3");
}

TEST(DrawAspects, SameLongitudeAndUnusableValuesDrawNothing) {
    // Bodies 4 and 5 form an exact conjunction, which gets no line. The other two longitudes are
    // not a number and far beyond any circle; they must be passed over without a message.
    AspectScene scene({{4, 50}, {5, 50}, {6, NAN}, {7, 1e300}});
    scene.Draw(TestSet());
    EXPECT_TRUE(scene.reporter.boxes.empty());
    EXPECT_EQ(scene.surface.CountOf("Line"), 0);
}

TEST(DrawAspects, TheMoonTakesOrb2AndTheSunOrb1) {
    AspectSet set;
    set.defs = {Def("SQR", 90, 0)};
    // Orb[0] is Orb1, Orb[1] is Orb2 and Orb[2] is Orb3. The three differ so that the separation
    // shows which one was used: 95 is 5 off the square and 93 is 3 off.
    set.defs[0].Orb = {6, 4, 1, 0, 0};
    struct Case {
        const char* name;
        int body;
        double separation;  // degrees from the body to Neptune
        int lines;
    };
    const Case cases[] = {
        // 95° apart: only the Sun's orb of 6 covers the pair.
        {"Moon", 0, 95, 0},
        {"Sun", 1, 95, 1},
        {"Mars", 4, 95, 0},
        // 93° apart: the Moon's orb of 4 covers it, the orb of 1 of other bodies does not.
        {"Moon within Orb2", 0, 93, 1},
        {"Mars beyond Orb3", 4, 93, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Neptune is body 8 and stands at 105 or 103, with the body under test at 10. A new scene
        // for each case keeps the recorded lines from adding up.
        AspectScene scene({{c.body, 10}, {8, 10 + c.separation}});
        scene.Draw(set);
        // Each pair is visited from both ends; the far end (Neptune) takes Orb3, so the Sun's
        // square is drawn once, from its own end.
        EXPECT_EQ(scene.surface.CountOf("Line"), c.lines);
    }
}

}  // namespace
}  // namespace rdisc::render
