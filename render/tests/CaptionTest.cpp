// The caption of an exported picture: its lines, where they go, and the wheel above it.
#include <gtest/gtest.h>

#include "render/Caption.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingSurface.h"

namespace rdisc::render {
namespace {

TEST(Caption, LinesNameTheChartItsMomentPlaceHousesAndZodiac) {
    struct Case {
        const char* name;
        std::int16_t houseSystem;
        std::string houseSystemName;  // as the record stores it
        double sidereal;              // 0 tropical
        std::int16_t ayanamsa;
        const char* latitude;
        const char* houses;  // the last line
    };
    const Case cases[] = {
        {"tropical Placidus", 9, "Placidus", 0, 0, "51N30'00\"",
         " Placidus houses, tropical zodiac"},
        {"a name missing from the record comes from the code", 8, "", 0, 0, "51N30'00\"",
         " Campanus houses, tropical zodiac"},
        {"sidereal with its ayanamsa", 9, "Placidus", 1, 2, "51N30'00\"",
         " Placidus houses, sidereal zodiac (Lahiri)"},
        {"Placidus inside the polar circle", 9, "Placidus", 0, 0, "78N13'00\"",
         " Porphyry houses (polar latitude), tropical zodiac"},
        // The live chart's builder never writes the name: the slot's NUL bytes stay in it.
        {"a name field of NUL bytes", 9, std::string(20, '\0'), 0, 0, "51N30'00\"",
         " Placidus houses, tropical zodiac"},
        {"the code names the system the cusps were computed with", 6, "Placidus", 0, 0,
         "51N30'00\"", " Koch houses, tropical zodiac"},
        {"a code without a name keeps the record's", 12, "House 12", 0, 0, "51N30'00\"",
         " House 12 houses, tropical zodiac"},
        {"a code without a name or a name field is computed as equal houses", 12, "", 0, 0,
         "51N30'00\"", " Equal houses, tropical zodiac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ChartSpec fixture;
        fixture.name = "Smith,Ann  ";
        fixture.date = "Mar 15, 1990";
        fixture.time = "10:30:00 AM EST";
        fixture.zone = "+05:00";
        fixture.place = "New York  ";
        fixture.longitude = "073W58'00\"";
        fixture.latitude = c.latitude;
        fixture.houseSystem = c.houseSystem;
        fixture.houseSystemName = c.houseSystemName;
        chartdata::ChartRecord chart = testsupport::MakeChartRecord(fixture);
        chart.SetDouble(chartdata::field::kSidereal, c.sidereal);
        chart.SetInt16(chartdata::field::kAyanamsaIndex, c.ayanamsa);
        chart.SetDouble(chartdata::field::kObliquity, 0.4091);  // radians, 23.44 degrees
        const std::vector<std::string> expected = {
            " Smith,Ann",
            " Mar 15, 1990  10:30:00 AM EST  +05:00",
            std::string(" New York  073W58'00\"  ") + c.latitude,
            c.houses,
        };
        EXPECT_EQ(CaptionLines(chart), expected);
    }
}

TEST(Caption, ControlBytesOfTheRecordBecomeBlanks) {
    // A field nothing was written into holds NUL bytes; no control byte reaches a caption.
    testsupport::ChartSpec fixture;
    fixture.name = std::string("Smith,Ann\0\0\0", 12);
    fixture.place = std::string("New\tYork\x7F\0", 10);
    fixture.houseSystemName = std::string(20, '\0');
    const chartdata::ChartRecord chart = testsupport::MakeChartRecord(fixture);
    const std::vector<std::string> lines = CaptionLines(chart);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], " Smith,Ann");
    EXPECT_EQ(lines[2], " New York  000W00'00\"  51N30'00\"");
    for (const std::string& line : lines) {
        for (const char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20U) << line;
    }
}

// A surface whose ink boxes are not its text boxes, as the Qt surface's are not.
class TightInkSurface : public testsupport::RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    Box TextInk(std::string_view) const override { return {3, 4, 5, 6}; }
};

TEST(Caption, TheWheelAboveTheCaptionIsLaidOutByTheSurfacesOwnInk) {
    // The label layout of the wheel drawn above a caption measures texts through the view; a
    // view that answered the whole text box would lay out the captioned picture otherwise than
    // the window's.
    TightInkSurface surface(400, 300);
    const SurfaceTop wheel(surface, 200);
    EXPECT_EQ(wheel.TextInk("X"), (Box{3, 4, 5, 6}));
}

TEST(Caption, TheBlockSitsUnderTheWheelInTheTextFace) {
    testsupport::RecordingSurface surface(400, 300);
    const std::vector<std::string> lines = {" \xC9mile", " two", " three", " four"};
    const int height = CaptionHeight(surface, lines);
    // Four lines of 16 pixels at 10 points (the recording surface's metrics) and a margin of 6
    // above and below.
    EXPECT_EQ(height, 4 * 16 + 2 * 6);
    const int top = surface.Height() - height;
    SurfaceTop wheel(surface, top);
    EXPECT_EQ(wheel.Height(), top);
    EXPECT_EQ(wheel.Width(), 400);
    EXPECT_EQ(SurfaceTop(surface, 1000).Height(), 300);
    EXPECT_EQ(SurfaceTop(surface, -5).Height(), 0);
    wheel.Line({1, 2}, {3, 4});  // drawn on the surface it views
    EXPECT_EQ(surface.RecordsOf("Line").size(), 1U);

    surface.SetFont(FontSpec{"glyphs", 12, true, false, 0, true});
    DrawCaption(surface, lines, top);
    const auto texts = surface.RecordsOf("TextAt");
    ASSERT_EQ(texts.size(), lines.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].text, lines[i]);
        EXPECT_EQ(texts[i].points[0], (Point{6, top + 6 + 16 * static_cast<int>(i)}));
        EXPECT_FALSE(texts[i].font.glyphFont);  // words, never glyph codes
        EXPECT_LE(texts[i].points[0].y + 16, surface.Height());
    }
    EXPECT_TRUE(surface.Font().glyphFont);  // the caller's font is back
}

}  // namespace
}  // namespace rdisc::render
