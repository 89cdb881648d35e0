/*
 * Checks the sign ring and the degree scale by drawing them on a surface that records its calls as
 * text and records. Each test gets a fresh fixture whose RenderState is tied to a recording
 * reporter; the test changes a style, colour or geometry field, calls the layout or a draw
 * function, and compares radii, call counts or recorded lines. The order of the recorded calls
 * matters, because tests pick ticks, sectors and glyphs by index, and the ring's indices start at
 * Aries.
 */
#include <gtest/gtest.h>

#include "render/Messages.h"
#include "render/RenderState.h"
#include "render/Styles.h"
#include "render/Zodiac.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/RecordingSurface.h"

namespace rdisc::render {
namespace {

using testsupport::RecordingReporter;
using testsupport::RecordingSurface;

// The Aries style on a wheel of radius 400 at (500, 500): ro = 0.99 R = 396, rm = 352,
// ri = 336, rg = 376; dr = 16, long tick lrint(4.8) = 5, short tick lrint(8.0) = 8.
struct ZodiacFixture : ::testing::Test {
    ZodiacFixture() : surface(1000, 1000) {
        // The font table is built from the style, so the style has to be set first. The state
        // holds just a pointer to the reporter, which lives as long as the fixture does.
        state.style = AriesStyle();
        state.geometry = WheelGeometry{500, 500, 400, false, 0.F};
        state.fontTable = FontTableOf(state.style, "Sym", false);
        state.reporter = &reporter;
    }
    // Filters the transcript by its first word. The space added to op keeps a longer call name
    // that begins with the same letters from matching. Drawing order is kept, so an index into the
    // result tells which tick it is.
    std::vector<std::string> LinesOf(const std::string& op) const {
        std::vector<std::string> out;
        for (const auto& line : surface.Transcript()) {
            if (line.rfind(op + " ", 0) == 0) out.push_back(line);
        }
        return out;
    }
    RenderState state;
    RecordingSurface surface;
    RecordingReporter reporter;
};

TEST_F(ZodiacFixture, LayoutFollowsTheStyleRadii) {
    const SignRingLayout ring = SignRingLayoutOf(state);
    EXPECT_DOUBLE_EQ(ring.ro, 396.0);
    EXPECT_DOUBLE_EQ(ring.rm, 352.0);
    EXPECT_DOUBLE_EQ(ring.ri, 336.0);
    EXPECT_EQ(ring.rg, 376);
    EXPECT_EQ(ring.step, 1);
    EXPECT_DOUBLE_EQ(ring.t10, 357.0);  // rm + 5
    EXPECT_DOUBLE_EQ(ring.t5, 352.0);
    EXPECT_DOUBLE_EQ(ring.t1, 344.0);  // rm − 8
    EXPECT_EQ(ring.start, 375);        // 360 − 0 + 15
}

// start = nearest(360 − reference + 15), halves to even; rot = 360 − reference.
TEST_F(ZodiacFixture, GlyphStartFollowsTheReferenceLongitude) {
    struct Case {
        const char* name;
        float reference;
        int start;
    };
    const Case cases[] = {
        {"0: middle of Aries at 15 (375)", 0.F, 375},
        {"24.25: 350.75 -> 351", 24.25F, 351},
        {"180: 195", 180.F, 195},
        {"359.5: 15.5 -> 16", 359.5F, 16},
        {"14.5: 360.5 -> 360", 14.5F, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.geometry.referenceLongitude = c.reference;
        const SignRingLayout ring = SignRingLayoutOf(state);
        EXPECT_EQ(ring.start, c.start);
        EXPECT_DOUBLE_EQ(ring.rot, 360.0 - c.reference);
    }
}

// The parts string is read by position: the first three characters switch the circles, the fourth
// the glyphs, the last three the finer tick steps. A 0 in the fifth place leaves a 30° step (13
// lines), in the sixth 10° (37), in the seventh 5° (73); "1111101" shows that the coarser step
// wins over a later 1. "0101" is padded to "0101111": one circle, glyphs on, step 1.
TEST_F(ZodiacFixture, PartsSwitchTheCirclesGlyphsAndTickStep) {
    struct Case {
        const char* parts;
        int circles;
        int glyphs;
        int lines;  // 360 / step + 1: 0° Aries is drawn twice
    };
    const Case cases[] = {
        {"1111111", 3, 12, 361}, {"1110111", 3, 0, 361}, {"1111110", 3, 12, 73},
        {"1111101", 3, 12, 37},  {"1111011", 3, 12, 13}, {"0101", 1, 12, 361} /* padded with "1" */,
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts);
        state.style.SignRingParts = c.parts;
        // The cases share one surface, so without the reset the counts of earlier cases would add
        // up.
        surface.ResetTranscript();
        DrawSignRing(state, surface);
        EXPECT_EQ(surface.CountOf("Circle"), c.circles);
        EXPECT_EQ(surface.CountOf("TextAt"), c.glyphs);
        EXPECT_EQ(surface.CountOf("Line"), c.lines);
    }
    EXPECT_TRUE(reporter.boxes.empty());
}

// Points by the wheel angle convention (see the geometry tests), centre (500, 500).
TEST_F(ZodiacFixture, TickEndsFollowTheDegreeCounters) {
    // The ring is drawn at its 1° step, so a line's index is also its degree.
    DrawSignRing(state, surface);
    const auto lines = LinesOf("Line");
    ASSERT_EQ(lines.size(), 361U);
    struct Case {
        const char* name;
        std::size_t index;
        const char* expected;
    };
    const Case cases[] = {
        {"0°: sign boundary from ro 396 to ri 336", 0, "Line 104,500 164,500"},
        {"1°: 1° tick from t1 344 (156.05, 506.00) to ri (164.05, 505.86)", 1,
         "Line 156,506 164,506"},
        {"30°: boundary (157.05, 698.00)", 30, "Line 157,698 209,668"},
        {"360°: Aries drawn again", 360, "Line 104,500 164,500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines[c.index], c.expected);
    }
    // 5° ends at t5 = 352 (149.34, 530.68), 10° at t10 = 357 (148.42, 561.99).
    EXPECT_EQ(lines[5].substr(0, 13), "Line 149,531 ");
    // Both prefix checks compare the outer end alone: 13 characters cover "Line ", the seven of
    // x,y and the space after them, which rules out a longer number.
    EXPECT_EQ(lines[10].substr(0, 13), "Line 148,562 ");
}

// The sign of SignMidR is a switch and its size the radius: 0.88 × 400 still gives rm 352, so t10
// stays at 352 + 5 while parts[1] goes off and two of the three circles remain.
TEST_F(ZodiacFixture, NegativeMiddleRadiusDropsItsCircleButKeepsTheTickEnds) {
    state.style.SignMidR = -0.88;
    const SignRingLayout ring = SignRingLayoutOf(state);
    EXPECT_FALSE(ring.parts[1]);
    EXPECT_DOUBLE_EQ(ring.t10, 357.0);
    DrawSignRing(state, surface);
    EXPECT_EQ(surface.CountOf("Circle"), 2);
}

TEST_F(ZodiacFixture, InwardRingTurnsItsTicks) {
    state.style.SignOuterR = 0.80;  // ro 320 < ri 336
    const SignRingLayout ring = SignRingLayoutOf(state);
    EXPECT_DOUBLE_EQ(ring.t10, 347.0);  // rm − 5
    EXPECT_DOUBLE_EQ(ring.t1, 360.0);   // rm + 8
}

// At a 10° step the ten-degree ticks lose their extra length of 5, so t10 equals rm, 352 instead
// of 357.
TEST_F(ZodiacFixture, StepTenPutsTenDegreeTicksAtTheMiddleCircle) {
    state.style.SignRingParts = "1111101";
    EXPECT_DOUBLE_EQ(SignRingLayoutOf(state).t10, 352.0);
}

// Reference 0: the middle of Aries at wheel angle 15, rg 376: (136.81, 597.32); the 12 pt
// glyph is lrint(9.6) = 10 wide and lrint(19.2) = 19 high, so its top-left is (137 − 5, 597 − 9).
TEST_F(ZodiacFixture, SignGlyphsStartAtTheMiddleOfAries) {
    DrawSignRing(state, surface);
    const auto texts = surface.RecordsOf("TextAt");
    ASSERT_EQ(texts.size(), 12U);
    EXPECT_EQ(texts[0].points[0], (Point{132, 588}));
    EXPECT_EQ(texts[0].text, "\x91");   // Aries at the built-in code 145
    EXPECT_EQ(texts[11].text, "\x9C");  // Pisces at 156
}

TEST_F(ZodiacFixture, ColouredRingFillsTheSectorsAndPicksReadableGlyphs) {
    state.colours.gColorOptions.SignsInRings = 1;
    // Recorded colours print blue first and red last, so this yellow (255, 255, 0) appears as
    // #00FFFF below.
    state.colours.gColorScheme.SignColor.fill(MakeColour(255, 255, 0));  // yellow
    state.colours.gColorScheme.SignColor[1] = MakeColour(0, 0, 128);     // navy Taurus
    // A foreground unlike any other colour here lets the last check prove that drawing black and
    // white glyphs puts the caller's colour back.
    surface.SetForeground(0x00FF00);
    DrawColouredSignRing(state, surface);
    const auto pies = surface.RecordsOf("FillPie");
    ASSERT_EQ(pies.size(), 12U);
    // Aries spans wheel angles 360-390, i.e. screen angles 180-210 (wheel + 180).
    EXPECT_EQ(surface.Transcript()[0], "FillPie 500,500 396 180 210 #00FFFF");
    EXPECT_EQ(pies[1].colour, MakeColour(0, 0, 128));
    // The disc in the background colour has radius rm, so sector colour is left in the band from
    // 352 to ro 396.
    const auto discs = surface.RecordsOf("FillDisc");
    ASSERT_EQ(discs.size(), 1U);
    EXPECT_EQ(discs[0].values[0], 352);
    EXPECT_EQ(discs[0].colour, surface.Background());
    const auto texts = surface.RecordsOf("TextAt");
    ASSERT_EQ(texts.size(), 12U);
    EXPECT_EQ(texts[0].colour, kBlack);  // yellow: lightness 120
    EXPECT_EQ(texts[1].colour, kWhite);  // navy: lightness 61
    EXPECT_EQ(surface.Foreground(), 0x00FF00U);
}

// NoColors outranks SignsInRings: no sector is filled, and the glyphs take the surface's
// foreground instead of SignColor.
TEST_F(ZodiacFixture, ColouredRingWithoutColoursIsThePlainRing) {
    state.colours.gColorOptions.SignsInRings = 1;
    state.colours.gColorOptions.NoColors = 1;
    state.colours.gColorScheme.SignColor.fill(0x0000FF);
    surface.SetForeground(0x123456);
    DrawColouredSignRing(state, surface);
    EXPECT_EQ(surface.CountOf("FillPie"), 0);
    for (const auto& t : surface.RecordsOf("TextAt")) EXPECT_EQ(t.colour, 0x123456U);
}

// Without filled sectors behind them the glyphs need no black or white contrast, so Aries comes
// out in its own SignColor.
TEST_F(ZodiacFixture, PlainRingUsesSignColoursWhenSectorFillIsOn) {
    state.colours.gColorOptions.SignsInRings = 1;
    state.colours.gColorScheme.SignColor[0] = 0x0000FF;
    DrawSignRing(state, surface);
    EXPECT_EQ(surface.RecordsOf("TextAt")[0].colour, 0x0000FFU);
}

// A glyph's code is the base plus the sign's index and must fit in one byte: 250 to 255 draw Aries
// to Virgo, while the six signs from Libra on fail. Those six failures give one message box, not
// six.
TEST_F(ZodiacFixture, BadGlyphCodeIsReportedAndThePassGoesOn) {
    state.glyphs.SignGlyphBase = 250;  // Cancer would be 253, Leo 254, Virgo 255, Libra 256
    DrawSignRing(state, surface);
    EXPECT_EQ(surface.CountOf("TextAt"), 6);
    ASSERT_EQ(reporter.boxes.size(), 1U);
    EXPECT_EQ(reporter.boxes[0].text,
              std::string(kErrInvalidCall) + std::string(kWhile) + std::string(kTaskSignRing));
}

// The dial's scale: 90 units, a tick every half unit (2 screen degrees), from wheel angle 270.
TEST_F(ZodiacFixture, DegreeScaleAlternatesLongMiddleAndShortTicks) {
    state.geometry = WheelGeometry{600, 400, 400, false, 0.F};
    // The radii come in pairs of outer and inner end: 200-182 for long ticks, 196-182 for whole
    // units, 186-182 for half units. Line i stands at 270 + 2i degrees, so i = 10 is five units
    // on, where the long tick returns.
    DrawDegreeScale(state.geometry, surface, 90.0, 200, 182, 196, 182, 186, 182, 270.0);
    const auto& lines = surface.Transcript();
    // 90 units with two ticks each give 180 lines; unlike the sign ring, the starting tick is not
    // drawn again at the end.
    ASSERT_EQ(lines.size(), 180U);
    EXPECT_EQ(lines[0], "Line 600,200 600,218");          // i = 0: long, 270°
    EXPECT_EQ(lines[1], "Line 594,214 594,218");          // i = 1: short, 272°
    EXPECT_EQ(lines[2], "Line 586,204 587,218");          // i = 2: whole unit, 274°
    EXPECT_EQ(lines[10].substr(0, 13), "Line 532,212 ");  // i = 10: long again, 290°
}

}  // namespace
}  // namespace rdisc::render
