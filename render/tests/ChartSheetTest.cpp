/*
 * Exercises the figures behind the chart sheet (aspects, balance of signs, houses) and then the
 * sheet itself, both as text and as drawing. Records come from MakeChartRecord and are adjusted
 * before or after building. MakeSheet turns a chart slot and the render state into one content
 * object, which SheetText writes as text and DrawChartSheet puts on a surface. For drawing, the
 * point size from SheetTextPoints goes into both SheetExtent and DrawChartSheet. The recording
 * surface keeps each text with its position and font, so layout can be checked as plain
 * rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chartdata/ChartState.h"
#include "render/AspectFile.h"
#include "render/ChartFacts.h"
#include "render/ChartSheet.h"
#include "render/DrawWheel.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/RecordingSurface.h"

namespace rdisc::render {
namespace {

namespace field = chartdata::field;

// Orbs are computed from single-precision longitudes, as the wheel's lines are (degrees).
constexpr double kOrbTolerance = 1e-4;

// Builds the table from the built-in standard set, so these tests need no aspect file on disk.
AspectTable StandardTable() {
    AspectTable table;
    FillAspectTable(table, StandardAspectSet().defs);
    return table;
}

// A chart whose bodies all stand at 300°, out of each other's way, but for the ones given.
chartdata::ChartRecord ChartWith(const std::vector<std::array<double, 3>>& bodies) {
    testsupport::ChartSpec wanted;
    for (double& lon : wanted.longitudes) lon = 300;
    // Each triple is body number, longitude, speed. The number is a double only because the three
    // share an array; it must be a valid index into the longitudes.
    for (const auto& b : bodies) wanted.longitudes[static_cast<std::size_t>(b[0])] = b[1];
    chartdata::ChartRecord chart = testsupport::MakeChartRecord(wanted);
    // The speed goes into component 2 of coordinate set 1 once the record exists, because the spec
    // is used up by the build.
    for (const auto& b : bodies) chart.SetCoord(static_cast<int>(b[0]), 1, 2, b[2]);
    return chart;
}

// Sun (1) and Mercury (2) only: the mask of the aspect test.
const std::string kSunMercury = "01100000000000000000000000000000";

// Whether an aspect applies depends on relative motion, not on which body is faster. With the Sun
// at 355 moving +1 and Mercury fixed at 80, the separation is 85; a step later it is 84, so the
// orb from 90 grows from 5 to 6 and the aspect separates.
TEST(ChartAspects, OrbAndApplyingFollowTheBodiesSpeeds) {
    struct Case {
        const char* name;
        double sun, sunSpeed, mercury, mercurySpeed;
        float angle;  // the aspect expected
        double orb;   // degrees
        bool applying;
    } cases[] = {
        {"the distance grows towards the square", 0, 0, 85, 1, 90, 5, true},
        {"the distance shrinks away from the square", 0, 1, 85, 0, 90, 5, false},
        {"past the square and growing", 0, 0, 95, 1, 90, 5, false},
        {"past the square and shrinking", 0, 1.5, 95, 0, 90, 5, true},
        {"across 0 degrees, shrinking away", 355, 1, 80, 0, 90, 5, false},
        {"across 0 degrees, growing towards", 355, -1, 80, 0, 90, 5, true},
        {"a retrograde body closing the trine", 0, 1, 125, -0.5, 120, 5, true},
        {"an exact aspect separates", 0, 1, 60, 0, 60, 0, false},
    };
    const AspectTable table = StandardTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chart = ChartWith({{1, c.sun, c.sunSpeed}, {2, c.mercury, c.mercurySpeed}});
        const auto aspects = ChartAspects(chart, table, {}, kSunMercury, false);
        // Must be an ASSERT: the lines below index element 0, which an empty result does not have.
        // Exactly one also shows that the bodies parked at 300 are kept out by the mask.
        ASSERT_EQ(aspects.size(), 1U);
        EXPECT_EQ(aspects[0].angle, c.angle);
        EXPECT_NEAR(aspects[0].orb, c.orb, kOrbTolerance);
        EXPECT_EQ(aspects[0].applying, c.applying);
    }
}

TEST(ChartAspects, TheWheelsLinesAreTheAspectsMarkedOnTheWheel) {
    // The fixture's longitudes (10.5° apart) make many aspects, conjunctions and almost parallel
    // neighbours among them.
    chartdata::ChartState charts;
    testsupport::ChartSpec wanted;
    // The Sun stands at 1.25 + 10.5 = 11.75 in the fixture, hence the 2.25° to 14.
    wanted.longitudes[3] = 14;  // Venus 2.25° from the Sun: a conjunction
    charts.Charts[0] = testsupport::MakeChartRecord(wanted);
    RenderState state;
    // DrawAspects is called directly here, without the layout step of a full wheel, so centre,
    // radius and fonts have to be filled in by hand.
    state.geometry = {500, 500, 400, false, 0};
    state.fontTable = FontTableOf(state.style, "", false);
    const AspectTable table = StandardTable();
    const std::string mask = AspectBodyMask(charts.gWheelPrefs, false);
    testsupport::RecordingSurface surface(1000, 1000);
    testsupport::RecordingReporter reporter;
    DrawAspects(surface, charts.Charts[0], state, table, mask, 300, reporter);
    // Takes the same chart, table and mask as the drawing above; with any of them different the
    // two counts could not be compared.
    const auto aspects = ChartAspects(charts.Charts[0], table, state.glyphs, mask, false);
    int onWheel = 0, conjunctions = 0;
    for (const ChartAspect& a : aspects) {
        onWheel += a.onWheel ? 1 : 0;
        if (a.angle == 0) {
            ++conjunctions;
            EXPECT_FALSE(a.onWheel) << "the wheel draws no conjunction";
        }
    }
    // Keeps the equality below from passing as 0 == 0.
    EXPECT_GT(surface.CountOf("Line"), 0);
    EXPECT_EQ(surface.CountOf("Line"), onWheel);
    EXPECT_GT(conjunctions, 0);
    EXPECT_GT(static_cast<int>(aspects.size()), onWheel) << "the grid lists more than the lines";
}

// The expected counts follow from sign = floor(longitude / 30), element = sign mod 4 and modality
// = sign mod 3. For 359.99 the sign is 11, giving element 3 and modality 2; for 280 it is 9,
// giving element 1 and modality 0.
TEST(ChartFacts, BalanceCountsTheTenPlanetsByElementAndModality) {
    struct Case {
        const char* name;
        double moon, others;  // longitude of the Moon, of the Sun to Pluto
        std::array<int, 4> elements;
        std::array<int, 3> modalities;
    } cases[] = {
        {"all in Aries", 0, 0, {10, 0, 0, 0}, {10, 0, 0}},
        {"the Moon at the end of Pisces", 359.99, 15, {9, 0, 0, 1}, {9, 0, 1}},
        {"Taurus and Gemini", 45, 75, {0, 1, 9, 0}, {0, 1, 9}},
        {"Cancer and Capricorn", 100, 280, {0, 9, 0, 1}, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ChartSpec wanted;
        wanted.longitudes[0] = c.moon;
        for (int b = 1; b <= 9; ++b) wanted.longitudes[static_cast<std::size_t>(b)] = c.others;
        // At 200 it would add an eleventh body to element 2 and modality 0, so counting it by
        // mistake shows in each case.
        wanted.longitudes[10] = 200;  // the Node does not count
        const auto chart = testsupport::MakeChartRecord(wanted);
        // The mask admits all 32 bodies, so it is BalanceOf itself that leaves the Node out.
        const Balance b = BalanceOf(chart, std::string(32, '1'), false);
        EXPECT_EQ(b.elements, c.elements);
        EXPECT_EQ(b.modalities, c.modalities);
    }
}

TEST(ChartFacts, HouseOfAWrappingCusp) {
    testsupport::ChartSpec wanted;
    for (int h = 1; h <= 12; ++h)
        wanted.cusps[static_cast<std::size_t>(h - 1)] = static_cast<float>(30 * h - 10);
    const auto chart = testsupport::MakeChartRecord(wanted);  // cusp 12 at 350, cusp 1 at 20
    struct Case {
        // A house includes its own cusp and ends just before the next: 50 is already house 2, 49.9
        // still house 1. House 12 runs from 350 across 0 to 20, so it holds 5, and also -5, which
        // is 355.
        double lon;
        int house;
    } cases[] = {{20, 1}, {49.9, 1}, {50, 2}, {5, 12}, {350, 12}, {349.9, 11}, {-5, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        EXPECT_EQ(HouseOf(chart, c.lon), c.house);
    }
}

// The boxes of the texts a recording surface drew (its fixed metrics).
std::vector<Box> TextBoxes(const testsupport::RecordingSurface& surface) {
    std::vector<Box> boxes;
    // Boxes keep the order of the records, so the same index finds a box's text again in the
    // failure messages of the overlap test.
    for (const auto& r : surface.RecordsOf("TextAt")) {
        const double size = r.font.sizePoints;
        // Eight pixels a character and sixteen in height at 10 pt, scaled with the size: five
        // characters at 12 pt give 48 × 19.
        const int w =
            static_cast<int>(std::lrint(8.0 * static_cast<double>(r.text.size()) * size / 10.0));
        const int h = static_cast<int>(std::lrint(16.0 * size / 10.0));
        boxes.push_back({r.points[0].x, r.points[0].y, r.points[0].x + w, r.points[0].y + h});
    }
    return boxes;
}

TEST(ChartSheet, ItsTextsNeverOverlapAndStayInTheirArea) {
    chartdata::ChartState charts;
    charts.Charts[0] = testsupport::MakeChartRecord();
    RenderState state;
    const SheetContent content = MakeSheet(charts, state, StandardTable(), 0);
    // Without aspects the layout checks below would pass on a sheet lacking one of its parts.
    ASSERT_FALSE(content.aspects.empty());
    struct Case {
        const char* name;
        Box area;
        bool whole;  // every part fits; else it is drawn in its extent, as the window does
    } cases[] = {
        {"the window's first size", {8, 40, 160, 369}, false},
        {"a page's sheet", {19, 19, 720, 775}, true},
        {"a large window", {8, 40, 1000, 1190}, true},
    };
    // Carries the size from one case to the next, so the cases must stay ordered from the smallest
    // area to the largest.
    double lastPoints = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::RecordingSurface surface(1200, 1200);
        const double points = SheetTextPoints(surface, content, c.area);
        EXPECT_GE(points, kSheetMinPoints);
        EXPECT_LE(points, kSheetMaxPoints);
        EXPECT_GE(points, lastPoints) << "more room never gives smaller text";
        lastPoints = points;
        const Box extent = SheetExtent(surface, content, points, c.area);
        // Compares in both directions: a sheet expected to fit must fit, and one expected to be
        // too large must really exceed its area on the right or at the bottom.
        EXPECT_EQ(c.whole, extent.right <= c.area.right && extent.bottom <= c.area.bottom)
            << extent.left << "," << extent.top << " " << extent.right << "," << extent.bottom
            << " at " << points;
        // The window draws a sheet larger than its place whole, in a picture it scrolls.
        const Box drawn =
            c.whole ? c.area : Box{c.area.left, c.area.top, extent.right, extent.bottom};
        DrawChartSheet(surface, content, points, drawn);
        const std::vector<Box> boxes = TextBoxes(surface);
        // With no boxes the loops below would check nothing and still pass.
        ASSERT_FALSE(boxes.empty());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].left, drawn.left);
            EXPECT_GE(boxes[i].top, drawn.top);
            EXPECT_LE(boxes[i].right, drawn.right);
            EXPECT_LE(boxes[i].bottom, drawn.bottom);
            // Starts after i, so each pair is compared once and no box with itself.
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].Intersects(boxes[j]))
                    << surface.RecordsOf("TextAt")[i].text << " and "
                    << surface.RecordsOf("TextAt")[j].text;
            }
        }
    }
    // Shows that the size really grew; a constant minimum size would satisfy the comparisons
    // inside the loop.
    EXPECT_GT(lastPoints, kSheetMinPoints);
}

TEST(ChartSheet, TheChartDataNameThePolarFallbackAndTheAyanamsa) {
    chartdata::ChartState charts;
    testsupport::ChartSpec wanted;
    wanted.latitude = "70N00'00\"";  // inside the polar circle: Placidus falls back
    charts.Charts[0] = testsupport::MakeChartRecord(wanted);
    // Stored in radians. The polar circle lies at 90 − 23.44 = 66.56°, so 70 N is beyond it.
    charts.Charts[0].SetDouble(field::kObliquity, 23.44 * 3.14159265358979 / 180);
    charts.Charts[0].SetDouble(field::kSidereal, 1);
    charts.Charts[0].SetInt16(field::kAyanamsaIndex, 2);
    RenderState state;
    const std::string text = SheetText(MakeSheet(charts, state, StandardTable(), 0));
    // The indent and the closing newline are part of each search, so extra words after a value
    // make it fail.
    for (const char* line : {"  Houses: Porphyry (polar latitude)\n", "  Zodiac: Sidereal\n",
                             "  Ayanamsa: Lahiri\n", "  Name: Jane Doe\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
}

// A live chart's record never wrote its house system's name (NUL bytes): the sheet names the
// system its cusps were computed in, as the caption does, and holds no control byte.
TEST(ChartSheet, ALiveChartNamesItsHouseSystemFromItsCode) {
    chartdata::ChartState charts;
    charts.Charts[0] = testsupport::MakeChartRecord();
    // Built by count, since a string made from a literal would stop at its first NUL.
    charts.Charts[0].SetText(field::kHouseSystemName, std::string(20, '\0'));
    RenderState state;
    const std::string text = SheetText(MakeSheet(charts, state, StandardTable(), 0));
    EXPECT_NE(text.find("  Houses: Placidus\n"), std::string::npos) << text;
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

// Heliocentric, the Sun's row is the Earth's, there are no houses, and the balance counts the
// nine planets it has.
TEST(ChartSheet, AHeliocentricSheetNamesTheEarthAndHasNoHouses) {
    chartdata::ChartState charts;
    charts.Charts[0] = testsupport::MakeChartRecord();
    RenderState state;
    // Has to be set before MakeSheet, which reads the mode from the state while building the
    // content.
    state.gHelioMode = true;
    const SheetContent content = MakeSheet(charts, state, StandardTable(), 0);
    const std::string text = SheetText(content);
    // The spaces on both sides make the name match as a word of its own, not as part of a longer
    // one.
    EXPECT_NE(text.find("  Earth "), std::string::npos) << text;
    EXPECT_EQ(text.find("  Sun "), std::string::npos) << text;
    EXPECT_EQ(text.find("House cusps"), std::string::npos) << text;
    EXPECT_NE(text.find("Balance of the nine planets"), std::string::npos) << text;
    testsupport::RecordingSurface surface(1000, 800);
    DrawChartSheet(surface, content, 10, {0, 0, 1000, 800});
    // The drawing is checked separately from the text, because SheetText and DrawChartSheet each
    // produce their own output from the content.
    for (const auto& r : surface.RecordsOf("TextAt")) EXPECT_NE(r.text, "House cusps");
}

}  // namespace
}  // namespace rdisc::render
