/*
 * Draws the zodiac ring of the wheel and the tick scales of its bands. The layout step turns the
 * style's fractions of the radius into pixels, and both ring drawers hand that one layout to the
 * circles, glyphs and ticks, so these agree on their radii. Each ring drawer selects the ring font
 * first, because the glyph drawing takes its starting size from the surface. The coloured ring
 * lays its fills down before anything else, since they would cover it.
 */
#include "render/Zodiac.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/Angles.h"
#include "render/Bodies.h"
#include "render/LabelLayout.h"
#include "render/Messages.h"
#include "render/WheelScale.h"

namespace rdisc::render {

namespace {

// The smallest font the sign glyphs shrink to in a narrow sign band, points.
constexpr double kMinSignGlyphPoints = 4.0;

}  // namespace

namespace {

Point Centre(const WheelGeometry& g) { return Point{g.cx, g.cy}; }

void DrawRingCircles(const RenderState& state, Surface& surface, const SignRingLayout& ring) {
    const Point centre = Centre(state.geometry);
    if (ring.parts[0]) surface.Circle(centre, ToLong(ring.ro));
    if (ring.parts[1]) surface.Circle(centre, ToLong(ring.rm));
    if (ring.parts[2]) surface.Circle(centre, ToLong(ring.ri));
}

void DrawTicks(const RenderState& state, Surface& surface, const SignRingLayout& ring) {
    DrawTickRing(state.geometry, surface, ring.step, ring.ro, ring.ri, ring.t10, ring.t5, ring.t1,
                 ring.rot);
}

// Also serves as the coloured ring's fallback. The glyphs start from `start`, the middle of Aries,
// and the ticks from `rot`, its beginning.
void DrawPlainRing(RenderState& state, Surface& surface, const SignRingLayout& ring) {
    DrawRingCircles(state, surface, ring);
    if (ring.parts[3]) DrawSignGlyphs(state, surface, ring.start, ring.rg, 0);
    DrawTicks(state, surface, ring);
}

// Returns true when the painted pixels of `text` centred on `at` keep their centres a pixel
// clear of the circles of radii `inner` and `outer` about the wheel centre.
bool ClearOfCircles(const Surface& surface, const WheelGeometry& g, Point at,
                    const std::string& text, int inner, int outer) {
    const Point origin = CentredTextOrigin(surface, at, text);
    const Box ink = surface.TextInk(text).Moved(origin.x, origin.y);
    // Must come before the clamps below: std::clamp needs a low bound that is not above the high
    // one.
    if (ink.Empty()) return true;
    // The box's right and bottom edges lie one past the last painted pixel, hence the − 1; from
    // here on coordinates are relative to the wheel centre.
    const double left = ink.left - g.cx, right = ink.right - 1.0 - g.cx;
    const double top = ink.top - g.cy, bottom = ink.bottom - 1.0 - g.cy;
    // The nearest point of the box: 0 on an axis where the box spans the centre, else the closer
    // edge. The farthest point is a corner. With x from 60 to 69 and y from -5 to 4, nearest is 60
    // and farthest about 69.2, which is clear of circles 59 and 71.
    const double nx = std::clamp(0.0, left, right), ny = std::clamp(0.0, top, bottom);
    const double nearest = std::hypot(nx, ny);
    const double farthest = std::hypot(std::max(std::abs(left), std::abs(right)),
                                       std::max(std::abs(top), std::abs(bottom)));
    return nearest >= inner + 1.0 && farthest <= outer - 1.0;
}

void SelectRingFont(RenderState& state, Surface& surface) { surface.SetFont(state.fontTable[0]); }

}  // namespace

SignRingLayout SignRingLayoutOf(const RenderState& state) {
    const WheelStyle& s = state.style;
    const double r = state.geometry.R;
    SignRingLayout ring;
    ring.ro = s.SignOuterR * r;
    // The sign of SignMidR is a switch for the circle, not part of the radius; ticks, fills and
    // glyph fitting still need the radius when the circle is off.
    ring.rm = std::fabs(s.SignMidR) * r;
    ring.ri = s.SignInnerR * r;
    ring.rg = ToLong(s.SignGlyphR * r);
    for (std::size_t k = 0; k < ring.parts.size(); ++k) {
        ring.parts[k] = k >= s.SignRingParts.size() || s.SignRingParts[k] == '1';
    }
    if (s.SignMidR < 0.0) ring.parts[1] = false;

    ring.step = 1;
    // The later tests override the earlier ones, so the coarsest missing tick decides: without 10°
    // ticks the step is 30, even if the 5° and 1° ticks are switched on.
    if (!ring.parts[6]) ring.step = 5;
    if (!ring.parts[5]) ring.step = 10;
    if (!ring.parts[4]) ring.step = 30;

    // The 5° ticks end on the middle circle, the 10° ticks pass it by 3/10 of the degree band, and
    // the 1° ticks stop halfway. With rm 80 and ri 70 the ends are 83, 80 and 75.
    const int dr = ToLong(std::fabs(ring.rm - ring.ri));
    const int longTick = ToLong(dr * 3.0 / 10.0);
    const int shortTick = ToLong(dr * 5.0 / 10.0);
    ring.t10 = ring.rm + longTick;
    ring.t5 = ring.rm;
    ring.t1 = ring.rm - shortTick;
    if (ring.ro < ring.ri) {
        // A ring drawn inward turns its ticks the other way.
        ring.t10 = ring.rm - longTick;
        ring.t1 = ring.rm + shortTick;
    }
    // Without finer ticks to stand out from, the 10° ticks end on the middle circle.
    if (ring.step == 10 || ring.step == 30) ring.t10 = ring.rm;

    const double reference = state.geometry.referenceLongitude;
    ring.rot = 360.0 - reference;
    // Aries spans 30°, so its middle is 15° past its beginning: a reference longitude of 100 gives
    // rot 260 and start 275.
    ring.start = ToLong(360.0 - reference + 15.0);
    return ring;
}

std::string SignGlyph(int sign, const GlyphFontValues& glyphs) {
    return GlyphChar(glyphs.SignGlyphBase + sign - 1);
}

void DrawSignGlyphs(RenderState& state, Surface& surface, double start, int rg, int mode) {
    const ColourState& c = state.colours;
    // Each glyph's ink must fit between the sign band's circles; in a narrow band a glyph takes
    // a smaller font.
    const FontSpec font = surface.Font();
    // Takes absolute differences and min/max, so a ring drawn inward gives the same band as one
    // drawn outward.
    const double band =
        std::abs(state.style.SignOuterR - std::abs(state.style.SignMidR)) * state.geometry.R;
    const int bandInner =
        ToLong(std::min(state.style.SignOuterR, std::abs(state.style.SignMidR)) * state.geometry.R);
    const int bandOuter =
        ToLong(std::max(state.style.SignOuterR, std::abs(state.style.SignMidR)) * state.geometry.R);
    const bool signColours = c.gColorOptions.NoColors == 0 && c.gColorOptions.SignsInRings != 0;
    for (int s = 0; s < 12; ++s) {
        const double angle = Normalise360(start + 30.0 * s);
        Point at = PolarToScreen(state.geometry, angle, rg);
        const Colour signColour = c.gColorScheme.SignColor[static_cast<std::size_t>(s)];
        const Colour previous = surface.Foreground();
        if (mode == 0 && signColours) surface.SetForeground(signColour);
        if (mode == 3) surface.SetForeground(GlyphColourOn(signColour));
        // Each glyph starts again from the full font, so a wide glyph that had to shrink doesn't
        // make the following ones smaller.
        FontSpec glyphFont = font;
        surface.SetFont(glyphFont);
        // Above the legible size a glyph keeps two pixels of air to either circle; at it, only
        // as much as keeps its painted pixels (their centres half a pixel) off the circles,
        // before it shrinks below.
        const double legible = std::min(kLegiblePoints, font.sizePoints);
        // The loop tries smaller sizes until the glyph fits. At 4 points it ends without another
        // test, and a font that starts at 4 points or less is drawn as it is.
        while (glyphFont.sizePoints > kMinSignGlyphPoints) {
            const Box ink = surface.TextInk(SignGlyph(s + 1, state.glyphs));
            const double a = (180.0 - angle) * kWheelPi / 180.0;
            // Half the extent of a w × h box along the radius at this wheel angle. A box of 10 ×
            // 14 needs a band of 10 + 4 = 14 pixels at the left of the wheel, but 14 + 4 = 18 at
            // the bottom.
            const auto reachOf = [&](double w, double h) {
                return std::abs(std::cos(a)) * w / 2.0 + std::abs(std::sin(a)) * h / 2.0;
            };
            if (2.0 * reachOf(ink.right - ink.left, ink.bottom - ink.top) + 4.0 <= band) break;
            // The size is stepped onto `legible` exactly by the clamp below; the tolerance only
            // guards the floating-point comparison.
            const bool atLegible = std::abs(glyphFont.sizePoints - legible) < 1e-9;
            if (atLegible) {
                // Where its ring radius leaves it nearer one circle, the middle of the band.
                const Point middle =
                    PolarToScreen(state.geometry, angle, ToLong((bandInner + bandOuter) / 2.0));
                const std::string glyph = SignGlyph(s + 1, state.glyphs);
                if (ClearOfCircles(surface, state.geometry, at, glyph, bandInner, bandOuter)) {
                    break;
                }
                if (ClearOfCircles(surface, state.geometry, middle, glyph, bandInner, bandOuter)) {
                    // `at` changes only when the loop ends here, so a glyph that must shrink
                    // further stays on its own ring radius.
                    at = middle;
                    break;
                }
            }
            const double next = glyphFont.sizePoints - 0.5;
            // Stops at the legible size on the way down, so that the looser test above gets its
            // turn: 6.3 goes to 6.0, not 5.8, then to 5.5 and on down to 4.
            glyphFont.sizePoints =
                std::max(kMinSignGlyphPoints,
                         glyphFont.sizePoints > legible ? std::max(next, legible) : next);
            surface.SetFont(glyphFont);
        }
        SetNextTextRole(surface, TextRole::RingGlyph);
        TextCentred(surface, at, SignGlyph(s + 1, state.glyphs));
        surface.SetForeground(previous);
    }
    surface.SetFont(font);
}

void DrawTickRing(const WheelGeometry& g, Surface& surface, int step, double ro, double ri,
                  double t10, double t5, double t1, double rotation) {
    // A step of 0 would keep x at 0 and the loop below would not end.
    Checked(step, 1, std::numeric_limits<int>::max(), kErrInvalidCall);
    const double defaultEnd = step == 1 ? t1 : t5;
    const int inner = ToLong(ri);
    // Each counter holds the degrees since the last tick of its class and is 0 on such a tick.
    // They restart at 0 without carrying a remainder, which suits the steps 1, 5, 10 and 30. At
    // step 5, x = 5 gives c10 = 5 and c5 = 0, so that tick ends at t5.
    int c30 = 0, c10 = 0, c5 = 0;
    double angle = Normalise360(rotation);
    for (int x = 0; x <= 360; x += step) {
        const double outer = c30 == 0 ? ro : c10 == 0 ? t10 : c5 == 0 ? t5 : defaultEnd;
        surface.Line(PolarToScreen(g, angle, ToLong(outer)), PolarToScreen(g, angle, inner));
        angle = Normalise360(angle + step);
        c30 += step;
        c10 += step;
        c5 += step;
        if (c30 >= 30) c30 = 0;
        if (c10 >= 10) c10 = 0;
        if (c5 >= 5) c5 = 0;
    }
}

void FillSignSectors(const WheelGeometry& g, Surface& surface, int rOuter, int rInner, double start,
                     const std::array<Colour, 12>& colours) {
    const Point centre = Centre(g);
    // The surface counts its angles from three o'clock, the wheel from nine o'clock; both run
    // counter-clockwise, so the two differ by half a turn.
    for (std::size_t k = 0; k < colours.size(); ++k) {
        const double from = start + 30.0 * static_cast<double>(k);
        // With start 350, sector 0 runs from 350 + 180 = 530, that is 170, to 200 on the surface.
        surface.FillPie(centre, rOuter, Normalise360(from + 180.0),
                        Normalise360(from + 30.0 + 180.0), colours[k]);
    }
    // The pies reach the centre, so this disc turns them into a ring. It also covers whatever was
    // drawn inside rInner before, so the fills must come first.
    surface.FillDisc(centre, rInner, surface.Background());
}

void DrawDegreeScale(const WheelGeometry& g, Surface& surface, double modulus, int rLong1,
                     int rLong2, int rMid1, int rMid2, int rShort1, int rShort2, double rotation) {
    if (modulus == 0.0) throw RuntimeError(kErrDivisionByZero);
    const double step = 360.0 / modulus;
    // Two ticks per unit: a modulus of 90 has units of 4° and 180 ticks 2° apart. A negative
    // modulus gives a negative count and draws nothing.
    const int count = ToLong(2.0 * modulus);
    double angle = rotation;
    for (int i = 0; i < count; ++i) {
        // Tested before the even ticks, because every tenth tick is even too and would otherwise
        // get the middle length.
        if (i % 10 == 0) {
            surface.Line(PolarToScreen(g, angle, rLong1), PolarToScreen(g, angle, rLong2));
        } else if (i % 2 == 0) {
            surface.Line(PolarToScreen(g, angle, rMid1), PolarToScreen(g, angle, rMid2));
        } else {
            surface.Line(PolarToScreen(g, angle, rShort1), PolarToScreen(g, angle, rShort2));
        }
        angle = Normalise360(angle + step / 2.0);
    }
}

void DrawSignRing(RenderState& state, Surface& surface) {
    RunDrawingStep(state, kTaskSignRing, [&] {
        SelectRingFont(state, surface);
        DrawPlainRing(state, surface, SignRingLayoutOf(state));
    });
}

void DrawColouredSignRing(RenderState& state, Surface& surface) {
    RunDrawingStep(state, kTaskSignRing, [&] {
        SelectRingFont(state, surface);
        const SignRingLayout ring = SignRingLayoutOf(state);
        const ColorOptions& o = state.colours.gColorOptions;
        if (o.NoColors != 0 || o.SignsInRings == 0) {
            DrawPlainRing(state, surface, ring);
            // Leaves only the lambda; the drawing step still finishes normally.
            return;
        }
        // Fills the sign band alone, from ro to rm. The circles, glyphs and ticks follow because
        // the fills would hide them.
        FillSignSectors(state.geometry, surface, ToLong(ring.ro), ToLong(ring.rm), ring.rot,
                        state.colours.gColorScheme.SignColor);
        DrawRingCircles(state, surface, ring);
        if (ring.parts[3]) DrawSignGlyphs(state, surface, ring.start, ring.rg, 3);
        DrawTicks(state, surface, ring);
    });
}

}  // namespace rdisc::render
