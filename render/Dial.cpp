#include "render/Dial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "chartdata/BodyMask.h"
#include "chartdata/BodyValue.h"
#include "render/Angles.h"
#include "render/Bodies.h"
#include "render/ChartTitle.h"
#include "render/DrawWheelRings.h"
#include "render/LabelLayout.h"
#include "render/Messages.h"
#include "render/Spread.h"
#include "render/Styles.h"
#include "render/WheelScale.h"
#include "render/Zodiac.h"

namespace rdisc::render {

namespace {

// Annuli are drawn as one even-odd polygon: the outer circle, then the inner one backwards.
constexpr int kAnnulusStepDeg = 2;

Point Centre(const WheelGeometry& g) { return Point{g.cx, g.cy}; }

// The surface set-up every pass starts with: persistent layer, glyph font 10 bold, cleared,
// the chart holder's name at the top-left.
void StartPass(RenderState& state, Surface& surface, const chartdata::ChartRecord& chart) {
    surface.SetLayer(Layer::Persistent);
    surface.SetDrawMode(DrawMode::Copy);
    // The dial's bands are as wide as its characters, which follow the dial's radius (the
    // radius LayOutDial gives it).
    const int radius =
        std::min(state.centred ? surface.Width() / 2 : surface.Width() - surface.Height() / 2,
                 surface.Height() / 2);
    surface.SetFont(FontSpec{state.glyphs.gGlyphFontName, 10.0, true, false, 0, true});
    surface.Clear();
    DrawChartTitle(surface, chart);
    const double points =
        state.designSizes ? 10.0 : ScaledPoints(10.0, radius, surface.PixelRatio());
    surface.SetFont(FontSpec{state.glyphs.gGlyphFontName, points, true, false, 0, true});
}

void DrawBandPlanets(RenderState& state, Surface& surface, const chartdata::ChartRecord& chart,
                     double reference) {
    const std::string& mask = state.dial.bodyMask;
    std::vector<int> bodies;
    for (int b = 0; b < chartdata::kBodyCount && b < static_cast<int>(mask.size()); ++b) {
        if (mask[static_cast<std::size_t>(b)] == '1') bodies.push_back(b);
    }
    if (bodies.empty()) return;
    // The band's glyphs fit inside the band, which is narrowed in a small window.
    FontSpec bandFont = state.fontTable[5];
    surface.SetFont(bandFont);
    {
        const Box sun = surface.TextInk(BodyGlyph(1, state.glyphs, false, state.dial.altPluto));
        const int height = sun.bottom - sun.top;
        const double room = state.dial.layout.b - 4.0;
        if (height > 0 && room > 0 && height > room) {
            bandFont.sizePoints = std::max(std::min(kLegiblePoints, bandFont.sizePoints),
                                           bandFont.sizePoints * room / height);
            surface.SetFont(bandFont);
        }
    }
    const int glyphR = RadiusOf(state.geometry, state.style.GlyphR);
    if (glyphR <= 0) return;
    // The glyphs stand as far apart as their widest or tallest ink (along the band they stand
    // side by side or one above the other), at least the width of "X".
    int extent = surface.TextWidth("X");
    for (const int b : bodies) {
        const Box ink =
            surface.TextInk(BodyGlyph(b, state.glyphs, state.gHelioMode, state.dial.altPluto));
        extent = std::max(
            {extent, ink.right - ink.left + 2, std::min(ink.bottom - ink.top, extent * 2) + 2});
    }
    double sep = std::atan(extent / static_cast<double>(glyphR)) * 180.0 / kWheelPi;
    if (sep * static_cast<double>(bodies.size()) > kPlanetRingRoom) {
        sep = std::atan(surface.TextWidth("X") / static_cast<double>(glyphR)) * 180.0 / kWheelPi;
    }
    const int n = static_cast<int>(bodies.size());
    GlyphTable table = MakeGlyphTable(n);
    const double m = state.dial.modulus;
    for (int i = 0; i < n; ++i) {
        const double lon = chartdata::BodyValue(chart, 0, bodies[static_cast<std::size_t>(i)]);
        table[kRowLongitude][static_cast<std::size_t>(i)] =
            static_cast<float>(FloatMod(lon, m) * 360.0 / m);
        table[kRowBody][static_cast<std::size_t>(i)] =
            static_cast<float>(bodies[static_cast<std::size_t>(i)]);
    }
    SpreadInWheel(table, n, static_cast<float>(sep), reference, ReporterOf(state));
    for (int i = 0; i < n; ++i) {
        const auto col = static_cast<std::size_t>(i);
        const int body = static_cast<int>(table[kRowBody][col]);
        const Point at = PolarToScreen(state.geometry, table[kRowDisplay][col], glyphR);
        const std::string glyph =
            BodyGlyph(body, state.glyphs, state.gHelioMode, state.dial.altPluto);
        // One ink height for the band's glyphs, whichever face draws them.
        const Box sun = surface.TextInk(BodyGlyph(1, state.glyphs, false, state.dial.altPluto));
        const Box own = surface.TextInk(glyph);
        const int sunHeight = sun.bottom - sun.top, ownHeight = own.bottom - own.top;
        constexpr double kTallerBy = 1.1;
        if (sunHeight > 0 && ownHeight > sunHeight * kTallerBy) {
            FontSpec smaller = bandFont;
            smaller.sizePoints = std::max(smaller.sizePoints * sunHeight / ownHeight,
                                          std::min(kLegiblePoints, smaller.sizePoints));
            surface.SetFont(smaller);
        }
        SetNextTextRole(surface, TextRole::BodyGlyph);
        TextCentred(surface, at, glyph);
        surface.SetFont(bandFont);
    }
}

}  // namespace

void FillAnnulus(const WheelGeometry& g, Surface& surface, double rIn, double rOut, Colour colour) {
    std::vector<Point> points;
    const int inner = ToLong(rIn), outer = ToLong(rOut);
    for (int a = 0; a <= 360; a += kAnnulusStepDeg) points.push_back(PolarToScreen(g, a, outer));
    for (int a = 360; a >= 0; a -= kAnnulusStepDeg) points.push_back(PolarToScreen(g, a, inner));
    const Colour previous = SetForeColour(surface, colour);
    surface.SetFillColour(colour);
    surface.SetFillMode(FillMode::Alternate);
    surface.SetFilled(true);
    surface.Polygon(points);
    surface.SetFilled(false);
    surface.SetForeground(previous);
}

std::string DialBodyMask(const chartdata::ChartRecord& chart) {
    std::string mask = chart.BodyMask();
    mask.resize(chartdata::kBodyCount, '0');
    mask.replace(13, 3, "000");  // characters 14-16: equatorial Ascendant, Fortune, Chiron
    return mask;
}

double DialBandAngle(double longitude, double modulus, double reference) {
    return Normalise360(FloatMod(longitude, modulus) * 360.0 / modulus - reference);
}

void LayOutDial(RenderState& state, const Surface& surface) {
    WheelGeometry& g = state.geometry;
    g.cy = surface.Height() / 2;
    g.cx = state.centred ? surface.Width() / 2 : surface.Width() - g.cy;
    g.R = std::min(g.cx, g.cy);
    g.compact = false;
    DialLayout& d = state.dial.layout;
    d.charHeight = surface.TextHeight("X");
    d.charWidth = surface.TextWidth("X");
    Checked(g.R, 1, std::numeric_limits<int>::max(), kErrDivisionByZero);  // the sizes divide by R
    d.f = d.charWidth / static_cast<double>(g.R);
    d.b = 1.75 * d.charWidth;
    d.outer = 1.5 * d.charHeight;
    d.r1 = IntFloor(state.style.SignOuterR * g.R + 2.0);
    // The three bands of 1.75 characters and the outer scale are sized for a large window; in a
    // small one they would reach past R and be cut off, so they are narrowed together until the
    // outer circle stays a pixel inside R.
    constexpr double kGaps = 3 * 2.0;
    const double room = g.R - 1.0 - d.r1 - kGaps;
    const double wanted = 3 * d.b + d.outer;
    if (wanted > room && wanted > 0) {
        const double k = std::max(room, 0.0) / wanted;
        d.b *= k;
        d.outer *= k;
    }
    d.r2 = d.r1 + d.b;
    d.p1 = d.r2 + 2.0;
    d.p2 = d.p1 + d.b;
    d.p3 = d.p2 + 2.0;
    d.p4 = d.p3 + d.b;
    d.o1 = d.p4 + 2.0;
    d.o2 = d.o1 + d.outer;
}

namespace {

// How far the ink of `text`, centred on a point of the ring at wheel angle `angle` as TextCentred
// centres its box, reaches from that point towards the wheel centre (first) and along the ring
// to either side (second), pixels.
std::pair<double, double> InkReach(const Surface& surface, const std::string& text, double angle) {
    const Box ink = surface.TextInk(text).Moved(-(surface.TextWidth(text) / 2),
                                                -(surface.TextHeight(text) / 2));
    const double a = angle * kWheelPi / 180.0;
    const double ux = -std::cos(a), uy = std::sin(a);  // outwards, in screen coordinates
    double inward = 0.0, along = 0.0;
    for (const double x : {ink.left - 0.5, ink.right - 0.5}) {
        for (const double y : {ink.top - 0.5, ink.bottom - 0.5}) {
            inward = std::max(inward, -(x * ux + y * uy));
            along = std::max(along, std::abs(-x * uy + y * ux));
        }
    }
    return {inward, along};
}

// The smallest scale font, points (the bands of a small dial are narrowed below the legible size).
constexpr double kMinScalePoints = 4.0;

}  // namespace

void DrawDialBandScale(RenderState& state, Surface& surface, double turn, double rOut, double rIn) {
    const WheelGeometry& g = state.geometry;
    const double d = rOut - rIn;
    const double rotation = Normalise360(270.0 + turn);
    const int first = IntFloor(rotation);
    const double middle = rIn + d / 2.0;
    // The numbers stand between the whole-degree ticks one dial degree (4°) to either side; a
    // band too small for them at a legible size numbers every tenth degree only, with two dial
    // degrees of room to either side; one too small for that too takes a smaller font.
    const FontSpec font = surface.Font();
    const double legible = std::min(kLegiblePoints, font.sizePoints);
    double radialReach = 0.0;
    // Fits the numbers every `every` dial degrees at the largest size down to `least` points;
    // returns whether they fit.
    const auto fit = [&](int every, double least, FontSpec& scaleFont) {
        scaleFont = font;
        surface.SetFont(scaleFont);
        const double room = middle * std::sin(4.0 * every / 5.0 * kWheelPi / 180.0);
        for (;;) {
            double tangential = 0.0;
            radialReach = 0.0;
            for (int k = 0; k < 90 / every; ++k) {
                const auto [radial, along] = InkReach(surface, std::to_string(every * k),
                                                      Normalise360(first + 4.0 * every * k));
                radialReach = std::max(radialReach, radial);
                tangential = std::max(tangential, along);
            }
            if (tangential + 1.5 <= room && radialReach + 1.0 <= d / 2.0) return true;
            if (scaleFont.sizePoints <= least) return false;
            scaleFont.sizePoints = std::max(least, scaleFont.sizePoints - 0.5);
            surface.SetFont(scaleFont);
        }
    };
    FontSpec scaleFont;
    int every = 5;
    if (!fit(5, legible, scaleFont)) {
        every = 10;
        if (!fit(10, legible, scaleFont)) {
            every = 5;
            fit(5, kMinScalePoints, scaleFont);
        }
    }
    const int out = ToLong(rOut), in = ToLong(rIn), tickEnd = ToLong(rIn + 0.3 * d);
    // A numbered degree carries its number in the middle of the band, so its tick stays short
    // like the half degrees; both end below the numbers' ink, which is wider than the half
    // degree to either side. With a number every tenth degree, the whole degrees beside it are
    // short too, and the fifth degrees cross the band like the other whole ones.
    const int shortEnd = std::max(in + 1, std::min(tickEnd, ToLong(middle - radialReach - 2.5)));
    if (every == 5) {
        DrawDegreeScale(g, surface, kDialModulus, shortEnd, in, out, in, shortEnd, in, rotation);
    } else {
        constexpr int kHalfDegrees = 2 * static_cast<int>(kDialModulus);
        for (int i = 0; i < kHalfDegrees; ++i) {
            const double angle = Normalise360(rotation + 2.0 * i);
            const int fromTen = std::min(i % 20, 20 - i % 20);  // half degrees to a number
            const int end = i % 2 == 0 && fromTen > 2 ? out : shortEnd;
            surface.Line(PolarToScreen(g, angle, in), PolarToScreen(g, angle, end));
        }
    }
    const int labelR = ToLong(middle);
    for (int k = 0; k < 90 / every; ++k) {
        const double angle = Normalise360(first + 4.0 * every * k);
        TextCentred(surface, PolarToScreen(g, angle, labelR), std::to_string(every * k));
    }
    surface.SetFont(font);
}

void DrawPointer(RenderState& state, Surface& target, const chartdata::ChartRecord& chart,
                 int which) {
    RunDrawingStep(state, kTaskPointer, [&] {
        // The band's glyphs keep clear of each other, of the pointer and of the band's circles.
        LabelLayout surface(target, state.geometry);
        DialState& dial = state.dial;
        const DialLayout& d = dial.layout;
        const double bandIn = which == 1 ? d.p1 : d.p3;
        const double bandOut = which == 1 ? d.p2 : d.p4;
        double reference = 90.0;
        double pointerAngle = 270.0;
        if (which != 1) {
            if (dial.modulus == 0.0) throw RuntimeError(kErrDivisionByZero);
            const double a = dial.gDialPointer * (360.0 / dial.modulus);
            reference = Normalise360(90.0 - a);
            pointerAngle = Normalise360(270.0 + a);
        }
        state.geometry.referenceLongitude = static_cast<float>(reference);
        const double r = state.geometry.R;
        state.style.PtrOuterR = bandIn / r;
        state.style.PtrInnerR = bandIn / r + d.f / 2.0;
        // The glyphs stand in the middle of the band, which may be narrower than 1.75
        // characters in a small window.
        state.style.GlyphR = (bandIn + bandOut) / 2.0 / r;
        FillAnnulus(state.geometry, surface, bandIn, bandOut, kPointerBandColour);
        surface.Circle(Centre(state.geometry), ToLong(bandIn));
        surface.Circle(Centre(state.geometry), ToLong(bandOut));
        DrawBandPlanets(state, surface, chart, reference);
        surface.SetPenWidth(2);
        surface.Line(PolarToScreen(state.geometry, pointerAngle, ToLong(bandIn)),
                     PolarToScreen(state.geometry, pointerAngle, ToLong(bandOut)));
        surface.SetPenWidth(1);
        surface.Finish(nullptr);
        if (which != 1 && dial.pointerMoved) dial.pointerMoved(dial.gDialPointer);
    });
}

void DrawDial(RenderState& state, Surface& surface, const chartdata::ChartRecord& chart,
              std::uint32_t uncomputed, const PlanetRingDrawer& planetRing) {
    // A slot never written shows an empty dial.
    const bool blank = IsBlankRecord(chart);
    state.dial.bodyMask = blank ? std::string(chartdata::kBodyCount, '0')
                                : chartdata::WithoutBodies(DialBodyMask(chart), uncomputed);
    state.dial.modulus = kDialModulus;
    state.dial.gDialToolsOpen = true;
    state.placedTexts.clear();
    RunDrawingStep(state, kTaskDial, [&] {
        StartPass(state, surface, chart);
        // A window shrunk to nothing has no dial to draw.
        if (std::min(surface.Width() - surface.Height() / 2, surface.Height() / 2) <= 0) return;
        LayOutDial(state, surface);
        state.fontTable = FontTableOf(state.style, state.glyphs.gGlyphFontName, false);
        if (!state.designSizes) ScaleFonts(state.fontTable, state.geometry.R, surface.PixelRatio());
        state.geometry.referenceLongitude = ReferenceLongitudeFor(state.style.RefCode, chart);
        const DialLayout& d = state.dial.layout;
        FillAnnulus(state.geometry, surface, d.r1, d.r2, kDialBandColour);

        state.geometry.referenceLongitude = 180.F;
        if (state.style.SignRingMode == SignRing::Plain) DrawSignRing(state, surface);
        if (state.style.SignRingMode == SignRing::Coloured) {
            state.colours.gColorOptions.SignsInRings = 1;
            DrawColouredSignRing(state, surface);
        }
        state.style.PtrOuterR = state.style.SignInnerR;
        state.style.PtrInnerR = state.style.PtrOuterR - d.f / 2.0;
        state.style.GlyphR = state.style.PtrInnerR - d.f;
        if (planetRing && !blank) planetRing(state, surface, chart, state.dial.bodyMask);
        if (blank) {
            DrawNoChartData(surface, {state.geometry.cx, state.geometry.cy},
                            state.designSizes
                                ? 10.0
                                : ScaledPoints(10.0, state.geometry.R, surface.PixelRatio()));
        }

        state.geometry.referenceLongitude = 90.F;
        const Point centre{state.geometry.cx, state.geometry.cy};
        surface.Circle(centre, ToLong(d.r2));
        surface.Circle(centre, ToLong(d.r1));
        DrawDialBandScale(state, surface, 0.0, d.r2, d.r1);

        state.dial.gDialPointer = 0.0;
        DrawPointer(state, surface, chart, 1);
        DrawPointer(state, surface, chart, 2);

        surface.Circle(centre, ToLong(d.o1));
        surface.Circle(centre, ToLong(d.o2));
        DrawDialBandScale(state, surface, 0.0, d.o2, d.o1);
    });
}

}  // namespace rdisc::render
