#include <gtest/gtest.h>

#include <string>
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

TEST(LabelLayout, AspectGlyphsSlideAlongTheirOwnLineOnABackgroundPatch) {
    LayoutScene scene;
    const Point from{100, 200}, to{300, 200};
    scene.layout.Line(from, to);
    scene.layout.Line({196, 100}, {196, 300});     // another aspect's line: hidden by the patch
    scene.Text(TextRole::Fixed, {196, 192}, "X");  // something already in the middle
    scene.layout.SetNextAspectLine(from, to);
    scene.layout.TextAt({196, 192}, "Q");
    scene.layout.Finish(nullptr);
    const auto texts = scene.surface.RecordsOf("TextAt");
    ASSERT_EQ(texts.size(), 2U);
    const Point q = texts[1].points[0];
    EXPECT_EQ(q.y, 192);                              // still centred on its line
    EXPECT_TRUE(Apart(q, {196, 192}, 8, 16)) << q.x;  // beside the other text
    // The patch: a filled rectangle in the background colour under the glyph, one pixel wider
    // all round than its ink.
    const auto patches = scene.surface.RecordsOf("Rectangle");
    ASSERT_EQ(patches.size(), 1U);
    EXPECT_TRUE(patches[0].filled);
    EXPECT_EQ(patches[0].fillColour, scene.surface.Background());
    EXPECT_EQ(patches[0].points[0], (Point{q.x - 1, q.y - 1}));
    EXPECT_EQ(patches[0].points[1], (Point{q.x + 8, q.y + 16}));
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
