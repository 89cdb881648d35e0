// The dial's midpoint drawing, through the recording surface: what is drawn, where and on which
// layer.
#include <gtest/gtest.h>

#include "render/MidpointDrawing.h"
#include "render/RenderState.h"
#include "testsupport/RecordingSurface.h"

namespace rdisc::render {
namespace {

constexpr Colour kRed = MakeColour(255, 0, 0);

RenderState DialState() {
    RenderState state;
    state.geometry = {200, 200, 200, false, 90.F};
    auto& d = state.dial.layout;
    d.r1 = 100, d.r2 = 110, d.p1 = 112, d.p2 = 122, d.p3 = 124, d.p4 = 134;
    d.o1 = 136, d.o2 = 151;
    d.charWidth = 8;
    d.charHeight = 10;
    state.dial.gDialToolsOpen = true;
    return state;
}

TEST(MidpointDrawing, DrawsTheAxisAndItsSquareInRedOnTheTemporaryLayer) {
    struct Case {
        const char* name;
        double value;                // dial degrees
        Point axisFrom, axisTo;      // the midpoint axis across the inner circle (r1 = 100)
        Point squareFrom, squareTo;  // the axis turned by 90 degrees
    };
    // A dial value v sits at wheel angle 270 + 4 v: 0 at the top, 22.5 at the left (angle 0),
    // 45 at the bottom; wheel angle 0 is nine o'clock, 90 six o'clock.
    const Case cases[] = {
        {"top", 0.0, {200, 100}, {200, 300}, {100, 200}, {300, 200}},
        {"left", 22.5, {100, 200}, {300, 200}, {200, 300}, {200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderState state = DialState();
        testsupport::RecordingSurface surface(400, 400);
        DrawMidpointAt(state, surface, 0, c.value, {});
        EXPECT_EQ(state.dial.midpointMode, 1);
        std::vector<testsupport::DrawRecord> red;
        for (const auto& r : surface.RecordsOf("Line")) {
            if (r.colour == kRed && r.penWidth == 2) red.push_back(r);
        }
        ASSERT_EQ(red.size(), 2U);
        EXPECT_EQ(red[0].points, (std::vector<Point>{c.axisFrom, c.axisTo}));
        EXPECT_EQ(red[1].points, (std::vector<Point>{c.squareFrom, c.squareTo}));
        for (const auto& r : surface.Records()) {
            EXPECT_EQ(r.layer, Layer::Temporary) << r.op;
        }
        // The surface is left as it was found: persistent layer, colour unchanged.
        EXPECT_EQ(surface.CurrentLayer(), Layer::Persistent);
        EXPECT_EQ(surface.Foreground(), kBlack);
    }
}

TEST(MidpointDrawing, ModeOneWritesBothSlotGlyphsBesideTheLine) {
    RenderState state = DialState();
    testsupport::RecordingSurface surface(400, 400);
    MidpointBodies bodies{MidpointBody{1, false, "A"}, MidpointBody{4, true, "B"}};
    DrawMidpointAt(state, surface, 1, 0.0, bodies);
    std::vector<testsupport::DrawRecord> glyphs;
    for (const auto& r : surface.RecordsOf("TextAt")) {
        if (r.text == "A" || r.text == "B") glyphs.push_back(r);
    }
    ASSERT_EQ(glyphs.size(), 2U);
    EXPECT_EQ(glyphs[0].colour, kBlack);  // from the inner ring
    EXPECT_EQ(glyphs[1].colour, kRed);    // from the outer ring
    // Either side of the line at the top: their centres (text width 8 pixels at 10 points) lie
    // on opposite sides of the wheel's centre line x = 200.
    const int first = glyphs[0].points[0].x + 4 - 200;
    const int second = glyphs[1].points[0].x + 4 - 200;
    EXPECT_LT(first * second, 0) << first << " " << second;
}

}  // namespace
}  // namespace rdisc::render
