// The overlap check itself: it must find what overprints, by the ink the Qt surface paints, and
// let pass what does not.

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "platform/QtSurface.h"
#include "render/InkCheck.h"

namespace rdisc::platform {
namespace {

using render::DescribeOverlap;
using render::FindOverlaps;
using render::InkRecorder;
using render::Overlap;
using render::OverlapKind;

// The case coordinates lean on this size: a text placed at y 10 has to reach past y 17 for the
// line cases to hit it.
render::FontSpec TextFont() { return render::FontSpec{"", 10.0, false, false, 0, false}; }

// Keeps order and repeats, so an overlap reported twice fails the comparison as surely as a
// missing one.
std::vector<OverlapKind> KindsOf(const std::vector<Overlap>& overlaps) {
    std::vector<OverlapKind> kinds;
    for (const Overlap& o : overlaps) kinds.push_back(o.kind);
    return kinds;
}

TEST(InkCheck, FindsWhatOverprintsAndPassesWhatDoesNot) {
    using K = OverlapKind;
    struct Case {
        const char* name;
        void (*draw)(render::Surface&);
        std::vector<OverlapKind> found;
    };
    const Case cases[] = {
        {"two texts apart",
         [](render::Surface& s) {
             s.TextAt({10, 10}, "ab");
             s.TextAt({60, 10}, "cd");
         },
         {}},
        {"two texts on each other",
         [](render::Surface& s) {
             s.TextAt({10, 10}, "ab");
             // Only 4 right and 2 down of the first text, less than the width of "ab", so the
             // letters themselves cross.
             s.TextAt({14, 12}, "cd");
         },
         {K::TextOverText}},
        // "gg" and "TT" boxes overlap (line boxes are tall) but their inks do not: the ink
        // decides, as the eye does.
        {"boxes meet, inks do not",
         [](render::Surface& s) {
             s.TextAt({10, 10}, "TT");
             // Starts 3 pixels above the bottom of the first line box, so the boxes share 3 rows,
             // while the small letters leave the top of their own box blank.
             s.TextAt({10, 10 + s.TextHeight("TT") - 3}, "aa");
         },
         {}},
        {"a line through a text",
         [](render::Surface& s) {
             s.TextAt({10, 10}, "ab");
             s.Line({0, 17}, {100, 17});
         },
         {K::TextOverLine}},
        {"an aspect glyph on its own line",
         [](render::Surface& s) {
             s.Line({0, 17}, {100, 17});
             s.TextAt({46, 10}, "Q");
         },
         {}},
        {"a line hidden by a patch under the text",
         [](render::Surface& s) {
             s.Line({0, 17}, {100, 17});
             s.Line({56, 0}, {56, 40});  // another line through the glyph, hidden as well
             s.SetFilled(true);
             // Spans x 40 to 70 and y 5 to 30, covering both lines where the text lands. It must
             // come after the lines and before the text.
             s.Rectangle({40, 5}, {70, 30});
             s.SetFilled(false);
             s.TextAt({46, 10}, "Q");
         },
         {}},
        {"a circle through a text",
         [](render::Surface& s) {
             s.TextAt({10, 10}, "ab");
             // The top of the circle is at y 60 - 44 = 16, inside the letters that start at y 10.
             s.Circle({18, 60}, 44);
         },
         {K::TextOverCircle}},
        {"a text leaving the picture",
         [](render::Surface& s) {
             // Only 10 of the 200 columns are left for three letters.
             s.TextAt({190, 10}, "abc");
         },
         {K::OutsidePicture}},
        {"marks of the temporary layer are not the wheel",
         [](render::Surface& s) {
             s.TextAt({10, 10}, "ab");
             s.SetLayer(render::Layer::Temporary);
             s.TextAt({10, 10}, "ab");
             s.SetLayer(render::Layer::Persistent);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtSurface surface(200, 100);
        // A new surface and recorder for each case keep marks, layer and fill settings from
        // reaching the next one.
        InkRecorder recorder(surface);
        recorder.SetFont(TextFont());
        c.draw(recorder);
        // The size must match the surface above, as it sets where the picture ends.
        const auto overlaps = FindOverlaps(recorder, 200, 100);
        EXPECT_EQ(KindsOf(overlaps), c.found);
        for (const Overlap& o : overlaps) EXPECT_FALSE(DescribeOverlap(recorder, o).empty());
    }
}

// The ink box is the painted pixels: every pixel outside it is background.
TEST(InkCheck, TheInkBoxHoldsEveryPaintedPixel) {
    for (const char* text : {"Ag", "\xB0", "MC", "45'"}) {
        SCOPED_TRACE(text);
        QtSurface surface(100, 60);
        surface.SetFont(render::FontSpec{"", 14.0, true, false, 0, true});
        surface.TextAt({20, 10}, text);
        // TextInk measures from the text's own origin, so the box moves by the point given to
        // TextAt.
        const render::Box ink = surface.TextInk(text).Moved(20, 10);
        const QImage image = surface.PersistentImage();
        int inside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Anything but pure white counts, so faint antialiased edges must lie in the box
                // too.
                const bool painted = image.pixel(x, y) != qRgb(255, 255, 255);
                const bool in = x >= ink.left && x < ink.right && y >= ink.top && y < ink.bottom;
                if (painted && !in) ADD_FAILURE() << "pixel " << x << "," << y << " outside";
                inside += painted && in ? 1 : 0;
            }
        }
        // A text that painted nothing would otherwise pass.
        EXPECT_GT(inside, 0);
        // Stops an oversized box from passing: at a text width of 12, the ink may be at most 13
        // wide.
        EXPECT_LT(ink.right - ink.left, surface.TextWidth(text) + 2);
    }
}

}  // namespace
}  // namespace rdisc::platform
