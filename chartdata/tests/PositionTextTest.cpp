#include <gtest/gtest.h>

#include <string>

#include "chartdata/GlyphFont.h"
#include "chartdata/PositionText.h"
#include "chartdata/TextFormats.h"

namespace rdisc::chartdata {
namespace {

constexpr double kArcSecond = 1.0 / 3600.0;
const std::string kDeg = "\xB0";  // "°" in Windows-1252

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
        {"style 2 does not advance the sign", 29.9999, 2, "30" + kDeg + "Ar00'"},
        {"style 1", 45.0 + 30.0 / 60 + 15.0 / 3600, 1, "15" + kDeg + "Ta30'15\""},
        {"style 3", 245.0 + 7.0 / 60 + 8.0 / 3600, 3, "245" + kDeg + "07'08\""},
        {"style 3 pads with blanks", 5.25, 3, "  5" + kDeg + "15'00\""},
        {"style 5 positive", 12.5, 5, "+12" + kDeg + "30'00\""},
        {"style 5 negative", -12.5, 5, "-12" + kDeg + "30'00\""},
        {"style 6 last two degree digits", 123.25, 6, "+23" + kDeg + "15'"},
        {"style 1 Pisces", 359.5, 1, "29" + kDeg + "Pi30'00\""},
        {"style 1 seconds round up into the minute", 10.0 + 59.9999 / 3600, 1,
         "10" + kDeg + "Ar01'00\""},
        // Within half a second of a whole degree the seconds carry into the degree; styles 3
        // and 5 show that degree too (the degree within the sign is not carried into the sign).
        {"style 1 carries into 30", 29.99999, 1, "30" + kDeg + "Ar00'00\""},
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
    // Styles 3 (seconds) and 4 (minutes) are the texts the dial tools read back.
    for (double lon = 0.0; lon < 360.0; lon += 7.123456) {
        SCOPED_TRACE(lon);
        EXPECT_NEAR(ParseDegreesText(PositionText(lon, 3), 360), lon, kArcSecond / 2 + 1e-9);
        EXPECT_NEAR(ParseDegreesText(PositionText(lon, 4), 360), lon, kArcSecond * 30 + 1e-9);
    }
}

}  // namespace
}  // namespace rdisc::chartdata
