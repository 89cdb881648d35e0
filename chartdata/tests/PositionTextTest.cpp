#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chartdata/GlyphFont.h"
#include "chartdata/PositionText.h"
#include "chartdata/TextFormats.h"

namespace rdisc::chartdata {
namespace {

constexpr double kArcSecond = 1.0 / 3600.0;
// How far below a whole second a value still counts as that second (a Single's rounding).
constexpr double kStoredNoise = 0.06 * kArcSecond;
const std::string kDeg = "\xB0";  // "°" in Windows-1252
constexpr double kScorpio295948 = 210.0 + 29.0 + 59.0 / 60 + 48.0 / 3600;

TEST(PositionText, WritesAllSixStyles) {
    struct Case {
        const char* name;
        double longitude;
        int style;
        std::string text;
    };
    const Case cases[] = {
        // The formatter's documented examples.
        {"style 2 of 15.5", 15.5, 2, "15" + kDeg + "Ar30'"},
        {"style 4 of 15.5", 15.5, 4, "015" + kDeg + "30'"},
        // Every style cuts the position to the unit it writes: the sign and degree are those
        // the body has reached, never 30° or 60'.
        {"style 2 keeps the sign", 29.9999, 2, "29" + kDeg + "Ar59'"},
        {"style 2 of 29°59'48\" Scorpio", kScorpio295948, 2, "29" + kDeg + "Sc59'"},
        {"style 1 of 29°59'48\" Scorpio", kScorpio295948, 1, "29" + kDeg + "Sc59'48\""},
        {"style 4 of 29°59'48\" Scorpio", kScorpio295948, 4, "239" + kDeg + "59'"},
        {"style 6 of 29°59'48\" Scorpio", kScorpio295948, 6, "+39" + kDeg + "59'"},
        {"style 2 cuts the minute", 10.0 + 30.0 / 60 + 40.0 / 3600, 2, "10" + kDeg + "Ar30'"},
        {"style 1 cuts the second", 10.0 + 30.0 / 60 + 40.7 / 3600, 1, "10" + kDeg + "Ar30'40\""},
        // A cusp is stored as a Single: 10°20' reads back a thousandth of a second short.
        {"a Single's 10°20'", static_cast<double>(static_cast<float>(10.0 + 20.0 / 60)), 2,
         "10" + kDeg + "Ar20'"},
        {"a Single's 359°40'", static_cast<double>(static_cast<float>(359.0 + 40.0 / 60)), 2,
         "29" + kDeg + "Pi40'"},
        {"style 1", 45.0 + 30.0 / 60 + 15.0 / 3600, 1, "15" + kDeg + "Ta30'15\""},
        {"style 3", 245.0 + 7.0 / 60 + 8.0 / 3600, 3, "245" + kDeg + "07'08\""},
        {"style 3 pads with blanks", 5.25, 3, "  5" + kDeg + "15'00\""},
        {"style 5 positive", 12.5, 5, "+12" + kDeg + "30'00\""},
        {"style 5 negative", -12.5, 5, "-12" + kDeg + "30'00\""},
        {"style 6 last two degree digits", 123.25, 6, "+23" + kDeg + "15'"},
        {"style 1 Pisces", 359.5, 1, "29" + kDeg + "Pi30'00\""},
        {"style 1 seconds round up into the minute", 10.0 + 59.9999 / 3600, 1,
         "10" + kDeg + "Ar01'00\""},
        // Within the stored precision of a whole degree the value is that degree, in the next
        // sign when the degree is the sign's end.
        {"style 1 at the end of Aries", 29.99999, 1, "00" + kDeg + "Ta00'00\""},
        {"style 2 at the end of Aries", 29.99999, 2, "00" + kDeg + "Ta00'"},
        {"style 2 at the end of the circle", 359.99999, 2, "00" + kDeg + "Ar00'"},
        {"style 3 carries into the degree", 15.99999, 3, " 16" + kDeg + "00'00\""},
        {"style 5 carries into the degree", 15.99999, 5, "+16" + kDeg + "00'00\""},
        {"unknown style", 15.5, 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PositionText(c.longitude, c.style), c.text);
    }
}

TEST(PositionGlyphText, UsesTheGlyphFontMarks) {
    GlyphFont font;  // built-in codes: Aries 145, degree 210
    EXPECT_EQ(PositionGlyphText(15.5, 2, font),
              "15\xD2\x91"
              "30'");
    EXPECT_EQ(PositionGlyphText(359.5, 1, font),
              "29\xD2\x9C"
              "30'00\"");  // Pisces = 145 + 11
    font.SignGlyphBase = 65;
    font.DegreeGlyphCode = 42;
    EXPECT_EQ(PositionGlyphText(45.25, 2, font), "15*B15'");
    EXPECT_EQ(PositionGlyphText(45.25, 4, font), "045*15'");
}

TEST(PositionText, DialStylesReadBackThroughTheDegreeReader) {
    // Styles 3 (seconds) and 4 (minutes) are the texts the dial tools read back: each reads
    // back at most one of its units below the value (the texts cut, they do not round).
    constexpr double kNoise = kStoredNoise + 1e-9;
    for (double lon = 0.0; lon < 360.0; lon += 7.123456) {
        SCOPED_TRACE(lon);
        const double seconds = ParseDegreesText(PositionText(lon, 3), 360);
        const double minutes = ParseDegreesText(PositionText(lon, 4), 360);
        EXPECT_LE(seconds, lon + kNoise);
        EXPECT_GT(seconds, lon - kArcSecond);
        EXPECT_LE(minutes, lon + kNoise);
        EXPECT_GT(minutes, lon - kArcSecond * 60);
    }
}

TEST(PositionText, NeverReadsThirtyDegreesOrSixtyMinutes) {
    // Every style of every longitude in steps of a little under a tenth of a second across the
    // ends of signs shows the sign the longitude lies in (or, within kStoredNoise of its end,
    // the next), degrees 0-29 and minutes and seconds 0-59.
    GlyphFont font;
    for (int sign = 0; sign < 12; ++sign) {
        for (double s = -3.0; s < 3.0; s += 0.093) {
            const double lon = std::fmod(sign * 30.0 + s / 3600.0 + 360.0, 360.0);
            SCOPED_TRACE(lon);
            const std::string text = PositionGlyphText(lon, 2, font);
            const int degrees = std::stoi(text.substr(0, 2));
            const int minutes = std::stoi(text.substr(4, 2));
            EXPECT_LT(degrees, 30);
            EXPECT_LT(minutes, 60);
            const int shown = static_cast<unsigned char>(text[3]) - font.SignGlyphBase;
            const int expected = static_cast<int>(std::floor((lon + kStoredNoise) / 30)) % 12;
            EXPECT_EQ(shown, expected);
            const std::string seconds = PositionText(lon, 1);
            EXPECT_EQ(seconds.substr(0, 5), PositionText(lon, 2).substr(0, 5));
            EXPECT_LT(std::stoi(seconds.substr(8, 2)), 60);
        }
    }
}

}  // namespace
}  // namespace rdisc::chartdata
