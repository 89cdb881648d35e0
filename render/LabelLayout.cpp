#include "render/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace rdisc::render {

struct LabelLayout::Item {
    std::string text;
    FontSpec font;
    Colour colour = kBlack;
    Layer layer = Layer::Persistent;
    DrawMode mode = DrawMode::Copy;
    TextRole role = TextRole::Fixed;
    bool hasLine = false;
    Segment line{};
    Point origin;  // where the drawing routine put the text's top-left corner
    Point at;      // where it is drawn
    Box ink;       // ink relative to the top-left corner
    int width = 0, height = 0;
    // The glyphs next to this one on its ring, back and on (indexes of items), or −1: a glyph
    // moves only within the angle between them, so glyphs never pass each other.
    int back = -1, on = -1;
};

namespace {

// Pixels kept free around every placed text, so that neighbours never touch.
constexpr int kGap = 1;

Box Grown(const Box& b, int by) { return {b.left - by, b.top - by, b.right + by, b.bottom + by}; }

bool Overlaps(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Box BoundsOf(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

// Returns true when the segment from `a` to `b` runs through the inside of `box` (the line's
// half-pixel width included).
bool SegmentCrosses(Point a, Point b, const Box& box) {
    const double x0 = a.x, y0 = a.y, dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - (box.left - 0.5), (box.right - 0.5) - x0, y0 - (box.top - 0.5),
                         (box.bottom - 0.5) - y0};
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] <= 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 >= t1) return false;
    }
    return true;
}

bool CircleCrosses(Point c, int radius, const Box& box) {
    const double left = box.left, right = box.right - 1.0, top = box.top, bottom = box.bottom - 1.0;
    const double nx = std::clamp<double>(c.x, left, right);
    const double ny = std::clamp<double>(c.y, top, bottom);
    const double nearest = std::hypot(nx - c.x, ny - c.y);
    const double fx = std::max(std::abs(left - c.x), std::abs(right - c.x));
    const double fy = std::max(std::abs(top - c.y), std::abs(bottom - c.y));
    return nearest < radius + 0.5 && radius - 0.5 < std::hypot(fx, fy);
}

// Offsets (along the ring, across it), pixels, nearest first, within the given reach. The cache
// is one per thread: `rdisc-tool render` draws wheels on several threads at once.
const std::vector<std::pair<int, int>>& OffsetsWithin(int along, int across) {
    thread_local std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> cache;
    auto& offsets = cache[{along, across}];
    if (!offsets.empty()) return offsets;
    for (int s = -along; s <= along; ++s) {
        for (int r = -across; r <= across; ++r) offsets.emplace_back(s, r);
    }
    std::stable_sort(offsets.begin(), offsets.end(), [](const auto& a, const auto& b) {
        return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
    });
    return offsets;
}

int RankOf(TextRole role) {
    switch (role) {
        case TextRole::Fixed:
        case TextRole::RingGlyph:
            return 0;
        case TextRole::CuspLabel:
            return 1;
        case TextRole::BodyGlyph:
            return 2;
        case TextRole::HouseNumber:
            return 3;
        case TextRole::BodyLabel:
            return 4;
        case TextRole::AspectGlyph:
            return 5;
    }
    return 0;
}

}  // namespace

LabelLayout::LabelLayout(Surface& target, const WheelGeometry& geometry)
    : ForwardingSurface(target), m_geometry(geometry) {}

LabelLayout::~LabelLayout() = default;

void LabelLayout::SetNextRole(TextRole role) { m_nextRole = role; }

void LabelLayout::SetNextAspectLine(Point from, Point to) {
    m_nextRole = TextRole::AspectGlyph;
    m_nextHasLine = true;
    m_nextLine = {from, to, BoundsOf(from, to)};
}

void LabelLayout::Clear() {
    Target().Clear();
    m_items.clear();
    m_lines.clear();
    m_circles.clear();
}

void LabelLayout::Line(Point from, Point to) {
    Target().Line(from, to);
    if (Target().CurrentLayer() == Layer::Persistent)
        m_lines.push_back({from, to, BoundsOf(from, to)});
}

void LabelLayout::Circle(Point centre, int radius) {
    Target().Circle(centre, radius);
    if (Target().CurrentLayer() == Layer::Persistent && radius > 0)
        m_circles.emplace_back(centre, radius);
}

void LabelLayout::TextAt(Point topLeft, std::string_view text) {
    Item item;
    item.text = std::string(text);
    item.font = Target().Font();
    item.colour = Target().Foreground();
    item.layer = Target().CurrentLayer();
    item.mode = Target().CurrentDrawMode();
    item.role = m_nextRole;
    item.hasLine = m_nextHasLine;
    item.line = m_nextLine;
    item.origin = topLeft;
    item.at = topLeft;
    item.ink = Target().TextInk(text);
    item.width = Target().TextWidth(text);
    item.height = Target().TextHeight(text);
    m_items.push_back(std::move(item));
    m_nextRole = TextRole::Fixed;
    m_nextHasLine = false;
}

bool LabelLayout::Free(const Item& item, const Box& ink, bool withLines) const {
    return Free(item, ink, withLines, {m_placed, m_lines, m_circles});
}

bool LabelLayout::Free(const Item& item, const Box& ink, bool withLines,
                       const Obstacles& near) const {
    if (ink.left < 0 || ink.top < 0 || ink.right > Target().Width() ||
        ink.bottom > Target().Height()) {
        return false;
    }
    const Box grown = Grown(ink, kGap);
    for (const Box& b : near.placed) {
        if (Overlaps(grown, b)) return false;
    }
    if (!withLines) return true;
    // An aspect glyph hides the lines beneath it (see Finish); only circles stay in its way.
    const bool hidesLines = item.role == TextRole::AspectGlyph;
    for (const Segment& s : near.lines) {
        if (hidesLines) break;
        if (!Overlaps(s.bounds, ink)) continue;
        if (item.hasLine && s.from == item.line.from && s.to == item.line.to) continue;
        if (item.hasLine && s.from == item.line.to && s.to == item.line.from) continue;
        if (SegmentCrosses(s.from, s.to, ink)) return false;
    }
    for (const auto& [centre, radius] : near.circles) {
        if (CircleCrosses(centre, radius, ink)) return false;
    }
    return true;
}

void LabelLayout::CollectNear(const Item& item, const Box& region, bool withLines,
                              NearObstacles& store) const {
    // A box inside `region` can only meet what meets `region`: placed boxes by overlap (the
    // gap included), lines by their bounds, circles by their ring (tested on a slightly larger
    // box, so rounding never drops one that a smaller box would meet).
    const Box grown = Grown(region, kGap);
    for (const Box& b : m_placed) {
        if (Overlaps(grown, b)) store.placed.push_back(b);
    }
    if (!withLines) return;
    if (item.role != TextRole::AspectGlyph) {
        for (const Segment& s : m_lines) {
            if (Overlaps(s.bounds, region)) store.lines.push_back(s);
        }
    }
    const Box wide = Grown(region, 2);
    for (const auto& circle : m_circles) {
        if (CircleCrosses(circle.first, circle.second, wide)) store.circles.push_back(circle);
    }
}

bool LabelLayout::Place(Item& item, bool withLines) const {
    const int inkW = item.ink.right - item.ink.left, inkH = item.ink.bottom - item.ink.top;
    const double midX = (item.ink.left + item.ink.right) / 2.0;
    const double midY = (item.ink.top + item.ink.bottom) / 2.0;
    const double centreX = item.origin.x + midX, centreY = item.origin.y + midY;
    const auto boxAt = [&](double x, double y) {
        const Point topLeft{static_cast<int>(std::lround(x - midX)),
                            static_cast<int>(std::lround(y - midY))};
        return std::make_pair(topLeft, item.ink.Moved(topLeft.x, topLeft.y));
    };
    // Every spot tried lies within `reach` pixels of the text's own centre: only the obstacles
    // near that square can be in its way, so each spot is tested against those alone.
    NearObstacles store;
    Obstacles near;
    const auto collect = [&](double reach) {
        const int r = static_cast<int>(std::ceil(reach)) + 2;
        const Point topLeft{static_cast<int>(std::lround(centreX - midX)),
                            static_cast<int>(std::lround(centreY - midY))};
        const Box own = item.ink.Moved(topLeft.x, topLeft.y);
        CollectNear(item, Grown(own, r), withLines, store);
        near = {store.placed, store.lines, store.circles};
    };
    if (item.role == TextRole::AspectGlyph && item.hasLine) {
        // Along its own line, nearest to the middle first, keeping clear of the ends.
        const double dx = item.line.to.x - item.line.from.x, dy = item.line.to.y - item.line.from.y;
        const double length = std::hypot(dx, dy);
        if (length < 1.0) return false;
        const int reach = static_cast<int>(length / 2.0 - std::max(inkW, inkH) / 2.0);
        const double ux = dx / length, uy = dy / length;
        collect(std::max(reach, 0) + 2.0 * std::max(inkW, inkH));
        // On the line first; then a little to either side of it, still beside its own line.
        for (int side = 0; side <= 2 * std::max(inkW, inkH); ++side) {
            for (int k = 0; k <= std::max(reach, 0) * 2; ++k) {
                const int s = (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2);
                for (int sign : {1, -1}) {
                    const double x = centreX + s * ux - sign * side * uy;
                    const double y = centreY + s * uy + sign * side * ux;
                    const auto [topLeft, ink] = boxAt(x, y);
                    if (Free(item, ink, withLines, near)) {
                        item.at = topLeft;
                        return true;
                    }
                    if (side == 0) break;
                }
            }
        }
        return false;
    }
    const double ox = centreX - m_geometry.cx, oy = centreY - m_geometry.cy;
    const double radius = std::hypot(ox, oy);
    if (radius < 1.0) return false;
    const double theta = std::atan2(oy, ox);
    int along = 2 * inkW, across = inkH;
    switch (item.role) {
        case TextRole::RingGlyph:
            along = 0;
            across = inkH / 2;
            break;
        case TextRole::BodyGlyph:
            along = 2 * inkW;
            across = inkH / 2;
            break;
        case TextRole::BodyLabel:
        case TextRole::HouseNumber:
            along = 3 * inkW;
            across = inkH;
            break;
        default:
            break;
    }
    // A spot (radius + r, theta + s / radius) lies at most |r| + (radius + |r|)·|s| / radius
    // pixels from the text's own centre.
    collect(across + (radius + across) * along / radius);
    const Neighbours neighbours = NeighboursOf(item);
    for (const auto& [s, r] : OffsetsWithin(along, across)) {
        const double a = theta + s / radius;
        if (!neighbours.Allow(a)) continue;
        const double rr = radius + r;
        const auto [topLeft, ink] =
            boxAt(m_geometry.cx + rr * std::cos(a), m_geometry.cy + rr * std::sin(a));
        if (Free(item, ink, withLines, near)) {
            item.at = topLeft;
            return true;
        }
    }
    return false;
}

bool LabelLayout::ShrinkToPlace(Item& item) {
    // Aspect glyphs crowd the small circle of a small window: one that finds no room at its size
    // may take a smaller one.
    if (item.role != TextRole::AspectGlyph) return false;
    const FontSpec font = Target().Font();
    const Item original = item;
    bool placed = false;
    for (const double scale : {0.85, 0.7, 0.55, 0.45}) {
        item.font = original.font;
        item.font.sizePoints = original.font.sizePoints * scale;
        Target().SetFont(item.font);
        const int w = Target().TextWidth(item.text), h = Target().TextHeight(item.text);
        item.ink = Target().TextInk(item.text);
        // Keep the smaller text centred where the full-size one was.
        item.origin = {original.origin.x + (original.width - w) / 2,
                       original.origin.y + (original.height - h) / 2};
        item.at = item.origin;
        if (Free(item, item.ink.Moved(item.at.x, item.at.y), true) || Place(item, true)) {
            placed = true;
            break;
        }
    }
    Target().SetFont(font);
    if (!placed) {
        item = original;
        return false;
    }
    // The hit-test boxes are matched by the drawn text's original place and size.
    item.origin = original.origin;
    item.width = original.width;
    item.height = original.height;
    return true;
}

namespace {

// Returns `d` brought into (−π, π].
double Wrapped(double d) {
    constexpr double kFullTurn = 2.0 * kWheelPi;
    while (d <= -kWheelPi) d += kFullTurn;
    while (d > kWheelPi) d -= kFullTurn;
    return d;
}

}  // namespace

double LabelLayout::AngleOf(const Item& item) const {
    const double x = item.at.x + (item.ink.left + item.ink.right) / 2.0 - m_geometry.cx;
    const double y = item.at.y + (item.ink.top + item.ink.bottom) / 2.0 - m_geometry.cy;
    return std::atan2(y, x);
}

LabelLayout::Neighbours LabelLayout::NeighboursOf(const Item& item) const {
    Neighbours n;
    if (item.back >= 0) {
        n.hasBack = true;
        n.back = AngleOf(m_items[static_cast<std::size_t>(item.back)]);
    }
    if (item.on >= 0) {
        n.hasOn = true;
        n.on = AngleOf(m_items[static_cast<std::size_t>(item.on)]);
    }
    return n;
}

bool LabelLayout::Neighbours::Allow(double angle) const {
    if (hasBack && Wrapped(angle - back) <= 0) return false;
    return !hasOn || Wrapped(on - angle) > 0;
}

void LabelLayout::FindGlyphNeighbours() {
    struct Polar {
        std::size_t item;
        double angle, radius;
    };
    std::vector<Polar> glyphs;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item& it = m_items[i];
        if (it.role != TextRole::BodyGlyph || it.ink.Empty()) continue;
        const double x = it.origin.x + (it.ink.left + it.ink.right) / 2.0 - m_geometry.cx;
        const double y = it.origin.y + (it.ink.top + it.ink.bottom) / 2.0 - m_geometry.cy;
        glyphs.push_back({i, std::atan2(y, x), std::hypot(x, y)});
    }
    for (const Polar& g : glyphs) {
        Item& it = m_items[g.item];
        const double sameRing = (it.ink.bottom - it.ink.top) / 2.0;
        double nearestBack = 1e9, nearestOn = 1e9;
        for (const Polar& other : glyphs) {
            if (other.item == g.item || std::abs(other.radius - g.radius) > sameRing) continue;
            const double d = Wrapped(other.angle - g.angle);
            if (d > 0 && d < nearestOn) {
                nearestOn = d;
                it.on = static_cast<int>(other.item);
            }
            if (d < 0 && -d < nearestBack) {
                nearestBack = -d;
                it.back = static_cast<int>(other.item);
            }
        }
    }
}

void LabelLayout::Finish(std::vector<PlacedText>* placed) {
    FindGlyphNeighbours();
    std::vector<std::size_t> order(m_items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return RankOf(m_items[a].role) < RankOf(m_items[b].role);
    });
    m_placed.clear();
    for (std::size_t i : order) {
        Item& item = m_items[i];
        if (item.ink.Empty() || item.layer != Layer::Persistent) continue;
        if (item.role != TextRole::Fixed &&
            !Free(item, item.ink.Moved(item.origin.x, item.origin.y), true)) {
            // The nearest spot clear of everything; failing that, one clear of the other texts.
            if (!Place(item, true) && !ShrinkToPlace(item)) Place(item, false);
        }
        m_placed.push_back(item.ink.Moved(item.at.x, item.at.y));
    }
    const Layer layer = Target().CurrentLayer();
    const DrawMode mode = Target().CurrentDrawMode();
    const Colour colour = Target().Foreground();
    const FontSpec font = Target().Font();
    // The drawing routines note a text's box right after drawing it, so the k-th noted box of a
    // place and size belongs to the k-th text drawn there.
    std::map<std::tuple<int, int, int, int>, std::vector<std::size_t>> noted;
    if (placed != nullptr) {
        for (std::size_t k = placed->size(); k-- > 0;) {
            const PlacedText& p = (*placed)[k];
            noted[{p.topLeft.x, p.topLeft.y, p.width, p.height}].push_back(k);
        }
    }
    for (const Item& item : m_items) {
        Target().SetLayer(item.layer);
        Target().SetDrawMode(item.mode);
        if (item.role == TextRole::AspectGlyph && item.mode == DrawMode::Copy &&
            !item.ink.Empty()) {
            // An aspect glyph among the lines of the other aspects stays readable on a patch of
            // the background that hides the lines beneath it.
            const Box patch = Grown(item.ink.Moved(item.at.x, item.at.y), kGap);
            Target().SetForeground(Target().Background());
            Target().SetFillColour(Target().Background());
            Target().SetFilled(true);
            Target().Rectangle({patch.left, patch.top}, {patch.right - 1, patch.bottom - 1});
            Target().SetFilled(false);
        }
        Target().SetForeground(item.colour);
        Target().SetFont(item.font);
        Target().TextAt(item.at, item.text);
        if (placed == nullptr) continue;
        auto it = noted.find({item.origin.x, item.origin.y, item.width, item.height});
        if (it == noted.end() || it->second.empty()) continue;
        (*placed)[it->second.back()].topLeft = item.at;
        it->second.pop_back();
    }
    m_items.clear();
    Target().SetLayer(layer);
    Target().SetDrawMode(mode);
    Target().SetForeground(colour);
    Target().SetFont(font);
}

void SetNextTextRole(Surface& surface, TextRole role) {
    if (auto* layout = dynamic_cast<LabelLayout*>(&surface)) layout->SetNextRole(role);
}

void SetNextAspectLine(Surface& surface, Point from, Point to) {
    if (auto* layout = dynamic_cast<LabelLayout*>(&surface)) layout->SetNextAspectLine(from, to);
}

}  // namespace rdisc::render
