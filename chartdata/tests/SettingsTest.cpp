/*
 * Checks how RDISC.INI becomes a Settings value and goes back to text, together with the number
 * readers, the twips conversion and the suite title. Tables of cases put one stored text at a time
 * into a temporary folder, load it against a fixed screen size and compare a single field. The
 * file has to be in the folder before LoadSettings runs, since a missing file simply gives the
 * defaults. The save tests go the other way: they compare the written text, then load it again to
 * show that both directions agree.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "chartdata/IniFile.h"
#include "chartdata/Settings.h"
#include "testsupport/ChartFixtures.h"

namespace rdisc::chartdata {
namespace {

namespace fs = std::filesystem;

// The corrections are measured against this screen, so the table rows depend on these numbers:
// 1921 is the first left edge beyond it and 1081 the first top edge. Changing a size here means
// changing those rows.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// An exponent counts only when digits follow it: "1e2x" gives 100, while "3e" stops before the
// letter and gives 3. A comma ends the number, so "7,5" is 7. Text without a number gives 0, which
// a caller can't tell from a written 0. The values are compared exactly because each one has an
// exact double form.
TEST(Settings, ProfileNumberTakesTheLongestLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"12", 12.0}, {"  -5", -5.0}, {"2.5s", 2.5}, {"+.5", 0.5}, {"1e2x", 100.0}, {"3e", 3.0},
        {"abc", 0.0}, {"", 0.0},      {"-", 0.0},    {".", 0.0},   {"7,5", 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProfileNumber(c.text), c.expected);
    }
}

// RDisc's settings round the leading number; the suite's colour options take its digits alone,
// as the profile service's integer read does.
TEST(Settings, TheTwoIntegerRulesOfAProfileValue) {
    // No row holds -7 as its own digits, so a result of -7 can only be the fallback and not a
    // number that was read.
    constexpr std::int16_t kDefault = -7;
    struct Case {
        const char* text;
        int rounded;
        std::int16_t digits;
    } cases[] = {
        {"12.7", 13, 12},
        {"12.5", 12, 12},
        {"13.5", 14, 13},
        {" -3", -3, -3},
        {"+4x", 4, 4},
        {"1e3", 1000, 1},
        {"abc", 0, kDefault},
        {"", 0, kDefault},
        {"40000", 40000, kDefault},
        {"-32768", -32768, -32768},
    };
    // The two rules part at the fraction: "12.5" and "13.5" round to the even neighbours 12 and
    // 14, while the digit rule stops at the full stop and gives 12 and 13. It stops at the "e" of
    // "1e3" too. A value outside 16 bits gives the default and is not wrapped: 40000 is beyond
    // 32767, but -32768 still fits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RoundedProfileInteger(c.text), c.rounded);
        EXPECT_EQ(DigitsProfileInteger(c.text, kDefault), c.digits);
    }
}

TEST(Settings, DefaultsWithoutSettingsFile) {
    testsupport::TempFolder folder;
    const Settings s = LoadSettings(folder.Path(), kScreenWidth, kScreenHeight, kStyleCount);
    // Top left corner, the whole screen, style 0, keep-on-top on, short-form flag 0, 10 s.
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(s.top, 0);
    EXPECT_EQ(s.width, kScreenWidth);
    EXPECT_EQ(s.height, kScreenHeight);
    EXPECT_EQ(s.styleIndex, StyleIndex::Standard);
    EXPECT_EQ(s.keepOnTop, 1);
    EXPECT_EQ(s.rectifyLongForm, 0);
    EXPECT_EQ(s.hloopInterval, 10.0);
    EXPECT_FALSE(fs::exists(folder.Path() / "RDISC.INI")) << "loading creates nothing";
}

// Left and top fall back to 0 and the sizes to the full screen, each field by itself. The limit
// belongs to the range: a left edge of 1920 is kept and 1921 is not. The section is spelled
// "Rdisc", "rdisc" and "RDisc" in the rows, and values that differ from the default come through
// under each spelling, so section names must match without regard to case.
TEST(Settings, StoredValuesAreCorrected) {
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        // A pointer to member lets one loop check different int fields. The style is an enum and
        // can't be reached this way, so it has a table of its own below.
        int Settings::*field;
        int expected;
    } cases[] = {
        {"left -5", "RDisc Window", "Left", "-5", &Settings::left, 0},
        {"left beyond screen", "RDisc Window", "Left", "1921", &Settings::left, 0},
        {"left kept", "RDisc Window", "Left", "1920", &Settings::left, 1920},
        {"top beyond screen", "RDisc Window", "Top", "1081", &Settings::top, 0},
        {"width 0", "RDisc Window", "Width", "0", &Settings::width, kScreenWidth},
        {"width beyond screen", "RDisc Window", "Width", "2000", &Settings::width, kScreenWidth},
        {"width negative", "RDisc Window", "Width", "-3", &Settings::width, kScreenWidth},
        {"width rounded half to even", "RDisc Window", "Width", "800.5", &Settings::width, 800},
        {"height kept", "RDisc Window", "Height", "700", &Settings::height, 700},
        {"keep on top 0 stays off", "Rdisc", "Keep on Top", "0", &Settings::keepOnTop, 0},
        {"keep on top empty is on", "Rdisc", "Keep on Top", "", &Settings::keepOnTop, 1},
        // Any other value is on as well, so the options menu can turn it off (1 - value).
        {"keep on top 2 is on", "Rdisc", "Keep on Top", "2", &Settings::keepOnTop, 1},
        {"keep on top -1 is on", "Rdisc", "Keep on Top", "-1", &Settings::keepOnTop, 1},
        {"long form 1", "rdisc", "Rectify Long Form", "1", &Settings::rectifyLongForm, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row keeps the value stored by one row from reaching the next.
        testsupport::TempFolder folder;
        // A failed write must stop the test here. Rows such as "left -5" expect the default, so
        // they would pass with no file at all.
        ASSERT_TRUE(
            chartdata::WriteIniString(c.section, c.key, c.value, folder.Path() / "RDISC.INI"));
        const Settings s = LoadSettings(folder.Path(), kScreenWidth, kScreenHeight, kStyleCount);
        EXPECT_EQ(s.*c.field, c.expected);
    }
    struct StyleCase {
        const char* name;
        const char* value;
        StyleIndex expected;
    } styleCases[] = {
        {"style kept", "5", StyleIndex::Helio},
        {"style beyond the list", "6", StyleIndex::Standard},
        {"style negative", "-1", StyleIndex::Standard},
    };
    // Index 5 is the last one accepted with kStyleCount; 6 and -1 both become Standard and are not
    // clamped to the nearest end.
    for (const StyleCase& c : styleCases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        ASSERT_TRUE(chartdata::WriteIniString("RDisc", "Wheel Style", c.value,
                                              folder.Path() / "RDISC.INI"));
        const Settings s = LoadSettings(folder.Path(), kScreenWidth, kScreenHeight, kStyleCount);
        EXPECT_EQ(s.styleIndex, c.expected);
    }
}

// "abc" reads as 0, so it takes the same path as a stored "0": an interval of 0 is replaced by 10.
// The file is written here as "rdisc.ini", and 2.5 still arrives, so the loader also finds the
// lower-case name.
TEST(Settings, IntervalWithoutANumberBecomesTen) {
    struct Case {
        const char* value;
        double expected;
    } cases[] = {{"abc", 10.0}, {"0", 10.0}, {"2.5", 2.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        testsupport::TempFolder folder;
        chartdata::WriteIniString("Hora*Loop", "Interval", c.value, folder.Path() / "rdisc.ini");
        EXPECT_EQ(
            LoadSettings(folder.Path(), kScreenWidth, kScreenHeight, kStyleCount).hloopInterval,
            c.expected);
    }
}

TEST(Settings, SaveWritesTheTableAndLoadReadsItBack) {
    testsupport::TempFolder folder;
    // The values follow the order in which the fields are declared. Each differs from its default,
    // so a field that was not saved or not read back shows up in the comparisons below.
    const Settings saved{10, 20, 800, 600, StyleIndex::Aries, 0, 1, 2.5};
    SaveSettings(folder.Path(), saved);
    // The whole file is compared, which fixes the order of sections and keys, the CR LF line ends
    // and the style as a plain index (Aries is 2).
    EXPECT_EQ(testsupport::ReadFileText(folder.Path() / "RDISC.INI"),
              "[RDisc Window]\r\nLeft=10\r\nTop=20\r\nWidth=800\r\nHeight=600\r\n"
              "[Rdisc]\r\nWheel Style=2\r\nKeep on Top=0\r\nRectify Long Form=1\r\n"
              "[Hora*Loop]\r\nInterval=2.5\r\n");
    const Settings loaded = LoadSettings(folder.Path(), kScreenWidth, kScreenHeight, kStyleCount);
    EXPECT_EQ(loaded.left, 10);
    EXPECT_EQ(loaded.top, 20);
    EXPECT_EQ(loaded.width, 800);
    EXPECT_EQ(loaded.height, 600);
    EXPECT_EQ(loaded.styleIndex, StyleIndex::Aries);
    EXPECT_EQ(loaded.keepOnTop, 0);
    EXPECT_EQ(loaded.rectifyLongForm, 1);
    EXPECT_EQ(loaded.hloopInterval, 2.5);
}

TEST(Settings, TheIntervalIsWrittenBackAsItWasRead) {
    // The program keeps the interval as a Single: the text written is the shortest that reads
    // back as that value, so a stored "12.3" stays "12.3".
    for (const char* stored : {"12.3", "0.1", "2.5", "600"}) {
        SCOPED_TRACE(stored);
        testsupport::TempFolder folder;
        chartdata::WriteIniString("Hora*Loop", "Interval", stored, folder.Path() / "RDISC.INI");
        // As a Single, 12.3 is about 12.3000002. Writing it with the digits of a double would
        // change the user's text on each save, hence the load and save before the comparison.
        const Settings s = LoadSettings(folder.Path(), kScreenWidth, kScreenHeight, kStyleCount);
        SaveSettings(folder.Path(), s);
        EXPECT_EQ(chartdata::ReadIniString("Hora*Loop", "Interval", folder.Path() / "RDISC.INI"),
                  stored);
    }
}

// European is saved first so that the file holds a style other than the default. Saving Dial must
// then leave that entry alone: a result of Standard would mean the entry was lost or overwritten.
TEST(Settings, TheDialStyleIsNeverStored) {
    testsupport::TempFolder folder;
    Settings s;
    s.styleIndex = StyleIndex::European;
    SaveSettings(folder.Path(), s);
    s.styleIndex = StyleIndex::Dial;
    SaveSettings(folder.Path(), s);
    EXPECT_EQ(LoadSettings(folder.Path(), kScreenWidth, kScreenHeight, kStyleCount).styleIndex,
              StyleIndex::European);
}

// A twip is 1/1440 inch, so pixels are multiplied by 1440 / dpi: 150 pixels at 120 dpi are 150 *
// 12 = 1800. A dpi of 0 would divide by zero, so the number passes through unchanged.
TEST(Settings, WindowPlacesAreTwips) {
    struct Case {
        const char* name;
        int pixels;
        double dpi;
        int twips;
    } cases[] = {
        {"15 twips a pixel at 96 dpi", 150, 96.0, 2250}, {"12 at 120 dpi", 150, 120.0, 1800},
        {"10 at 144 dpi", 1278, 144.0, 12780},           {"negative places too", -8, 96.0, -120},
        {"no dpi known: unchanged", 77, 0.0, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PixelsToTwips(c.pixels, c.dpi), c.twips);
        EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << "read back";
    }
    // Between two pixels the nearer wins, halves to even: 7 twips at 96 dpi are 0.467 pixels.
    EXPECT_EQ(TwipsToPixels(7, 96.0), 0);
    // 8 twips are 8 / 15 = 0.533 pixels, just past the half.
    EXPECT_EQ(TwipsToPixels(8, 96.0), 1);
    // At 2880 dpi a pixel is half a twip. One twip is 2 pixels, but one pixel rounds to 0 twips,
    // so the way back is not exact above 1440 dpi.
    EXPECT_EQ(TwipsToPixels(1, 2880.0), 2);
    EXPECT_EQ(PixelsToTwips(1, 2880.0), 0) << "half a twip, to even";
}

// Either size key is enough to count as stored, even with a value that gets corrected; Left and
// Top alone are not.
TEST(Settings, AWindowPlaceIsStoredOnlyWithASize) {
    struct Case {
        const char* name;
        const char* text;
        bool placeStored;
    } cases[] = {
        {"no window section", "[Rdisc]\r\nKeep on Top=0\r\n", false},
        {"a place without a size", "[RDisc Window]\r\nLeft=300\r\nTop=300\r\n", false},
        {"a width", "[RDisc Window]\r\nWidth=9000\r\n", true},
        {"a height of 0 is a stored one, corrected", "[RDisc Window]\r\nHeight=0\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        // Binary mode keeps the CR LF pairs as written on every platform. The unnamed stream is
        // destroyed at the end of the statement, so the text is flushed and the file closed before
        // it is loaded.
        std::ofstream(folder.Path() / "RDISC.INI", std::ios::binary) << c.text;
        EXPECT_EQ(LoadSettings(folder.Path(), kScreenWidth, kScreenHeight, kStyleCount).placeStored,
                  c.placeStored);
    }
    testsupport::TempFolder none;
    EXPECT_FALSE(LoadSettings(none.Path(), kScreenWidth, kScreenHeight, kStyleCount).placeStored);
}

// One folder serves all three steps, so their order matters: no file, then an empty title, then a
// real one that replaces it. An empty title counts as none.
TEST(Settings, SuiteTitle) {
    testsupport::TempFolder folder;
    EXPECT_EQ(GetSuiteTitle(folder.Path()), "Van*Tor") << "no suite settings file";
    chartdata::WriteIniString("Vantor Window", "Title", "", folder.Path() / "VANTOR.INI");
    EXPECT_EQ(GetSuiteTitle(folder.Path()), "Van*Tor") << "empty title";
    chartdata::WriteIniString("Vantor Window", "Title", "My Suite", folder.Path() / "VANTOR.INI");
    EXPECT_EQ(GetSuiteTitle(folder.Path()), "My Suite");
}

}  // namespace
}  // namespace rdisc::chartdata
