#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "render/Dial.h"
#include "render/Styles.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/RecordingSurface.h"

namespace rdisc::render {
namespace {

using testsupport::RecordingReporter;
using testsupport::RecordingSurface;

// A 1000 × 800 surface: cy = 400, cx = 1000 − 400 = 600, R = 400. The surface font while the
// dial is laid out is the glyph font at 10 pt, so "X" measures w = 8, h = 16: f = 0.02,
// b = 14, r1 = Int(0.45 × 400 + 2) = 182, r2 = 196, p1 = 198, p2 = 212, p3 = 214, p4 = 228,
// o1 = 230, o2 = 254.
struct DialFixture : ::testing::Test {
    DialFixture() : surface(1000, 800) {
        state.style = DialStyle();
        state.reporter = &reporter;
        // The radii checked here are those of the design sizes, at any dial radius.
        state.designSizes = true;
        chart = testsupport::MakeChartRecord();
    }
    bool HasLine(const std::string& line) const {
        const auto& t = surface.Transcript();
        return std::find(t.begin(), t.end(), line) != t.end();
    }
    RenderState state;
    RecordingSurface surface;
    RecordingReporter reporter;
    chartdata::ChartRecord chart;
};

TEST_F(DialFixture, LayoutOfTheBands) {
    surface.SetFont(FontSpec{"Sym", 10.0, true, false, 0, true});
    LayOutDial(state, surface);
    EXPECT_EQ(state.geometry.cx, 600);
    EXPECT_EQ(state.geometry.cy, 400);
    EXPECT_EQ(state.geometry.R, 400);
    const DialLayout& d = state.dial.layout;
    EXPECT_DOUBLE_EQ(d.f, 0.02);
    EXPECT_DOUBLE_EQ(d.b, 14.0);
    EXPECT_DOUBLE_EQ(d.r1, 182.0);
    EXPECT_DOUBLE_EQ(d.r2, 196.0);
    EXPECT_DOUBLE_EQ(d.p1, 198.0);
    EXPECT_DOUBLE_EQ(d.p4, 228.0);
    EXPECT_DOUBLE_EQ(d.o1, 230.0);
    EXPECT_DOUBLE_EQ(d.o2, 254.0);
}

// In a small window the three bands and the outer scale are narrowed together so that the
// outer circle stays inside R; a large one keeps 1.75 and 1.5 characters.
TEST_F(DialFixture, BandsStayInsideTheRadiusAtEverySize) {
    struct Case {
        const char* name;
        int width, height;
        double b, o2;  // expected band width and outer circle, pixels
    };
    // "X" is 8 × 16. 1000 × 800: R 400, nothing to narrow. 558 × 377: R 188, r1 86; room
    // 188 − 1 − 86 − 6 = 95 for 3 × 14 + 24 = 66: nothing to narrow either. 300 × 120: R 60,
    // r1 Int(29) = 29, room 24 for 66: k = 24 / 66, b = 14k, o2 = R − 1.
    const Case cases[] = {
        {"large window", 1000, 800, 14.0, 254.0},
        {"design size", 558, 377, 14.0, 86.0 + 6 + 42 + 24},
        {"small window", 300, 120, 14.0 * 24.0 / 66.0, 59.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface.Resize(c.width, c.height);
        surface.SetFont(FontSpec{"Sym", 10.0, true, false, 0, true});
        LayOutDial(state, surface);
        const DialLayout& d = state.dial.layout;
        EXPECT_NEAR(d.b, c.b, 1e-9);
        EXPECT_NEAR(d.o2, c.o2, 1e-9);
        EXPECT_LE(d.o2, state.geometry.R - 1.0 + 1e-9);
    }
}

// The pointer bands draw Pluto with the glyph the preference asks for, as the inner ring does.
TEST_F(DialFixture, PointerBandsDrawThePreferredPlutoGlyph) {
    chart.SetBodyMask(std::string(9, '0') + "1" + std::string(22, '0'));  // Pluto only
    for (int altPluto : {0, 1}) {
        SCOPED_TRACE(altPluto);
        surface.ResetTranscript();
        state.dial.altPluto = altPluto;
        DrawDial(state, surface, chart, 0, {});
        int standard = 0, alternative = 0;
        for (const auto& r : surface.RecordsOf("TextAt")) {
            standard += r.text == "\xAA" ? 1 : 0;     // 161 + 9
            alternative += r.text == "\xC0" ? 1 : 0;  // ExtraGlyphBase 192
        }
        EXPECT_EQ(standard, altPluto == 0 ? 2 : 0);
        EXPECT_EQ(alternative, altPluto == 0 ? 0 : 2);
    }
}

// Band 182 … 210: d = 28; the numbers (8 × 16 and 16 × 16) stand in the middle at 196. The one
// reaching farthest towards the centre, "10" at 310°, reaches 0.643 × 8 + 0.766 × 8 = 11.3 px
// (and the numbers are wider than a half degree), so the short ticks of the fifth and the half
// degrees keep their least length of one pixel (182 … 183) instead of 0.3 of the band.
TEST_F(DialFixture, BandScaleTicksAndLabels) {
    state.geometry = WheelGeometry{600, 400, 400, false, 90.F};
    surface.SetFont(FontSpec{"Sym", 10.0, false, false, 0, true});
    DrawDialBandScale(state, surface, 0.0, 210.0, 182.0);
    EXPECT_EQ(surface.CountOf("Line"), 180);
    const auto& t = surface.Transcript();
    EXPECT_EQ(t[0], "Line 600,217 600,218");  // 0: fifth degree, short (a number sits above)
    EXPECT_EQ(t[1], "Line 594,217 594,218");  // half degree, short, at 272°
    EXPECT_EQ(t[2], "Line 585,191 587,218");  // whole degree across the band, at 274°
    const auto labels = surface.RecordsOf("TextAt");
    ASSERT_EQ(labels.size(), 18U);
    // "0" centred on (600, 204); "5" 20° further, on (532.96, 215.82) → (533, 216).
    EXPECT_EQ(labels[0].text, "0");
    EXPECT_EQ(labels[0].points[0], (Point{596, 196}));
    EXPECT_EQ(labels[1].text, "5");
    EXPECT_EQ(labels[1].points[0], (Point{529, 208}));
    EXPECT_EQ(labels[17].text, "85");
    for (const auto& r : labels) EXPECT_EQ(r.font.sizePoints, 10.0);  // room enough: no shrink
}

// A band too narrow for the numbers draws them smaller, and gives the font back afterwards.
TEST_F(DialFixture, NarrowBandScaleShrinksItsNumbers) {
    state.geometry = WheelGeometry{600, 400, 400, false, 90.F};
    surface.SetFont(FontSpec{"Sym", 10.0, false, false, 0, true});
    DrawDialBandScale(state, surface, 0.0, 196.0, 182.0);  // 14 px for 16 px high numbers
    const auto labels = surface.RecordsOf("TextAt");
    ASSERT_EQ(labels.size(), 18U);
    EXPECT_LT(labels[0].font.sizePoints, 10.0);
    EXPECT_EQ(surface.Font().sizePoints, 10.0);
}

// A band on a small dial, 60 … 100 px: with its middle at 80 px, one dial degree (4°) to either
// side of a number leaves 80 × sin 4° = 5.6 px, too little for a number of two 8 px characters
// even at the legible 6 pt; numbers every tenth degree have two dial degrees, 11.1 px, and keep
// a legible size. The whole degrees beside a number stop short below it; the fifth degrees,
// now without a number, cross the band.
TEST_F(DialFixture, SmallBandScaleNumbersEveryTenthDegreeAtALegibleSize) {
    state.geometry = WheelGeometry{600, 400, 400, false, 90.F};
    surface.SetFont(FontSpec{"Sym", 10.0, false, false, 0, true});
    DrawDialBandScale(state, surface, 0.0, 100.0, 60.0);
    EXPECT_EQ(surface.CountOf("Line"), 180);
    const auto labels = surface.RecordsOf("TextAt");
    ASSERT_EQ(labels.size(), 9U);
    for (std::size_t k = 0; k < labels.size(); ++k) {
        EXPECT_EQ(labels[k].text, std::to_string(10 * k));
        EXPECT_GE(labels[k].font.sizePoints, 6.0);
    }
    const auto& t = surface.Transcript();
    const auto reach = [&](std::size_t i) {  // the tick's outer end, pixels from the centre
        const std::string& line = t[i];
        const auto second = line.rfind(' ');
        const int x = std::stoi(line.substr(second + 1));
        const int y = std::stoi(line.substr(line.find(',', second) + 1));
        return std::hypot(x - 600.0, y - 400.0);
    };
    EXPECT_LT(reach(0), 75.0);   // 0: under its number
    EXPECT_LT(reach(2), 75.0);   // 1: beside the number
    EXPECT_GT(reach(4), 99.0);   // 2: across the band
    EXPECT_GT(reach(10), 99.0);  // 5: across the band
    EXPECT_LT(reach(18), 75.0);  // 9: beside the number 10
    EXPECT_EQ(surface.Font().sizePoints, 10.0);
}

TEST_F(DialFixture, DrawsTheWholeDialAndHandsThePlanetRingItsRadii) {
    std::string maskSeen;
    double glyphR = 0.0, ptrOuter = 0.0, ptrInner = 0.0;
    float reference = -1.F;
    const PlanetRingDrawer ring = [&](RenderState& s, Surface&, const chartdata::ChartRecord&,
                                      const std::string& mask) {
        maskSeen = mask;
        glyphR = s.style.GlyphR;
        ptrOuter = s.style.PtrOuterR;
        ptrInner = s.style.PtrInnerR;
        reference = s.geometry.referenceLongitude;
    };
    DrawDial(state, surface, chart, 0, ring);
    EXPECT_TRUE(reporter.boxes.empty());
    EXPECT_TRUE(state.dial.gDialToolsOpen);
    EXPECT_EQ(state.dial.modulus, 90.0);
    EXPECT_EQ(surface.Transcript()[0], "Clear");
    EXPECT_EQ(surface.Transcript()[1], "TextAt 8,4 \"Jane Doe\"");
    ASSERT_EQ(maskSeen.size(), 32U);
    EXPECT_EQ(maskSeen.substr(13, 3), "000");
    EXPECT_EQ(reference, 180.F);
    EXPECT_DOUBLE_EQ(ptrOuter, 0.35);         // SignInnerR
    EXPECT_DOUBLE_EQ(ptrInner, 0.35 - 0.01);  // − f / 2
    EXPECT_DOUBLE_EQ(glyphR, 0.34 - 0.02);    // − f
    // Three yellow or cyan bands, each one even-odd polygon.
    EXPECT_EQ(surface.CountOf("Polygon"), 3);
    EXPECT_EQ(surface.RecordsOf("Polygon")[0].fillColour, kDialBandColour);
    EXPECT_EQ(surface.RecordsOf("Polygon")[1].fillColour, kPointerBandColour);
    // Both pointers at the top (pointer 0): across band 1 (198-212) and band 2 (214-228).
    EXPECT_TRUE(HasLine("Line 600,202 600,188"));
    EXPECT_TRUE(HasLine("Line 600,186 600,172"));
    // The two degree bands carry 18 labels each.
    int labels = 0;
    for (const auto& r : surface.RecordsOf("TextAt")) labels += r.text == "45" ? 1 : 0;
    EXPECT_EQ(labels, 2);
}

TEST_F(DialFixture, PointerPointsAtItsDialValue) {
    // Dial values run counter-clockwise from the top mark, as the zodiac does: a quarter of the
    // dial (22.5) points to the left, three quarters to the right. Pointer band 2 reaches from
    // radius 214 to 228 around the centre (600, 400).
    struct Case {
        const char* name;
        double pointer;
        const char* line;
        float reference;  // Normalise360(90 − 4 × pointer)
    };
    const Case cases[] = {
        {"45: 4 × 45 = 180° from the top mark, the bottom", 45.0, "Line 600,614 600,628", 270.F},
        {"22.5: a quarter turn, to the left", 22.5, "Line 386,400 372,400", 0.F},
        {"67.5: three quarters, to the right", 67.5, "Line 814,400 828,400", 180.F},
    };
    // The callback stays in the dial state after each row: what it writes lives as long.
    double shown = -1.0;
    state.dial.pointerMoved = [&shown](double pointer) { shown = pointer; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawDial(state, surface, chart, 0, {});
        surface.ResetTranscript();
        shown = -1.0;
        state.dial.gDialPointer = c.pointer;
        DrawPointer(state, surface, chart, 2);
        EXPECT_EQ(shown, c.pointer);
        EXPECT_TRUE(reporter.boxes.empty());
        EXPECT_TRUE(HasLine(c.line));
        EXPECT_EQ(state.geometry.referenceLongitude, c.reference);
    }
}

TEST_F(DialFixture, BandPlanetsSitAtTheirDialValues) {
    testsupport::ChartSpec fixture;
    fixture.options = "100000000000";  // whatever mask the builder derives
    chart = testsupport::MakeChartRecord(fixture);
    chart.SetBodyMask(std::string("1") + std::string(31, '0'));  // the Moon only
    chart.SetCoord(0, 1, 0, 100.0);                              // dial value 10 → 40°
    DrawDial(state, surface, chart, 0, {});
    EXPECT_TRUE(reporter.boxes.empty());
    EXPECT_DOUBLE_EQ(DialBandAngle(100.0, 90.0, 90.0), 310.0);
    int moons = 0;
    for (const auto& r : surface.RecordsOf("TextAt")) moons += r.text == "\xA1" ? 1 : 0;
    EXPECT_EQ(moons, 2);  // one in each pointer band
}

TEST_F(DialFixture, ZeroSizedSurfaceDrawsNothingAndReportsNothing) {
    surface.Resize(0, 0);
    DrawDial(state, surface, chart, 0, {});
    EXPECT_TRUE(reporter.boxes.empty());
    EXPECT_EQ(surface.CountOf("Line"), 0);
    EXPECT_EQ(surface.CountOf("Circle"), 0);
}

}  // namespace
}  // namespace rdisc::render
