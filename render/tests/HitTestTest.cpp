// What a click on the wheel names, without a window: the nearest glyph or cusp across 0°/360°
// and the glyph or label drawn under the point.
#include <gtest/gtest.h>

#include "chartdata/ChartState.h"
#include "render/Bodies.h"
#include "render/HitTest.h"
#include "render/Styles.h"
#include "testsupport/ChartFixtures.h"

namespace rdisc::render {
namespace {

// Decimal angles such as 359.9 have no exact binary form, so the differences are compared with a
// small margin.
constexpr double kAngleTolerance = 1e-9;  // degrees
constexpr int kVenus = 3;
constexpr int kMars = 4;

TEST(HitTest, AngleApartTakesTheShorterArc) {
    struct Case {
        double a, b, apart;
    };
    // 358 and 0.5 differ by 357.5, and the shorter way round is 360 − 357.5 = 2.5. Inputs outside
    // one turn are folded first: 720.5 counts as 0.5 and −1 as 359. The largest possible answer is
    // 180, where both arcs are equal.
    const Case cases[] = {{358, 0.5, 2.5}, {0.5, 358, 2.5}, {9, 0.5, 8.5},   {0, 180, 180},
                          {10, 350, 20},   {359.9, 0, 0.1}, {720.5, 0, 0.5}, {-1, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_NEAR(AngleApart(c.a, c.b), c.apart, kAngleTolerance);
    }
}

// A wheel of radius 400 in the Unequal or Standard style, reference longitude 0, without texts
// of a drawing pass: only the rings and the glyph table decide.
struct Wheel {
    // Prepares what a ring hit depends on: the ring fractions from the style, a wheel of 400
    // pixels radius, and a chart with cusps exactly 30° apart. The glyph table stays empty, so a
    // test that wants bodies fills it before calling At.
    explicit Wheel(StyleIndex style) {
        bool helio = false;
        ApplyStyle(style, render.style, helio);
        render.geometry = {500, 500, 400, false, 0.F};
        testsupport::ChartSpec fixture;
        for (int h = 1; h <= 12; ++h)
            fixture.cusps[static_cast<std::size_t>(h - 1)] = 30.F * static_cast<float>(h - 1);
        charts.Charts[0] = testsupport::MakeChartRecord(fixture);
        charts.gCurrentChart = 0;
    }
    // Turns a ring fraction of the style into the pixel distance from the centre that HitTest
    // takes, so tests can name a ring without knowing its radius.
    Hit At(double fraction, double angle) const {
        const double distance = fraction * render.geometry.R;
        // A point far from every placed text: the rings decide.
        return HitTest(render, charts.Charts[0], glyphs, {-1000, -1000}, distance, angle);
    }
    RenderState render;
    chartdata::ChartState charts;
    // Pairs of wheel angle and body number. With an empty table no glyph can answer, which the
    // cusp test relies on.
    std::vector<PlacedGlyph> glyphs;
};

TEST(HitTest, TheNearestGlyphIsFoundAcrossZeroAries) {
    Wheel wheel(StyleIndex::Unequal);
    wheel.glyphs = {{358.0, kVenus}, {9.0, kMars}};
    struct Case {
        const char* name;
        double angle;
        int body;  // -1: no hit
    };
    // At 0.5 Venus is 2.5° away and Mars 8.5°. A plain difference would put Venus 357.5° off and
    // pick Mars. At 5 the order turns: Mars is 4° away, Venus 7°. At 343 Venus is exactly 15° away
    // and still counts, so the limit is inclusive.
    const Case cases[] = {
        {"2.5 degrees past 0 from Venus at 358", 0.5, kVenus},
        {"just below 360", 359.9, kVenus},
        {"nearer Mars", 5.0, kMars},
        {"15 degrees from Venus", 343.0, kVenus},
        {"more than 15 degrees from both", 180.0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Hit hit = wheel.At(wheel.render.style.GlyphR, c.angle);
        EXPECT_EQ(hit.hit, c.body >= 0);
        EXPECT_EQ(hit.body, c.body);
        if (c.body >= 0) {
            // A search that may match only at position 0 is a prefix test; what follows the name
            // is left open. The guard above keeps −1 from being looked up as a body.
            EXPECT_EQ(hit.text.rfind(std::string(BodyName(c.body).name) + " ", 0), 0U) << hit.text;
        }
    }
}

TEST(HitTest, TheSecondRowOfACrowdedHouseAnswersAtItsAngle) {
    Wheel wheel(StyleIndex::Standard);
    // A glyph in the second row is stored with 500 added to its angle, so 512 means 12°, half a
    // degree from the click. Folding 512 by 360 instead would give 152 and miss Mars.
    wheel.glyphs = {{500.0 + 12.0, kMars}, {40.0, kVenus}};
    EXPECT_EQ(wheel.At(wheel.render.style.GlyphR, 12.5).body, kMars);
}

TEST(HitTest, ACuspAnswersOnBothSidesOfItsLine) {
    struct Case {
        const char* name;
        StyleIndex style;  // Standard (fixed 30° houses) or Unequal (true cusps)
        double angle;      // of the click on the cusp label ring
        int house;         // -1: no hit
    };
    // Cusps at 0, 30, …, 330 in both styles (cusp h at 30 (h − 1)).
    const Case cases[] = {
        {"unequal, 2 degrees past cusp 1", StyleIndex::Unequal, 2.0, 1},
        {"unequal, 2 degrees before cusp 1, across 0", StyleIndex::Unequal, 358.0, 1},
        {"unequal, 3 degrees past cusp 7", StyleIndex::Unequal, 183.0, 7},
        {"unequal, 3 degrees before cusp 7", StyleIndex::Unequal, 177.0, 7},
        {"standard, 2 degrees before cusp 1, across 0", StyleIndex::Standard, 358.0, 1},
        {"standard, 2 degrees past cusp 4", StyleIndex::Standard, 92.0, 4},
        {"unequal, 10 degrees past cusp 2, 20 before cusp 3", StyleIndex::Unequal, 40.0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Wheel wheel(c.style);
        const Hit hit = wheel.At(wheel.render.style.CuspLabelR, c.angle);
        EXPECT_EQ(hit.hit, c.house >= 0);
        EXPECT_EQ(hit.body, c.house);
        // The prefix takes eight characters and the terminator, so it fits. The house is padded to
        // two digits, as in "Cusp 01 ".
        char expected[16];
        std::snprintf(expected, sizeof expected, "Cusp %02d ", c.house);
        EXPECT_EQ(hit.text.rfind(expected, 0), 0U) << hit.text;
    }
}

TEST(HitTest, TheTextDrawnUnderThePointNamesItsOwner) {
    Wheel wheel(StyleIndex::Unequal);
    // Venus sits exactly at the angle passed below, so an answer taken from the ring would name
    // Venus and not the owner of the text.
    wheel.glyphs = {{100.0, kVenus}, {102.0, kMars}};
    wheel.render.placedTexts = {
        {TextOwner::BodyGlyph, kMars, {100, 200}, 20, 16},
        {TextOwner::BodyLabel, kMars, {110, 230}, 24, 12},
        {TextOwner::CuspLabel, 5, {300, 40}, 20, 12},
        {TextOwner::CuspLabel, 5, {322, 44}, 12, 12},
        {TextOwner::HouseNumber, 5, {400, 400}, 10, 12},
    };
    struct Case {
        const char* name;
        Point at;
        int body;
        const char* start;
        struct {
            int left, top, width, height;
        } anchor;
    };
    // A click on a label widens the anchor to the union of the owner's boxes. For Mars the glyph
    // spans 100 to 120 by 200 to 216 and the label 110 to 134 by 230 to 242, together 34 x 42 from
    // (100, 200). The two parts of cusp label 5 join to 34 x 16. A click on the glyph keeps the
    // glyph's box alone, and the house number is not joined with the cusp label of the same id.
    const Case cases[] = {
        {"the glyph", {105, 205}, kMars, "Mars ", {100, 200, 20, 16}},
        {"its position label, anchored with the glyph",
         {130, 240},
         kMars,
         "Mars ",
         {100, 200, 34, 42}},
        {"the second part of a cusp label, anchored on the whole label",
         {330, 50},
         5,
         "Cusp 05 ",
         {300, 40, 34, 16}},
        {"a house number names the house's cusp", {405, 405}, 5, "Cusp 05 ", {400, 400, 10, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The point's own angle names another body: the drawn text wins.
        const Hit hit = HitTest(wheel.render, wheel.charts.Charts[0], wheel.glyphs, c.at,
                                wheel.render.style.GlyphR * 400, 100.0);
        EXPECT_TRUE(hit.hit);
        EXPECT_EQ(hit.body, c.body);
        EXPECT_EQ(hit.text.rfind(c.start, 0), 0U) << hit.text;
        EXPECT_EQ(hit.anchor.left, c.anchor.left);
        EXPECT_EQ(hit.anchor.top, c.anchor.top);
        EXPECT_EQ(hit.anchor.right - hit.anchor.left, c.anchor.width);
        EXPECT_EQ(hit.anchor.bottom - hit.anchor.top, c.anchor.height);
    }
}

TEST(HitTest, TheDialFindsABodyAcrossTheTopMark) {
    RenderState render;
    render.geometry = {200, 200, 200, false, 90.F};
    auto& d = render.dial.layout;
    // The click distance of 117 used below falls between p1 and p2, which makes it pointer band 1.
    d.r1 = 100, d.r2 = 110, d.p1 = 112, d.p2 = 122, d.p3 = 124, d.p4 = 134, d.o1 = 136;
    d.o2 = 151, d.b = 10;
    render.dial.gDialToolsOpen = true;
    // Positions in the mask count from 0, so the second character is body 1, the same index as in
    // the longitudes below.
    render.dial.bodyMask = "01" + std::string(30, '0');  // the Sun only
    testsupport::ChartSpec fixture;
    // Dial value 22.25 sits at wheel angle 4 × 22.25 − 90 = −1, that is 359, in pointer band 1.
    fixture.longitudes[1] = 22.25;
    chartdata::ChartState charts;
    charts.Charts[0] = testsupport::MakeChartRecord(fixture);
    // Both clicks are 2° from the body at 359, one of them beyond the wrap at 0.
    for (double angle : {1.0, 357.0}) {
        SCOPED_TRACE(angle);
        const Hit hit = HitTest(render, charts.Charts[0], {}, {0, 0}, 117, angle);
        EXPECT_EQ(hit.band, DialBand::PointerBand1);
        EXPECT_TRUE(hit.hit);
        EXPECT_EQ(hit.body, 1);
        // No text was placed for this dial, yet the hit must still bring an area to anchor to.
        EXPECT_FALSE(hit.anchor.Empty());
    }
}

}  // namespace
}  // namespace rdisc::render
