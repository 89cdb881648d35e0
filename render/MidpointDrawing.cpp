/*
 * Marks a value on the dial with a red cross and two arrows on the temporary layer. DrawMidpointAt
 * repaints the band between two radii, draws its scale, then the cross and arrows, and in mode 1
 * adds a line with up to two glyphs. The radii are read from the dial layout, which must be filled
 * in beforehand. Layer, foreground and reference longitude are put back at the end, while
 * midpointMode stays 1.
 */
#include "render/MidpointDrawing.h"

#include <cmath>

#include "render/Angles.h"
#include "render/Dial.h"
#include "render/WheelGeometry.h"

namespace rdisc::render {
namespace {

constexpr Colour kRed = MakeColour(255, 0, 0);

int Px(double r) { return static_cast<int>(std::lrint(r)); }

// An arrow along wheel angle `a`: a shaft from `from` to `tip` and a filled head of `width`
// degrees whose base lies `headLength` pixels behind the tip.
void Arrow(const WheelGeometry& g, Surface& s, double a, double from, double tip, double headLength,
           double width) {
    s.Line(PolarToScreen(g, a, Px(from)), PolarToScreen(g, a, Px(tip)));
    const double base = tip - headLength;
    // The width is an angle, so the head broadens with the radius. Normalising keeps the corners
    // in range: 2° less half of 6° gives 359°.
    const std::array<Point, 3> head = {PolarToScreen(g, a, Px(tip)),
                                       PolarToScreen(g, Normalise360(a - width / 2), Px(base)),
                                       PolarToScreen(g, Normalise360(a + width / 2), Px(base))};
    s.SetFillColour(s.Foreground());
    s.SetFilled(true);
    s.Polygon(head);
    s.SetFilled(false);
}

void DrawSlotGlyphs(RenderState& state, Surface& s, double a, double b,
                    const MidpointBodies& bodies) {
    const auto& d = state.dial.layout;
    const auto& g = state.geometry;
    // Drawn before the loop changes the foreground, so the line keeps the red set by
    // DrawMidpointAt.
    s.Line(PolarToScreen(g, a, Px(d.o2 + b / 2)), PolarToScreen(g, a, Px(d.o1)));
    const double r = d.o2 + b / 2;
    // The glyphs sit one glyph width either side of the line.
    const double side = r > 0 ? std::atan(d.charWidth / r) * 180.0 / kWheelPi : 0.0;
    for (std::size_t i = 0; i < 2; ++i) {
        // A negative body leaves its slot blank without shifting the other glyph.
        if (bodies[i].body < 0) continue;
        s.SetForeground(bodies[i].outer ? kRed : kBlack);
        const double at = Normalise360(i == 0 ? a - side : a + side);
        TextCentred(s, PolarToScreen(g, at, Px(r)), bodies[i].glyph);
    }
}

}  // namespace

void DrawMidpointAt(RenderState& state, Surface& surface, int mode, double value,
                    const MidpointBodies& bodies) {
    auto& dial = state.dial;
    dial.midpointMode = 1;
    const auto& d = dial.layout;
    const auto& g = state.geometry;
    const double modulus = DialModulusOf(dial);
    const double b = d.p2 - d.p1;
    // Value 0 lies at 270° and one modulus makes a full turn: with modulus 90, value 10 gives 270
    // + 40 = 310°.
    const double a = Normalise360(270.0 + value * 360.0 / modulus);
    const double a2 = Normalise360(a + 180.0);
    const Layer oldLayer = surface.CurrentLayer();
    const Colour oldColour = surface.Foreground();
    surface.SetLayer(Layer::Temporary);
    // The fill goes first, since it would cover circles and scale marks drawn before it.
    FillAnnulus(g, surface, d.r1, d.r2, kDialBandColour);
    const Point centre{g.cx, g.cy};
    surface.SetForeground(kBlack);
    surface.Circle(centre, Px(d.r1));
    surface.Circle(centre, Px(d.r2));
    const float oldRef = state.geometry.referenceLongitude;
    DrawDialBandScale(state, surface, 0.0, d.r2, d.r1);
    surface.SetForeground(kRed);
    surface.SetPenWidth(2);
    surface.Line(PolarToScreen(g, a, Px(d.r1)), PolarToScreen(g, a2, Px(d.r1)));
    surface.Line(PolarToScreen(g, Normalise360(a + 90), Px(d.r1)),
                 PolarToScreen(g, Normalise360(a + 270), Px(d.r1)));
    surface.SetPenWidth(1);
    Arrow(g, surface, a, d.r2, d.r2 + 4, b / 4, 6);
    // With b = 40 the shaft runs from r1 - 40 to r1 - 26, and the base of the head lies at r1 -
    // 36.
    Arrow(g, surface, a, d.r1 - b, d.r1 - 0.65 * b, b / 4, 15);
    if (mode == 1) DrawSlotGlyphs(state, surface, a, b, bodies);
    state.geometry.referenceLongitude = oldRef;
    surface.SetForeground(oldColour);
    surface.SetLayer(oldLayer);
}

}  // namespace rdisc::render
