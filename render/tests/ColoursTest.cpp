/*
 * Checks colour splitting, lightness and glyph contrast, the scoped foreground colour, the binary
 * scheme record and the loading of colour settings. The scheme tests fill a patterned scheme with
 * SampleScheme, encode or save it, and compare chosen bytes or fields. The settings tests drive
 * LoadColorOptions either through MapReader, which needs no settings file, or through a settings
 * file in a temporary folder, then inspect the ColourState and the messages recorded.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "render/Colours.h"
#include "render/Messages.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/RecordingSurface.h"

namespace rdisc::render {
namespace {

using testsupport::RecordingReporter;
using testsupport::TempFolder;

TEST(Colours, SplitRGBTakesRedFromTheLowByte) {
    // The lowest byte 0x56 is red, 0x34 green and 0x12 blue, so MakeColour(1, 2, 3) has to pack to
    // 0x030201 for the next check to hold.
    EXPECT_EQ(SplitRGB(0x00123456), (Rgb{0x56, 0x34, 0x12}));
    EXPECT_EQ(SplitRGB(MakeColour(1, 2, 3)), (Rgb{1, 2, 3}));
}

// Lightness = Int(((hi + lo) × 240 + 256) / 512 + 0.5), worked out per row.
TEST(Colours, LightnessAndGlyphColour) {
    struct Case {
        const char* name;
        Colour colour;
        int lightness;
        Colour glyph;
    };
    // hi and lo are the largest and smallest of the three components: navy has 128 and 0, so 128 ×
    // 240 + 256 = 30976. In these rows the glyph is white up to lightness 61 and black from 120.
    const Case cases[] = {
        {"black: 256 / 512 = 0.5 -> 1", 0x000000, 1, kWhite},
        {"white: 122656 / 512 = 239.56 -> 240", 0xFFFFFF, 240, kBlack},
        {"pure red: 61456 / 512 = 120.03 -> 120, the tie reads light", 0x0000FF, 120, kBlack},
        {"navy: 30976 / 512 = 60.5 -> 61", MakeColour(0, 0, 128), 61, kWhite},
        {"yellow: hi 255, lo 0 -> 120", MakeColour(255, 255, 0), 120, kBlack},
        {"silver: 92416 / 512 = 180.5 -> 181", 0xC0C0C0, 181, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lightness(c.colour), c.lightness);
        EXPECT_EQ(GlyphColourOn(c.colour), c.glyph);
    }
}

TEST(Colours, SetForeColourReturnsThePreviousColour) {
    testsupport::RecordingSurface surface(10, 10);
    surface.SetForeground(0x112233);
    EXPECT_EQ(SetForeColour(surface, 0x445566), 0x112233U);
    EXPECT_EQ(surface.Foreground(), 0x445566U);
    {
        // The inner block ends the guard's life, and its destructor must put 0x445566 back before
        // the last check.
        ForeColourGuard guard(surface, 0x00FF00);
        EXPECT_EQ(surface.Foreground(), 0x00FF00U);
    }
    EXPECT_EQ(surface.Foreground(), 0x445566U);
}

// Each sign and aspect slot gets its own value, so a shifted or swapped entry shows up; the
// twelfth sign is 0x010203 × 12 = 0x0C1824. The last body and extra slots are set to prove that
// the arrays are written to their ends, and the negative Count proves that its sign survives.
ColorScheme SampleScheme(const std::string& fileName) {
    ColorScheme s;
    s.Title = "Test scheme";
    s.FileName = fileName;
    s.Ext = "CKY";
    for (std::size_t i = 0; i < s.SignColor.size(); ++i) {
        s.SignColor[i] = static_cast<Colour>(0x010203 * (i + 1));
    }
    for (std::size_t i = 0; i < s.AspectColor.size(); ++i) {
        s.AspectColor[i] = static_cast<Colour>(0x100000 + i);
    }
    s.BodyColor[31] = 0xABCDEF;
    s.Extra[63] = 0x00FEDCBA;
    s.Count = -2;
    return s;
}

// Reads four bytes, lowest first. There is no bounds check, so the caller must know that at + 4
// lies within the string.
std::uint32_t LongAt(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the cast to unsigned char, a byte from 0x80 up could be sign-extended where char
        // is signed, and would set all the higher bits.
        v |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    }
    return v;
}

// Offsets of the scheme record: FileName at 20, AspectColor at 163, SignColor at 239, Count at
// 383, Extra at 385, 641 bytes in all.
TEST(ColourSchemeFile, EncodesAtTheRecordOffsetsAndRoundTrips) {
    const ColorScheme s = SampleScheme("MINE.CKY");
    const std::string bytes = EncodeColorScheme(s);
    // Asserted rather than expected, because the reads below index up to the last byte.
    ASSERT_EQ(bytes.size(), 641U);
    // The eight characters are padded with four blanks to the field's width of twelve; decoding
    // keeps the blanks, as the check on back.FileName shows.
    EXPECT_EQ(bytes.substr(20, 12), "MINE.CKY    ");
    EXPECT_EQ(LongAt(bytes, 163), 0x100000U);
    EXPECT_EQ(LongAt(bytes, 239), 0x010203U);
    EXPECT_EQ(LongAt(bytes, 239 + 44), 0x010203U * 12);
    // Count takes two bytes: -2 is 0xFFFE, and its low byte 0xFE comes first.
    EXPECT_EQ(static_cast<unsigned char>(bytes[383]), 0xFE);
    // Slot 63 starts 63 × 4 = 252 bytes into Extra and ends exactly at byte 641.
    EXPECT_EQ(LongAt(bytes, 385 + 252), 0x00FEDCBAU);

    const ColorScheme back = DecodeColorScheme(bytes);
    EXPECT_EQ(back.FileName, "MINE.CKY    ");
    EXPECT_EQ(back.SignColor, s.SignColor);
    EXPECT_EQ(back.AspectColor, s.AspectColor);
    EXPECT_EQ(back.BodyColor, s.BodyColor);
    EXPECT_EQ(back.Extra, s.Extra);
    EXPECT_EQ(back.Count, -2);
    // Encoding again also covers Title and Ext, which are not compared one by one.
    EXPECT_EQ(EncodeColorScheme(back), bytes);
}

TEST(ColourSchemeFile, ShortFileOverwritesOnlyWhatItDelivered) {
    TempFolder folder;
    const auto path = (folder.Path() / "SHORT.CKY").string();
    const std::string full = EncodeColorScheme(SampleScheme("SHORT.CKY"));
    // 239 + 4 = 243 bytes end just after the first sign colour. The stream is a temporary, so the
    // file is closed before it is loaded.
    std::ofstream(path, std::ios::binary) << full.substr(0, 243);  // up to sign colour 1
    ColorScheme scheme;
    scheme.SignColor.fill(0x777777);
    // A false result does not mean an untouched scheme: the first sign has already been replaced,
    // while the second keeps its filler.
    EXPECT_FALSE(LoadColorScheme(path, scheme));
    EXPECT_EQ(scheme.SignColor[0], 0x010203U);
    EXPECT_EQ(scheme.SignColor[1], 0x777777U);
}

TEST(ColourSchemeFile, SaveThenLoad) {
    TempFolder folder;
    const auto path = (folder.Path() / "OURS.CKY").string();
    ASSERT_TRUE(SaveColorScheme(path, SampleScheme("OURS.CKY")));
    ColorScheme scheme;
    ASSERT_TRUE(LoadColorScheme(path, scheme));
    EXPECT_EQ(scheme.SignColor, SampleScheme("OURS.CKY").SignColor);
    // With no file at all there is nothing to deliver, so the scheme loaded before stays whole.
    EXPECT_FALSE(LoadColorScheme((folder.Path() / "NONE.CKY").string(), scheme));
    EXPECT_EQ(scheme.SignColor, SampleScheme("OURS.CKY").SignColor);
}

// A fake settings reader over a map of key → value; absent keys give the default.
IniReader MapReader(const std::map<std::string, std::string>& values) {
    // The map is captured by copy, because callers pass a temporary that is gone before the reader
    // is used.
    return [values](std::string_view section, std::string_view key, std::string_view def) {
        EXPECT_EQ(section, "Color Options");
        const auto it = values.find(std::string(key));
        return it == values.end() ? std::string(def) : it->second;
    };
}

TEST(ColourOptions, ReadsTheSwitchesAndLoadsTheNamedScheme) {
    TempFolder folder;
    // Stored in lower case: the suite's names match without regard to case.
    ASSERT_TRUE(SaveColorScheme((folder.Path() / "mine.cky").string(), SampleScheme("X")));
    ColourState state;
    RecordingReporter reporter;
    // MapReader finds exact keys only, so "Signs in Positons" must be spelled just as the loader
    // asks for it; otherwise the default would come back instead of -3.
    LoadColorOptions(MapReader({{"Color Scheme File", " MINE.CKY "},
                                {"Signs in Rings", "1"},
                                {"No Colors", "abc"},
                                {"Aspect Lines", "0"},
                                {"Signs in Positons", "-3"}}),
                     folder.Path().string(), state, &reporter);
    // The blanks around the stored name are trimmed before the file is looked up.
    EXPECT_EQ(state.gColorOptions.SchemeFile, "MINE.CKY");
    EXPECT_EQ(state.gColorOptions.SignsInRings, 1);
    EXPECT_EQ(state.gColorOptions.NoColors, 0);  // not a number: the default
    EXPECT_EQ(state.gColorOptions.AspectLines, 0);
    // A switch keeps the number it was given and is not reduced to 0 or 1.
    EXPECT_EQ(state.gColorOptions.SignsInPositions, -3);
    EXPECT_EQ(state.gColorScheme.SignColor[11], 0x010203U * 12);
    EXPECT_TRUE(reporter.boxes.empty());
}

TEST(ColourOptions, TwelveCharacterNameIsCutToEleven) {
    ColourState state;
    LoadColorOptions(MapReader({{"Color Scheme File", "ABCDEFGH.CKY"}}), "/nonexistent", state,
                     nullptr);
    // The setting holds eleven characters, one fewer than the record's FileName field, so the
    // final Y is lost.
    EXPECT_EQ(state.gColorOptions.SchemeFile, "ABCDEFGH.CK");
}

TEST(ColourOptions, SchemeThatRecordsItsOwnNameIsReadOnce) {
    TempFolder folder;
    const auto path = (folder.Path() / "ONCE.CKY").string();
    ASSERT_TRUE(SaveColorScheme(path, SampleScheme("ONCE.CKY")));
    ColourState state;
    const auto read = MapReader({{"Color Scheme File", "ONCE.CKY"}});
    LoadColorOptions(read, folder.Path().string(), state, nullptr);
    // The file changes on disk between two loads into the same state. The scheme in force already
    // carries the name ONCE.CKY from its own record, so the second load leaves the file alone and
    // the old first sign remains.
    ColorScheme changed = SampleScheme("ONCE.CKY");
    changed.SignColor[0] = 0x123456;
    ASSERT_TRUE(SaveColorScheme(path, changed));
    LoadColorOptions(read, folder.Path().string(), state, nullptr);
    EXPECT_EQ(state.gColorScheme.SignColor[0], 0x010203U);
}

TEST(ColourOptions, MissingSchemeKeepsTheSchemeInForceSilently) {
    TempFolder folder;
    ColourState state;
    // A filler colour tells a scheme left in force from one that was reset to zeros.
    state.gColorScheme.SignColor.fill(0x00AA00);
    RecordingReporter reporter;
    LoadColorOptions(MapReader({}), folder.Path().string(), state, &reporter);
    EXPECT_EQ(state.gColorOptions.SchemeFile, "DEFAULT.CKY");
    EXPECT_EQ(state.gColorScheme.SignColor[5], 0x00AA00U);
    EXPECT_TRUE(reporter.boxes.empty());
}

TEST(ColourOptions, ASettingsFileOrSchemeThatIsNoRegularFileIsNeverRead) {
    TempFolder folder;
    // Vantor.Ini a link to /dev/zero, the scheme a FIFO: neither may hang or fill the memory.
    std::filesystem::create_symlink("/dev/zero", folder.Path() / "Vantor.Ini");
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    ASSERT_EQ(mkfifo((folder.Path() / "DEFAULT.CKY").c_str(), 0600), 0);
    alarm(20);  // a blocked read ends the test instead of the run
    ColourState state;
    state.gColorScheme.SignColor.fill(0x00AA00);
    RecordingReporter reporter;
    LoadColorOptions(folder.Path().string(), state, &reporter);
    EXPECT_FALSE(LoadColorScheme((folder.Path() / "DEFAULT.CKY").string(), state.gColorScheme));
    // Cancels the pending alarm, whose signal would otherwise strike a later test in the same
    // process.
    alarm(0);
    EXPECT_EQ(state.gColorOptions.SchemeFile, "DEFAULT.CKY") << "the defaults of a missing file";
    EXPECT_EQ(state.gColorScheme.SignColor[5], 0x00AA00U);
    const std::string shown = (folder.Path() / "Vantor.Ini").string();
    // The whole list is compared, so the settings file gives exactly one message and the
    // unreadable scheme adds none.
    EXPECT_EQ(reporter.boxes,
              (std::vector<RecordingReporter::Box>{{"Not a regular file\nReading " + shown, ""}}));
}

TEST(ColourOptions, NameReachingOutsideTheFolderIsRefused) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "inner");
    // The scheme lies one level above the folder handed to the loader, so a name that climbed out
    // would find a real file and turn the first sign into 0x010203.
    ASSERT_TRUE(SaveColorScheme((folder.Path() / "EVIL.CKY").string(), SampleScheme("E")));
    struct Case {
        const char* name;
    };
    // The longest name, with its single backslash, has eleven characters and so fits the setting
    // uncut; the message can therefore be compared with the full name.
    const Case cases[] = {{"..\\EVIL.CKY"}, {"/EVIL.CKY"}, {"C:EVIL.CKY"}, {".."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourState state;
        RecordingReporter reporter;
        LoadColorOptions(MapReader({{"Color Scheme File", c.name}}),
                         (folder.Path() / "inner").string(), state, &reporter);
        EXPECT_EQ(state.gColorScheme.SignColor[0], 0U);
        ASSERT_EQ(reporter.boxes.size(), 1U);
        EXPECT_EQ(reporter.boxes[0].text, std::string(kSchemeNameRefusedPrefix) + c.name +
                                              std::string(kSchemeNameRefusedSuffix));
    }
}

TEST(ColourOptions, EmptyNameLoadsNothingSilently) {
    TempFolder folder;
    ColourState state;
    RecordingReporter reporter;
    // Two blanks trim to an empty name. As the key is present, DEFAULT.CKY does not step in, and
    // unlike a refused name it raises no message.
    LoadColorOptions(MapReader({{"Color Scheme File", "  "}}), folder.Path().string(), state,
                     &reporter);
    EXPECT_EQ(state.gColorOptions.SchemeFile, "");
    EXPECT_TRUE(reporter.boxes.empty());
}

TEST(ColourOptions, ReadsTheSuiteSettingsFile) {
    TempFolder folder;
    // The lines end in CR LF, and the CR must not become part of the scheme name. The file name is
    // in lower case here and mixed case in the test with the link; both are found.
    std::ofstream(folder.Path() / "vantor.ini")
        << "[Color Options]\r\nColor Scheme File=OURS.CKY\r\nNo Colors=1\r\n";
    ASSERT_TRUE(SaveColorScheme((folder.Path() / "OURS.CKY").string(), SampleScheme("X")));
    ColourState state;
    LoadColorOptions(folder.Path().string(), state, nullptr);
    EXPECT_EQ(state.gColorOptions.SchemeFile, "OURS.CKY");
    EXPECT_EQ(state.gColorOptions.NoColors, 1);
    // Aspect Lines is absent from the file, so this is its default, which is on, unlike that of No
    // Colors.
    EXPECT_EQ(state.gColorOptions.AspectLines, 1);
    EXPECT_EQ(state.gColorScheme.SignColor[0], 0x010203U);
}

TEST(ColourOptions, NoSettingsFileLoadsTheDefaultScheme) {
    TempFolder folder;
    ASSERT_TRUE(SaveColorScheme((folder.Path() / "DEFAULT.CKY").string(), SampleScheme("D")));
    ColourState state;
    // With no settings file, each option takes its default, and DEFAULT.CKY is still looked up and
    // loaded from the folder.
    LoadColorOptions(folder.Path().string(), state, nullptr);
    EXPECT_EQ(state.gColorOptions.SchemeFile, "DEFAULT.CKY");
    EXPECT_EQ(state.gColorOptions.NoColors, 0);
    EXPECT_EQ(state.gColorOptions.AspectLines, 1);
    EXPECT_EQ(state.gColorOptions.SignsInRings, 0);
    EXPECT_EQ(state.gColorScheme.SignColor[0], 0x010203U);
}

TEST(ColourSchemeFile, DemoSchemeRecordsItsNameAndHasReadableSigns) {
    const ColorScheme demo = DemoColorScheme("DEMO.CKY");
    EXPECT_EQ(demo.FileName, "DEMO.CKY    ");
    // Fire and earth (lightness 100 and 83) take white glyphs, air and water (120, 136) black.
    EXPECT_EQ(GlyphColourOn(demo.SignColor[0]), kWhite);
    EXPECT_EQ(GlyphColourOn(demo.SignColor[1]), kWhite);
    EXPECT_EQ(GlyphColourOn(demo.SignColor[2]), kBlack);
    EXPECT_EQ(GlyphColourOn(demo.SignColor[3]), kBlack);
    // Comparing encoded bytes brings in every field of the record at once, blank padding included.
    EXPECT_EQ(EncodeColorScheme(DecodeColorScheme(EncodeColorScheme(demo))),
              EncodeColorScheme(demo));
}

}  // namespace
}  // namespace rdisc::render
