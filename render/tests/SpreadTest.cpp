#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "render/Spread.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::render {
namespace {

// Display angles are stored as Single; the layouts below are sums of a few Singles.
constexpr double kAngleTol = 1e-3;

struct Body {
    float longitude;
    int number;
};

GlyphTable TableOf(const std::vector<Body>& bodies) {
    GlyphTable t = MakeGlyphTable(static_cast<int>(bodies.size()));
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        t[kRowLongitude][i] = bodies[i].longitude;
        t[kRowBody][i] = static_cast<float>(bodies[i].number);
    }
    return t;
}

std::vector<float> Row(const GlyphTable& t, int row) { return t[static_cast<std::size_t>(row)]; }

TEST(SpreadInWheel, LaysOutClustersAsTheSpreadingRulesGive) {
    struct Case {
        const char* name;
        std::vector<Body> bodies;
        float sep;
        double reference;
        std::vector<double> display;  // in longitude order
    };
    // Expected values worked by hand from the cluster rules: glyphs of a cluster stand
    // sep + 0.05 apart, centred on the midpoint of the cluster's first and last body.
    const Case cases[] = {
        {"single body stays", {{123.5F, 4}}, 6, 0, {123.5}},
        {"two bodies 1 degree apart", {{101, 1}, {100, 0}}, 6, 0, {97.475, 103.525}},
        {"three in one cluster", {{102, 2}, {100, 0}, {101, 1}}, 5, 0, {95.95, 101, 106.05}},
        {"across 0 Aries", {{358, 0}, {1, 1}}, 6, 0, {3, 357}},
        // The 16-18 cluster (11.95 … 22.05) presses on the body at 10, absorbs it and is
        // laid out again around 16.025.
        {"absorbs left neighbour",
         {{10, 0}, {16, 1}, {17, 2}, {18, 3}},
         5,
         0,
         {8.45, 13.5, 18.55, 23.6}},
        // Margin 3 after 359/1 are closer than sep across the seam; the 1-2 cluster is moved
        // up one whole degree at a time until its first glyph clears the margin.
        {"margin moves cluster", {{359, 0}, {1, 1}, {2, 2}}, 6, 0, {3.475, 9.525, 357}},
        {"reference longitude", {{100, 0}, {101, 1}}, 6, 90, {7.475, 13.525}},
        // The late-Pisces cluster would reach 359.05, 3.95 from the body at 3. It is laid out
        // again inside the margin 2.5: 358 is held at 357.5, the cluster centred on 355.75
        // (350.7 … 360.8) and moved down whole degrees until it ends at 356.8, 6.2 before 3.
        {"late Pisces cluster keeps clear of early Aries",
         {{354, 0}, {356, 1}, {358, 2}, {3, 3}},
         5,
         0,
         {3, 346.7, 351.75, 356.8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::RecordingReporter reporter;
        GlyphTable t = TableOf(c.bodies);
        SpreadInWheel(t, static_cast<int>(c.bodies.size()), c.sep, c.reference, reporter);
        EXPECT_TRUE(reporter.boxes.empty());
        ASSERT_EQ(Row(t, kRowDisplay).size(), c.display.size());
        for (std::size_t i = 0; i < c.display.size(); ++i) {
            EXPECT_NEAR(t[kRowDisplay][i], c.display[i], kAngleTol) << "column " << i;
        }
    }
}

TEST(SpreadInWheel, RowZeroBecomesTheTrueWheelAngle) {
    testsupport::RecordingReporter reporter;
    GlyphTable t = TableOf({{10, 3}, {200, 5}});
    SpreadInWheel(t, 2, 6, 30, reporter);
    // Columns are sorted by longitude first, then turned into wheel angles L − 30.
    EXPECT_NEAR(t[kRowLongitude][0], 340, kAngleTol);
    EXPECT_NEAR(t[kRowLongitude][1], 170, kAngleTol);
    EXPECT_EQ(t[kRowBody][0], 3);
    EXPECT_EQ(t[kRowBody][1], 5);
}

// Users read a reordered group of glyphs as a wrong chart: a crowded group must keep its bodies
// in longitude order, each glyph at least sep from the next.
TEST(SpreadInWheel, CrowdedGroupKeepsLongitudeOrder) {
    struct Case {
        const char* name;
        std::vector<Body> bodies;
        float sep;
    };
    std::vector<Body> thirty;
    for (int b = 0; b < 30; ++b) {
        // Scrambled body order, all within ten degrees around 0 Aries.
        thirty.push_back({static_cast<float>(std::fmod(355.0 + ((b * 7) % 30) / 3.0, 360.0)), b});
    }
    const Case cases[] = {
        {"eight planets in five degrees",
         {{120.5F, 3},
          {118, 0},
          {122.9F, 7},
          {119.2F, 1},
          {121, 4},
          {123, 9},
          {118.1F, 2},
          {121.1F, 6}},
         7},
        {"thirty bodies within ten degrees of 0 Aries", thirty, 11.5F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::RecordingReporter reporter;
        GlyphTable t = TableOf(c.bodies);
        const int n = static_cast<int>(c.bodies.size());
        SpreadInWheel(t, n, c.sep, 0, reporter);
        EXPECT_TRUE(reporter.boxes.empty());
        // Unwrap the display angles from the first glyph on; longitudes are sorted, so the
        // unwrapped display angles must rise by at least sep and close the circle.
        double prev = t[kRowDisplay][0];
        for (int i = 1; i < n; ++i) {
            double d = t[kRowDisplay][static_cast<std::size_t>(i)];
            while (d < prev) d += 360;
            EXPECT_GE(d - prev, c.sep - kAngleTol) << "between columns " << i - 1 << ", " << i;
            prev = d;
        }
        EXPECT_LE(prev - t[kRowDisplay][0], 360 - c.sep + kAngleTol);
        for (int i = 1; i < n; ++i) {
            EXPECT_LE(t[kRowLongitude][static_cast<std::size_t>(i - 1)],
                      t[kRowLongitude][static_cast<std::size_t>(i)]);
        }
    }
}

// Every pair of neighbouring glyphs, the pair across 0 Aries included, keeps sep between them,
// and the glyphs keep the bodies' order round the circle: checked over many random crowded
// groups near 0 Aries and elsewhere.
TEST(SpreadInWheel, EveryCircularGapHoldsAGlyph) {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525U + 1013904223U;
        return static_cast<double>(seed >> 8) / static_cast<double>(1U << 24);
    };
    int checked = 0;
    for (int round = 0; round < 20000; ++round) {
        const int n = 2 + static_cast<int>(next() * 20);
        const auto sep = static_cast<float>(2.0 + next() * 8.0);
        if (n * static_cast<double>(sep) > 350) continue;
        const double centre = round % 2 == 0 ? 360.0 - next() * 20.0 : next() * 360.0;
        const double spread = next() * n * static_cast<double>(sep) * 1.5;
        std::vector<Body> bodies;
        for (int b = 0; b < n; ++b) {
            bodies.push_back({static_cast<float>(std::fmod(centre + next() * spread, 360.0)), b});
        }
        testsupport::RecordingReporter reporter;
        GlyphTable t = TableOf(bodies);
        SpreadInWheel(t, n, sep, 0, reporter);
        ASSERT_TRUE(reporter.boxes.empty());
        // Display angles in longitude order must climb round the circle exactly once.
        double turned = 0;
        for (int i = 0; i < n; ++i) {
            const double a = t[kRowDisplay][static_cast<std::size_t>(i)];
            const double b = t[kRowDisplay][static_cast<std::size_t>((i + 1) % n)];
            const double gap = std::fmod(b - a + 720.0, 360.0);
            ASSERT_GE(gap, sep - kAngleTol)
                << "round " << round << ": columns " << i << " and " << (i + 1) % n;
            turned += gap;
        }
        ASSERT_NEAR(turned, 360.0, kAngleTol) << "round " << round << ": order changed";
        ++checked;
    }
    EXPECT_GT(checked, 10000);
}

TEST(SpreadInWheel, UnusableLongitudeIsReportedAndTheRowKept) {
    testsupport::RecordingReporter reporter;
    GlyphTable t = TableOf({{10, 0}, {std::numeric_limits<float>::quiet_NaN(), 1}});
    SpreadInWheel(t, 2, 6, 0, reporter);
    ASSERT_EQ(reporter.boxes.size(), 1U);
    EXPECT_EQ(reporter.boxes[0].text, "Overflow while \n spacing planets in wheel.");
}

chartdata::ChartRecord ChartWithCusps(float first, float step) {
    chartdata::ChartRecord chart;
    for (int h = 1; h <= 12; ++h) {
        chart.SetCusp(
            h, static_cast<float>(std::fmod(first + step * static_cast<float>(h - 1), 360.0)));
    }
    return chart;
}

TEST(SpreadInHouses, PlacesBodiesInTheirHouseSectors) {
    struct Case {
        const char* name;
        float firstCusp;
        std::vector<Body> bodies;
        float sep;
        std::vector<float> display;  // in longitude order
    };
    // Expected values from the house placing rules: one body at 30 × its fraction of the house
    // (3-27), two to four by 24 × fraction plus 3, five to seven in fixed slots.
    const Case cases[] = {
        {"one body mid house", 0, {{15, 0}}, 5, {15}},
        {"one body near the cusp keeps 3", 0, {{0.5F, 0}}, 5, {3}},
        {"one body near the end keeps 27", 0, {{29.9F, 0}}, 5, {27}},
        {"one body in house 3 of shifted cusps", 10, {{85, 0}}, 5, {75}},
        {"two with room", 0, {{5, 0}, {20, 1}}, 5, {7, 19}},
        // gap(0)=8, gap(1)=1, gap(2)=1 widened from the room before: 0, 5, 5.
        {"three crowded take room before", 0, {{10, 0}, {11, 1}, {12, 2}}, 5, {3, 8, 13}},
        {"five in fixed slots",
         0,
         {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {29, 4}},
         5,
         {3, 9, 15, 21, 27}},
        {"six in fixed slots",
         30,
         {{31, 0}, {32, 1}, {33, 2}, {34, 3}, {35, 4}, {36, 5}},
         3,
         {2, 7, 12, 17, 22, 27}},
        {"nine: a second row marked by 500",
         0,
         {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}},
         3,
         {3, 7, 11, 15, 19, 23, 27, 503, 507}},
        // Rows of seven: the fifteenth and sixteenth take the first slots of a third row and
        // stay in house 2.
        {"sixteen: rows of seven inside the sector",
         30,
         {{31, 0},
          {32, 1},
          {33, 2},
          {34, 3},
          {35, 4},
          {36, 5},
          {37, 6},
          {38, 7},
          {39, 8},
          {40, 9},
          {41, 10},
          {42, 11},
          {43, 12},
          {44, 13},
          {45, 14},
          {46, 15}},
         3,
         {3, 7, 11, 15, 19, 23, 27, 503, 507, 511, 515, 519, 523, 527, 1003, 1007}},
        // Glyphs 7° wide do not fit slots 6° apart: rows of Int(24 / 7) + 1 = 4, 8° apart.
        {"five glyphs wider than their slots",
         0,
         {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}},
         7,
         {3, 11, 19, 27, 503}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::RecordingReporter reporter;
        GlyphTable t = TableOf(c.bodies);
        SpreadInHouses(t, static_cast<int>(c.bodies.size()), c.sep, ChartWithCusps(c.firstCusp, 30),
                       reporter);
        EXPECT_TRUE(reporter.boxes.empty());
        EXPECT_EQ(Row(t, kRowDisplay), c.display);
    }
}

TEST(SpreadInHouses, HouseAcrossZeroAriesOrdersByUnwrappedLongitude) {
    // Cusps 20, 50, … 350: house 12 runs from 350 over 0 Aries to 20. Body 355 comes before
    // body 10: 24 × 5/30 = 4 and 24 × 20/30 = 16 give gaps 4 and 12 after offset 3 of 330.
    testsupport::RecordingReporter reporter;
    GlyphTable t = TableOf({{10, 1}, {355, 2}});
    SpreadInHouses(t, 2, 5, ChartWithCusps(20, 30), reporter);
    EXPECT_TRUE(reporter.boxes.empty());
    EXPECT_EQ(Row(t, kRowBody), (std::vector<float>{1, 2}));  // sorted by longitude
    EXPECT_EQ(Row(t, kRowDisplay), (std::vector<float>{349, 337}));
}

TEST(SpreadInHouses, NoRoomLeftKeepsCrowdedPlacesAndFinishes) {
    testsupport::RecordingReporter reporter;
    GlyphTable t = TableOf({{10, 0}, {10.2F, 1}, {10.4F, 2}, {10.6F, 3}});
    SpreadInHouses(t, 4, 11, ChartWithCusps(0, 30), reporter);
    EXPECT_TRUE(reporter.boxes.empty());
    for (std::size_t i = 1; i < 4; ++i) EXPECT_LE(t[kRowDisplay][i - 1], t[kRowDisplay][i]);
    EXPECT_GE(t[kRowDisplay][0], 3);
    EXPECT_LE(t[kRowDisplay][3], 27);
}

TEST(SpreadInHouses, EqualCuspsLeaveEveryHouseEmpty) {
    testsupport::RecordingReporter reporter;
    GlyphTable t = TableOf({{10, 0}, {100, 1}});
    SpreadInHouses(t, 2, 5, ChartWithCusps(100, 0), reporter);
    EXPECT_TRUE(reporter.boxes.empty());
    EXPECT_EQ(Row(t, kRowDisplay), (std::vector<float>{0, 0}));
}

}  // namespace
}  // namespace rdisc::render
