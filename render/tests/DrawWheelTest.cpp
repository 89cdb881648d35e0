#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "render/Angles.h"
#include "render/AspectFile.h"
#include "render/Bodies.h"
#include "render/DrawWheel.h"
#include "render/Messages.h"
#include "render/WheelScale.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/RecordingSurface.h"

namespace rdisc::render {
namespace {

using testsupport::DrawRecord;

// One drawing target: chart slots, render state and a recording surface.
struct Scene {
    chartdata::ChartState charts;
    RenderState state;
    WheelMemory memory;
    testsupport::RecordingReporter reporter;
    testsupport::RecordingSurface surface;
    testsupport::TempFolder folder;

    explicit Scene(const testsupport::ChartSpec& fixture = {}, int width = 1000, int height = 600)
        : surface(width, height) {
        charts.Charts[0] = testsupport::MakeChartRecord(fixture);
        state.reporter = &reporter;
        // The positions checked here are those of the design sizes, at any wheel radius.
        state.designSizes = true;
        state.programFolder = folder.Path().string();
        std::filesystem::create_directories(folder.Path() / "USER");
        WriteAspectFileBytes(folder.Path() / "USER" / "ASPECTS.BIN",
                             EncodeAspectFile({StandardAspectSet()}));
    }
    void Draw(StyleIndex style) {
        state.gStyleIndex = style;
        surface.ResetTranscript();
        DrawWheel(surface, charts, state, memory, 0);
    }
    std::vector<DrawRecord> TextsIn(std::size_t fontEntry) const {
        std::vector<DrawRecord> out;
        for (const auto& r : surface.RecordsOf("TextAt")) {
            if (r.font == state.fontTable[fontEntry]) out.push_back(r);
        }
        return out;
    }
    // TextAt records of one planet glyph character (codes 161-193 with the built-in bases).
    std::vector<DrawRecord> PlanetGlyphs() const {
        std::vector<DrawRecord> out;
        for (const auto& r : surface.RecordsOf("TextAt")) {
            const auto code = r.text.size() == 1 ? static_cast<unsigned char>(r.text[0]) : 0;
            if (code >= 161 && code <= 193) out.push_back(r);
        }
        return out;
    }
    // TextAt records of house numbers: texts of decimal digits only.
    std::vector<DrawRecord> HouseNumbers() const {
        std::vector<DrawRecord> out;
        for (const auto& r : surface.RecordsOf("TextAt")) {
            if (!r.text.empty() && r.text.find_first_not_of("0123456789") == std::string::npos) {
                out.push_back(r);
            }
        }
        return out;
    }
    bool HasText(const std::string& text, Point topLeft) const {
        for (const auto& r : surface.RecordsOf("TextAt")) {
            if (r.text == text && r.points[0] == topLeft) return true;
        }
        return false;
    }
    int CountText(const std::string& text) const {
        int n = 0;
        for (const auto& r : surface.RecordsOf("TextAt")) n += r.text == text ? 1 : 0;
        return n;
    }
};

// The wheel angle (degrees, 0 = left, counter-clockwise) of a glyph's box centre.
double AngleOfGlyph(const DrawRecord& r, const WheelGeometry& g, int boxW, int boxH) {
    // The box centre in whole pixels, as the drawing pass centres its texts.
    const int x = r.points[0].x + boxW / 2 - g.cx;
    const int y = r.points[0].y + boxH / 2 - g.cy;
    double a = std::atan2(static_cast<double>(y), -static_cast<double>(x)) * 180.0 / 3.14159265;
    return a < 0 ? a + 360 : a;
}

TEST(DrawWheelLayout, HugsTheRightEdgeOrCentresInCompactMode) {
    struct Case {
        const char* name;
        int width, height;
        int cx, cy, R;
        bool compact;
    };
    // cy = height \ 2; cx = width − cy − 16 ("X" is 16 px high at 10 pt); R = min(cx, cy).
    // Compact when the Moon glyph's 16 px exceed a tenth of R; then cx = width \ 2.
    const Case cases[] = {
        {"wide window", 1000, 600, 684, 300, 300, false},
        {"tall narrow window", 600, 1000, 300, 500, 84, true},
        {"square", 800, 800, 384, 400, 384, false},
        {"very small", 200, 100, 100, 50, 50, true},
        // 300 − 400 − 16 < 0 leaves no room beside a margin: centred, R = min(150, 400).
        {"narrower than half its height", 300, 800, 150, 400, 150, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene({}, c.width, c.height);
        scene.Draw(StyleIndex::Unequal);
        const WheelGeometry& g = scene.state.geometry;
        EXPECT_EQ(g.cx, c.cx);
        EXPECT_EQ(g.cy, c.cy);
        EXPECT_EQ(g.R, c.R);
        EXPECT_EQ(g.compact, c.compact);
        EXPECT_TRUE(scene.reporter.boxes.empty());
        const double labelSize = c.compact ? 6.0 : 8.25;
        EXPECT_DOUBLE_EQ(scene.state.fontTable[kFontCuspLabels].sizePoints, labelSize);
        EXPECT_EQ(scene.state.fontTable[kFontCuspLabels].bold, !c.compact);
    }
}

TEST(DrawWheelLayout, ZeroSizedSurfaceDrawsNothingAndReportsNothing) {
    Scene scene({}, 0, 0);
    scene.Draw(StyleIndex::Unequal);
    EXPECT_TRUE(scene.reporter.boxes.empty());
    EXPECT_EQ(scene.surface.CountOf("Line") + scene.surface.CountOf("TextAt"), 0);
}

TEST(DrawWheelLayout, WritesTheHoldersNameTopLeft) {
    testsupport::ChartSpec fixture;
    fixture.firstName = "  Jane ";
    fixture.lastName = "Doe  ";
    Scene scene(fixture);
    scene.Draw(StyleIndex::Aries);
    EXPECT_TRUE(scene.HasText("Jane Doe", {8, 4}));
}

// The name is a text of words in any Windows-1252 bytes: it is written in the text face, and a
// chart whose Placidus or Koch cusps fell back to Porphyry's inside the polar circle says so
// under it.
TEST(DrawWheelLayout, NameInTheTextFaceWithThePolarNote) {
    struct Case {
        const char* name;
        std::int16_t houseSystem;
        const char* latitude;
        bool note;
    };
    const Case cases[] = {
        {"Placidus at 51 N", 9, "51N30'00\"", false},
        {"Placidus at 78 N", 9, "78N13'00\"", true},
        {"Koch at 70 S", 6, "70S00'00\"", true},
        {"Porphyry chosen at 78 N", 3, "78N13'00\"", false},
        {"Equal at 78 N", 4, "78N13'00\"", false},
    };
    for (const Case& c : cases) {
        for (StyleIndex style : {StyleIndex::Unequal, StyleIndex::Dial}) {
            SCOPED_TRACE(std::string(c.name) + " style " + std::to_string(static_cast<int>(style)));
            testsupport::ChartSpec fixture;
            fixture.firstName = "\xC9mile";
            fixture.lastName = "\xC4ngstr\xF6m";
            fixture.houseSystem = c.houseSystem;
            fixture.latitude = c.latitude;
            Scene scene(fixture);
            // The obliquity of the ecliptic in 2000, radians: the polar circles at 66.56°.
            scene.charts.Charts[0].SetDouble(chartdata::field::kObliquity, 0.40909);
            scene.Draw(style);
            int names = 0, notes = 0;
            for (const auto& r : scene.surface.RecordsOf("TextAt")) {
                if (r.text == "\xC9mile \xC4ngstr\xF6m") {
                    ++names;
                    EXPECT_FALSE(r.font.glyphFont);
                    EXPECT_EQ(r.points[0], (Point{8, 4}));
                }
                if (r.text == kPolarHousesNote) {
                    ++notes;
                    EXPECT_FALSE(r.font.glyphFont);
                    EXPECT_GT(r.points[0].y, 4);
                }
            }
            EXPECT_EQ(names, 1);
            EXPECT_EQ(notes, c.note ? 1 : 0);
        }
    }
}

TEST(DrawWheelCusps, LabelsLandOnTheirExactPoints) {
    // Unequal style on 1000 × 600: centre (684, 300), R 300, labels at lrint(0.92 × 300) = 276.
    // Default cusps 5, 35, … with the first cusp at the left. The label font is 8.25 pt: texts
    // are 13 px high, three characters 20 px and one character 7 px wide. Half label width
    // δ = atan((13 \ 2 + 13 \ 2) / 276) = 2.4896°; points from x = cx − r cos a, y = cy + r sin a.
    Scene scene;
    scene.Draw(StyleIndex::Unequal);
    EXPECT_TRUE(scene.reporter.boxes.empty());
    struct Case {
        const char* name;
        std::string text;
        Point topLeft;
        bool readsDown;  // degrees above the minutes (else left of them)
    };
    // The sign glyphs stand exactly there. The degrees and minutes would overlap the glyph's box
    // by a pixel at δ (their centres 12 px apart, boxes 13 px high), so they move apart a
    // quarter degree at a time until 2 px of air separate them: above/below on the left and
    // right, to either side at the bottom and top, the degrees first in reading order (on the
    // upper half, houses 7-12, that is the other side of the sign in the wheel's own turning).
    const Case signs[] = {
        {"house 1 sign", "\x91", {405, 294}, true},   {"house 4 sign", "\x94", {681, 570}, false},
        {"house 7 sign", "\x97", {957, 294}, true},   {"house 10 sign", "\x9A", {681, 18}, false},
        {"house 12 sign", "\x9C", {442, 156}, false},
    };
    for (const auto& c : signs) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(scene.HasText(c.text, c.topLeft));
        const Box sign{c.topLeft.x, c.topLeft.y, c.topLeft.x + 7, c.topLeft.y + 13};
        int parts = 0;
        Point degrees{}, minutes{};
        for (const auto& r : scene.surface.RecordsOf("TextAt")) {
            if (r.text != "05\xD2" && r.text != "00'") continue;
            const Box part{r.points[0].x, r.points[0].y, r.points[0].x + 20, r.points[0].y + 13};
            const int gapX = std::max(part.left - sign.right, sign.left - part.right);
            const int gapY = std::max(part.top - sign.bottom, sign.top - part.bottom);
            const int gap = std::max(gapX, gapY);
            if (gap > 8) continue;  // a part of another cusp's label
            ++parts;
            EXPECT_GE(gap, 2) << r.text;
            EXPECT_LE(gap, 5) << r.text;
            (r.text == "00'" ? minutes : degrees) = r.points[0];
        }
        EXPECT_EQ(parts, 2);
        if (c.readsDown) {
            EXPECT_LT(degrees.y, minutes.y) << "the degrees above the minutes";
        } else {
            EXPECT_LT(degrees.x, minutes.x) << "the degrees left of the minutes";
        }
    }
}

TEST(DrawWheelCusps, FixedHousesAreExactly30DegreesApart) {
    // Standard style: cusp line i from wheel angle 30 × (i − 1) at 0.85 R = 255 to 0.35 R = 105,
    // whatever the cusps are.
    testsupport::ChartSpec fixture;
    fixture.cusps = {17.3F, 40, 61, 95, 130, 170, 197.3F, 220, 241, 275, 310, 350};
    Scene scene(fixture);
    scene.Draw(StyleIndex::Standard);
    const auto lines = scene.surface.RecordsOf("Line");
    ASSERT_GE(lines.size(), 12U);
    struct Case {
        int house;
        Point outer, inner;
    };
    const Case cases[] = {
        {1, {429, 300}, {579, 300}},  // angle 0: left
        {4, {684, 555}, {684, 405}},  // angle 90: bottom
        {6, {905, 427}, {775, 352}},  // angle 150
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.house);
        const auto& line = lines[static_cast<std::size_t>(c.house - 1)];
        EXPECT_EQ(line.points, (std::vector<Point>{c.outer, c.inner}));
    }
    // House numbers in the middle of each 30° sector at 0.4 R = 120: house 1 at 15°.
    const auto numbers = scene.HouseNumbers();
    ASSERT_EQ(numbers.size(), 12U);
    EXPECT_EQ(numbers[0].text, "1");
}

TEST(DrawWheelCusps, InterceptedSignsAreShownInTheirHouses) {
    // House 1 (5-95) holds Taurus and Gemini, house 3 (100-160) Leo, house 7 (185-275) Scorpio
    // and Sagittarius (written the other way round on the right half), house 9 (280-340)
    // Aquarius; house 12 (358-5) crosses 0 Aries with no sign inside.
    testsupport::ChartSpec fixture;
    fixture.cusps = {5, 95, 100, 160, 170, 178, 185, 275, 280, 340, 350, 358};
    Scene scene(fixture);
    scene.Draw(StyleIndex::Unequal);
    EXPECT_TRUE(scene.reporter.boxes.empty());
    EXPECT_EQ(scene.CountText("\x92\x93"), 1);  // Taurus, Gemini
    EXPECT_EQ(scene.CountText("\x95"), 1);      // Leo
    EXPECT_EQ(scene.CountText("\x99\x98"), 1);  // Sagittarius before Scorpio
    EXPECT_EQ(scene.CountText("\x9B"), 1);      // Aquarius
    // House 3: mid of wheel angles 95 and 155 is 125°: (842, 526), one glyph 7 × 13 px.
    EXPECT_TRUE(scene.HasText("\x95", {839, 520}));
    // House 1: mid 45°: (489, 495), two glyphs 13 × 13 px.
    EXPECT_TRUE(scene.HasText("\x92\x93", {483, 489}));
}

TEST(DrawWheelPlanets, CrowdedGroupKeepsLongitudeOrderOnScreen) {
    testsupport::ChartSpec fixture;
    // Moon … Pluto within four degrees, in an order unlike their body numbers.
    const double lons[] = {121.5, 120.2, 123.9, 120.9, 122.2, 119.8, 123.1, 121.0, 122.7, 120.4};
    for (int b = 0; b < 10; ++b) fixture.longitudes[static_cast<std::size_t>(b)] = lons[b];
    Scene scene(fixture);
    scene.charts.gWheelPrefs.ShowMask[0] = 0x3FF;  // bodies 0-9
    scene.Draw(StyleIndex::Unequal);
    EXPECT_TRUE(scene.reporter.boxes.empty());
    const auto glyphs = scene.PlanetGlyphs();
    ASSERT_EQ(glyphs.size(), 10U);
    // Each glyph's screen angle against its longitude: sorting by either gives the same bodies.
    const WheelGeometry& g = scene.state.geometry;
    std::vector<std::pair<double, int>> byAngle, byLongitude;
    for (const auto& r : glyphs) {
        // Pluto is drawn with the alternative glyph (192) by the default preferences.
        const int code = static_cast<unsigned char>(r.text[0]);
        const int body = code == 192 ? 9 : code - 161;
        byAngle.push_back({AngleOfGlyph(r, g, 8, 16), body});
        byLongitude.push_back({lons[body], body});
    }
    std::sort(byAngle.begin(), byAngle.end());
    std::sort(byLongitude.begin(), byLongitude.end());
    for (std::size_t i = 0; i < byAngle.size(); ++i) {
        EXPECT_EQ(byAngle[i].second, byLongitude[i].second) << "place " << i;
    }
    // Pointer lines join each displaced glyph to its true place: each body's pointer ends at its
    // own longitude's wheel angle (row 0 of the glyph table) on the pointer's outer radius.
    EXPECT_EQ(scene.memory.lastGlyphs[kRowDisplay].size(), 10U);
    const int outer = RadiusOf(g, scene.state.style.PtrOuterR);
    const auto lines = scene.surface.RecordsOf("Line");
    for (std::size_t i = 0; i < scene.memory.lastGlyphs[kRowBody].size(); ++i) {
        const auto body = static_cast<std::size_t>(scene.memory.lastGlyphs[kRowBody][i]);
        SCOPED_TRACE("pointer of body " + std::to_string(body));
        const double trueAngle = scene.memory.lastGlyphs[kRowLongitude][i];
        EXPECT_NEAR(trueAngle, Normalise360(lons[body] - g.referenceLongitude), 1e-3);
        const Point end = PolarToScreen(g, trueAngle, outer);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const DrawRecord& l) {
            return l.points.size() == 2 && l.points[1] == end;
        }));
    }
}

TEST(DrawWheelPlanets, TooManyBodiesShrinkTheGlyphsInsteadOfLeavingTheRingEmpty) {
    // 100 × 60: R = 30, compact; glyph radius lrint(0.8 × 30) = 24, glyph font 6 pt so "X" is
    // 5 px wide: α = atan(5 / 24) = 11.77°; 30 bodies would need 353° > 350°. The font is
    // already at the legible size and shrinks no further: the glyphs share the ring's 350° out
    // (11.67° each) and step in and out where they would touch.
    Scene scene({}, 100, 60);
    scene.charts.gWheelPrefs.ShowMask[0] = -1;
    scene.Draw(StyleIndex::Unequal);
    EXPECT_TRUE(scene.state.geometry.compact);
    const auto glyphs = scene.PlanetGlyphs();
    EXPECT_EQ(scene.memory.lastGlyphs[kRowDisplay].size(), 30U);
    ASSERT_FALSE(glyphs.empty());
    for (const auto& g : glyphs) EXPECT_DOUBLE_EQ(g.font.sizePoints, 6.0);
    EXPECT_EQ(scene.surface.CountOf("Circle"), 4);  // the plain rings
    EXPECT_EQ(scene.HouseNumbers().size(), 12U);
    EXPECT_TRUE(scene.reporter.boxes.empty());
}

TEST(DrawWheelPlanets, RetrogradeMarkAndHelioGlyphs) {
    struct Case {
        const char* name;
        StyleIndex style;
        bool allBodies;    // every body 0-31 shown, Chiron moving backwards as well
        std::string text;  // a glyph text counted among the drawn texts …
        int body;          // … or, when not -1, a body counted in the planet ring's glyph table
        int count;
    };
    const Case cases[] = {
        {"one retrograde mark (code 209)", StyleIndex::Unequal, false, "\xD1", -1, 1},
        {"the Moon glyph (161)", StyleIndex::Unequal, false, "\xA1", -1, 1},
        {"no retrograde marks in helio mode", StyleIndex::Helio, false, "\xD1", -1, 0},
        {"no Moon in helio mode", StyleIndex::Helio, false, "\xA1", -1, 0},
        {"the Earth glyph (191) for the Sun", StyleIndex::Helio, false, "\xBF", -1, 1},
        // Chiron (body 16) has a speed of its own: it is marked like a planet.
        {"Chiron's retrograde mark beside Saturn's", StyleIndex::Unequal, true, "\xD1", -1, 2},
        {"the South Node glyph (193)", StyleIndex::Unequal, true, "\xC1", -1, 1},
        {"the Aries point", StyleIndex::Unequal, true, "", 30, 1},
        // Neither point has a heliocentric place.
        {"no South Node in helio mode", StyleIndex::Helio, true, "\xC1", -1, 0},
        {"no South Node among the helio glyphs", StyleIndex::Helio, true, "", 31, 0},
        {"no Aries point in helio mode", StyleIndex::Helio, true, "", 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ChartSpec fixture;
        Scene scene(fixture);
        scene.charts.Charts[0].SetCoord(6, 1, 2, -0.05);  // Saturn moving backwards
        scene.charts.Charts[0].SetCoord(1, 0, 0, 200.0);  // heliocentric Earth place
        if (c.allBodies) {
            scene.charts.gWheelPrefs.ShowMask[0] = -1;
            scene.charts.Charts[0].SetCoord(16, 1, 2, -0.02);  // Chiron moving backwards
        }
        scene.Draw(c.style);
        EXPECT_EQ(scene.state.gHelioMode, c.style == StyleIndex::Helio);
        if (c.body < 0) {
            EXPECT_EQ(scene.CountText(c.text), c.count);
        } else {
            const auto& bodies = scene.memory.lastGlyphs[kRowBody];
            EXPECT_EQ(std::count(bodies.begin(), bodies.end(), static_cast<float>(c.body)),
                      c.count);
        }
    }
}

TEST(DrawWheelPlanets, FixedHousesPlaceGlyphsInTheirSectors) {
    // Standard style, default cusps 5, 35, …: the Moon at 1.25 stands in house 12 (335-5), so
    // its glyph is drawn inside the sector 330-360 of the wheel.
    Scene scene;
    scene.charts.gWheelPrefs.ShowMask[0] = 0x1;  // the Moon only
    scene.Draw(StyleIndex::Standard);
    const auto glyphs = scene.PlanetGlyphs();
    ASSERT_EQ(glyphs.size(), 1U);
    const double a = AngleOfGlyph(glyphs[0], scene.state.geometry, 10, 16);
    EXPECT_GT(a, 330);
    EXPECT_LT(a, 360);
}

TEST(DrawWheelPlanets, AnEighthBodyOfAFixedHouseGoesToAnInnerRow) {
    // Standard style, default cusps 5, 35, …: nine bodies in house 2 (35-65). Seven take the
    // fixed slots at glyph radius lrint(0.8 × 300) = 240, the eighth and ninth a row one glyph
    // height (16 px for "X" at 9.75 pt) further in.
    testsupport::ChartSpec fixture;
    for (int b = 0; b < 9; ++b) fixture.longitudes[static_cast<std::size_t>(b)] = 40 + 2 * b;
    Scene scene(fixture);
    scene.charts.gWheelPrefs.ShowMask[0] = 0x1FF;
    scene.Draw(StyleIndex::Standard);
    EXPECT_TRUE(scene.reporter.boxes.empty());
    const auto glyphs = scene.PlanetGlyphs();
    ASSERT_EQ(glyphs.size(), 9U);
    const WheelGeometry& g = scene.state.geometry;
    int inner = 0;
    for (const auto& r : glyphs) {
        const double dx = r.points[0].x + 4 - g.cx;
        const double dy = r.points[0].y + 8 - g.cy;
        if (std::hypot(dx, dy) < 232) ++inner;
    }
    EXPECT_EQ(inner, 2);
}

TEST(DrawWheelBadData, DrawsWhatItCanAndReports) {
    struct Case {
        const char* name;
        testsupport::ChartSpec fixture;
        int ariesPlanets;    // Aries wheel: no cusp ring, bodies 0-29
        int unequalPlanets;  // Unequal wheel: Midheaven and Ascendant are cusps, not glyphs
        std::vector<std::string> unequalMessages;
    };
    testsupport::ChartSpec crowded;
    for (int b = 0; b < 32; ++b) {
        crowded.longitudes[static_cast<std::size_t>(b)] = 355 + (b * 7 % 30) / 3.0;
    }
    testsupport::ChartSpec equalCusps;
    equalCusps.cusps.fill(100);
    testsupport::ChartSpec badValues;
    badValues.longitudes[3] = NAN;
    badValues.longitudes[4] = 1e300;
    badValues.cusps[5] = std::numeric_limits<float>::infinity();
    const std::string overflow = "Overflow while drawing wheel.";
    const Case cases[] = {
        {"thirty bodies within ten degrees", crowded, 30, 28, {}},
        {"all cusps equal", equalCusps, 30, 28, {}},
        // Venus and Mars are left out of the planet ring, houses 5 and 6 out of the cusp ring;
        // each ring reports its first fault once.
        {"NaN and huge values", badValues, 28, 26, {overflow, overflow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(c.fixture);
        scene.charts.gWheelPrefs.ShowMask[0] = 0x3FFFFFFF;  // bodies 0-29
        scene.charts.Charts[0].SetBodyMask(std::string(32, '1'));
        scene.Draw(StyleIndex::Aries);
        EXPECT_EQ(static_cast<int>(scene.PlanetGlyphs().size()), c.ariesPlanets);
        EXPECT_EQ(scene.reporter.boxes.size(), c.unequalMessages.empty() ? 0U : 1U);

        scene.reporter.boxes.clear();
        scene.Draw(StyleIndex::Unequal);
        std::vector<std::string> shown;
        for (const auto& b : scene.reporter.boxes) shown.push_back(b.text);
        EXPECT_EQ(shown, c.unequalMessages);
        EXPECT_EQ(static_cast<int>(scene.PlanetGlyphs().size()), c.unequalPlanets);
        EXPECT_EQ(scene.surface.CountOf("Circle"), 4);
    }
}

// Records and aspect files of hostile numbers and bytes, drawn in every style: the pass must
// always come back (the sanitizer build checks that no undefined conversion happens on the way).
TEST(DrawWheelBadData, HostileRecordsAndAspectFilesNeverBreakThePass) {
    const double kValues[] = {NAN, INFINITY, -INFINITY, 1e300, -1e30, 0,  359.9999,
                              360, -0.0001,  1e9,       45.5,  180,   7e4};
    std::mt19937 random(20240601);  // fixed seed: the same cases on every run
    auto pick = [&] { return kValues[random() % std::size(kValues)]; };
    const std::string good = EncodeAspectFile({StandardAspectSet()});
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Scene scene({}, 500, 400);
        auto& chart = scene.charts.Charts[0];
        for (int h = 1; h <= 12; ++h) chart.SetCusp(h, ToSingle(pick()));
        for (int b = 0; b < 32; ++b) {
            for (int set = 0; set < 3; ++set)
                chart.SetCoord(b, set, static_cast<int>(random() % 3), pick());
        }
        std::string mask(32, '0');
        for (auto& ch : mask) ch = random() % 2 ? '1' : '0';
        chart.SetBodyMask(mask);
        chart.SetBodyCount(static_cast<std::int16_t>(random()));
        scene.charts.gWheelPrefs.ShowMask[0] = static_cast<std::int32_t>(random());
        scene.charts.gWheelPrefs.AspectMask[0] = static_cast<std::int32_t>(random());
        scene.charts.gWheelPrefs.PrefB = static_cast<std::int16_t>(random());
        std::string bytes = good;
        for (int k = 0; k < 6; ++k) bytes[random() % bytes.size()] = static_cast<char>(random());
        if (round % 5 == 0) bytes.resize(random() % bytes.size());
        WriteAspectFileBytes(scene.folder.Path() / "USER" / "ASPECTS.BIN", bytes);
        scene.charts.gCurrentChart = 2;
        for (int style = 0; style <= 6; ++style) {
            scene.state.gHelioMode = false;
            scene.Draw(static_cast<StyleIndex>(style));
            EXPECT_EQ(scene.charts.gCurrentChart, 2);
        }
    }
}

TEST(DrawWheelPlanets, BodiesTheCalculationCouldNotComputeAreLeftOut) {
    // The Moon of slot 0 could not be computed: its record holds zeros, not a position, so
    // neither the wheel, the dial nor the aspects show it; a slot without that mark shows it.
    testsupport::ChartSpec fixture;
    fixture.longitudes[0] = 10;   // Moon
    fixture.longitudes[1] = 130;  // Sun: trine
    // Aries style: 10° and 130° on the aspect circle of 132 px (inside the retrograde marks, see
    // AspectLinesAreDrawnInsideTheAspectCircle).
    const std::vector<Point> trine{{554, 323}, {769, 401}};
    for (StyleIndex style : {StyleIndex::Unequal, StyleIndex::Aries, StyleIndex::Dial}) {
        SCOPED_TRACE(static_cast<int>(style));
        int moonGlyphs[2] = {};
        int trineLines[2] = {};
        for (const std::uint32_t uncomputed : {0U, 1U}) {
            Scene scene(fixture);
            scene.charts.gWheelPrefs.ShowMask[0] = 0x3;
            scene.charts.gWheelPrefs.AspectMask[0] = 0x3;
            scene.charts.uncomputedBodies[0] = uncomputed;
            scene.Draw(style);
            EXPECT_TRUE(scene.reporter.boxes.empty());
            const std::string moon = BodyGlyph(0, scene.state.glyphs, false, 0);
            for (const auto& r : scene.PlanetGlyphs()) {
                if (r.text == moon) ++moonGlyphs[uncomputed];
            }
            for (const auto& r : scene.surface.RecordsOf("Line")) {
                if (r.points == trine) ++trineLines[uncomputed];
            }
        }
        EXPECT_GE(moonGlyphs[0], 1);
        EXPECT_EQ(moonGlyphs[1], 0);
        EXPECT_EQ(trineLines[1], 0);
        if (style == StyleIndex::Aries) {
            EXPECT_EQ(trineLines[0], 1);
        }
    }
}

TEST(DrawWheelDial, TheDialStyleDrawsItsPlanetRing) {
    Scene scene;
    scene.Draw(StyleIndex::Dial);
    EXPECT_TRUE(scene.reporter.boxes.empty());
    EXPECT_TRUE(scene.state.dial.gDialToolsOpen);
    // The dial's inner zodiac shows the chart's bodies without bodies 13-15.
    EXPECT_GE(scene.PlanetGlyphs().size(), 13U);
    EXPECT_EQ(scene.charts.gCurrentChart, 0);
}

TEST(DrawWheelDial, OtherStylesCloseTheDialTools) {
    Scene scene;
    scene.Draw(StyleIndex::Dial);
    scene.Draw(StyleIndex::Unequal);
    EXPECT_FALSE(scene.state.dial.gDialToolsOpen);
}

TEST(DrawWheelSlots, ASlotBesideTheShownOneIsDrawnAndAnUnknownOneReported) {
    Scene scene;
    scene.charts.gCurrentChart = 3;
    scene.charts.Charts[5] = scene.charts.Charts[0];
    scene.state.gStyleIndex = StyleIndex::Unequal;
    DrawWheel(scene.surface, scene.charts, scene.state, scene.memory, 5);
    EXPECT_EQ(scene.charts.gCurrentChart, 3);
    DrawWheel(scene.surface, scene.charts, scene.state, scene.memory, 9);
    ASSERT_EQ(scene.reporter.boxes.size(), 1U);
    EXPECT_EQ(scene.reporter.boxes[0].text, "Subscript out of range while drawing wheel.");
    EXPECT_EQ(scene.charts.gCurrentChart, 3);
}

TEST(DrawWheelAspects, MissingAspectFileIsReportedAndTheWheelDrawn) {
    Scene scene;
    std::filesystem::remove(scene.folder.Path() / "USER" / "ASPECTS.BIN");
    scene.Draw(StyleIndex::Unequal);
    ASSERT_EQ(scene.reporter.boxes.size(), 1U);
    EXPECT_EQ(scene.reporter.boxes[0].title, "  File Read Error");
    EXPECT_FALSE(scene.PlanetGlyphs().empty());
}

TEST(DrawWheelAspects, AspectLinesAreDrawnInsideTheAspectCircle) {
    testsupport::ChartSpec fixture;
    fixture.longitudes[0] = 10;   // Moon
    fixture.longitudes[1] = 130;  // Sun: trine
    Scene scene(fixture);
    scene.charts.gWheelPrefs.ShowMask[0] = 0x3;
    scene.charts.gWheelPrefs.AspectMask[0] = 0x3;
    scene.Draw(StyleIndex::Aries);
    EXPECT_TRUE(scene.reporter.boxes.empty());
    // Aries style: 0 Aries at the left, aspect circle lrint(0.5 × 300) = 150 — but the
    // retrograde marks stand at lrint(0.47 × 300) = 141 and reach 13 / 2 + 2 px towards the
    // centre, so the lines end at floor(132.5) = 132, inside every label.
    const WheelGeometry& g = scene.state.geometry;
    const std::vector<Point> expected = {PolarToScreen(g, 10, 132), PolarToScreen(g, 130, 132)};
    int aspectLines = 0;
    for (const auto& r : scene.surface.RecordsOf("Line")) {
        if (r.points == expected) ++aspectLines;
    }
    EXPECT_EQ(aspectLines, 1);
}

TEST(DrawWheelSizes, EveryFontFollowsTheWheelRadius) {
    // 558 × 377 (the window's first size): R 188, every font its style's size; 1116 × 754:
    // R 377, every font 377 / 188 times as large; 279 × 188: R 94, compact, down to 6 pt.
    struct Case {
        const char* name;
        int width, height;
        double scale;
    };
    const Case cases[] = {{"design size", 558, 377, 1.0},
                          {"twice as large", 1116, 754, 377.0 / 188.0},
                          {"half as large", 279, 188, 94.0 / 188.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene({}, c.width, c.height);
        scene.state.designSizes = false;
        scene.Draw(StyleIndex::European);
        const WheelStyle& st = scene.state.style;
        for (std::size_t f = 0; f < kFontTableSize; ++f) {
            const double design = st.FontSize[std::min<std::size_t>(f, 5)];
            EXPECT_DOUBLE_EQ(scene.state.fontTable[f].sizePoints,
                             std::max(design * c.scale, std::min(design, kLegiblePoints)))
                << "font " << f;
        }
        // The glyphs are drawn in the scaled planet font (one taller than the Sun's may be
        // smaller).
        const auto glyphs = scene.PlanetGlyphs();
        ASSERT_FALSE(glyphs.empty());
        for (const auto& g : glyphs) {
            EXPECT_LE(g.font.sizePoints, scene.state.fontTable[kFontPlanets].sizePoints);
        }
    }
}

TEST(DrawWheelBlankRecord, AnEmptyWheelSaysThereIsNoChartData) {
    // A live slot never written holds only zero bytes: no glyphs piled at the Ascendant, no
    // cusps, no aspects, but the wheel's rings and the note.
    struct Case {
        const char* name;
        StyleIndex style;
    };
    const Case cases[] = {{"standard", StyleIndex::Standard}, {"unequal", StyleIndex::Unequal},
                          {"aries", StyleIndex::Aries},       {"european", StyleIndex::European},
                          {"dial", StyleIndex::Dial},         {"helio", StyleIndex::Helio}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.charts.Charts[0] = chartdata::ChartRecord{};
        scene.charts.gWheelPrefs.ShowMask[0] = -1;
        scene.Draw(c.style);
        EXPECT_EQ(scene.CountText("No chart data"), 1);
        EXPECT_TRUE(scene.PlanetGlyphs().empty());
        // (The dial's scale numbers are in the house numbers' font.)
        if (c.style != StyleIndex::Dial) {
            EXPECT_TRUE(scene.HouseNumbers().empty());
        }
        EXPECT_GT(scene.surface.CountOf("Circle"), 0);
        EXPECT_TRUE(scene.reporter.boxes.empty());
    }
    // A record with a single byte set is a chart, drawn as one.
    Scene scene;
    scene.charts.Charts[0] = chartdata::ChartRecord{};
    scene.charts.Charts[0].bytes[100] = 1;
    scene.Draw(StyleIndex::Unequal);
    EXPECT_EQ(scene.CountText("No chart data"), 0);
    EXPECT_EQ(scene.HouseNumbers().size(), 12U);
}

}  // namespace
}  // namespace rdisc::render
