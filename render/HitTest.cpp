#include "render/HitTest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chartdata/BodyValue.h"
#include "chartdata/PositionText.h"
#include "render/Angles.h"
#include "render/Bodies.h"

namespace rdisc::render {
namespace {

constexpr double kWheelHitDegrees = 15.0;
constexpr double kDialHitDegrees = 10.0;
// The spreading of a crowded fixed house marks a glyph of its second row by adding this to its
// display angle.
constexpr double kSecondRowMark = 500.0;

Box BoxOf(const PlacedText& t) {
    return Box{t.topLeft.x, t.topLeft.y, t.topLeft.x + t.width, t.topLeft.y + t.height};
}

// The boxes of the last pass's texts of `owner` and `id`, united.
Box BoxesOf(const RenderState& render, TextOwner owner, int id) {
    Box box;
    for (const auto& t : render.placedTexts) {
        if (t.owner == owner && t.id == id) box = box.United(BoxOf(t));
    }
    return box;
}

// The text of the last pass drawn under `at`; of several, the one whose centre is nearest.
const PlacedText* TextUnder(const RenderState& render, Point at) {
    const PlacedText* best = nullptr;
    double bestDistance = 0;
    for (const auto& t : render.placedTexts) {
        if (!t.Contains(at)) continue;
        const double dx = t.topLeft.x + t.width / 2.0 - at.x;
        const double dy = t.topLeft.y + t.height / 2.0 - at.y;
        const double d = std::hypot(dx, dy);
        if (best == nullptr || d < bestDistance) {
            best = &t;
            bestDistance = d;
        }
    }
    return best;
}

std::string RetroMark(const RenderState& render) {
    return std::string(1, static_cast<char>(render.glyphs.RetroGlyphCode));
}

DialBand BandOf(const RenderState& render, double distance) {
    const auto& d = render.dial.layout;
    const double R = render.geometry.R;
    const double f = d.f;
    // The inner planet ring of the dial sits 1.5 character widths inside the sign ring.
    const double glyphR = (render.style.SignInnerR - 1.5 * f) * R;
    if (distance >= glyphR - d.charHeight / 2.0 && distance <= render.style.SignInnerR * R) {
        return DialBand::InnerZodiac;
    }
    if (distance >= d.p1 && distance <= d.p2) return DialBand::PointerBand1;
    if (distance >= d.p3 && distance <= d.p4) return DialBand::PointerBand2;
    if (distance >= d.r1 && distance <= d.r2) return DialBand::DegreeBand;
    if (distance >= d.o1 && distance <= d.o2) return DialBand::OuterBand;
    return DialBand::None;
}

// Where a body of a pointer band is drawn: a square of the band's width around the band's middle
// at the body's wheel angle.
Box PointerBandBox(const RenderState& render, DialBand band, double angle) {
    const auto& d = render.dial.layout;
    const double middle = band == DialBand::PointerBand1 ? (d.p1 + d.p2) / 2 : (d.p3 + d.p4) / 2;
    const Point c = PolarToScreen(render.geometry, angle, middle);
    const int side = std::max(1, static_cast<int>(std::lrint(d.b)));
    const Point topLeft{c.x - side / 2, c.y - side / 2};
    return Box{topLeft.x, topLeft.y, topLeft.x + side, topLeft.y + side};
}

// Fills in the text of the hit body of a dial band: its longitude in the inner zodiac, its dial
// value in the pointer bands.
void NameDialBody(const RenderState& render, const chartdata::ChartRecord& chart, Hit& hit) {
    const double modulus = DialModulusOf(render.dial);
    const double lon = chartdata::BodyValue(chart, 0, hit.body);
    hit.hit = true;
    hit.text = std::string(BodyName(hit.body).name) + " ";
    if (hit.band == DialBand::InnerZodiac) {
        hit.text += chartdata::PositionGlyphText(lon, 1, render.glyphs);
        if (chartdata::BodyValue(chart, 2, hit.body) < 0) hit.text += RetroMark(render);
        hit.anchor = BoxesOf(render, TextOwner::BodyGlyph, hit.body);
    } else {
        hit.text += chartdata::PositionGlyphText(FloatMod(lon, modulus), 4, render.glyphs);
    }
}

Hit DialHit(const RenderState& render, const chartdata::ChartRecord& chart, double distance,
            double angle) {
    Hit hit;
    hit.band = BandOf(render, distance);
    const bool inner = hit.band == DialBand::InnerZodiac;
    if (!inner && hit.band != DialBand::PointerBand1 && hit.band != DialBand::PointerBand2) {
        return hit;
    }
    const double modulus = DialModulusOf(render.dial);
    double reference = 90.0;
    if (hit.band == DialBand::PointerBand2) {
        reference = 90.0 - render.dial.gDialPointer * 360.0 / modulus;
    }
    const std::string& mask = render.dial.bodyMask;
    const int count = std::min<int>(chart.BodyCount(), chartdata::kBodyCount);
    double best = 999;
    double bestAngle = 0;
    for (int b = 0; b < count; ++b) {
        if (static_cast<std::size_t>(b) >= mask.size() || mask[static_cast<std::size_t>(b)] != '1')
            continue;
        const double lon = chartdata::BodyValue(chart, 0, b);
        const double bodyAngle =
            inner ? Normalise360(lon + 180.0)
                  : Normalise360(FloatMod(lon, modulus) * 360.0 / modulus - reference);
        const double diff = AngleApart(bodyAngle, angle);
        if (diff < best) {
            best = diff;
            bestAngle = bodyAngle;
            hit.body = b;
        }
    }
    if (hit.body < 0 || best > kDialHitDegrees) {
        hit.body = -1;
        return hit;
    }
    NameDialBody(render, chart, hit);
    if (!inner) hit.anchor = PointerBandBox(render, hit.band, bestAngle);
    return hit;
}

// Which group of layout radii lies nearest to `distance`: 1 planet ring, 2 cusp ring, other 0.
int NearestGroup(const RenderState& render, double distance) {
    const auto& s = render.style;
    const double R = render.geometry.R;
    struct Radius {
        double fraction;
        int group;
    };
    std::vector<Radius> radii = {
        {s.GlyphR, 1},     {s.DegR, 1},      {s.SignR, 1},      {s.MinR, 1},      {s.RetroR, 1},
        {s.PtrOuterR, 1},  {s.PtrInnerR, 1}, {s.CuspLabelR, 2}, {s.HouseNumR, 2}, {s.AspectR, 3},
        {s.SignOuterR, 4}, {s.SignMidR, 4},  {s.SignInnerR, 4}, {s.SignGlyphR, 4}};
    for (int i = 0; i < s.RingCount && i < 4; ++i) {
        radii.push_back({s.RingR[static_cast<std::size_t>(i)], 5});
    }
    double best = 9999;
    int group = 0;
    for (const auto& r : radii) {
        if (r.fraction == 0) continue;
        const double diff = std::fabs(distance - std::nearbyint(r.fraction * R));
        if (diff < best) {
            best = diff;
            group = r.group;
        }
    }
    return group;
}

// The hit of body `body` of the planet ring: its name and position.
Hit BodyHit(const RenderState& render, const chartdata::ChartRecord& chart, int body) {
    Hit hit;
    hit.body = body;
    hit.anchor = BoxesOf(render, TextOwner::BodyGlyph, body);
    // The ring draws heliocentric longitudes (mode 6) in helio mode; the label shows the same.
    const int mode = render.gHelioMode ? 6 : 0;
    hit.hit = true;
    hit.text =
        std::string(BodyName(hit.body).name) + " " +
        chartdata::PositionGlyphText(chartdata::BodyValue(chart, mode, hit.body), 1, render.glyphs);
    if (!render.gHelioMode && chartdata::BodyValue(chart, 2, hit.body) < 0) {
        hit.text += " " + RetroMark(render);
    }
    return hit;
}

Hit PlanetHit(const RenderState& render, const chartdata::ChartRecord& chart,
              const std::vector<PlacedGlyph>& glyphs, double angle) {
    int body = -1;
    double best = 999;
    for (const auto& g : glyphs) {
        double display = g.displayAngle;
        if (display >= kSecondRowMark) display -= kSecondRowMark;
        const double diff = AngleApart(display, angle);
        if (diff < best) {
            best = diff;
            body = g.body;
        }
    }
    if (body < 0 || best > kWheelHitDegrees) return Hit{};
    return BodyHit(render, chart, body);
}

// The hit of the cusp of house `house` (1-12): its number and position.
Hit HouseHit(const RenderState& render, const chartdata::ChartRecord& chart, int house) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", house);
    Hit hit;
    hit.hit = true;
    hit.body = house;
    hit.text = "Cusp " + std::string(number) + " " +
               chartdata::PositionGlyphText(chart.Cusp(house), 1, render.glyphs);
    hit.anchor = BoxesOf(render, TextOwner::CuspLabel, house);
    return hit;
}

// The cusp nearest to `angle` on either side (its label spans both sides of its line).
Hit CuspHit(const RenderState& render, const chartdata::ChartRecord& chart, double angle) {
    double best = 999;
    int house = 0;
    for (int i = 1; i <= 12; ++i) {
        const double cusp = render.style.Kind == StyleKind::TrueCusps
                                ? Normalise360(chart.Cusp(i) - render.geometry.referenceLongitude)
                                : (i - 1) * 30.0;
        const double diff = AngleApart(cusp, angle);
        if (diff < best) {
            best = diff;
            house = i;
        }
    }
    if (house == 0 || best > kWheelHitDegrees) return Hit{};
    return HouseHit(render, chart, house);
}

// The hit of a text drawn under the point: its body or cusp, anchored on what was clicked.
Hit TextHit(const RenderState& render, const chartdata::ChartRecord& chart,
            const PlacedText& text) {
    switch (text.owner) {
        case TextOwner::BodyGlyph:
        case TextOwner::BodyLabel: {
            Hit hit = BodyHit(render, chart, text.id);
            hit.anchor = hit.anchor.United(BoxOf(text));
            return hit;
        }
        case TextOwner::CuspLabel:
            return HouseHit(render, chart, text.id);
        case TextOwner::HouseNumber: {
            Hit hit = HouseHit(render, chart, text.id);
            hit.anchor = BoxOf(text);
            return hit;
        }
    }
    return Hit{};
}

}  // namespace

double AngleApart(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

Hit HitTest(const RenderState& render, const chartdata::ChartRecord& chart,
            const std::vector<PlacedGlyph>& glyphs, Point at, double distance, double angle) {
    if (render.dial.gDialToolsOpen) {
        // A glyph of the inner ring names its body wherever the spreading put it.
        const PlacedText* text = TextUnder(render, at);
        if (text != nullptr && text->owner == TextOwner::BodyGlyph) {
            Hit hit;
            hit.band = DialBand::InnerZodiac;
            hit.body = text->id;
            NameDialBody(render, chart, hit);
            return hit;
        }
        return DialHit(render, chart, distance, angle);
    }
    if (const PlacedText* text = TextUnder(render, at)) {
        return TextHit(render, chart, *text);
    }
    switch (NearestGroup(render, distance)) {
        case 1:
            return PlanetHit(render, chart, glyphs, angle);
        case 2:
            return CuspHit(render, chart, angle);
        default:
            return Hit{};
    }
}

}  // namespace rdisc::render
