/*
 * Pins down how saved wheel preferences, chart defaults and glyph font settings come back from
 * disk, and what replaces them when a file is missing, short or cut off. The preference tests
 * encode a block and decode it again. The user defaults tests write a file below a temporary
 * program folder, point a ChartState at that folder and check both the state and the message boxes
 * recorded by the reporter. The glyph font tests do the same with an INI file. Several tests first
 * put wrong values into the target, so a loader that leaves a field alone is caught.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "chartdata/BodyMask.h"
#include "chartdata/ChartState.h"
#include "chartdata/GlyphFont.h"
#include "chartdata/IniFile.h"
#include "chartdata/Messages.h"
#include "chartdata/UserDefaults.h"
#include "chartdata/WheelPrefs.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::chartdata {
namespace {

using testsupport::RecordingReporter;
using testsupport::TempFolder;

// The explicit length 2 keeps the NUL, where a plain C string would stop. The two bytes plus
// twelve digits make the fixed 14 characters.
const std::string kBuiltInDefaults = std::string("\x08\x00", 2) + "000000000000";

// The values differ from the defaults and include negative numbers, the 16-bit limits and a lone
// sign bit. The four floats are exact in single precision, so comparing with == after a round trip
// is sound.
WheelPrefs SamplePrefs() {
    WheelPrefs p;
    p.PrefA = -3;
    p.PrefB = 7;
    p.ShowMask = {0x1, static_cast<std::int32_t>(0x80000000u), 0x7FFFFFFF, 0x12345678};
    p.AspectMask = {0x3FF, 0, -1, 0x55AA};
    p.RingInt = {1, -2, 300, -32768};
    p.RingSingle = {0.5f, -1.25f, 1e6f, 0.0f};
    p.PrefC = 32767;
    return p;
}

// Creates only the folder and returns the path. The file itself is left to the caller, because
// std::ofstream does not create missing directories. The path must stay the one ReadUserDefaults
// derives from programFolder.
std::filesystem::path MakeUserFolder(const TempFolder& folder) {
    std::filesystem::create_directories(folder.Path() / "USER");
    return folder.Path() / "USER" / "USER.DFL";
}

TEST(WheelPrefs, DefaultsMatchTheirBitStrings) {
    const WheelPrefs p;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.ShowMask[static_cast<std::size_t>(i)],
                  BitStringToLong("11111111111110010000000000000000"));
        EXPECT_EQ(p.AspectMask[static_cast<std::size_t>(i)],
                  BitStringToLong("11111111110110000000000000000000"));
    }
    EXPECT_EQ(p.PrefA, 1);
    EXPECT_EQ(p.PrefB, 1);
    EXPECT_EQ(p.PrefC, 1);
    EXPECT_EQ(p.RingInt, (std::array<std::int16_t, 4>{}));
}

// The fields lie back to back, low byte first: PrefA at 0, PrefB at 2, ShowMask at 4, AspectMask
// at 20, RingInt at 36, RingSingle at 44 and PrefC at 60, which ends the block at 62 bytes. Moving
// or resizing a field shifts all those after it and breaks files already written.
TEST(WheelPrefs, BlockRoundTripsAtItsOffsets) {
    const WheelPrefs p = SamplePrefs();
    const std::string block = EncodeWheelPrefs(p);
    ASSERT_EQ(block.size(), kWheelPrefsSize);
    // -3 is 0xFFFD in 16 bits, so the low byte 0xFD comes first. Without the cast, a signed char
    // would compare as -3 and not as 253.
    EXPECT_EQ(static_cast<unsigned char>(block[0]), 0xFD);   // PrefA -3 at offset 0
    EXPECT_EQ(static_cast<unsigned char>(block[4]), 0x01);   // ShowMask[0] at offset 4
    // ShowMask[1] fills bytes 8 to 11, so the top byte of 0x80000000 is the last of them.
    EXPECT_EQ(static_cast<unsigned char>(block[11]), 0x80);  // ShowMask[1] sign bit
    EXPECT_EQ(static_cast<unsigned char>(block[36]), 0x01);  // RingInt[0] at offset 36
    EXPECT_EQ(static_cast<unsigned char>(block[60]), 0xFF);  // PrefC at offset 60
    EXPECT_EQ(static_cast<unsigned char>(block[61]), 0x7F);
    // The decoder returns an optional, and an empty one never equals p, so this also proves that
    // decoding succeeded.
    EXPECT_EQ(DecodeWheelPrefs(block), p);
    // 61 bytes cut PrefC in half. A short block must give no result at all, not a partly filled
    // one.
    EXPECT_FALSE(DecodeWheelPrefs(block.substr(0, 61)).has_value());
}

TEST(UserDefaults, WrittenFileReadsBack) {
    TempFolder folder;
    const auto path = MakeUserFolder(folder);
    // The literal is split after the two bytes because a hex escape takes in every hex digit that
    // follows, so "\x02" joined to "0011" would be read as one oversized escape.
    const std::string defaults = std::string("\x06\x02", 2) + "001100000200";
    ASSERT_TRUE(WriteUserDefaults(path, defaults, SamplePrefs()));
    ChartState state;
    state.programFolder = folder.Path();
    RecordingReporter reporter;
    EXPECT_TRUE(ReadUserDefaults(state, reporter));
    EXPECT_TRUE(reporter.boxes.empty());
    EXPECT_EQ(state.gChartDefaults, defaults);
    EXPECT_EQ(state.gWheelPrefs, SamplePrefs());
}

// These files are unusual but well formed, so reading succeeds without a message. Whatever the
// file cannot supply falls back to its default, and a bad block does not cost the chart defaults
// read before it.
TEST(UserDefaults, OddFilesKeepTheDefaultsTheyCannotReplace) {
    const std::string defaults = std::string("\x09\x01", 2) + "100000000300";
    struct Case {
        const char* name;
        // The items, then an optional block. std::nullopt writes no block, while an empty string
        // writes one of length zero, and the reader must treat both as no preferences.
        UserDefaultsContent content;
        std::string chartDefaults;
        bool prefsRead;
        bool reported;
    };
    const Case cases[] = {
        {"complete",
         {{defaults, "C:\\V", "x", "12", "C:\\V\\a.b"}, EncodeWheelPrefs(SamplePrefs())},
         defaults,
         true,
         false},
        {"block of length 40 skipped",
         {{defaults, "", "", "", ""}, std::string(40, '\x11')},
         defaults,
         false,
         false},
        {"only item 1", {{defaults}, std::nullopt}, defaults, false, false},
        {"no block", {{defaults, "", "", "", ""}, std::nullopt}, defaults, false, false},
        {"empty block", {{defaults, "", "", "", ""}, std::string()}, defaults, false, false},
        // The chart defaults are always 14 characters, cut or padded with blanks.
        {"long item 1 cut", {{defaults + "XYZ"}, std::nullopt}, defaults, false, false},
        {"short item 1 padded",
         {{"\x09"
           "1"},
          std::nullopt},
         "\x09"
         "1" +
             std::string(12, ' '),
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_TRUE(WriteUserDefaults(MakeUserFolder(folder), c.content));
        ChartState state;
        state.programFolder = folder.Path();
        state.gWheelPrefs.PrefA = 99;  // the reader sets the preferences in every case
        RecordingReporter reporter;
        EXPECT_EQ(ReadUserDefaults(state, reporter), !c.reported);
        EXPECT_EQ(state.gChartDefaults, c.chartDefaults);
        EXPECT_EQ(state.gWheelPrefs, c.prefsRead ? SamplePrefs() : WheelPrefs{});
        EXPECT_EQ(reporter.boxes.empty(), !c.reported);
    }
}

// Unlike a block of the wrong length, a file that ends in the middle of a value is an error: the
// read returns false and shows one box. Values completed before the cut are kept, and the rest are
// defaults.
TEST(UserDefaults, DamagedFilesAreReportedWithTheirPath) {
    const std::string defaults = std::string("\x09\x01", 2) + "100000000300";
    UserDefaultsContent whole{{defaults, "", "", "", ""}, EncodeWheelPrefs(SamplePrefs())};
    TempFolder source;
    const auto wholePath = MakeUserFolder(source);
    ASSERT_TRUE(WriteUserDefaults(wholePath, whole));
    const std::vector<std::uint8_t> bytes = testsupport::ReadFileBytes(wholePath);
    struct Case {
        const char* name;
        std::size_t length;
        std::string chartDefaults;
    };
    // Nine bytes end within the 14 characters of item 1, so the built-in defaults stay. Seventeen
    // bytes already hold the whole item and stop in the next length, so the file's chart defaults
    // survive. Losing just the last byte still discards the entire preference block.
    const Case cases[] = {
        {"cut inside item 1", 9, kBuiltInDefaults},
        {"cut inside a length", 17, defaults},
        {"cut inside the block", bytes.size() - 1, defaults},
        {"one byte", 1, kBuiltInDefaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = MakeUserFolder(folder);
        {
            // The enclosing braces destroy the stream, which flushes and closes the file before
            // ReadUserDefaults opens it.
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(c.length));
        }
        ChartState state;
        state.programFolder = folder.Path();
        RecordingReporter reporter;
        EXPECT_FALSE(ReadUserDefaults(state, reporter));
        EXPECT_EQ(state.gChartDefaults, c.chartDefaults);
        EXPECT_EQ(state.gWheelPrefs, WheelPrefs{});
        ASSERT_EQ(reporter.boxes.size(), 1u);
        EXPECT_EQ(reporter.boxes[0].text, "Input past end of file\r" + path.string());
    }
}

TEST(UserDefaults, MissingFileGivesBuiltInDefaultsSilently) {
    TempFolder folder;
    ChartState state;
    state.programFolder = folder.Path();
    // Stale values go in first, to show that a missing file resets the state and does not merely
    // leave it untouched.
    state.gChartDefaults = "junk";
    state.gWheelPrefs = SamplePrefs();
    RecordingReporter reporter;
    EXPECT_TRUE(ReadUserDefaults(state, reporter));
    EXPECT_EQ(state.gChartDefaults, kBuiltInDefaults);
    EXPECT_EQ(state.gWheelPrefs, WheelPrefs{});
    EXPECT_TRUE(reporter.boxes.empty());
}

TEST(GlyphFont, MissingFileGivesBuiltInValues) {
    TempFolder folder;
    GlyphFont font;
    // A leftover value that loading must replace with the built-in 161.
    font.PlanetGlyphBase = 5;
    LoadGlyphFont(font, folder.Path());
    EXPECT_EQ(font.gGlyphFontName, "AstroQRN");
    EXPECT_EQ(font.gBitmapFontName, "");
    EXPECT_EQ(font.PlanetGlyphBase, 161);
    EXPECT_EQ(font.SignGlyphBase, 145);
    EXPECT_EQ(font.AspectGlyphBase, 194);
    EXPECT_EQ(font.ExtraGlyphBase, 192);
    EXPECT_EQ(font.RetroGlyphCode, 209);
    EXPECT_EQ(font.DegreeGlyphCode, 210);
}

TEST(GlyphFont, ReadsFaceAndCodesFromTheFile) {
    struct Case {
        const char* name;
        const char* bitmapFonts;
        const char* degree;  // nullptr = key not written
        const char* bitmapName;
        int degreeCode;
    };
    // A nonzero "Bitmap Fonts" value also fills gBitmapFontName with the face name, while 0 leaves
    // it empty. 211.6 becomes 212, where truncation would give 211.
    const Case cases[] = {
        {"vector font", "0", "211", "", 211},
        {"bitmap font", "3", "211", "MySymbols", 211},
        {"missing degree key reads as 0", "0", nullptr, "", 0},
        {"codes are rounded", "0", "211.6", "", 212},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder.Path() / "DezizIVI.ini";
        // The blanks around the name must be gone when it is read, since the test expects plain
        // "MySymbols".
        ASSERT_TRUE(WriteIniString("Astrofont", "Fontname", "  MySymbols  ", file));
        ASSERT_TRUE(WriteIniString("Astrofont", "Bitmap Fonts", c.bitmapFonts, file));
        ASSERT_TRUE(WriteIniString("Character Set", "Aries", "100", file));
        ASSERT_TRUE(WriteIniString("Character Set", "Moon", "200", file));
        ASSERT_TRUE(WriteIniString("Character Set", "Sun", "50", file));  // not read
        ASSERT_TRUE(WriteIniString("Character Set", "Conjunction", "230", file));
        ASSERT_TRUE(WriteIniString("Character Set", "PLPluto", "231", file));
        ASSERT_TRUE(WriteIniString("Character Set", "Retrograde", "232", file));
        if (c.degree != nullptr) {
            ASSERT_TRUE(WriteIniString("Character Set", "Degree", c.degree, file));
        }
        ChartState state;
        state.programFolder = folder.Path();
        // This overload takes the folder from state.programFolder and stores the result in
        // state.gGlyphFont.
        LoadGlyphFont(state);
        const GlyphFont& font = state.gGlyphFont;
        EXPECT_EQ(font.gGlyphFontName, "MySymbols");
        EXPECT_EQ(font.gBitmapFontName, c.bitmapName);
        EXPECT_EQ(font.SignGlyphBase, 100);
        // Moon 200 puts the Sun at 201 and Poseidon (body 29) at 229 whatever "Sun" says.
        EXPECT_EQ(font.PlanetGlyphBase, 200);
        EXPECT_EQ(font.PlanetGlyphBase + 1, 201);
        EXPECT_EQ(font.AspectGlyphBase, 230);
        EXPECT_EQ(font.ExtraGlyphBase, 231);
        EXPECT_EQ(font.RetroGlyphCode, 232);
        EXPECT_EQ(font.DegreeGlyphCode, c.degreeCode);
    }
}

TEST(GlyphFont, FileNameIsFoundWithoutRegardToCase) {
    TempFolder folder;
    // Only the font name is written. Once the file is found, absent codes become 0, not the
    // built-in values that a missing file gives, so the 0 checked below also shows that the file
    // was opened.
    ASSERT_TRUE(WriteIniString("Astrofont", "Fontname", "Other", folder.Path() / "dezizivi.INI"));
    GlyphFont font;
    LoadGlyphFont(font, folder.Path(), kGlyphFontFile);
    EXPECT_EQ(font.gGlyphFontName, "Other");
    EXPECT_EQ(font.PlanetGlyphBase, 0) << "a key missing from an existing file reads as 0";
}

}  // namespace
}  // namespace rdisc::chartdata
