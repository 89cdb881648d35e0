// The boxes the drawing pass notes for hit tests are those of the texts it draws.
#include <gtest/gtest.h>

#include "render/AspectFile.h"
#include "render/DrawWheel.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/RecordingSurface.h"

namespace rdisc::render {
namespace {

// Draws a whole wheel in each style and compares the noted boxes with the recorded texts in two
// ways: each box must match a drawn text in place and size, and the counts per owner must match
// what the style draws, so that a missing note is caught as well.
TEST(PlacedTexts, EveryNotedBoxIsADrawnTextAndEveryGlyphAndCuspLabelIsNoted) {
    struct Case {
        const char* name;
        StyleIndex style;
        int cuspParts;  // parts of cusp labels: three per house, or none
        int houseNumbers;
    };
    // Twelve houses with three label parts each make 36.
    const Case cases[] = {{"standard", StyleIndex::Standard, 36, 12},
                          {"unequal", StyleIndex::Unequal, 36, 12},
                          {"aries", StyleIndex::Aries, 0, 0},
                          {"european", StyleIndex::European, 36, 12},
                          {"helio", StyleIndex::Helio, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chartdata::ChartState charts;
        charts.Charts[0] = testsupport::MakeChartRecord();
        RenderState state;
        testsupport::RecordingReporter reporter;
        // The state holds just a pointer to the reporter, so the reporter has to live until the
        // drawing is done.
        state.reporter = &reporter;
        testsupport::TempFolder folder;
        state.programFolder = folder.Path().string();
        testsupport::RecordingSurface surface(1000, 800);
        WheelMemory memory;
        state.gStyleIndex = c.style;
        // A text left over from an earlier pass must not survive this one.
        state.placedTexts.push_back({TextOwner::BodyGlyph, 0, {1, 1}, 1, 1});
        // Had the leftover box survived, it would match no drawn text and would raise the glyph
        // count by one.
        DrawWheel(surface, charts, state, memory, 0);
        const auto drawn = surface.RecordsOf("TextAt");
        int glyphs = 0, cuspParts = 0, houseNumbers = 0;
        for (const PlacedText& t : state.placedTexts) {
            const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const auto& r) {
                // Text width and height depend on the font in force, so the font recorded with the
                // text must be set again before measuring.
                surface.SetFont(r.font);
                return r.points[0] == t.topLeft && surface.TextWidth(r.text) == t.width &&
                       surface.TextHeight(r.text) == t.height;
            });
            EXPECT_TRUE(found) << static_cast<int>(t.owner) << " " << t.id;
            glyphs += t.owner == TextOwner::BodyGlyph ? 1 : 0;
            cuspParts += t.owner == TextOwner::CuspLabel ? 1 : 0;
            houseNumbers += t.owner == TextOwner::HouseNumber ? 1 : 0;
        }
        EXPECT_EQ(glyphs, static_cast<int>(memory.lastGlyphs[kRowBody].size()));
        // Without this, an empty glyph table and no noted glyphs would agree at 0 and pass.
        EXPECT_GT(glyphs, 0);
        EXPECT_EQ(cuspParts, c.cuspParts);
        EXPECT_EQ(houseNumbers, c.houseNumbers);
    }
}

}  // namespace
}  // namespace rdisc::render
