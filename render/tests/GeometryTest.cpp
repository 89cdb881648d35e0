/*
 * Tests the numeric and layout rules for drawing a chart wheel: range checks and conversions,
 * polar-to-pixel mapping, centred text, style selection and font scaling. Table-driven tests walk
 * an array of rows and name the current row through SCOPED_TRACE, so a failure identifies its
 * case. Where a rule concerns a fault, the fault's text is compared as well, since FaultOf turns a
 * raised RuntimeError into a string. Charts and the drawing surface come from testsupport; each
 * test builds its own, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "render/Angles.h"
#include "render/Styles.h"
#include "render/WheelGeometry.h"
#include "render/WheelScale.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingSurface.h"

namespace rdisc::render {
namespace {

// The text of the fault `f` raises, or "" when it raises none.
template <typename F>
std::string FaultOf(F f) {
    // Only RuntimeError is turned into text; any other exception passes through and fails the
    // running test. A fault whose text is empty would look the same as no fault.
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.what();
    }
    return "";
}

TEST(Checked, PassesValuesInsideTheClosedRangeAndRaisesTheFaultOtherwise) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double value, low, high;
        bool passes;
    };
    // Both ends are inclusive. The NaN row matters because every ordered comparison with NaN is
    // false: a check written as "below low or above high" would let it pass even between the
    // infinities.
    const Case cases[] = {
        {"low end", 1, 1, 12, true},
        {"high end", 12, 1, 12, true},
        {"below", 0, 1, 12, false},
        {"above", 13, 1, 12, false},
        {"NaN", nan, -inf, inf, false},
        {"infinity in the finite range", inf, -kLargestFinite, kLargestFinite, false},
        {"largest finite", kLargestFinite, -kLargestFinite, kLargestFinite, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inner comparison runs only if Checked returns, so passing rows verify the returned
        // value too, while the others verify just the fault text.
        EXPECT_EQ(FaultOf([&] { EXPECT_EQ(Checked(c.value, c.low, c.high, "Fault"), c.value); }),
                  c.passes ? "" : "Fault");
    }
}

// Faults of the conversions and look-ups at the edges of their ranges, with the program's texts.
TEST(Angles, ConversionsAndLookUpsRaiseTheirFaultsJustBeyondTheirRanges) {
    const double nan = std::nan("");
    const auto chart = testsupport::MakeChartRecord({});
    struct Case {
        const char* name;
        // Results are discarded, so a row with an empty fault requires only that the call returns,
        // unless its lambda holds its own expectation.
        std::function<void()> call;
        std::string_view fault;  // "" = none
    };
    // The limits apply after rounding: 32767.4 becomes 32767 and fits, 32767.6 becomes 32768 and
    // does not. Likewise the floor of -2147483648.5 is -2147483649, one below the 32-bit range.
    // Adding 360 to -1e-20 gives exactly 360.0 in double, which has to come out as 0. Near 1e18
    // neighbouring doubles lie 128 apart, so a remainder within 360 would mean nothing and a fault
    // is expected instead.
    const Case cases[] = {
        {"Integer at its top", [] { ToInteger(32767.4); }, ""},
        {"Integer past its top", [] { ToInteger(32767.6); }, "Overflow"},
        {"Integer at its bottom", [] { ToInteger(-32768.0); }, ""},
        {"Integer of NaN", [&] { ToInteger(nan); }, "Overflow"},
        {"Long past its top", [] { ToLong(2147483647.6); }, "Overflow"},
        {"floor past the Long bottom", [] { IntFloor(-2147483648.5); }, "Overflow"},
        {"angle of a tiny negative", [] { EXPECT_EQ(Normalise360(-1e-20), 0.0); }, ""},
        {"angle of NaN", [&] { Normalise360(nan); }, "Overflow"},
        {"angle that loses its digits", [] { Normalise360(1e18); }, "Overflow"},
        {"angle of infinity", [] { Normalise360(std::numeric_limits<double>::infinity()); },
         "Overflow"},
        {"modulus zero", [] { FloatMod(5.0, 0.0); }, "Division by zero"},
        {"modulus of infinity", [] { FloatMod(std::numeric_limits<double>::infinity(), 90); },
         "Overflow"},
        {"cusp 0 is cusp 12", [&] { CuspOf(chart, 0); }, ""},
        {"cusp 13 is cusp 1", [&] { CuspOf(chart, 13); }, ""},
        {"cusp 14", [&] { CuspOf(chart, 14); }, "Subscript out of range"},
        {"cusp -1", [&] { CuspOf(chart, -1); }, "Subscript out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FaultOf(c.call), c.fault);
    }
}

// Expected points: x = cx + r·cos(a'·π/180), y = cy + r·sin(a'·π/180) with a' folded from
// 180 − a, π = 3.14159265, rounded half to even (worked out by hand for each row).
TEST(WheelGeometry, PolarToScreenFollowsTheWheelAngleConvention) {
    struct Case {
        const char* name;
        double angle;
        double radius;
        Point expected;
    };
    // Wheel angles start at the left and run counter-clockwise on screen, where y grows downwards.
    // For 315, 180 - 315 = -135 folds to 225; cosine and sine are both -0.7071, giving 429.29 and
    // 329.29.
    const Case cases[] = {
        {"0 is nine o'clock", 0.0, 100.0, {400, 400}},
        {"90 is six o'clock", 90.0, 100.0, {500, 500}},
        {"180 is three o'clock", 180.0, 100.0, {600, 400}},
        {"270 is twelve o'clock", 270.0, 100.0, {500, 300}},
        {"30: cos 150 = -0.866 -> 413.40, sin 150 = 0.5 -> 450", 30.0, 100.0, {413, 450}},
        {"45: 429.29, 470.71", 45.0, 100.0, {429, 471}},
        {"315 folds around 270: 429.29, 329.29", 315.0, 100.0, {429, 329}},
        {"359.5: 400.004, 399.127", 359.5, 100.0, {400, 399}},
        {"radius 0 is the centre", 123.0, 0.0, {500, 400}},
    };
    // The geometry's own radius of 300 differs from the radii in the rows, so using it in place of
    // the argument would show up.
    const WheelGeometry g{500, 400, 300, false, 0.F};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PolarToScreen(g, c.angle, c.radius), c.expected);
    }
}

TEST(WheelGeometry, PolarToScreenRaisesOverflowForUnusableValues) {
    const WheelGeometry g{500, 400, 300, false, 0.F};
    // Neither NaN nor a coordinate near 1e300 can become an integer pixel, so both have to raise a
    // fault rather than yield a point.
    EXPECT_THROW(PolarToScreen(g, 10.0, std::nan("")), RuntimeError);
    EXPECT_THROW(PolarToScreen(g, 10.0, 1e300), RuntimeError);
}

TEST(WheelGeometry, RadiusOfRoundsHalvesToEven) {
    struct Case {
        const char* name;
        int R;
        double fraction;
        int expected;
    };
    // The first three products are exact ties in double, including 0.45 x 10. Rounding halves away
    // from zero would give 3 and 5 for the first and third rows.
    const Case cases[] = {
        {"0.5 x 5 = 2.5 -> 2", 5, 0.5, 2},
        {"0.5 x 7 = 3.5 -> 4", 7, 0.5, 4},
        {"0.45 x 10 = 4.5 -> 4", 10, 0.45, 4},
        {"0.85 x 400 = 340", 400, 0.85, 340},
        {"0.99 x 333 = 329.67 -> 330", 333, 0.99, 330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WheelGeometry g{0, 0, c.R, false, 0.F};
        EXPECT_EQ(RadiusOf(g, c.fraction), c.expected);
    }
}

TEST(WheelGeometry, WheelAngleIsTheDistanceFromTheReference) {
    const WheelGeometry g{0, 0, 100, false, 100.F};
    EXPECT_DOUBLE_EQ(WheelAngleOf(g, 130.0), 30.0);
    // 70 lies before the reference: 70 - 100 = -30, which wraps to 330 instead of staying
    // negative.
    EXPECT_DOUBLE_EQ(WheelAngleOf(g, 70.0), 330.0);
}

TEST(WheelGeometry, ReferenceCodesSelectTheReferenceLongitude) {
    testsupport::ChartSpec fixture;
    // The value differs from 0 and 90, so a result of 123.5 can only have come from the first
    // cusp. It is exact in float, which allows plain equality below.
    fixture.cusps[0] = 123.5F;
    const auto chart = testsupport::MakeChartRecord(fixture);
    struct Case {
        const char* code;
        float expected;
    };
    // Surrounding blanks and lower case are accepted, as " un " shows. An empty or unknown code
    // falls back to 0 and raises no fault.
    const Case cases[] = {{"0", 0.F},     {"", 0.F},    {" un ", 123.5F}, {"O", 123.5F},
                          {"h1", 123.5F}, {"DL", 90.F}, {"XX", 0.F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ReferenceLongitudeFor(c.code, chart), c.expected);
    }
}

// The recording surface measures 8 px per character and 16 px of height at 10 pt.
TEST(WheelGeometry, TextCentredUsesIntegerHalvesOfTheTextBox) {
    testsupport::RecordingSurface surface(200, 200);
    // The font has to be set before each draw, because the text box is measured with the font
    // currently selected.
    surface.SetFont(FontSpec{"", 10.0, false, false, 0, false});
    TextCentred(surface, Point{100, 100}, "abc");  // 24 x 16: left 100 - 12, top 100 - 8
    surface.SetFont(FontSpec{"", 8.25, false, false, 0, false});
    TextCentred(surface, Point{100, 100}, "a");  // lrint(6.6) = 7, lrint(13.2) = 13: 3 and 6
    // Changing the font leaves no transcript entry, so two draws make two lines. ASSERT stops the
    // test here if the count differs, before the lines are indexed.
    ASSERT_EQ(surface.Transcript().size(), 2U);
    EXPECT_EQ(surface.Transcript()[0], "TextAt 88,92 \"abc\"");
    EXPECT_EQ(surface.Transcript()[1], "TextAt 97,94 \"a\"");
}

TEST(WheelStyles, IndexSelectsTheSetter) {
    using K = StyleKind;
    using S = StyleIndex;
    struct Case {
        StyleIndex index;
        StyleKind kind;
        const char* refCode;
        SignRing signRingMode;
        bool helio;
    };
    // The last two rows lie outside the named styles and expect the same four values as Unequal,
    // so an out-of-range index still gives a usable style.
    const Case cases[] = {{S::Standard, K::EqualHouses, "0", SignRing::None, false},
                          {S::Unequal, K::TrueCusps, "UN", SignRing::None, false},
                          {S::Aries, K::TrueCusps, "0", SignRing::Coloured, false},
                          {S::European, K::TrueCusps, "UN", SignRing::Coloured, false},
                          {S::Dial, K::Dial, "DL", SignRing::Coloured, false},
                          {S::Helio, K::TrueCusps, "0", SignRing::Coloured, true},
                          {static_cast<S>(9), K::TrueCusps, "UN", SignRing::None, false},
                          {static_cast<S>(-1), K::TrueCusps, "UN", SignRing::None, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.index));
        // A fresh style and a cleared flag for each row keep one setter's values from hiding what
        // the next leaves unset.
        WheelStyle style;
        bool helio = false;
        ApplyStyle(c.index, style, helio);
        EXPECT_EQ(style.Kind, c.kind);
        EXPECT_EQ(style.RefCode, c.refCode);
        EXPECT_EQ(style.SignRingMode, c.signRingMode);
        EXPECT_EQ(helio, c.helio);
    }
}

TEST(WheelStyles, OtherStylesLeaveTheHelioFlagAlone) {
    WheelStyle style;
    // Starting from true shows that Standard does not clear the flag. A caller that reuses one
    // flag when switching styles has to reset it first.
    bool helio = true;
    ApplyStyle(StyleIndex::Standard, style, helio);
    EXPECT_TRUE(helio);
}

TEST(WheelStyles, FontTableRepeatsEntryFiveAndDropsBoldWhenCompact) {
    const auto table = FontTableOf(EuropeanStyle(), "Sym", false);
    EXPECT_EQ(table[0].sizePoints, 12.0);
    EXPECT_EQ(table[1].sizePoints, 8.25);
    EXPECT_EQ(table[6].sizePoints, 12.0);
    EXPECT_EQ(table[7].sizePoints, 12.0);
    EXPECT_TRUE(table[0].bold);
    EXPECT_TRUE(table[0].glyphFont);
    EXPECT_EQ(table[0].face, "Sym");
    // The same style with the last argument true: entry 3 loses its bold.
    EXPECT_FALSE(FontTableOf(EuropeanStyle(), "Sym", true)[3].bold);
}

TEST(WheelScale, TextsFollowTheRadiusDownToALegibleSize) {
    struct Case {
        const char* name;
        int R;
        double pixelRatio;
        double design;  // points
        double scale;
        double points;
    };
    // The scale is the radius, at least 1, divided by 188 times the pixel ratio: 376 / (188 x 2) =
    // 1. Points are design times scale, but not below the smaller of the design size and
    // kLegiblePoints. At a quarter, 12 would shrink to 3 and is raised to kLegiblePoints, while 5
    // would shrink to 1.25 and stays 5. The 6.0 and 5.0 rows hold only while kLegiblePoints lies
    // between 5 and 6.
    const Case cases[] = {
        {"design radius: the design size", 188, 1.0, 12.0, 1.0, 12.0},
        {"twice the radius: twice the size", 376, 1.0, 8.25, 2.0, 16.5},
        {"a screen of two pixels per pixel: the design size", 376, 2.0, 12.0, 1.0, 12.0},
        {"half the radius: half the size", 94, 1.0, 12.0, 0.5, 6.0},
        {"a quarter: no smaller than legible", 47, 1.0, 12.0, 0.25, kLegiblePoints},
        {"a smaller design size keeps its own", 47, 1.0, 5.0, 0.25, 5.0},
        {"no radius counts as one pixel", 0, 1.0, 12.0, 1.0 / 188, kLegiblePoints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(SizeScaleOf(c.R, c.pixelRatio), c.scale);
        EXPECT_DOUBLE_EQ(ScaledPoints(c.design, c.R, c.pixelRatio), c.points);
    }
}

}  // namespace
}  // namespace rdisc::render
