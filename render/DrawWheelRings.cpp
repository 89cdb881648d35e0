#include "render/DrawWheelRings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "chartdata/BodyValue.h"
#include "chartdata/PositionText.h"
#include "render/Angles.h"
#include "render/Bodies.h"
#include "render/DrawingFaults.h"
#include "render/LabelLayout.h"
#include "render/Messages.h"
#include "render/Spread.h"
#include "render/WheelGeometry.h"
#include "render/WheelScale.h"

namespace rdisc::render {

namespace {

constexpr double kDegreesPerRadian = 180.0 / kWheelPi;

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

// A text's ink and its box, measured once for the many spots a search tries.
struct MeasuredText {
    Box ink;
    int width = 0, height = 0;
};

MeasuredText Measure(const Surface& surface, std::string_view text) {
    return {surface.TextInk(text), surface.TextWidth(text), surface.TextHeight(text)};
}

// Returns true when the inks of `a` centred at `pa` and of `b` centred at `pb` come closer than
// two pixels (each text placed as CentredTextOrigin places it).
bool InksMeet(Point pa, const MeasuredText& a, Point pb, const MeasuredText& b) {
    const Box ia = a.ink.Moved(pa.x - a.width / 2, pa.y - a.height / 2);
    const Box ib = b.ink.Moved(pb.x - b.width / 2, pb.y - b.height / 2);
    constexpr int kAir = 2;
    return Box{ia.left - kAir, ia.top - kAir, ia.right + kAir, ia.bottom + kAir}.Intersects(ib);
}

// Returns the smallest angle from `delta` on (degrees, in quarter-degree steps, at most 30)
// at which the degrees and minutes of a cusp label, `delta` to either side of the sign glyph at
// wheel angle `a`, keep their ink clear of the glyph's.
double SeparatedDelta(const Surface& surface, const WheelGeometry& g, double a, int radius,
                      double delta, std::string_view degreesText, std::string_view signText,
                      std::string_view minutesText) {
    constexpr double kStep = 0.25, kMost = 30.0;
    const MeasuredText degrees = Measure(surface, degreesText);
    const MeasuredText sign = Measure(surface, signText);
    const MeasuredText minutes = Measure(surface, minutesText);
    const Point at = PolarToScreen(g, a, radius);
    for (; delta < kMost; delta += kStep) {
        const Point before = PolarToScreen(g, Normalise360(a - delta), radius);
        const Point after = PolarToScreen(g, Normalise360(a + delta), radius);
        if (!InksMeet(before, degrees, at, sign) && !InksMeet(after, degrees, at, sign) &&
            !InksMeet(before, minutes, at, sign) && !InksMeet(after, minutes, at, sign)) {
            break;
        }
    }
    return delta;
}

// The three parts of the cusp label of longitude `L`: degrees, sign glyph, minutes.
struct CuspLabelParts {
    std::string degrees, sign, minutes;
};

CuspLabelParts CuspLabelOf(double L, const chartdata::GlyphFont& glyphs) {
    const std::string text = chartdata::PositionGlyphText(L, 2, glyphs);
    return {text.substr(0, 3), text.substr(3, 1), text.size() > 4 ? text.substr(4, 3) : ""};
}

// Returns the angle between the sign glyph and the degrees and minutes of a cusp label standing
// at wheel angle `a`, degrees.
double CuspLabelDelta(const Surface& surface, const WheelGeometry& g, double a, int labelR,
                      const CuspLabelParts& p) {
    // Whole-pixel halves, as the label layout has always measured them; the symbol glyphs are
    // wider than they are tall, so the parts move apart until their ink is clear.
    const int halfWidth = surface.TextHeight(p.degrees) / 2 + surface.TextHeight(p.sign) / 2;
    const double delta = std::atan(static_cast<double>(halfWidth) / labelR) * kDegreesPerRadian;
    return SeparatedDelta(surface, g, a, labelR, delta, p.degrees, p.sign, p.minutes);
}

// Returns the wheel angles of the twelve cusp labels (index h for house h): the cusps' own angles,
// or, where cusps crowd together (inside the polar circles), angles spread like planet glyphs so
// that whole labels keep apart, in the cusps' order.
std::array<double, 13> CuspLabelAngles(RenderState& state, Surface& surface,
                                       const chartdata::ChartRecord& chart) {
    const WheelGeometry& g = state.geometry;
    const WheelStyle& st = state.style;
    std::array<double, 13> angle{};
    const int labelR = RadiusOf(g, st.CuspLabelR);
    surface.SetFont(state.fontTable[kFontCuspLabels]);
    double sep = 0;
    for (int i = 1; i <= 12; ++i) {
        const double L = CuspOf(chart, i);
        angle[static_cast<std::size_t>(i)] =
            st.Kind == StyleKind::EqualHouses ? (i - 1) * 30.0 : WheelAngleOf(g, L);
        if (labelR <= 0 || st.Kind == StyleKind::EqualHouses) continue;
        const CuspLabelParts p = CuspLabelOf(L, state.glyphs);
        const double delta =
            CuspLabelDelta(surface, g, angle[static_cast<std::size_t>(i)], labelR, p);
        double extent = 0;
        for (const std::string& part : {p.degrees, p.minutes}) {
            const Box ink = surface.TextInk(part);
            const double w = ink.right - ink.left, h = ink.bottom - ink.top;
            extent = std::max({extent, w, (w + h) / std::sqrt(2.0)});
        }
        sep =
            std::max(sep, 2 * delta + 2 * std::atan((extent / 2 + 2) / labelR) * kDegreesPerRadian);
    }
    if (sep <= 0 || 12 * sep > kPlanetRingRoom) return angle;
    GlyphTable table = MakeGlyphTable(12);
    for (std::size_t i = 0; i < 12; ++i) {
        table[kRowLongitude][i] = static_cast<float>(CuspOf(chart, static_cast<int>(i) + 1));
        table[kRowBody][i] = static_cast<float>(i + 1);
    }
    SpreadInWheel(table, 12, static_cast<float>(sep), g.referenceLongitude, ReporterOf(state));
    for (std::size_t c = 0; c < 12; ++c) {
        const auto h = static_cast<std::size_t>(table[kRowBody][c]);
        if (h >= 1 && h <= 12) angle[h] = table[kRowDisplay][c];
    }
    return angle;
}

void DrawHouse(RenderState& state, Surface& surface, const chartdata::ChartRecord& chart, int i,
               double labelAngle) {
    const WheelGeometry& g = state.geometry;
    const WheelStyle& st = state.style;
    const double L = CuspOf(chart, i);
    const double L2 = CuspOf(chart, i + 1);
    const int s = SignOf(L);
    int s2 = SignOf(L2);
    if (s2 < s) s2 += 12;
    const double A = st.Kind == StyleKind::EqualHouses ? (i - 1) * 30.0 : WheelAngleOf(g, L);
    surface.SetFont(state.fontTable[kFontCuspLabels]);
    const int labelR = RadiusOf(g, st.CuspLabelR);
    if (!std::isfinite(labelAngle)) labelAngle = A;
    if (labelR != 0) {
        const CuspLabelParts p = CuspLabelOf(L, state.glyphs);
        const double delta = CuspLabelDelta(surface, g, labelAngle, labelR, p);
        double a1 = Normalise360(labelAngle - delta);
        double a2 = Normalise360(labelAngle + delta);
        if (i >= 7) std::swap(a1, a2);
        auto& placed = state.placedTexts;
        TextCentredNoted(surface, PolarToScreen(g, a1, labelR), p.degrees, placed,
                         TextOwner::CuspLabel, i);
        TextCentredNoted(surface, PolarToScreen(g, labelAngle, labelR), p.sign, placed,
                         TextOwner::CuspLabel, i);
        TextCentredNoted(surface, PolarToScreen(g, a2, labelR), p.minutes, placed,
                         TextOwner::CuspLabel, i);
    }
    const int lines = std::clamp<int>(st.CuspLineCount, 0, 3);
    double outermost = 0;
    for (std::size_t j = 0; j < static_cast<std::size_t>(lines); ++j) {
        surface.Line(PolarToScreen(g, A, RadiusOf(g, st.CuspLineOuter[j])),
                     PolarToScreen(g, A, RadiusOf(g, st.CuspLineInner[j])));
        outermost = std::max(outermost, static_cast<double>(st.CuspLineOuter[j]));
    }
    // A label spread away from its crowded cusp keeps a short tie from the end of the cusp line
    // to the foot of its sign glyph.
    constexpr double kTiedApart = 1.0;  // degrees
    if (labelR != 0 && outermost > 0 && outermost < st.CuspLabelR &&
        std::abs(std::remainder(labelAngle - A, 360.0)) > kTiedApart) {
        surface.SetFont(state.fontTable[kFontCuspLabels]);
        const Box ink = surface.TextInk(CuspLabelOf(L, state.glyphs).sign);
        const int foot = labelR - (ink.bottom - ink.top) / 2 - 2;
        const int from = RadiusOf(g, outermost);
        if (foot > from) {
            surface.Line(PolarToScreen(g, A, from), PolarToScreen(g, labelAngle, foot));
        }
    }
    double B = st.Kind == StyleKind::EqualHouses ? i * 30.0 : WheelAngleOf(g, L2);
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

// Returns the height of the ink of `text` in the surface's current font, pixels.
int InkHeightOf(const Surface& surface, std::string_view text) {
    const Box ink = surface.TextInk(text);
    return ink.bottom - ink.top;
}

// A glyph whose ink is taller than the Sun's by more than this factor is drawn smaller, so that
// the glyphs of one ring share one ink height whatever face draws them.
constexpr double kTallerBy = 1.1;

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
    int rowStep = 0;  // pixels from one row of glyphs of a crowded fixed house to the next
};

// The smallest glyph font a crowded ring shrinks to, points: the legible size; glyphs that do
// not fit side by side at it step in and out of their ring (LabelLayout).
constexpr double kMinGlyphPoints = kLegiblePoints;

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

// Draws the pointer from a displaced glyph (wheel angle `from`, radius `r1`) to its true place
// (`to`, `r2`). A straight line across many degrees would cut through the glyphs it passes;
// such a pointer follows the ring instead, in straight pieces of at most two degrees.
void DrawPointerLine(Surface& surface, const WheelGeometry& g, double from, int r1, double to,
                     int r2) {
    Checked(from, -kLargestFinite, kLargestFinite, kErrOverflow);
    Checked(to, -kLargestFinite, kLargestFinite, kErrOverflow);
    const double turn = std::remainder(to - from, 360.0);  // the shorter way, [-180, 180]
    constexpr double kPiece = 2.0;
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(turn) / kPiece)));
    Point last = PolarToScreen(g, from, r1);
    for (int k = 1; k <= pieces; ++k) {
        const double t = static_cast<double>(k) / pieces;
        const Point next = PolarToScreen(g, Normalise360(from + turn * t), r1 + (r2 - r1) * t);
        surface.Line(last, next);
        last = next;
    }
}

// Returns the angle the widest position label or retrograde mark takes on its ring, degrees:
// its ink across the ring's worst direction (the diagonal) and a pixel of air on each side.
float LabelAngle(const RenderState& state, Surface& surface, const RingRadii& r) {
    const WheelStyle& st = state.style;
    const struct {
        double fraction;
        int radius;
        std::size_t font;
        std::string sample;
    } rings[] = {
        {st.DegR, r.deg, kFontPositions, "00" + GlyphChar(state.glyphs.DegreeGlyphCode)},
        {st.SignR, r.sign, kFontPositions, SignGlyphOf(1, state.glyphs)},
        {st.MinR, r.min, kFontPositions, "00'"},
        {st.RetroR, r.retro, kFontRetrograde, GlyphChar(state.glyphs.RetroGlyphCode)},
    };
    double widest = 0;
    const FontSpec font = surface.Font();
    for (const auto& ring : rings) {
        if (ring.fraction == 0 || ring.radius <= 0 || (ring.radius == r.sign && st.DegR == 0))
            continue;
        surface.SetFont(state.fontTable[ring.font]);
        double extent = 0;
        for (int s = 1; s <= 12 && !ring.sample.empty(); ++s) {
            const std::string text = ring.radius == r.sign && ring.fraction == st.SignR
                                         ? SignGlyphOf(s, state.glyphs)
                                         : ring.sample;
            const Box ink = surface.TextInk(text);
            const double w = ink.right - ink.left, h = ink.bottom - ink.top;
            extent = std::max({extent, w, (w + h) / std::sqrt(2.0)});
            if (text == ring.sample) break;
        }
        widest = std::max(widest, std::atan((extent + 2.0) / ring.radius) * kDegreesPerRadian);
    }
    surface.SetFont(font);
    return static_cast<float>(widest);
}

// Returns the wheel angles of the cusp lines that cross the glyph ring (none without cusp
// lines).
std::vector<double> CuspLinesAcrossRing(const RenderState& state,
                                        const chartdata::ChartRecord& chart) {
    const WheelStyle& st = state.style;
    std::vector<double> angles;
    const int lines = std::clamp<int>(st.CuspLineCount, 0, 3);
    bool crosses = false;
    for (std::size_t j = 0; j < static_cast<std::size_t>(lines); ++j) {
        crosses = crosses || (st.CuspLineInner[j] < st.GlyphR && st.GlyphR < st.CuspLineOuter[j]);
    }
    if (!crosses) return angles;
    for (int h = 1; h <= 12; ++h) {
        // A cusp that is no usable angle draws no line (the cusp ring reports it).
        const double cusp = CuspOf(chart, h);
        if (std::isfinite(cusp) && std::abs(cusp) < 1e6)
            angles.push_back(WheelAngleOf(state.geometry, cusp));
    }
    return angles;
}

// Moves each run of spread glyphs that a cusp line would cross (a run: glyphs `sep` + 0.05 apart)
// by the least turn, at most half `sep`, that takes every glyph of it clear of the cusp lines while
// it keeps `sep` from the runs beside it, so that the label layout need not push a glyph far
// between close cusps. `halfInk` is half a glyph's ink, degrees.
void KeepClustersOffCuspLines(const RenderState& state, const chartdata::ChartRecord& chart,
                              GlyphTable& table, int n, float sep, double halfInk) {
    const std::vector<double> cusps = CuspLinesAcrossRing(state, chart);
    if (cusps.empty() || n < 1) return;
    std::vector<float>& d = table[kRowDisplay];
    const auto apart = [](double a, double b) { return std::abs(std::remainder(a - b, 360.0)); };
    const auto hitsCusp = [&](double angle) {
        for (const double c : cusps) {
            if (apart(angle, c) < halfInk) return true;
        }
        return false;
    };
    // Runs in display order; the display angles rise with the columns (but for a wrap at 0).
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < n;) {
        int j = i;
        while (j + 1 < n && apart(d[static_cast<std::size_t>(j + 1)],
                                  d[static_cast<std::size_t>(j)]) < sep + 0.1) {
            ++j;
        }
        runs.emplace_back(i, j);
        i = j + 1;
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const auto [first, last] = runs[k];
        bool hit = false;
        for (int c = first; c <= last; ++c) hit = hit || hitsCusp(d[static_cast<std::size_t>(c)]);
        if (!hit) continue;
        const double before = k > 0 ? d[static_cast<std::size_t>(runs[k - 1].second)]
                                    : d[static_cast<std::size_t>(runs.back().second)];
        const double after = k + 1 < runs.size() ? d[static_cast<std::size_t>(runs[k + 1].first)]
                                                 : d[static_cast<std::size_t>(runs.front().first)];
        const bool alone = runs.size() == 1;
        constexpr int kSteps = 20;
        for (int step = 1; step <= kSteps; ++step) {
            bool moved = false;
            for (const int sign : {1, -1}) {
                const double turn = sign * static_cast<double>(sep) / 2 * step / kSteps;
                bool clear = true;
                for (int c = first; c <= last && clear; ++c) {
                    clear = !hitsCusp(d[static_cast<std::size_t>(c)] + turn);
                }
                if (clear && !alone) {
                    clear = apart(d[static_cast<std::size_t>(first)] + turn, before) >= sep &&
                            apart(d[static_cast<std::size_t>(last)] + turn, after) >= sep;
                }
                if (!clear) continue;
                for (int c = first; c <= last; ++c) {
                    d[static_cast<std::size_t>(c)] =
                        static_cast<float>(Normalise360(d[static_cast<std::size_t>(c)] + turn));
                }
                moved = true;
                break;
            }
            if (moved) break;
        }
    }
}

// Spreads the glyphs of `bodies` on the ring: measures their ink at `glyphFont`, spaces them by
// the widest (and, where the ring has room, by their position labels too), and for the fixed
// houses shrinks the font until the rows of a crowded house stay outside the labels' ring.
// Sets the row step of `r`; returns the spread glyph table.
GlyphTable SpreadRing(RenderState& state, Surface& surface, const chartdata::ChartRecord& chart,
                      const std::vector<RingBody>& bodies, RingRadii& r, FontSpec& glyphFont,
                      int altPluto) {
    const WheelGeometry& g = state.geometry;
    const WheelStyle& st = state.style;
    const int n = static_cast<int>(bodies.size());
    constexpr int kMostAttempts = 8;
    constexpr double kShrink = 0.85;
    GlyphTable table;
    for (int attempt = 0;; ++attempt) {
        float alpha = FitGlyphs(surface, glyphFont, r.glyph, n);
        // The glyphs of the outer bodies may be wider than the reference "X": the spacing and
        // the rows of crowded houses follow the largest ink actually drawn.
        int inkWidth = 0, inkHeight = 0;
        const int sunHeight = InkHeightOf(surface, BodyGlyph(1, state.glyphs, false, altPluto));
        for (const RingBody& b : bodies) {
            const Box ink =
                surface.TextInk(BodyGlyph(b.number, state.glyphs, state.gHelioMode, altPluto));
            int w = ink.right - ink.left, h = ink.bottom - ink.top;
            // A glyph taller than the Sun's is drawn at the Sun's height (DrawRingBody).
            if (sunHeight > 0 && h > sunHeight * kTallerBy) {
                w = static_cast<int>(std::ceil(static_cast<double>(w) * sunHeight / h));
                h = sunHeight;
            }
            inkWidth = std::max(inkWidth, w);
            inkHeight = std::max(inkHeight, h);
        }
        // The glyphs stand at the separation of the glyphs alone (their widest ink, at least
        // the width of "X"), so that each stays near its place; their labels make room for
        // themselves (LabelAngles). The fixed houses' slots keep a pixel of air on each side.
        const double air = st.Kind == StyleKind::EqualHouses ? 2.0 : 0.0;
        const auto inkAlpha =
            static_cast<float>(std::atan((inkWidth + air) / r.glyph) * kDegreesPerRadian);
        if (inkAlpha > alpha && n * static_cast<double>(inkAlpha) <= kPlanetRingRoom) {
            alpha = inkAlpha;
        }
        // Glyphs whose ink is wider than the reference "X" may not fit the ring at the planet
        // font even though "X" does: the font shrinks until their ink fits side by side.
        const double inkFit =
            std::atan(static_cast<double>(inkWidth) / r.glyph) * kDegreesPerRadian;
        if (n * inkFit > kPlanetRingRoom && attempt < kMostAttempts &&
            glyphFont.sizePoints > kMinGlyphPoints) {
            glyphFont.sizePoints = std::max(
                kMinGlyphPoints, std::min(glyphFont.sizePoints * kPlanetRingRoom / (n * inkFit),
                                          glyphFont.sizePoints - 0.25));
            continue;
        }
        r.rowStep = std::max(surface.TextHeight("X"), inkHeight + 2);
        table = MakeGlyphTable(n);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            table[kRowLongitude][i] = ToSingle(bodies[i].longitude);
            table[kRowBody][i] = static_cast<float>(bodies[i].number);
        }
        if (st.Kind != StyleKind::EqualHouses) {
            SpreadInWheel(table, n, alpha, g.referenceLongitude, ReporterOf(state));
            KeepClustersOffCuspLines(
                state, chart, table, n, alpha,
                std::atan((inkWidth / 2.0 + 1.0) / r.glyph) * kDegreesPerRadian);
            return table;
        }
        SpreadInHouses(table, n, alpha, chart, ReporterOf(state));
        int rows = 0;
        for (const float d : table[kRowDisplay]) {
            rows = std::max(rows, static_cast<int>(std::max(0.F, d) / kRowMark));
        }
        const int floor = RadiusOf(g, st.RetroR > 0 ? st.RetroR : st.GlyphR / 2);
        if (r.glyph - rows * r.rowStep - inkHeight / 2 - 2 >= floor || attempt >= kMostAttempts ||
            glyphFont.sizePoints <= kMinGlyphPoints) {
            return table;
        }
        glyphFont.sizePoints = std::max(kMinGlyphPoints, glyphFont.sizePoints * kShrink);
    }
}

// Spreads the labels of each fixed house's crowded runs at their own width `sep` (degrees),
// each run centred on its glyphs and kept inside its house, in the glyphs' order: the glyphs
// of a house stand a glyph width apart, and a label column wider than its glyph would otherwise
// stand on its neighbours' and be pushed away from its own glyph. A label with room beside its
// neighbours keeps its glyph's angle. Houses that hold rows of glyphs show no labels.
void SpreadLabelsInHouses(std::vector<float>& angles, float sep) {
    if (sep <= 0) return;
    for (int house = 0; house < 12; ++house) {
        const double low = house * 30.0, high = low + 30.0;
        std::vector<std::size_t> columns;
        for (std::size_t c = 0; c < angles.size(); ++c) {
            if (angles[c] >= low && angles[c] < high) columns.push_back(c);
        }
        if (columns.size() < 2) continue;
        std::stable_sort(columns.begin(), columns.end(),
                         [&](std::size_t a, std::size_t b) { return angles[a] < angles[b]; });
        const int m = static_cast<int>(columns.size());
        const double step = std::min(static_cast<double>(sep), 30.0 / m);
        // Runs of columns (first, count) closer than `step`, merged until none overlaps: each
        // run centred on the mean of its glyphs, then moved inside the house.
        struct Run {
            int first, count;
            double centre;
        };
        const auto at = [&](int k) -> float& {
            return angles[columns[static_cast<std::size_t>(k)]];
        };
        std::vector<Run> runs;
        for (int k = 0; k < m; ++k) runs.push_back({k, 1, at(k)});
        const auto start = [&](const Run& run) {
            const double half = (run.count - 1) * step / 2.0;
            return std::clamp(run.centre - half, low + step / 2.0,
                              std::max(low + step / 2.0, high - step / 2.0 - 2.0 * half));
        };
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t k = 0; k + 1 < runs.size(); ++k) {
                const Run& a = runs[k];
                const Run& b = runs[k + 1];
                if (start(b) - (start(a) + (a.count - 1) * step) >= step) continue;
                double sum = 0;
                for (int j = a.first; j < b.first + b.count; ++j) sum += at(j);
                const int count = a.count + b.count;
                runs[k] = {a.first, count, sum / count};
                runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(k) + 1);
                merged = true;
                break;
            }
        }
        for (const Run& run : runs) {
            if (run.count < 2) continue;
            const double first = start(run);
            for (int j = 0; j < run.count; ++j)
                at(run.first + j) = static_cast<float>(first + j * step);
        }
    }
}

// Returns the wheel angle of each column's position label: the angle of its glyph where the
// labels fit beside each other, else the labels of a crowded run spread at their own width,
// centred on their glyphs and in their order, so that a label never pushes a glyph away from its
// place.
std::vector<float> LabelAngles(RenderState& state, Surface& surface, const RingRadii& r,
                               const GlyphTable& table, int n) {
    std::vector<float> angles(table[kRowDisplay].begin(), table[kRowDisplay].end());
    const WheelStyle& st = state.style;
    if (st.DegR == 0 || n < 2) return angles;
    if (st.Kind == StyleKind::EqualHouses) {
        SpreadLabelsInHouses(angles, LabelAngle(state, surface, r));
        return angles;
    }
    const float labelSep = LabelAngle(state, surface, r);
    if (labelSep <= 0 || n * static_cast<double>(labelSep) > kPlanetRingRoom) return angles;
    const double reference = state.geometry.referenceLongitude;
    GlyphTable labels = MakeGlyphTable(n);
    for (std::size_t c = 0; c < static_cast<std::size_t>(n); ++c) {
        labels[kRowLongitude][c] =
            static_cast<float>(Normalise360(table[kRowDisplay][c] + reference));
        labels[kRowBody][c] = static_cast<float>(c);
    }
    SpreadInWheel(labels, n, labelSep, reference, ReporterOf(state));
    for (std::size_t c = 0; c < static_cast<std::size_t>(n); ++c) {
        const auto column = static_cast<std::size_t>(labels[kRowBody][c]);
        if (column < angles.size()) angles[column] = labels[kRowDisplay][c];
    }
    return angles;
}

void DrawRingBody(RenderState& state, Surface& surface, const chartdata::ChartRecord& chart,
                  const RingRadii& r, const FontSpec& glyphFont, const RingBody& body,
                  float display, float labelAt, float trueAngle, int altPluto, bool withLabels) {
    const WheelGeometry& g = state.geometry;
    const WheelStyle& st = state.style;
    int glyphR = r.glyph;
    surface.SetFont(glyphFont);
    // The eighth and later bodies of one fixed house stand in rows inside the first one.
    const int row = display >= kRowMark ? static_cast<int>(display / kRowMark) : 0;
    const bool noLabels = row > 0 || !withLabels;
    if (row > 0) {
        display -= kRowMark * static_cast<float>(row);
        glyphR -= row * (r.rowStep > 0 ? r.rowStep : surface.TextHeight("X"));
    }
    auto& placed = state.placedTexts;
    const std::string glyph = BodyGlyph(body.number, state.glyphs, state.gHelioMode, altPluto);
    // The glyphs of one ring have one ink height, whichever face draws them: a glyph taller than
    // the Sun's is drawn smaller, but never below the legible size.
    const int reference = InkHeightOf(surface, BodyGlyph(1, state.glyphs, false, altPluto));
    const int own = InkHeightOf(surface, glyph);
    if (reference > 0 && own > reference * kTallerBy) {
        FontSpec smaller = glyphFont;
        smaller.sizePoints = std::max(glyphFont.sizePoints * reference / own,
                                      std::min(kLegiblePoints, glyphFont.sizePoints));
        surface.SetFont(smaller);
    }
    std::function<void(Surface&, double, double)> pointer;
    if (st.PtrOuterR != 0) {
        // The pointer starts just outside the glyph's ink, which may reach past PtrInnerR.
        const Box ink = surface.TextInk(glyph);
        pointer = [g, ink, trueAngle, inner0 = r.ptrInner, outer = r.ptrOuter](
                      Surface& on, double angle, double radius) {
            const double a = (180.0 - angle) * kWheelPi / 180.0;
            const double reach = std::abs(std::cos(a)) * (ink.right - ink.left) / 2.0 +
                                 std::abs(std::sin(a)) * (ink.bottom - ink.top) / 2.0;
            const int inner = std::max(inner0, ToLong(radius + reach + 2.0));
            if (inner < outer) DrawPointerLine(on, g, angle, inner, trueAngle, outer);
        };
    }
    TextCentredNoted(surface, PolarToScreen(g, display, glyphR), glyph, placed,
                     TextOwner::BodyGlyph, body.number);
    surface.SetFont(glyphFont);
    if (pointer) pointer(surface, display, glyphR);
    if (st.DegR != 0 && !noLabels) {
        surface.SetFont(state.fontTable[kFontPositions]);
        const std::string text = chartdata::PositionGlyphText(body.longitude, 2, state.glyphs);
        const auto label = [&](int radius, const std::string& part) {
            TextCentredNoted(surface, PolarToScreen(g, labelAt, radius), part, placed,
                             TextOwner::BodyLabel, body.number);
        };
        label(r.deg, text.substr(0, 3));
        if (st.SignR != 0) label(r.sign, text.substr(3, 1));
        if (st.MinR != 0 && text.size() > 4) label(r.min, text.substr(4, 3));
    }
    const bool hasSpeed = body.number < 10 || body.number > 15;
    if (st.RetroR != 0 && !state.gHelioMode && hasSpeed && !noLabels &&
        chartdata::BodyValue(chart, 2, body.number) < 0) {
        surface.SetFont(state.fontTable[kFontRetrograde]);
        TextCentredNoted(surface, PolarToScreen(g, labelAt, r.retro),
                         GlyphChar(state.glyphs.RetroGlyphCode), placed, TextOwner::BodyLabel,
                         body.number);
    }
}

}  // namespace

std::optional<std::string> DrawCuspRing(RenderState& state, Surface& surface,
                                        const chartdata::ChartRecord& chart) {
    FirstFault fault;
    // Without spread angles (a fault while spreading) each label stands at its cusp.
    std::array<double, 13> labelAngles;
    labelAngles.fill(std::numeric_limits<double>::quiet_NaN());
    fault.Run([&] { labelAngles = CuspLabelAngles(state, surface, chart); });
    for (int i = 1; i <= 12; ++i) {
        fault.Run(
            [&] { DrawHouse(state, surface, chart, i, labelAngles[static_cast<std::size_t>(i)]); });
    }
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
        RingRadii r{RadiusOf(g, st.GlyphR),   RadiusOf(g, st.DegR),   RadiusOf(g, st.SignR),
                    RadiusOf(g, st.MinR),     RadiusOf(g, st.RetroR), RadiusOf(g, st.PtrOuterR),
                    RadiusOf(g, st.PtrInnerR)};
        const int mode = state.gHelioMode ? 6 : 0;
        const std::vector<RingBody> bodies = CollectRingBodies(chart, mask, mode, fault);
        const int n = static_cast<int>(bodies.size());
        if (n == 0) return;
        // More glyphs than the ring holds at the planet font are drawn smaller rather than
        // left out.
        FontSpec glyphFont = state.fontTable[kFontPlanets];
        const GlyphTable table = SpreadRing(state, surface, chart, bodies, r, glyphFont, altPluto);
        if (keep != nullptr) *keep = table;
        const std::vector<float> labelAngles = LabelAngles(state, surface, r, table, n);
        std::array<double, chartdata::kBodyCount> longitudeOf{};
        for (const RingBody& b : bodies)
            longitudeOf[static_cast<std::size_t>(b.number)] = b.longitude;
        // A fixed house crowded into several rows of glyphs shows no position labels: the
        // inner rows stand where the labels of the first row would.
        std::array<bool, 12> rowHouses{};
        for (std::size_t c = 0; c < bodies.size(); ++c) {
            const float d = table[kRowDisplay][c];
            if (st.Kind == StyleKind::EqualHouses && d >= kRowMark) {
                const double slot =
                    std::fmod(static_cast<double>(d), static_cast<double>(kRowMark));
                rowHouses[static_cast<std::size_t>(std::clamp(IntFloor(slot / 30.0), 0, 11))] =
                    true;
            }
        }
        for (std::size_t c = 0; c < bodies.size(); ++c) {
            const int number = static_cast<int>(table[kRowBody][c]);
            const RingBody body{number, longitudeOf[static_cast<std::size_t>(number)]};
            const float display = table[kRowDisplay][c];
            const float trueAngle =
                st.Kind == StyleKind::EqualHouses ? display : table[kRowLongitude][c];
            fault.Run([&] {
                const double slot =
                    std::fmod(static_cast<double>(display), static_cast<double>(kRowMark));
                const bool inRows =
                    st.Kind == StyleKind::EqualHouses &&
                    rowHouses[static_cast<std::size_t>(std::clamp(IntFloor(slot / 30.0), 0, 11))];
                const float labelAt = labelAngles[c];
                DrawRingBody(state, surface, chart, r, glyphFont, body, display, labelAt, trueAngle,
                             altPluto, !inRows);
            });
        }
    });
    return fault.Text();
}

}  // namespace rdisc::render
