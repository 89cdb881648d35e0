#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "chartdata/BodyValue.h"
#include "chartdata/PositionText.h"
#include "render/Angles.h"
#include "render/Bodies.h"
#include "render/DrawWheel.h"
#include "render/LabelLayout.h"
#include "render/Spread.h"
#include "render/WheelGeometry.h"

namespace rdisc::render {

namespace {

constexpr double kDegreesPerRadian = 180.0 / kWheelPi;

// Keeps the first fault of a ring whose items are drawn one by one.
class FirstFault {
public:
    template <typename Item>
    void Run(Item&& item) {
        try {
            item();
        } catch (const std::exception& e) {
            if (!m_text) m_text = e.what();
        }
    }
    std::optional<std::string> Text() const { return m_text; }

private:
    std::optional<std::string> m_text;
};

int SignOf(double longitude) { return IntFloor(longitude / 30.0) + 1; }

// The sign glyphs intercepted in a house that spans signs s … s2 (s2 − s > 1): one glyph, or two
// written in reading order around the wheel (after the first on the left half, before it on the
// right half).
std::string InterceptedSigns(int s, int s2, double a, const chartdata::GlyphFont& glyphs) {
    std::string text = SignGlyphOf(s % 12 + 1, glyphs);
    if (s2 - s > 2) {
        const std::string second = SignGlyphOf((s + 1) % 12 + 1, glyphs);
        text = a < 180 ? text + second : second + text;
    }
    return text;
}

// Returns true when the inks of `a` centred at `pa` and of `b` centred at `pb` come closer than
// two pixels.
bool InksMeet(const Surface& surface, Point pa, std::string_view a, Point pb, std::string_view b) {
    const Box ia = surface.TextInk(a).Moved(CentredTextOrigin(surface, pa, a).x,
                                            CentredTextOrigin(surface, pa, a).y);
    const Box ib = surface.TextInk(b).Moved(CentredTextOrigin(surface, pb, b).x,
                                            CentredTextOrigin(surface, pb, b).y);
    constexpr int kAir = 2;
    return Box{ia.left - kAir, ia.top - kAir, ia.right + kAir, ia.bottom + kAir}.Intersects(ib);
}

// Returns the smallest angle from `delta` on (degrees, in quarter-degree steps, at most 30)
// at which the degrees and minutes of a cusp label, `delta` to either side of the sign glyph at
// wheel angle `a`, keep their ink clear of the glyph's.
double SeparatedDelta(const Surface& surface, const WheelGeometry& g, double a, int radius,
                      double delta, std::string_view degrees, std::string_view sign,
                      std::string_view minutes) {
    constexpr double kStep = 0.25, kMost = 30.0;
    const Point at = PolarToScreen(g, a, radius);
    for (; delta < kMost; delta += kStep) {
        const Point before = PolarToScreen(g, Normalise360(a - delta), radius);
        const Point after = PolarToScreen(g, Normalise360(a + delta), radius);
        if (!InksMeet(surface, before, degrees, at, sign) &&
            !InksMeet(surface, after, degrees, at, sign) &&
            !InksMeet(surface, before, minutes, at, sign) &&
            !InksMeet(surface, after, minutes, at, sign)) {
            break;
        }
    }
    return delta;
}

void DrawHouse(RenderState& state, Surface& surface, const chartdata::ChartRecord& chart, int i) {
    const WheelGeometry& g = state.geometry;
    const WheelStyle& st = state.style;
    const double L = CuspOf(chart, i);
    const double L2 = CuspOf(chart, i + 1);
    const int s = SignOf(L);
    int s2 = SignOf(L2);
    if (s2 < s) s2 += 12;
    const double A = st.Kind == 0 ? (i - 1) * 30.0 : WheelAngleOf(g, L);
    surface.SetFont(state.fontTable[kFontCuspLabels]);
    const int labelR = RadiusOf(g, st.CuspLabelR);
    if (labelR != 0) {
        const std::string text = chartdata::PositionGlyphText(L, 2, state.glyphs);
        const std::string degrees = text.substr(0, 3);
        const std::string sign = text.substr(3, 1);
        const std::string minutes = text.size() > 4 ? text.substr(4, 3) : std::string();
        // Whole-pixel halves, as the label layout has always measured them; the symbol glyphs
        // are wider than they are tall, so the parts move apart until their ink is clear.
        const int halfWidth = surface.TextHeight(degrees) / 2 + surface.TextHeight(sign) / 2;
        double delta = std::atan(static_cast<double>(halfWidth) / labelR) * kDegreesPerRadian;
        delta = SeparatedDelta(surface, g, A, labelR, delta, degrees, sign, minutes);
        double a1 = Normalise360(A - delta);
        double a2 = Normalise360(A + delta);
        if (i >= 7) std::swap(a1, a2);
        auto& placed = state.placedTexts;
        TextCentredNoted(surface, PolarToScreen(g, a1, labelR), degrees, placed,
                         TextOwner::CuspLabel, i);
        TextCentredNoted(surface, PolarToScreen(g, A, labelR), sign, placed, TextOwner::CuspLabel,
                         i);
        TextCentredNoted(surface, PolarToScreen(g, a2, labelR), minutes, placed,
                         TextOwner::CuspLabel, i);
    }
    const int lines = std::clamp<int>(st.CuspLineCount, 0, 3);
    for (std::size_t j = 0; j < static_cast<std::size_t>(lines); ++j) {
        surface.Line(PolarToScreen(g, A, RadiusOf(g, st.CuspLineOuter[j])),
                     PolarToScreen(g, A, RadiusOf(g, st.CuspLineInner[j])));
    }
    double B = st.Kind == 0 ? i * 30.0 : WheelAngleOf(g, L2);
    if (B < A) B += 360;
    const double mid = A + (B - A) / 2;
    if (s2 - s > 1 && labelR != 0) {
        SetNextTextRole(surface, TextRole::CuspLabel);
        TextCentred(surface, PolarToScreen(g, mid, labelR),
                    InterceptedSigns(s, s2, A, state.glyphs));
    }
    if (st.HouseNumR != 0) {
        surface.SetFont(state.fontTable[kFontHouseNumbers]);
        TextCentredNoted(surface, PolarToScreen(g, mid, RadiusOf(g, st.HouseNumR)),
                         std::to_string(i), state.placedTexts, TextOwner::HouseNumber, i);
    }
}

struct RingBody {
    int number = 0;
    double longitude = 0;
};

// The bodies of `mask` with a longitude that can be placed on the wheel, in body order; bodies
// whose longitude is not a usable angle are left out and counted as a fault.
std::vector<RingBody> CollectRingBodies(const chartdata::ChartRecord& chart, std::string_view mask,
                                        int mode, FirstFault& fault) {
    std::vector<RingBody> bodies;
    for (int b = 0; b < chartdata::kBodyCount; ++b) {
        if (static_cast<std::size_t>(b) >= mask.size() || mask[static_cast<std::size_t>(b)] != '1')
            continue;
        const double lon = chartdata::BodyValue(chart, mode, b);
        fault.Run([&] {
            Normalise360(ToSingle(lon));  // raises the fault of an unusable value
            bodies.push_back({b, lon});
        });
    }
    return bodies;
}

struct RingRadii {
    int glyph, deg, sign, min, retro, ptrOuter, ptrInner;
};

// The smallest glyph font a crowded ring shrinks to, points.
constexpr double kMinGlyphPoints = 4.0;

// Returns the angular width of one glyph of `font` on a ring of `radius` pixels, degrees.
float GlyphAngle(Surface& surface, const FontSpec& font, int radius) {
    surface.SetFont(font);
    const int w = surface.TextWidth("X");
    return static_cast<float>(std::atan(static_cast<double>(w) / radius) * kDegreesPerRadian);
}

// Finds a glyph font and spacing at which `n` glyphs fit the ring: the planet font when they fit,
// else a smaller one, down to kMinGlyphPoints, and then a spacing of the ring's room shared out.
float FitGlyphs(Surface& surface, FontSpec& font, int radius, int n) {
    float alpha = GlyphAngle(surface, font, radius);
    while (n * static_cast<double>(alpha) > kPlanetRingRoom && font.sizePoints > kMinGlyphPoints) {
        const double shrink = kPlanetRingRoom / (n * static_cast<double>(alpha));
        font.sizePoints =
            std::max(kMinGlyphPoints, std::min(font.sizePoints * shrink, font.sizePoints - 0.25));
        alpha = GlyphAngle(surface, font, radius);
    }
    if (n * static_cast<double>(alpha) > kPlanetRingRoom) {
        alpha = static_cast<float>(kPlanetRingRoom / n);
    }
    return alpha;
}

void DrawRingBody(RenderState& state, Surface& surface, const chartdata::ChartRecord& chart,
                  const RingRadii& r, const FontSpec& glyphFont, const RingBody& body,
                  float display, float trueAngle, int altPluto) {
    const WheelGeometry& g = state.geometry;
    const WheelStyle& st = state.style;
    int glyphR = r.glyph;
    surface.SetFont(glyphFont);
    // The eighth and later bodies of one fixed house stand in rows inside the first one.
    const int row = display >= kRowMark ? static_cast<int>(display / kRowMark) : 0;
    const bool secondRow = row > 0;
    if (secondRow) {
        display -= kRowMark * static_cast<float>(row);
        glyphR -= row * surface.TextHeight("X");
    }
    auto& placed = state.placedTexts;
    TextCentredNoted(surface, PolarToScreen(g, display, glyphR),
                     BodyGlyph(body.number, state.glyphs, state.gHelioMode, altPluto), placed,
                     TextOwner::BodyGlyph, body.number);
    if (st.DegR != 0 && !secondRow) {
        surface.SetFont(state.fontTable[kFontPositions]);
        const std::string text = chartdata::PositionGlyphText(body.longitude, 2, state.glyphs);
        const auto label = [&](int radius, const std::string& part) {
            TextCentredNoted(surface, PolarToScreen(g, display, radius), part, placed,
                             TextOwner::BodyLabel, body.number);
        };
        label(r.deg, text.substr(0, 3));
        if (st.SignR != 0) label(r.sign, text.substr(3, 1));
        if (st.MinR != 0 && text.size() > 4) label(r.min, text.substr(4, 3));
    }
    const bool hasSpeed = body.number < 10 || body.number > 15;
    if (st.RetroR != 0 && !state.gHelioMode && hasSpeed && !secondRow &&
        chartdata::BodyValue(chart, 2, body.number) < 0) {
        surface.SetFont(state.fontTable[kFontRetrograde]);
        TextCentredNoted(surface, PolarToScreen(g, display, r.retro),
                         GlyphChar(state.glyphs.RetroGlyphCode), placed, TextOwner::BodyLabel,
                         body.number);
    }
    if (st.PtrOuterR != 0) {
        // The pointer starts just outside the glyph's ink, which may reach past PtrInnerR.
        surface.SetFont(glyphFont);
        const Box ink = surface.TextInk(BodyGlyph(body.number, state.glyphs, state.gHelioMode, altPluto));
        const double a = (180.0 - display) * kWheelPi / 180.0;
        const double reach = std::abs(std::cos(a)) * (ink.right - ink.left) / 2.0 +
                             std::abs(std::sin(a)) * (ink.bottom - ink.top) / 2.0;
        const int inner = std::max(r.ptrInner, ToLong(glyphR + reach + 2.0));
        if (inner < r.ptrOuter) {
            surface.Line(PolarToScreen(g, display, inner), PolarToScreen(g, trueAngle, r.ptrOuter));
        }
    }
}

}  // namespace

std::optional<std::string> DrawCuspRing(RenderState& state, Surface& surface,
                                        const chartdata::ChartRecord& chart) {
    FirstFault fault;
    for (int i = 1; i <= 12; ++i) fault.Run([&] { DrawHouse(state, surface, chart, i); });
    return fault.Text();
}

std::optional<std::string> DrawPlanetRing(RenderState& state, Surface& surface,
                                          const chartdata::ChartRecord& chart,
                                          std::string_view mask, int altPluto, GlyphTable* keep) {
    FirstFault fault;
    if (keep != nullptr) *keep = MakeGlyphTable(0);
    fault.Run([&] {
        const WheelGeometry& g = state.geometry;
        const WheelStyle& st = state.style;
        const RingRadii r{RadiusOf(g, st.GlyphR),   RadiusOf(g, st.DegR),
                          RadiusOf(g, st.SignR),    RadiusOf(g, st.MinR),
                          RadiusOf(g, st.RetroR),   RadiusOf(g, st.PtrOuterR),
                          RadiusOf(g, st.PtrInnerR)};
        const int mode = state.gHelioMode ? 6 : 0;
        const std::vector<RingBody> bodies = CollectRingBodies(chart, mask, mode, fault);
        const int n = static_cast<int>(bodies.size());
        if (n == 0) return;
        // More glyphs than the ring holds at the planet font are drawn smaller rather than
        // left out.
        FontSpec glyphFont = state.fontTable[kFontPlanets];
        const float alpha = FitGlyphs(surface, glyphFont, r.glyph, n);
        GlyphTable table = MakeGlyphTable(n);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            table[kRowLongitude][i] = ToSingle(bodies[i].longitude);
            table[kRowBody][i] = static_cast<float>(bodies[i].number);
        }
        if (st.Kind == 0) {
            SpreadInHouses(table, n, alpha, chart, ReporterOf(state));
        } else {
            SpreadInWheel(table, n, alpha, g.referenceLongitude, ReporterOf(state));
        }
        if (keep != nullptr) *keep = table;
        std::array<double, chartdata::kBodyCount> longitudeOf{};
        for (const RingBody& b : bodies)
            longitudeOf[static_cast<std::size_t>(b.number)] = b.longitude;
        for (std::size_t c = 0; c < bodies.size(); ++c) {
            const int number = static_cast<int>(table[kRowBody][c]);
            const RingBody body{number, longitudeOf[static_cast<std::size_t>(number)]};
            const float display = table[kRowDisplay][c];
            const float trueAngle = st.Kind == 0 ? display : table[kRowLongitude][c];
            fault.Run([&] {
                DrawRingBody(state, surface, chart, r, glyphFont, body, display, trueAngle,
                             altPluto);
            });
        }
    });
    return fault.Text();
}

}  // namespace rdisc::render
