#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "render/LabelLayout.h"
#include "testsupport/RecordingSurface.h"

namespace rdisc::render {
namespace {

// A 400 × 400 surface with the wheel centre at (200, 200). At 10 pt the recording surface's
// texts are 8 px wide per character and 16 px high, and their ink is their whole box.
struct LayoutScene {
    testsupport::RecordingSurface surface{400, 400};
    WheelGeometry geometry{200, 200, 200, false, 0.F};
    LabelLayout layout{surface, geometry};
    LayoutScene() { layout.SetFont(FontSpec{"", 10.0, false, false, 0, true}); }
    void Text(TextRole role, Point topLeft, const std::string& text) {
        layout.SetNextRole(role);
        layout.TextAt(topLeft, text);
    }
    // A text of `owner` (a body, a cusp, a house).
    void Owned(TextRole role, int owner, Point topLeft, const std::string& text) {
        layout.SetNextOwner(owner);
        Text(role, topLeft, text);
    }
    // A position label of `owner` in two parts, "AB" above "CD".
    void Label(int owner, Point upper, Point lower) {
        Owned(TextRole::BodyLabel, owner, upper, "AB");
        Owned(TextRole::BodyLabel, owner, lower, "CD");
    }
    std::vector<Point> Drawn() const {
        std::vector<Point> out;
        for (const auto& r : surface.RecordsOf("TextAt")) out.push_back(r.points[0]);
        return out;
    }
};

bool Apart(Point a, Point b, int width, int height) {
    return a.x + width <= b.x || b.x + width <= a.x || a.y + height <= b.y || b.y + height <= a.y;
}

TEST(LabelLayout, TextsThatWouldOverprintMoveToTheNearestFreeSpot) {
    struct Case {
        const char* name;
        TextRole role;
        bool moves;  // the second text gives way
    };
    const Case cases[] = {
        {"cusp label parts", TextRole::CuspLabel, true},
        {"house numbers", TextRole::HouseNumber, true},
        {"position labels", TextRole::BodyLabel, true},
        {"fixed texts stay, even over each other", TextRole::Fixed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutScene scene;
        // Two labels on the ring of radius 100 at the top of the wheel, at the same place.
        scene.Text(c.role, {188, 92}, "AB");
        scene.Text(c.role, {188, 92}, "CD");
        std::vector<PlacedText> placed = {{TextOwner::CuspLabel, 1, {188, 92}, 16, 16},
                                          {TextOwner::CuspLabel, 2, {188, 92}, 16, 16}};
        scene.layout.Finish(&placed);
        const auto drawn = scene.Drawn();
        ASSERT_EQ(drawn.size(), 2U);
        EXPECT_EQ(drawn[0], (Point{188, 92}));  // the first keeps its place
        if (!c.moves) {
            EXPECT_EQ(drawn[1], (Point{188, 92}));
            continue;
        }
        EXPECT_TRUE(Apart(drawn[0], drawn[1], 16, 16)) << drawn[1].x << "," << drawn[1].y;
        // Nearest free spot: one box height and the clearance of texts of different owners (a
        // third of 16 px: 6 px) away, in or out along the radius (22 px), or sideways along the
        // ring where the text keeps to its ring.
        const int dx = drawn[1].x - 188, dy = drawn[1].y - 92;
        EXPECT_LE(dx * dx + dy * dy, 23 * 23);
        EXPECT_TRUE(Apart(drawn[0], {drawn[1].x - 5, drawn[1].y - 5}, 16 + 10, 16 + 10) ||
                    Apart({drawn[0].x - 5, drawn[0].y - 5}, drawn[1], 16 + 10, 16 + 10))
            << "closer than the clearance";
        // The hit-test boxes follow the texts.
        EXPECT_EQ(placed[0].topLeft, drawn[0]);
        EXPECT_EQ(placed[1].topLeft, drawn[1]);
    }
}

TEST(LabelLayout, LinesAndCirclesPushLabelsAside) {
    LayoutScene scene;
    scene.layout.Line({200, 60}, {200, 140});  // a cusp line through the label's place
    scene.layout.Circle({200, 200}, 90);       // a ring through its lower half
    scene.Text(TextRole::HouseNumber, {192, 92}, "12");
    scene.layout.Finish(nullptr);
    const Point at = scene.Drawn().at(0);
    EXPECT_TRUE(at.x + 16 <= 200 || at.x > 200) << at.x;  // off the line
    // Clear of the circle of radius 90: wholly outside it or inside it.
    const bool outside = 200 - (at.y + 16) > 90 - 1 || at.y > 200 + 90;
    const bool inside = at.y > 200 - 90;
    EXPECT_TRUE(outside || inside) << at.y;
}

// A planet glyph on the ring of radius 100 at the top of the wheel, between two cusp lines 10 px
// to either side of it, with a fixed text over its lower half: it must step 10 px out (the fixed
// text's clearance is a third of 16 px, 6 px) or move along the ring past a cusp line. A glyph
// that may step in and out by its height stays between the lines, near its place; one of a
// fixed house sector keeps to its ring and moves along it.
TEST(LabelLayout, AGlyphThatMayStepInAndOutStaysBetweenItsCuspLines) {
    struct Case {
        const char* name;
        bool stepInAndOut;
    };
    for (const Case& c : {Case{"true cusps", true}, Case{"fixed house sectors", false}}) {
        SCOPED_TRACE(c.name);
        LayoutScene scene;
        scene.layout.SetGlyphsStepInAndOut(c.stepInAndOut);
        scene.layout.Line({190, 40}, {190, 160});
        scene.layout.Line({210, 40}, {210, 160});
        scene.Text(TextRole::Fixed, {196, 104}, "B");
        scene.Text(TextRole::BodyGlyph, {196, 92}, "A");
        scene.layout.Finish(nullptr);
        const Point at = scene.Drawn().at(1);
        const bool betweenTheLines = at.x > 190 && at.x + 8 <= 210;
        EXPECT_EQ(betweenTheLines, c.stepInAndOut) << at.x << "," << at.y;
        if (c.stepInAndOut) {
            EXPECT_LE(at.y + 16 + 6, 104) << "clear of the fixed text";
        }
    }
}

TEST(LabelLayout, AspectGlyphsSlideAlongTheirOwnLineOnABackgroundPatch) {
    LayoutScene scene;
    const Point from{100, 200}, to{300, 200};
    scene.layout.Line(from, to);
    scene.layout.Line({196, 100}, {196, 300});     // another aspect's line: kept clear of too
    scene.Text(TextRole::Fixed, {196, 192}, "X");  // something already in the middle
    scene.layout.SetNextAspectLine(from, to);
    scene.layout.TextAt({196, 192}, "Q");
    scene.layout.Finish(nullptr);
    const auto texts = scene.surface.RecordsOf("TextAt");
    ASSERT_EQ(texts.size(), 2U);
    const Point q = texts[1].points[0];
    EXPECT_EQ(q.y, 192);                              // still centred on its line
    EXPECT_TRUE(Apart(q, {196, 192}, 8, 16)) << q.x;  // beside the other text
    EXPECT_TRUE(q.x > 196 || q.x + 8 <= 196) << q.x;  // off the other line, which stays seen
    // The patch: a filled rectangle in the background colour under the glyph, one pixel wider
    // all round than its ink.
    const auto patches = scene.surface.RecordsOf("Rectangle");
    ASSERT_EQ(patches.size(), 1U);
    EXPECT_TRUE(patches[0].filled);
    EXPECT_EQ(patches[0].fillColour, scene.surface.Background());
    EXPECT_EQ(patches[0].points[0], (Point{q.x - 1, q.y - 1}));
    EXPECT_EQ(patches[0].points[1], (Point{q.x + 8, q.y + 16}));
}

TEST(LabelLayout, AnAspectGlyphWithNoRoomOnItsLineIsLeftOut) {
    // Other aspects' lines cross the whole of a short line every 6 px: the glyph (8 px wide)
    // would hide one wherever it stood on its line, so it is not drawn; the line still is.
    LayoutScene scene;
    const Point from{150, 200}, to{250, 200};
    scene.layout.Line(from, to);
    for (int x = 150; x <= 250; x += 6) scene.layout.Line({x, 150}, {x, 250});
    scene.layout.SetNextAspectLine(from, to);
    scene.layout.TextAt({196, 192}, "Q");
    scene.Text(TextRole::BodyLabel, {20, 20}, "AB");  // a label elsewhere, drawn as usual
    scene.layout.Finish(nullptr);
    const auto texts = scene.surface.RecordsOf("TextAt");
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].text, "AB");
    EXPECT_TRUE(scene.surface.RecordsOf("Rectangle").empty());  // no patch either
}

TEST(LabelLayout, OneLabelMovesAsOneAndOwnersKeepAClearance) {
    // A position label of two parts, one above the other at the top of the wheel (centre
    // 200, 200), the lower part's place taken by a fixed text: both parts move together by the
    // same turn about the centre and step in or out, and keep a third of their height (6 px)
    // from the other text.
    LayoutScene scene;
    scene.Text(TextRole::Fixed, {188, 72}, "ZZ");
    scene.Label(1001, {188, 40}, {188, 72});
    scene.layout.Finish(nullptr);
    const auto drawn = scene.Drawn();
    ASSERT_EQ(drawn.size(), 3U);
    const Point ab = drawn[1], cd = drawn[2];
    const auto polar = [](Point p) {
        const double x = p.x + 8 - 200.0, y = p.y + 8 - 200.0;
        return std::pair{std::hypot(x, y), std::atan2(y, x)};
    };
    const auto [rAb, aAb] = polar(ab);
    const auto [rCd, aCd] = polar(cd);
    EXPECT_NE(ab, (Point{188, 40}));    // the upper part, free where it was, moved with the lower
    EXPECT_NEAR(rAb - rCd, 32.0, 1.5);  // still one above the other
    EXPECT_NEAR(aAb, aCd, 0.02);        // on one radius
    EXPECT_TRUE(Apart({cd.x - 6, cd.y - 6}, {188, 72}, 16 + 12, 16 + 12) ||
                Apart(cd, {188 - 6, 72 - 6}, 16 + 12, 16 + 12))
        << cd.x << "," << cd.y;
}

TEST(LabelLayout, ALabelsPartsStandNearerToEachOtherThanToAnotherOwnersText) {
    // A position label of two parts 16 px apart, one above the other at the top of the wheel,
    // and a house number beside the lower part: clear of it by the plain clearance (6 px), a
    // house number nearer to the part than the label's own gap would read with it, so the label
    // moves until the house number is farther from each part than the parts are from each
    // other; one farther off already leaves the label where it was.
    struct Case {
        const char* name;
        int houseX;  // the house number's left edge; the lower part ends at x 204
        bool moves;
    };
    const Case cases[] = {
        {"nearer than the label's own gap", 212, true},
        {"farther than the label's own gap", 221, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutScene scene;
        scene.Owned(TextRole::HouseNumber, 2001, {c.houseX, 72}, "7");
        scene.Label(1001, {188, 40}, {188, 72});
        scene.layout.Finish(nullptr);
        const auto drawn = scene.Drawn();
        ASSERT_EQ(drawn.size(), 3U);
        const Point house = drawn[0], ab = drawn[1], cd = drawn[2];
        EXPECT_EQ(house, (Point{c.houseX, 72}));
        EXPECT_EQ(cd != (Point{188, 72}), c.moves) << cd.x << "," << cd.y;
        // Ink box gaps: the widest of the gaps across and down.
        const auto gap = [](Point a, int aw, Point b, int bw) {
            return std::max(
                {b.x - (a.x + aw), a.x - (b.x + bw), b.y - (a.y + 16), a.y - (b.y + 16)});
        };
        const int own = gap(ab, 16, cd, 16);
        EXPECT_GT(gap(ab, 16, house, 8), own);
        EXPECT_GT(gap(cd, 16, house, 8), own);
    }
}

// A position label of two parts, one above the other at the top of the wheel, hemmed in by lines
// (a grid of them left and right, where no part fits between two), the lower part's place taken
// by a house number "1". The label never breaks up: where the house number has room along its
// ring (a pocket right of the lower part, too narrow for a part), it gives way and the label
// keeps its own place; where the house number is hemmed in too, the label moves whole, its parts
// as they stood.
TEST(LabelLayout, ALabelWhoseSpotAHouseNumberTakesIsPlacedWhole) {
    struct Case {
        const char* name;
        bool houseHasRoom;
    };
    for (const Case& c : {Case{"the house number has room in its ring", true},
                          Case{"the house number is hemmed in", false}}) {
        SCOPED_TRACE(c.name);
        LayoutScene scene;
        for (int y = 64; y <= 136; y += 12) {
            scene.layout.Line({100, y}, {190, y});
            scene.layout.Line({223, y}, {300, y});
        }
        scene.layout.Line({190, 60}, {190, 121});   // left of both parts
        scene.layout.Line({210, 60}, {210, 98});    // right of the upper part
        scene.layout.Line({190, 78}, {223, 78});    // above
        scene.layout.Line({190, 120}, {223, 120});  // below
        scene.layout.Line({223, 60}, {223, 140});   // the pocket's end
        if (!c.houseHasRoom) {
            scene.layout.Line({194, 98}, {194, 121});
            scene.layout.Line({206, 98}, {206, 121});
        }
        scene.Owned(TextRole::HouseNumber, 2001, {196, 100}, "1");
        scene.Label(1001, {192, 80}, {192, 100});
        scene.layout.Finish(nullptr);
        const auto texts = scene.surface.RecordsOf("TextAt");
        ASSERT_EQ(texts.size(), 3U) << "the label is drawn whole";
        const Point house = texts[0].points[0], ab = texts[1].points[0], cd = texts[2].points[0];
        // One size for both parts, the lower under the upper as it was drawn (a smaller label
        // keeps its parts' centres where they stood).
        const double scale = texts[1].font.sizePoints / 10.0;
        EXPECT_EQ(texts[2].font.sizePoints, texts[1].font.sizePoints);
        EXPECT_NEAR(std::hypot(cd.x - ab.x, cd.y - ab.y), 20.0, 1.5)
            << ab.x << "," << ab.y << " " << cd.x << "," << cd.y;
        if (c.houseHasRoom) {
            EXPECT_EQ(ab, (Point{192, 80}));
            EXPECT_EQ(cd, (Point{192, 100}));
            EXPECT_EQ(scale, 1.0);
            EXPECT_GE(house.x, 208 + 6) << "clear of the lower part by the clearance";
            EXPECT_NEAR(house.y, 100, 4) << "in its own ring";
        } else {
            EXPECT_EQ(house, (Point{196, 100}));
        }
        // Nearer to each other than to the house number.
        const int size = static_cast<int>(std::lround(16 * scale));
        const auto gap = [](Point a, int aw, int ah, Point b, int bw, int bh) {
            return std::max(
                {b.x - (a.x + aw), a.x - (b.x + bw), b.y - (a.y + ah), a.y - (b.y + bh)});
        };
        const int own = gap(ab, size, size, cd, size, size);
        EXPECT_GT(gap(ab, size, size, house, 8, 16), own);
        EXPECT_GT(gap(cd, size, size, house, 8, 16), own);
    }
}

// A position label under its glyph at the top of the wheel, in a grid of lines 10 px apart (no
// part fits between two) that reaches farther than a label looks before its last tries; beyond
// the grid, left and right, stand two other bodies' glyphs. The label does not fly out to stand
// beside one of them, where it would read as that body's position: it stays nearer to its own
// glyph (over the lines, on patches of the background).
TEST(LabelLayout, ALabelFarFromItsPlaceStaysNearerItsOwnGlyphThanAnyOther) {
    LayoutScene scene;
    for (int y = 5; y <= 135; y += 10) {
        if (y == 25 || y == 35) {  // around the glyph
            scene.layout.Line({100, y}, {190, y});
            scene.layout.Line({210, y}, {300, y});
        } else {
            scene.layout.Line({100, y}, {300, y});
        }
    }
    const struct {
        Point topLeft;
        int owner;
    } glyphs[] = {{{196, 20}, 1001}, {{70, 110}, 1002}, {{322, 110}, 1003}};
    for (const auto& g : glyphs) {
        scene.Owned(TextRole::BodyGlyph, g.owner, g.topLeft, "G");
    }
    scene.Label(1001, {192, 40}, {192, 60});
    scene.layout.Finish(nullptr);
    const auto texts = scene.surface.RecordsOf("TextAt");
    ASSERT_EQ(texts.size(), 5U) << "the label is drawn";
    std::vector<Point> centres;
    for (const auto& t : texts) {
        const double w = 8.0 * static_cast<double>(t.text.size()) * t.font.sizePoints / 10.0;
        const double h = 16.0 * t.font.sizePoints / 10.0;
        centres.push_back({static_cast<int>(std::lround(t.points[0].x + w / 2)),
                           static_cast<int>(std::lround(t.points[0].y + h / 2))});
    }
    const double x = (centres[3].x + centres[4].x) / 2.0, y = (centres[3].y + centres[4].y) / 2.0;
    const auto distance = [&](Point c) { return std::hypot(c.x - x, c.y - y); };
    EXPECT_LT(distance(centres[0]), distance(centres[1])) << x << "," << y;
    EXPECT_LT(distance(centres[0]), distance(centres[2])) << x << "," << y;
}

TEST(LabelLayout, TextsKeepTheirColourFontAndLayer) {
    LayoutScene scene;
    scene.layout.SetForeground(0x0000FF);
    scene.layout.SetFont(FontSpec{"", 12.0, true, false, 0, false});
    scene.Text(TextRole::BodyLabel, {10, 10}, "a");
    scene.layout.SetForeground(0x00FF00);
    scene.layout.Finish(nullptr);
    const auto texts = scene.surface.RecordsOf("TextAt");
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].colour, 0x0000FFU);
    EXPECT_EQ(texts[0].font.sizePoints, 12.0);
    EXPECT_EQ(scene.surface.Foreground(), 0x00FF00U);  // the state in force is given back
}

}  // namespace
}  // namespace rdisc::render
