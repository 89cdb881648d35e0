#include "render/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

#include "render/WheelScale.h"

namespace rdisc::render {

struct LabelLayout::Item {
    std::string text;
    FontSpec font;
    Colour colour = kBlack;
    Layer layer = Layer::Persistent;
    DrawMode mode = DrawMode::Copy;
    TextRole role = TextRole::Fixed;
    int owner = -1;         // see SetNextOwner; −1: none
    bool settled = false;   // placed by Finish
    bool knockOut = false;  // placed over lines: drawn on a patch of the background
    bool hidden = false;    // an aspect glyph with no room on its line: left out
    bool hasLine = false;
    Segment line{};
    Point origin;  // where the drawing routine put the text's top-left corner
    // The box the drawing routine noted for the text (its hit-test box is found by it).
    Point notedOrigin;
    int notedWidth = 0, notedHeight = 0;
    Point at;  // where it is drawn
    Box ink;   // ink relative to the top-left corner
    int width = 0, height = 0;
    // The glyphs next to this one on its ring, back and on (indexes of items), or −1: a glyph
    // moves only within the angle between them, so glyphs never pass each other.
    int back = -1, on = -1;
};

namespace {

// The spots a label tries, nearest first, while the house numbers in its way look for room.
constexpr int kHouseNumberTries = 8;

// Pixels kept free around every placed text, so that neighbours never touch.
constexpr int kGap = 1;

// Texts of different owners keep this fraction of the smaller one's ink height apart, so that
// a house number beside a label's minutes never reads as one number with them.
constexpr double kClearance = 1.0 / 3.0;

// Returns ⌈h · kClearance⌉ for a height h ≥ 0, in integers (the layout asks it millions of times
// a crowded wheel; the two agree for every height a picture can have).
constexpr int ThirdUp(int h) { return (h + 2) / 3; }
static_assert(kClearance == 1.0 / 3.0, "ThirdUp rounds up a third");

// Returns the pixels that must stay free between a text of ink height `height` and owner `owner`
// and a placed one.
int ClearanceBetween(int owner, int height, bool glyph, int otherOwner, int otherHeight,
                     bool otherGlyph) {
    // Neighbouring planet glyphs keep the glyph separation of their ring.
    if ((owner >= 0 && owner == otherOwner) || (glyph && otherGlyph)) return kGap;
    const int smaller = std::min(height, otherHeight);
    return std::max(kGap, ThirdUp(smaller));
}

// Whether a placed text `b` keeps a text of owner `owner` and ink height `height` (a planet
// glyph or not) from the spot of its ink `ink`; `ownGap`: the pixels from it to the nearest other
// part of its label (−1: none).
template <typename Placed>
inline bool TextBlocks(int owner, int height, bool glyph, const Box& ink, int ownGap,
                       const Placed& b) {
    int gap = ClearanceBetween(owner, height, glyph, b.owner, b.height, b.glyph);
    // A text of another owner stands farther from a label's part than the label's own parts do,
    // on either side.
    if (owner < 0 || owner != b.owner) gap = std::max({gap, ownGap + 1, b.ownGap + 1});
    return ink.left - gap < b.box.right && b.box.left < ink.right + gap &&
           ink.top - gap < b.box.bottom && b.box.top < ink.bottom + gap;
}

// Returns `x` rounded to the nearest pixel, halves away from zero, as std::lround does, without
// a branch or a call: a search rounds two coordinates a spot. The part after the point of a
// picture's coordinate is exact in double, so comparing it with ½ rounds exactly.
inline int RoundToPixel(double x) {
    const auto whole = static_cast<int>(x);  // towards zero
    const double part = x - whole;
    return whole + static_cast<int>(part >= 0.5) - static_cast<int>(part <= -0.5);
}

// Returns the pixels between two boxes: the widest of their gaps across and down (negative when
// they overlap).
int GapBetween(const Box& a, const Box& b) {
    return std::max({b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom});
}

Box Grown(const Box& b, int by) { return {b.left - by, b.top - by, b.right + by, b.bottom + by}; }

bool Overlaps(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Box BoundsOf(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

// Returns true when the segment from `a` to `b` runs through the inside of `box` (the line's
// half-pixel width included). The ink check of `rdisc-tool overlaps` (InkCheck.cpp) tests the
// same way with code of its own on purpose: it measures this layout and must not share a fault
// with it.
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

// Returns true when the circle of `radius` around `c`, with half a pixel of stroke either side,
// runs through the inside of `box` (the ink check counts the centre line alone).
bool CircleCrosses(Point c, int radius, const Box& box) {
    if (box.Empty()) return false;
    // In whole pixels: the squared distances are integers, so comparing them with the squares
    // of radius ± ½ answers as the distances would, without a square root.
    const std::int64_t nx = std::clamp(c.x, box.left, box.right - 1) - c.x;
    const std::int64_t ny = std::clamp(c.y, box.top, box.bottom - 1) - c.y;
    const std::int64_t fx = std::max(std::abs(box.left - c.x), std::abs(box.right - 1 - c.x));
    const std::int64_t fy = std::max(std::abs(box.top - c.y), std::abs(box.bottom - 1 - c.y));
    const std::int64_t r = radius;
    // nearest < r + ½  ⇔  nearest² ≤ r² + r;  r − ½ < farthest  ⇔  farthest² ≥ r² − r + 1.
    return nx * nx + ny * ny <= r * r + r && (r <= 0 || fx * fx + fy * fy >= r * r - r + 1);
}

// Offsets (along the ring, across it), pixels, nearest first, within at least the given reach
// (a caller skips those beyond it); offsets as near as each other keep the order of s, then r. Made
// once per reach for the whole process and never changed after: `rdisc-tool render` draws wheels on
// many threads at once, and a list for every thread would hold megabytes each.
const std::vector<std::pair<int, int>>& OffsetsWithin(int along, int across) {
    // Reaches rounded up to a step share one list (a search skips the offsets beyond its own
    // reach, which leaves the order of the others as it is): each text's width makes a reach of
    // its own, and the first wheel would otherwise sort a list for every one.
    constexpr int kReachStep = 8;
    along = (along + kReachStep - 1) / kReachStep * kReachStep;
    across = (across + kReachStep - 1) / kReachStep * kReachStep;
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::unique_ptr<const std::vector<std::pair<int, int>>>>
        cache;
    std::lock_guard lock(mutex);
    auto& slot = cache[{along, across}];
    if (slot) return *slot;
    // A counting sort by the squared distance: the first draw of a wheel asks for many reaches,
    // and sorting each by comparisons took a third of its time.
    auto offsets = std::make_unique<std::vector<std::pair<int, int>>>();
    const auto farthest = static_cast<std::size_t>(along * along + across * across);
    std::vector<std::uint32_t> starts(farthest + 2, 0);
    for (int s = -along; s <= along; ++s) {
        for (int r = -across; r <= across; ++r) {
            ++starts[static_cast<std::size_t>(s * s + r * r) + 1];
        }
    }
    for (std::size_t d = 1; d < starts.size(); ++d) starts[d] += starts[d - 1];
    offsets->resize(starts.back());
    for (int s = -along; s <= along; ++s) {
        for (int r = -across; r <= across; ++r) {
            (*offsets)[starts[static_cast<std::size_t>(s * s + r * r)]++] = {s, r};
        }
    }
    slot = std::move(offsets);
    return *slot;
}

// The spots a label's search tries before it maps where its parts are kept off (a map costs
// about as much as a few dozen tries).
constexpr int kTriesBeforeMasks = 48;
// The masks for other gaps to a label's own parts a search keeps per part, and the largest it
// makes (corners): a label's spots mostly keep one or two gaps.
constexpr std::size_t kGapMasksKept = 4;
constexpr std::size_t kLargestGapMask = std::size_t{400} * 400;

// The side of an obstacle grid's square cells, pixels: about a text's height, so that a spot
// meets a few cells and a cell holds a few obstacles.
constexpr int kCell = 16;

// Calls `test` with each obstacle filed under the cells that `b` meets (once each), until one
// answers true; returns whether one did.
template <typename Test>
bool AnyInCells(const LabelLayout::ObstacleGrid& grid, const Box& b,
                const std::vector<std::uint32_t>& starts, const std::vector<std::uint32_t>& indexes,
                std::vector<std::uint32_t>& seen, const Test& test) {
    const std::uint32_t visit = ++grid.visit;
    const int c0 = (b.left - grid.area.left) / kCell, c1 = (b.right - 1 - grid.area.left) / kCell;
    const int r0 = (b.top - grid.area.top) / kCell, r1 = (b.bottom - 1 - grid.area.top) / kCell;
    for (int row = r0; row <= r1; ++row) {
        for (int column = c0; column <= c1; ++column) {
            const auto cell = static_cast<std::size_t>(row * grid.columns + column);
            for (std::uint32_t k = starts[cell]; k < starts[cell + 1]; ++k) {
                const std::uint32_t index = indexes[k];
                if (seen[index] == visit) continue;
                seen[index] = visit;
                if (test(index)) return true;
            }
        }
    }
    return false;
}

// The obstacles an ObstacleGrid files.
enum class Filed { Placed, Lines };

// Calls `test` with the obstacles of one kind (`count` of them) that a box `b` may meet: those
// filed under its cells when `grid` covers it, else every one; returns whether one answered true.
template <typename Test>
bool AnyNear(const LabelLayout::ObstacleGrid* grid, const Box& b, std::size_t count, Filed kind,
             const Test& test) {
    if (grid != nullptr && grid->Covers(b)) {
        return kind == Filed::Placed ? AnyInCells(*grid, b, grid->placedStarts, grid->placedIndexes,
                                                  grid->placedSeen, test)
                                     : AnyInCells(*grid, b, grid->lineStarts, grid->lineIndexes,
                                                  grid->lineSeen, test);
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (test(k)) return true;
    }
    return false;
}

// Files each of `count` boxes (`zoneOf(k)`) under the cells of `grid` it meets, into `starts`
// and `indexes` (see ObstacleGrid).
template <typename Zone>
void FileByCells(const LabelLayout::ObstacleGrid& grid, std::size_t count, const Zone& zoneOf,
                 std::vector<std::uint32_t>& starts, std::vector<std::uint32_t>& indexes) {
    const auto cells = static_cast<std::size_t>(grid.columns * grid.rows);
    starts.assign(cells + 1, 0);
    const auto eachCell = [&](std::size_t k, const auto& visit) {
        const Box z = zoneOf(k);
        const int left = std::max(z.left, grid.area.left);
        const int top = std::max(z.top, grid.area.top);
        const int right = std::min(z.right, grid.area.right);
        const int bottom = std::min(z.bottom, grid.area.bottom);
        if (right <= left || bottom <= top) return;
        const int c0 = (left - grid.area.left) / kCell, c1 = (right - 1 - grid.area.left) / kCell;
        const int r0 = (top - grid.area.top) / kCell, r1 = (bottom - 1 - grid.area.top) / kCell;
        for (int row = r0; row <= r1; ++row) {
            for (int column = c0; column <= c1; ++column) {
                visit(static_cast<std::size_t>(row * grid.columns + column));
            }
        }
    };
    for (std::size_t k = 0; k < count; ++k) eachCell(k, [&](std::size_t c) { ++starts[c + 1]; });
    for (std::size_t c = 1; c <= cells; ++c) starts[c] += starts[c - 1];
    indexes.resize(starts[cells]);
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (std::size_t k = 0; k < count; ++k) {
        eachCell(k, [&](std::size_t c) { indexes[next[c]++] = static_cast<std::uint32_t>(k); });
    }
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

void LabelLayout::SetNextOwner(int owner) { m_nextOwner = owner; }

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
    item.owner = m_nextOwner;
    item.hasLine = m_nextHasLine;
    item.line = m_nextLine;
    item.origin = topLeft;
    item.at = topLeft;
    item.ink = Target().TextInk(text);
    item.width = Target().TextWidth(text);
    item.height = Target().TextHeight(text);
    item.notedOrigin = topLeft;
    item.notedWidth = item.width;
    item.notedHeight = item.height;
    m_items.push_back(std::move(item));
    m_nextRole = TextRole::Fixed;
    m_nextOwner = -1;
    m_nextHasLine = false;
}

bool LabelLayout::Free(const Item& item, const Box& ink, bool withLines) const {
    return Free(item, ink, withLines, {m_placed, m_lines, m_circles});
}

bool LabelLayout::Free(const Item& item, const Box& ink, bool withLines, const Obstacles& near,
                       int ownGap, Blocker* blocker, bool placedClear) const {
    if (ink.left < 0 || ink.top < 0 || ink.right > Target().Width() ||
        ink.bottom > Target().Height()) {
        return false;
    }
    Blocker none;
    Blocker& last = blocker != nullptr ? *blocker : none;
    if (placedClear) return LinesClear(item, ink, withLines, near, last);
    // The last blocker first: the answer is the same whichever obstacle is asked first.
    const int height = ink.bottom - ink.top;
    const bool glyph = item.role == TextRole::BodyGlyph;
    if (last.placed >= 0 && static_cast<std::size_t>(last.placed) < near.placed.size() &&
        TextBlocks(item.owner, height, glyph, ink, ownGap,
                   near.placed[static_cast<std::size_t>(last.placed)])) {
        return false;
    }
    const auto blocks = [&](std::size_t k) {
        if (static_cast<int>(k) == last.placed ||
            !TextBlocks(item.owner, height, glyph, ink, ownGap, near.placed[k])) {
            return false;
        }
        last.placed = static_cast<int>(k);
        return true;
    };
    // A placed text can keep this one off only within its clearance or this one's own gap.
    const Box reach = Grown(ink, std::max(0, ownGap + 1));
    const ObstacleGrid* grid = near.grid;
    if (AnyNear(grid, reach, near.placed.size(), Filed::Placed, blocks)) {
        return false;
    }
    return LinesClear(item, ink, withLines, near, last);
}

bool LabelLayout::LinesClear(const Item& item, const Box& ink, bool withLines,
                             const Obstacles& near, Blocker& last) const {
    if (!withLines) return true;
    const ObstacleGrid* grid = near.grid;
    // An aspect glyph sits on a patch of the background (see Finish) that must hide no other
    // line: an aspect whose glyph finds no room is still named by its line's colour and style.
    const auto crosses = [&](std::size_t k) {
        const Segment& s = near.lines[k];
        if (!Overlaps(s.bounds, ink)) return false;
        if (item.hasLine && s.from == item.line.from && s.to == item.line.to) return false;
        if (item.hasLine && s.from == item.line.to && s.to == item.line.from) return false;
        return SegmentCrosses(s.from, s.to, ink);
    };
    if (last.line >= 0 && static_cast<std::size_t>(last.line) < near.lines.size() &&
        crosses(static_cast<std::size_t>(last.line))) {
        return false;
    }
    const auto lineBlocks = [&](std::size_t k) {
        if (static_cast<int>(k) == last.line || !crosses(k)) return false;
        last.line = static_cast<int>(k);
        return true;
    };
    if (AnyNear(grid, ink, near.lines.size(), Filed::Lines, lineBlocks)) {
        return false;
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
    for (const PlacedBox& b : m_placed) {
        // The widest clearance a text could need from this one.
        const int gap = std::max({kGap, static_cast<int>(std::ceil(b.height * kClearance)),
                                  b.ownGap + 1, m_groupReach + 1});
        if (Overlaps(Grown(region, gap), b.box)) store.placed.push_back(b);
    }
    if (!withLines) return;
    for (const Segment& s : m_lines) {
        if (Overlaps(s.bounds, region)) store.lines.push_back(s);
    }
    (void)item;
    const Box wide = Grown(region, 2);
    for (const auto& circle : m_circles) {
        if (CircleCrosses(circle.first, circle.second, wide)) store.circles.push_back(circle);
    }
}

void LabelLayout::NearObstacles::Index(const Box& region) {
    grid = ObstacleGrid{};
    if (region.Empty()) return;
    grid.area = region;
    grid.columns = (region.right - region.left + kCell - 1) / kCell;
    grid.rows = (region.bottom - region.top + kCell - 1) / kCell;
    grid.area.right = region.left + grid.columns * kCell;
    grid.area.bottom = region.top + grid.rows * kCell;
    // The widest clearance a text may need from a placed one: a third of the placed one's
    // height, or the gap its label's parts keep (the gap of the text tested is added at the
    // test).
    FileByCells(
        grid, placed.size(),
        [this](std::size_t k) {
            const PlacedBox& b = placed[k];
            const int gap =
                std::max({kGap, static_cast<int>(std::ceil(b.height * kClearance)), b.ownGap + 1});
            return Grown(b.box, gap);
        },
        grid.placedStarts, grid.placedIndexes);
    FileByCells(
        grid, lines.size(), [this](std::size_t k) { return lines[k].bounds; }, grid.lineStarts,
        grid.lineIndexes);
    grid.placedSeen.assign(placed.size(), 0);
    grid.lineSeen.assign(lines.size(), 0);
}

// Where a text may be tried: the ink box of `item` with its centre at (x, y), and the top-left
// corner that puts it there.
std::pair<Point, Box> LabelLayout::BoxCentredAt(const Item& item, double x, double y) {
    const double midX = (item.ink.left + item.ink.right) / 2.0;
    const double midY = (item.ink.top + item.ink.bottom) / 2.0;
    const Point topLeft{static_cast<int>(std::lround(x - midX)),
                        static_cast<int>(std::lround(y - midY))};
    return {topLeft, item.ink.Moved(topLeft.x, topLeft.y)};
}

// Every spot tried lies within `reach` pixels of the text's own centre: only the obstacles near
// that square can be in its way, so each spot is tested against those alone.
void LabelLayout::CollectAround(const Item& item, double reach, bool withLines,
                                NearObstacles& store) const {
    const int r = static_cast<int>(std::ceil(reach)) + 2;
    const Box own = item.ink.Moved(item.origin.x, item.origin.y);
    CollectNear(item, Grown(own, r), withLines, store);
    store.Index(Grown(own, r));
}

LabelLayout::Reach LabelLayout::ReachOf(const Item& item) const {
    const int inkW = item.ink.right - item.ink.left, inkH = item.ink.bottom - item.ink.top;
    int along = 2 * inkW, across = inkH;
    switch (item.role) {
        case TextRole::RingGlyph:
            along = 0;
            across = inkH / 2;
            break;
        case TextRole::BodyGlyph:
            // Up to two glyph widths along its ring, in the glyphs' order, and half its height in
            // or out; or, where glyphs may step in and out, up to its whole height: where the
            // ring runs aslant, neighbours spaced by their width touch corner to corner, and a
            // step in or out keeps a glyph nearer its place than a step along the ring past the
            // next cusp line.
            along = 2 * inkW;
            across = m_glyphsStepInAndOut ? inkH : inkH / 2;
            break;
        case TextRole::BodyLabel:
            along = 3 * inkW;
            across = inkH;
            break;
        case TextRole::HouseNumber:
            // Along its ring, hardly out of it: a house number pushed into the labels' field
            // would read as part of a label (it is drawn smaller first, ShrinkToPlace).
            along = 3 * inkW;
            across = inkH / 4;
            break;
        default:
            break;
    }
    if (m_wideSearch) {
        // A text hemmed in among lines (a glyph among the close cusp lines of a polar chart)
        // looks twice as far.
        along *= 2;
        across *= 2;
    }
    return {along, across};
}

bool LabelLayout::PlaceOnOwnLine(Item& item, bool withLines) const {
    const int inkW = item.ink.right - item.ink.left, inkH = item.ink.bottom - item.ink.top;
    const double centreX = item.origin.x + (item.ink.left + item.ink.right) / 2.0;
    const double centreY = item.origin.y + (item.ink.top + item.ink.bottom) / 2.0;
    // Along its own line, nearest to the middle first, keeping clear of the ends.
    const double dx = item.line.to.x - item.line.from.x, dy = item.line.to.y - item.line.from.y;
    const double length = std::hypot(dx, dy);
    if (length < 1.0) return false;
    const int reach = static_cast<int>(length / 2.0 - std::max(inkW, inkH) / 2.0);
    const double ux = dx / length, uy = dy / length;
    NearObstacles store;
    CollectAround(item, std::max(reach, 0) + 2.0 * std::max(inkW, inkH), withLines, store);
    const Obstacles near = store.View();
    // On its own line only: beside it, it would seem to name another line.
    Blocker blocker;
    for (int k = 0; k <= std::max(reach, 0) * 2; ++k) {
        const int s = (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2);
        const auto [topLeft, ink] = BoxCentredAt(item, centreX + s * ux, centreY + s * uy);
        if (Free(item, ink, withLines, near, -1, &blocker)) {
            item.at = topLeft;
            return true;
        }
    }
    return false;
}

bool LabelLayout::Place(Item& item, bool withLines) const {
    if (item.role == TextRole::AspectGlyph && item.hasLine) return PlaceOnOwnLine(item, withLines);
    const double centreX = item.origin.x + (item.ink.left + item.ink.right) / 2.0;
    const double centreY = item.origin.y + (item.ink.top + item.ink.bottom) / 2.0;
    const double ox = centreX - m_geometry.cx, oy = centreY - m_geometry.cy;
    const double radius = std::hypot(ox, oy);
    if (radius < 1.0) return false;
    const double theta = std::atan2(oy, ox);
    const auto [along, across] = ReachOf(item);
    // A spot (radius + r, theta + s / radius) lies at most |r| + (radius + |r|)·|s| / radius
    // pixels from the text's own centre.
    NearObstacles store;
    CollectAround(item, across + (radius + across) * along / radius, withLines, store);
    // A glyph's neighbours not placed yet keep their places: a glyph moving towards one must
    // keep clear of it.
    for (const int other : {item.back, item.on}) {
        if (other < 0) continue;
        const Item& o = m_items[static_cast<std::size_t>(other)];
        if (o.settled || o.ink.Empty()) continue;
        store.placed.push_back(
            {o.ink.Moved(o.at.x, o.at.y), o.owner, o.ink.bottom - o.ink.top, true});
    }
    store.Index(store.grid.area);
    const Obstacles near = store.View();
    const Neighbours neighbours = NeighboursOf(item);
    // Each turn along the ring once: the spots of one turn differ only in their radius.
    const std::size_t turns = static_cast<std::size_t>(2 * along + 1);
    std::vector<double> cosTurn(turns), sinTurn(turns);
    std::vector<char> allowed(turns);
    for (int s = -along; s <= along; ++s) {
        const double a = theta + s / radius;
        const auto k = static_cast<std::size_t>(s + along);
        allowed[k] = neighbours.Allow(a) ? 1 : 0;
        cosTurn[k] = std::cos(a);
        sinTurn[k] = std::sin(a);
    }
    Blocker blocker;
    SpotMask mask;
    int tries = 0;
    for (const auto& [s, r] : OffsetsWithin(along, across)) {
        if (std::abs(s) > along || std::abs(r) > across) continue;
        const auto k = static_cast<std::size_t>(s + along);
        if (allowed[k] == 0) continue;
        const double rr = radius + r;
        const auto [topLeft, ink] =
            BoxCentredAt(item, m_geometry.cx + rr * cosTurn[k], m_geometry.cy + rr * sinTurn[k]);
        if (++tries == kTriesBeforeMasks) {
            // Turned by s at radius R + r, a text moves at most |r| + (R + |r|)·|s| / R pixels.
            const int reach =
                static_cast<int>(std::ceil(across + (radius + across) * along / radius)) + 2;
            const Point own = BoxCentredAt(item, centreX, centreY).first;
            mask = MaskAround(
                item, {own.x - reach, own.y - reach, own.x + reach + 1, own.y + reach + 1}, near);
        }
        if (mask.At(topLeft) == 1) continue;
        if (Free(item, ink, withLines, near, -1, &blocker)) {
            item.at = topLeft;
            return true;
        }
    }
    return false;
}

bool LabelLayout::ShrinkToPlace(Item& item) {
    // Aspect glyphs crowd the small circle of a small window: one that finds no room at its size
    // may take a smaller one.
    // So may a position label or a retrograde mark in a crowd, down to a legible size.
    if (item.role != TextRole::AspectGlyph && item.role != TextRole::BodyLabel &&
        item.role != TextRole::HouseNumber) {
        return false;
    }
    const FontSpec font = Target().Font();
    const Item original = item;
    bool placed = false;
    for (const double scale : {0.85, 0.7, 0.55, 0.45}) {
        item.font = original.font;
        item.font.sizePoints = original.font.sizePoints * scale;
        if (item.font.sizePoints < std::min(kLegiblePoints, original.font.sizePoints)) {
            break;
        }
        Target().SetFont(item.font);
        const int w = Target().TextWidth(item.text), h = Target().TextHeight(item.text);
        item.width = w;
        item.height = h;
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
    return true;
}

void LabelLayout::ShrinkItem(Item& item, double scale) {
    const double centreX = item.origin.x + item.width / 2.0;
    const double centreY = item.origin.y + item.height / 2.0;
    item.font.sizePoints *= scale;
    Target().SetFont(item.font);
    item.width = Target().TextWidth(item.text);
    item.height = Target().TextHeight(item.text);
    item.ink = Target().TextInk(item.text);
    item.origin = {static_cast<int>(std::lround(centreX - item.width / 2.0)),
                   static_cast<int>(std::lround(centreY - item.height / 2.0))};
    item.at = item.origin;
}

LabelLayout::SpotMask LabelLayout::MaskAround(const Item& it, const Box& corners,
                                              const Obstacles& near, int ownGap) const {
    SpotMask mask;
    mask.ownGap = ownGap;
    mask.left = corners.left;
    mask.top = corners.top;
    mask.width = std::max(0, corners.right - corners.left);
    mask.height = std::max(0, corners.bottom - corners.top);
    mask.words = static_cast<std::size_t>((mask.width + 63) / 64);
    mask.blocked.assign(mask.words * static_cast<std::size_t>(mask.height), 0);
    // Marks the corners x0…x1, y0…y1 (picture pixels, inclusive) kept off.
    const auto mark = [&mask](int x0, int x1, int y0, int y1) {
        x0 = std::max(x0, mask.left) - mask.left;
        x1 = std::min(x1, mask.left + mask.width - 1) - mask.left;
        y0 = std::max(y0, mask.top) - mask.top;
        y1 = std::min(y1, mask.top + mask.height - 1) - mask.top;
        if (x0 > x1) return;
        for (int y = y0; y <= y1; ++y) mask.MarkRow(y, x0, x1);
    };
    constexpr int kFar = 1 << 28;
    // Free's first test: the ink inside the picture.
    const int width = Target().Width(), height = Target().Height();
    mark(-kFar, -it.ink.left - 1, -kFar, kFar);
    mark(width - it.ink.right + 1, kFar, -kFar, kFar);
    mark(-kFar, kFar, -kFar, -it.ink.top - 1);
    mark(-kFar, kFar, height - it.ink.bottom + 1, kFar);
    const int inkHeight = it.ink.bottom - it.ink.top;
    const bool glyph = it.role == TextRole::BodyGlyph;
    for (const PlacedBox& b : near.placed) {
        int gap = ClearanceBetween(it.owner, inkHeight, glyph, b.owner, b.height, b.glyph);
        if (it.owner < 0 || it.owner != b.owner) gap = std::max({gap, ownGap + 1, b.ownGap + 1});
        // TextBlocks: the ink moved to (x, y), grown by the gap, overlaps b.
        mark(b.box.left - it.ink.right - gap + 1, b.box.right - it.ink.left + gap - 1,
             b.box.top - it.ink.bottom - gap + 1, b.box.bottom - it.ink.top + gap - 1);
    }
    return mask;
}

void LabelLayout::MaskSpots(const std::vector<std::size_t>& group,
                            const std::vector<GroupPart>& parts, int along, int across,
                            const Obstacles& near, GroupTurns& turns) const {
    turns.masks.clear();
    turns.areas.clear();
    const double turn = along / parts.front().radius;
    constexpr double kQuarter = kWheelPi / 2.0;
    for (std::size_t p = 0; p < group.size(); ++p) {
        // The corners a part's spots can take: its ink's middle turned by up to ±turn at a radius
        // R ± across, an annular sector whose box is found at its corners and where it crosses
        // an axis.
        const double lo = parts[p].theta - turn, hi = parts[p].theta + turn;
        const double radii[] = {std::max(0.0, parts[p].radius - across), parts[p].radius + across};
        double left = 1e18, right = -1e18, top = 1e18, bottom = -1e18;
        const auto take = [&](double a) {
            for (const double rr : radii) {
                const double x = m_geometry.cx + rr * std::cos(a) - parts[p].midX;
                const double y = m_geometry.cy + rr * std::sin(a) - parts[p].midY;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        };
        take(lo);
        take(hi);
        for (double axis = std::ceil(lo / kQuarter) * kQuarter; axis <= hi; axis += kQuarter) {
            take(axis);
        }
        const Box area{
            static_cast<int>(std::floor(left)) - 2, static_cast<int>(std::floor(top)) - 2,
            static_cast<int>(std::ceil(right)) + 3, static_cast<int>(std::ceil(bottom)) + 3};
        turns.masks.push_back(MaskAround(m_items[group[p]], area, near));
        turns.areas.push_back(area);
    }
    turns.gapMasks.assign(group.size(), {});
    for (auto& masks : turns.gapMasks) masks.reserve(kGapMasksKept);
}

const LabelLayout::SpotMask* LabelLayout::GapMask(GroupTurns& turns, std::size_t part,
                                                  const Item& it, int ownGap,
                                                  const Obstacles& near) const {
    if (turns.masks.empty()) return nullptr;
    if (ownGap < 0) return &turns.masks[part];
    std::vector<SpotMask>& masks = turns.gapMasks[part];
    for (const SpotMask& mask : masks) {
        if (mask.ownGap == ownGap) return &mask;
    }
    const SpotMask& own = turns.masks[part];
    if (masks.size() >= kGapMasksKept ||
        static_cast<std::size_t>(own.width) * static_cast<std::size_t>(own.height) >
            kLargestGapMask) {
        return nullptr;
    }
    // Where every label's spot turns out to keep its parts apart alike, one mask serves.
    masks.push_back(MaskAround(it, turns.areas[part], near, ownGap));
    return &masks.back();
}

bool LabelLayout::InOwnBand(double radius, const Box& ink) const {
    // The rings about the wheel centre next inside and outside `radius`.
    double inner = 0.0, outer = 1e9;
    for (const auto& [centre, r] : m_circles) {
        if (std::abs(centre.x - m_geometry.cx) > 1 || std::abs(centre.y - m_geometry.cy) > 1)
            continue;
        if (r < radius) inner = std::max(inner, static_cast<double>(r));
        if (r > radius) outer = std::min(outer, static_cast<double>(r));
    }
    const double cx = m_geometry.cx, cy = m_geometry.cy;
    const double nx = std::clamp<double>(cx, ink.left, ink.right - 1.0);
    const double ny = std::clamp<double>(cy, ink.top, ink.bottom - 1.0);
    const double fx = std::max(std::abs(ink.left - cx), std::abs(ink.right - 1.0 - cx));
    const double fy = std::max(std::abs(ink.top - cy), std::abs(ink.bottom - 1.0 - cy));
    return std::hypot(nx - cx, ny - cy) >= inner && std::hypot(fx, fy) <= outer;
}

bool LabelLayout::ReadsAsOwn(const std::vector<std::size_t>& group,
                             const std::vector<Point>& spots) const {
    const Item& first = m_items[group.front()];
    if (first.role != TextRole::BodyLabel) return true;
    double x = 0.0, y = 0.0;
    for (std::size_t p = 0; p < group.size(); ++p) {
        const Item& it = m_items[group[p]];
        x += spots[p].x + (it.ink.left + it.ink.right) / 2.0;
        y += spots[p].y + (it.ink.top + it.ink.bottom) / 2.0;
    }
    x /= static_cast<double>(group.size());
    y /= static_cast<double>(group.size());
    const auto distance = [&](const Item& glyph) {
        return std::hypot(glyph.at.x + (glyph.ink.left + glyph.ink.right) / 2.0 - x,
                          glyph.at.y + (glyph.ink.top + glyph.ink.bottom) / 2.0 - y);
    };
    double own = -1.0;
    for (const Item& it : m_items) {
        if (it.role == TextRole::BodyGlyph && it.owner == first.owner && !it.ink.Empty())
            own = distance(it);
    }
    if (own < 0.0) return true;
    for (const Item& it : m_items) {
        if (it.role == TextRole::BodyGlyph && it.owner != first.owner && !it.hidden &&
            !it.ink.Empty() && distance(it) < own) {
            return false;
        }
    }
    return true;
}

bool LabelLayout::TryGroupAt(const std::vector<std::size_t>& group,
                             const std::vector<GroupPart>& parts, GroupTurns& turns, int s, int r,
                             const Obstacles& near, bool commit) {
    m_spots.clear();
    for (std::size_t p = 0; p < group.size(); ++p) {
        const Item& it = m_items[group[p]];
        const std::size_t k = turns.Turned(p, s);
        const double rr = parts[p].radius + r;
        const Point topLeft{RoundToPixel(m_geometry.cx + rr * turns.cos[k] - parts[p].midX),
                            RoundToPixel(m_geometry.cy + rr * turns.sin[k] - parts[p].midY)};
        const Box ink = it.ink.Moved(topLeft.x, topLeft.y);
        // A part kept off its spot without the gap of its own label's parts is kept off with it
        // too: most spots of a search end here, before the parts' gaps are measured.
        const int masked = turns.masks.empty() ? -1 : turns.masks[p].At(topLeft);
        if (masked == 1) return false;
        if (masked == -1 && !Free(it, ink, !m_groupOverLines, near, -1, &m_blockers[p])) {
            return false;
        }
        // Turned about the centre, the parts keep clear of each other too.
        for (std::size_t q = 0; q < m_spots.size(); ++q) {
            const Item& other = m_items[group[q]];
            if (Overlaps(Grown(ink, kGap), other.ink.Moved(m_spots[q].x, m_spots[q].y))) {
                return false;
            }
        }
        m_spots.push_back(topLeft);
    }
    // The parts of a position label keep nearer to each other than to any other owner's text.
    const bool together = m_partsTogether && m_items[group.front()].role == TextRole::BodyLabel;
    m_ownGaps.assign(group.size(), -1);
    for (std::size_t p = 0; p < group.size(); ++p) {
        const Item& it = m_items[group[p]];
        const Box ink = it.ink.Moved(m_spots[p].x, m_spots[p].y);
        for (std::size_t q = 0; together && q < group.size(); ++q) {
            if (q == p) continue;
            const Item& other = m_items[group[q]];
            const int gap = GapBetween(ink, other.ink.Moved(m_spots[q].x, m_spots[q].y));
            if (m_ownGaps[p] < 0 || gap < m_ownGaps[p]) m_ownGaps[p] = gap;
        }
        // Looking far or over lines, a label keeps to its own band of the wheel.
        if ((m_groupOverLines || m_groupSearch > 1) && !InOwnBand(parts[p].radius, ink))
            return false;
        const SpotMask* mask = GapMask(turns, p, it, m_ownGaps[p], near);
        const int masked = mask != nullptr ? mask->At(m_spots[p]) : -1;
        if (masked == 1) return false;
        if (!Free(it, ink, !m_groupOverLines, near, m_ownGaps[p], &m_blockers[p], masked == 0)) {
            return false;
        }
    }
    // Looking farthest, a label stays nearer to its own glyph than to any other.
    if (m_groupSearch > 2 && !ReadsAsOwn(group, m_spots)) return false;
    if (!commit) return true;
    for (std::size_t p = 0; p < group.size(); ++p) {
        Item& it = m_items[group[p]];
        it.at = m_spots[p];
        it.knockOut = m_groupOverLines && it.mode == DrawMode::Copy;
        m_placed.push_back({it.ink.Moved(it.at.x, it.at.y), it.owner, it.ink.bottom - it.ink.top,
                            false, m_ownGaps[p], group[p]});
        it.settled = true;
    }
    return true;
}

LabelLayout::GroupShape LabelLayout::ShapeOfGroup(const std::vector<std::size_t>& group) const {
    GroupShape shape;
    shape.region = {1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (const std::size_t g : group) {
        const Item& it = m_items[g];
        const double midX = (it.ink.left + it.ink.right) / 2.0;
        const double midY = (it.ink.top + it.ink.bottom) / 2.0;
        const double x = it.origin.x + midX - m_geometry.cx, y = it.origin.y + midY - m_geometry.cy;
        shape.parts.push_back({std::hypot(x, y), std::atan2(y, x), midX, midY});
        const Box b = it.ink.Moved(it.origin.x, it.origin.y);
        Box& region = shape.region;
        region = {std::min(region.left, b.left), std::min(region.top, b.top),
                  std::max(region.right, b.right), std::max(region.bottom, b.bottom)};
        shape.along = std::max(shape.along, 3 * (it.ink.right - it.ink.left));
        shape.across = std::max(shape.across, it.ink.bottom - it.ink.top);
    }
    shape.along *= m_groupSearch;
    shape.across *= m_groupSearch;
    return shape;
}

bool LabelLayout::StepPartsApart(const std::vector<std::size_t>& group,
                                 std::vector<GroupPart>& parts) const {
    const auto boxOf = [&](std::size_t q) {
        const Item& iq = m_items[group[q]];
        const double x = m_geometry.cx + parts[q].radius * std::cos(parts[q].theta);
        const double y = m_geometry.cy + parts[q].radius * std::sin(parts[q].theta);
        return iq.ink.Moved(static_cast<int>(std::lround(x - parts[q].midX)),
                            static_cast<int>(std::lround(y - parts[q].midY)));
    };
    for (std::size_t p = 1; p < group.size(); ++p) {
        const Item& it = m_items[group[p]];
        const int most = (it.ink.bottom - it.ink.top) * m_groupSearch;
        for (int step = 0;; ++step) {
            const Box own = Grown(boxOf(p), kGap + 1);
            bool touches = false;
            for (std::size_t q = 0; q < p; ++q) touches = touches || Overlaps(own, boxOf(q));
            if (!touches) break;
            if (step >= most || parts[p].radius <= 1.0) return false;
            for (std::size_t q = p; q < group.size(); ++q) parts[q].radius -= 1.0;
        }
    }
    return true;
}

bool LabelLayout::PlaceGroup(const std::vector<std::size_t>& group,
                             std::initializer_list<double> scales) {
    const FontSpec font = Target().Font();
    std::vector<Item> originals;
    for (const std::size_t g : group) originals.push_back(m_items[g]);
    bool placed = false;
    for (const double scale : scales) {
        for (std::size_t p = 0; p < group.size(); ++p) m_items[group[p]] = originals[p];
        if (scale < 1.0) {
            bool legible = true;
            for (std::size_t p = 0; p < group.size(); ++p) {
                if (originals[p].font.sizePoints * scale <
                    std::min(kLegiblePoints, originals[p].font.sizePoints)) {
                    legible = false;
                }
                ShrinkItem(m_items[group[p]], scale);
            }
            if (!legible) break;
        }
        // Each part keeps its place relative to the first: the same turn about the wheel
        // centre and the same step in or out.
        GroupShape shape = ShapeOfGroup(group);
        const double baseRadius = shape.parts.front().radius;
        if (baseRadius < 1.0) break;
        // Parts of a label that would touch each other (a wide label standing across the ring)
        // step inwards, one under the other, by at most their own height.
        if (!StepPartsApart(group, shape.parts)) continue;
        // No gap between the parts is wider than the box around them: obstacles that far from
        // it may still have to keep clear of a part.
        m_groupReach = std::max(shape.region.right - shape.region.left,
                                shape.region.bottom - shape.region.top);
        NearObstacles store;
        const Box region = Grown(shape.region, shape.along + shape.across + 2);
        CollectNear(m_items[group.front()], region, !m_groupOverLines, store);
        store.Index(region);
        const Obstacles near = store.View();
        GroupTurns turns;
        turns.along = shape.along;
        turns.baseRadius = baseRadius;
        for (const GroupPart& part : shape.parts) turns.thetas.push_back(part.theta);
        const std::size_t entries =
            shape.parts.size() * static_cast<std::size_t>(2 * shape.along + 1);
        turns.cos.resize(entries);
        turns.sin.resize(entries);
        turns.known.assign(entries, 0);
        m_blockers.assign(group.size(), Blocker{});
        // A wider search steps as many pixels at a time as it looks times farther, so that it
        // tries no more spots than the nearest search.
        const int stride = m_groupSearch;
        const int reachAlong = shape.along / stride, reachAcross = shape.across / stride;
        int skipped = 0;
        int tries = 0;
        for (const auto& [s0, r0] : OffsetsWithin(reachAlong, reachAcross)) {
            if (std::abs(s0) > reachAlong || std::abs(r0) > reachAcross) continue;
            const int s = s0 * stride, r = r0 * stride;
            // Most labels stand at or next to their own spot; one that has not found a spot
            // among the nearest ones maps where the placed texts keep its parts off.
            if (++tries == kTriesBeforeMasks) {
                MaskSpots(group, shape.parts, shape.along, shape.across, near, turns);
            }
            if (TryGroupAt(group, shape.parts, turns, s, r, near, false) &&
                skipped++ >= m_skipSpots) {
                TryGroupAt(group, shape.parts, turns, s, r, near, true);
                placed = true;
                break;
            }
        }
        if (placed) break;
    }
    m_groupReach = 0;
    Target().SetFont(font);
    if (!placed) {
        for (std::size_t p = 0; p < group.size(); ++p) m_items[group[p]] = originals[p];
    }
    return placed;
}

bool LabelLayout::PlaceInRing(Item& item) {
    const bool found = Free(item, item.ink.Moved(item.at.x, item.at.y), true) ||
                       Place(item, true) || ShrinkToPlace(item);
    if (!found) return false;
    m_placed.push_back({item.ink.Moved(item.at.x, item.at.y), item.owner,
                        item.ink.bottom - item.ink.top, false, -1,
                        static_cast<std::size_t>(&item - m_items.data())});
    item.settled = true;
    return true;
}

bool LabelLayout::MakeRoomAmongHouseNumbers(const std::vector<std::size_t>& group) {
    const GroupShape shape = ShapeOfGroup(group);
    // The house numbers within a text's height of the label's own place are in its way.
    const Box way = Grown(shape.region, shape.across);
    std::vector<PlacedBox> taken;
    std::vector<Item> houses;
    for (std::size_t k = m_placed.size(); k-- > 0;) {
        const PlacedBox& b = m_placed[k];
        if (b.item == kNoItem || m_items[b.item].role != TextRole::HouseNumber ||
            !Overlaps(way, b.box)) {
            continue;
        }
        taken.push_back(b);
        houses.push_back(m_items[b.item]);
        m_items[b.item].settled = false;
        m_placed.erase(m_placed.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (taken.empty()) return false;
    const std::size_t mark = m_placed.size();
    std::vector<Item> originals;
    for (const std::size_t g : group) originals.push_back(m_items[g]);
    // The label's nearest spots in turn, until the house numbers find room beside it.
    for (int spot = 0; spot < kHouseNumberTries; ++spot) {
        m_skipSpots = spot;
        const bool found = PlaceGroup(group, {1.0});
        m_skipSpots = 0;
        if (!found) break;
        bool done = true;
        // Each house number starts again from its own place.
        for (std::size_t h = 0; done && h < houses.size(); ++h) {
            Item& item = m_items[taken[h].item];
            item.at = item.origin;
            done = PlaceInRing(item);
        }
        if (done) return true;
        m_placed.resize(mark);
        for (std::size_t p = 0; p < group.size(); ++p) m_items[group[p]] = originals[p];
        for (std::size_t h = 0; h < houses.size(); ++h) m_items[taken[h].item] = houses[h];
    }
    for (std::size_t h = 0; h < houses.size(); ++h) {
        m_items[taken[h].item] = houses[h];
        m_placed.push_back(taken[h]);
    }
    return false;
}

bool LabelLayout::PlaceGroupWhole(const std::vector<std::size_t>& group) {
    if (MakeRoomAmongHouseNumbers(group)) return true;
    bool placed = false;
    const auto attempt = [&](int search, bool together, bool overLines,
                             std::initializer_list<double> scales) {
        if (placed) return;
        m_groupSearch = search;
        m_partsTogether = together;
        m_groupOverLines = overLines;
        placed = PlaceGroup(group, scales);
        m_groupSearch = 1;
        m_partsTogether = true;
        m_groupOverLines = false;
    };
    // Farther along the ring and across it (a second slot, staggered from its neighbours'),
    // then smaller, down to the legible size; then farther still.
    const auto kSmaller = {1.0, 0.85, 0.7, 0.55, 0.45};
    attempt(1, true, false, {0.55, 0.45});
    attempt(2, true, false, kSmaller);
    attempt(4, true, false, kSmaller);
    // With no spot clear of the lines, the label hides the lines beneath it on a patch of the
    // background rather than being drawn through by them.
    attempt(2, true, true, kSmaller);
    // Failing a spot where its parts stand nearer to each other than to any other owner's
    // text, the label still keeps together with the plain clearance rather than break up.
    attempt(2, false, false, kSmaller);
    attempt(4, false, false, kSmaller);
    attempt(4, false, true, kSmaller);
    return placed;
}

void LabelLayout::FollowOwnGlyph(const std::vector<std::size_t>& group) {
    const Item& first = m_items[group.front()];
    if (first.role != TextRole::BodyLabel) return;
    const auto glyph = std::find_if(m_items.begin(), m_items.end(), [&](const Item& it) {
        return it.role == TextRole::BodyGlyph && it.owner == first.owner && it.settled &&
               !it.hidden && !it.ink.Empty();
    });
    if (glyph == m_items.end() || glyph->at == glyph->origin) return;
    const double midX = (glyph->ink.left + glyph->ink.right) / 2.0;
    const double midY = (glyph->ink.top + glyph->ink.bottom) / 2.0;
    const double turn = AngleOf(*glyph) - std::atan2(glyph->origin.y + midY - m_geometry.cy,
                                                     glyph->origin.x + midX - m_geometry.cx);
    const double c = std::cos(turn), s = std::sin(turn);
    for (const std::size_t g : group) {
        Item& it = m_items[g];
        const double x = it.origin.x + (it.ink.left + it.ink.right) / 2.0 - m_geometry.cx;
        const double y = it.origin.y + (it.ink.top + it.ink.bottom) / 2.0 - m_geometry.cy;
        it.origin =
            BoxCentredAt(it, m_geometry.cx + x * c - y * s, m_geometry.cy + x * s + y * c).first;
        it.at = it.origin;
    }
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
    const auto placeSingle = [&](Item& item) {
        if (item.role != TextRole::Fixed &&
            !Free(item, item.ink.Moved(item.origin.x, item.origin.y), true)) {
            // The nearest spot clear of everything; failing that, one clear of the other texts.
            // An aspect glyph with no room on its own line is left out: its line's colour and
            // style still name the aspect.
            if (!Place(item, true) && !ShrinkToPlace(item)) {
                if (item.role == TextRole::AspectGlyph) {
                    item.hidden = true;
                    return;
                }
                // A label part or glyph hemmed in among lines looks a little farther first.
                m_wideSearch = item.role == TextRole::BodyLabel ||
                               item.role == TextRole::BodyGlyph ||
                               item.role == TextRole::HouseNumber;
                const bool found = m_wideSearch && Place(item, true);
                m_wideSearch = false;
                // With no spot clear of the lines, the text hides the lines beneath it on a
                // patch of the background rather than being drawn through by them.
                if (!found) {
                    m_wideSearch = item.role == TextRole::BodyLabel ||
                                   item.role == TextRole::BodyGlyph ||
                                   item.role == TextRole::HouseNumber;
                    const bool anywhere = Place(item, false);
                    m_wideSearch = false;
                    item.knockOut = item.mode == DrawMode::Copy;
                    // A label part with no room even over the lines, in a ring crowded past
                    // reading, is left out rather than printed over another text.
                    if (!anywhere && item.role == TextRole::BodyLabel) {
                        item.hidden = true;
                        return;
                    }
                }
            }
        }
        m_placed.push_back({item.ink.Moved(item.at.x, item.at.y), item.owner,
                            item.ink.bottom - item.ink.top, item.role == TextRole::BodyGlyph, -1,
                            static_cast<std::size_t>(&item - m_items.data())});
        item.settled = true;
    };
    const auto grouped = [](const Item& it) {
        return it.owner >= 0 &&
               (it.role == TextRole::BodyLabel || it.role == TextRole::CuspLabel) &&
               !it.ink.Empty() && it.layer == Layer::Persistent;
    };
    std::vector<bool> done(m_items.size(), false);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        if (done[i]) continue;
        done[i] = true;
        Item& item = m_items[i];
        if (item.ink.Empty() || item.layer != Layer::Persistent) continue;
        if (!grouped(item)) {
            placeSingle(item);
            continue;
        }
        // The parts of one position label move as one, so that they stay together.
        std::vector<std::size_t> group{i};
        for (std::size_t q = k + 1; q < order.size(); ++q) {
            const Item& other = m_items[order[q]];
            if (!done[order[q]] && grouped(other) && other.owner == item.owner &&
                other.role == item.role) {
                group.push_back(order[q]);
                done[order[q]] = true;
            }
        }
        // A label starts beside its glyph, wherever the crowd moved the glyph; it is placed
        // whole or not at all, so that no part of it reads as another body's.
        FollowOwnGlyph(group);
        if (PlaceGroup(group, {1.0, 0.85, 0.7}) || PlaceGroupWhole(group)) continue;
        if (item.role == TextRole::CuspLabel) {
            // A cusp label is never left out: the cusp's sign would be lost with it.
            for (const std::size_t g : group) placeSingle(m_items[g]);
            continue;
        }
        for (const std::size_t g : group) m_items[g].hidden = true;
    }
    // A label with a part left out is left out whole: half a position would mislead.
    std::vector<int> cut;
    for (const Item& item : m_items) {
        if (item.hidden && item.role == TextRole::BodyLabel && item.owner >= 0)
            cut.push_back(item.owner);
    }
    for (Item& item : m_items) {
        if (item.role == TextRole::BodyLabel &&
            std::find(cut.begin(), cut.end(), item.owner) != cut.end()) {
            item.hidden = true;
        }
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
    std::vector<std::size_t> leftOut;  // noted boxes of texts left out
    for (const Item& item : m_items) {
        if (item.hidden) {
            if (placed == nullptr) continue;
            auto it = noted.find(
                {item.notedOrigin.x, item.notedOrigin.y, item.notedWidth, item.notedHeight});
            if (it == noted.end() || it->second.empty()) continue;
            leftOut.push_back(it->second.back());
            it->second.pop_back();
            continue;
        }
        Target().SetLayer(item.layer);
        Target().SetDrawMode(item.mode);
        if (((item.role == TextRole::AspectGlyph && item.mode == DrawMode::Copy) ||
             item.knockOut) &&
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
        auto it =
            noted.find({item.notedOrigin.x, item.notedOrigin.y, item.notedWidth, item.notedHeight});
        if (it == noted.end() || it->second.empty()) continue;
        PlacedText& box = (*placed)[it->second.back()];
        box.topLeft = item.at;
        // A text drawn smaller has a smaller box.
        box.width = item.width;
        box.height = item.height;
        it->second.pop_back();
    }
    if (placed != nullptr && !leftOut.empty()) {
        std::sort(leftOut.begin(), leftOut.end());
        for (std::size_t k = leftOut.size(); k-- > 0;) {
            placed->erase(placed->begin() + static_cast<std::ptrdiff_t>(leftOut[k]));
        }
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

void SetNextTextOwner(Surface& surface, int owner) {
    if (auto* layout = dynamic_cast<LabelLayout*>(&surface)) layout->SetNextOwner(owner);
}

void SetNextAspectLine(Surface& surface, Point from, Point to) {
    if (auto* layout = dynamic_cast<LabelLayout*>(&surface)) layout->SetNextAspectLine(from, to);
}

}  // namespace rdisc::render
