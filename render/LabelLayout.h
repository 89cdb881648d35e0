#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "render/ForwardingSurface.h"
#include "render/PlacedTexts.h"
#include "render/WheelGeometry.h"

namespace rdisc::render {

// How a text of the wheel may be moved when it would overprint another one.
enum class TextRole {
    Fixed,        // stays where it was drawn (the name, scales)
    RingGlyph,    // a sign glyph of the zodiac ring: a little in or out, never along the ring
    CuspLabel,    // a part of a cusp label: along its ring or in and out
    HouseNumber,  // along its ring or in and out
    BodyGlyph,  // a planet glyph: a little along its ring (keeping the glyphs' order) or in and out
    BodyLabel,  // a part of a planet's position label, its retrograde mark
    AspectGlyph,  // an aspect glyph: along its own line
};

// A drawing surface that lays out the texts of one drawing pass before they are drawn. Lines,
// circles and fills go straight to the surface it draws on and are kept as obstacles; texts are
// held back until Finish. Each text starts where the drawing routines put it; one that would
// overprint a text placed before it, or have a line or circle run through its ink, or leave the
// picture, moves to the free spot nearest to that place that its role allows. Texts are placed
// by role (fixed texts, cusp labels, glyphs, house numbers, labels, aspect glyphs) and within a
// role in drawing order, measured by their real ink (Surface::TextInk).
class LabelLayout : public ForwardingSurface {
public:
    // Lays out texts drawn on `target` around the wheel centre of `geometry` (both must outlive
    // the layout; the geometry is read at Finish).
    LabelLayout(Surface& target, const WheelGeometry& geometry);
    ~LabelLayout() override;

    // Sets the role of the next text drawn (it applies to one text, then falls back to Fixed).
    void SetNextRole(TextRole role);
    // Names the owner of the next text drawn (a body, a cusp, a house: any number ≥ 0): texts of
    // different owners keep a third of the smaller one's ink height apart, and the parts of one
    // position label (texts of the role BodyLabel or CuspLabel with one owner) move as one. A
    // text without an owner is an owner of its own.
    void SetNextOwner(int owner);
    // Lets a planet glyph with no room within a glyph width along its ring step in or out by up
    // to its whole height before it looks farther along (off by default: the glyphs of fixed
    // house sectors keep to their ring, so that none crosses into the next house).
    void SetGlyphsStepInAndOut(bool on) { m_glyphsStepInAndOut = on; }
    // Marks the next text as the glyph of the aspect line from `from` to `to`.
    void SetNextAspectLine(Point from, Point to);
    // Places every held text and draws it with the colour and font it was drawn in; moves the
    // boxes of `placed` that belong to moved texts with them.
    void Finish(std::vector<PlacedText>* placed);

    void Clear() override;
    void Line(Point from, Point to) override;
    void Circle(Point centre, int radius) override;
    void TextAt(Point topLeft, std::string_view text) override;

    struct Item;
    struct Segment {
        Point from, to;
        Box bounds;
    };
    // The placed texts and lines of a search region by square cells, so that a spot is tested
    // against the obstacles of its own cells alone. A placed text is filed under every cell its
    // widest clearance reaches, a line under every cell its bounds meet.
    struct ObstacleGrid {
        Box area;  // the cells' extent; a spot reaching beyond it is tested against every obstacle
        int columns = 0, rows = 0;
        // Per cell, the indexes of its placed texts and lines: cell c's run starts at starts[c].
        std::vector<std::uint32_t> placedStarts, placedIndexes, lineStarts, lineIndexes;
        // The search a placed text or line was last tested in, so that it is tested once a spot.
        mutable std::vector<std::uint32_t> placedSeen, lineSeen;
        mutable std::uint32_t visit = 0;
        bool Covers(const Box& b) const {
            return columns > 0 && b.left >= area.left && b.top >= area.top &&
                   b.right <= area.right && b.bottom <= area.bottom;
        }
    };

private:
    // The placed texts, lines and circles that may be in a text's way.
    // A placed text's ink with its owner (−1: none), ink height and whether it is a glyph.
    struct PlacedBox {
        Box box;
        int owner = -1;
        int height = 0;
        bool glyph = false;  // a planet glyph
        // A part of a position label: the pixels to the nearest other part of its label (−1:
        // none). A text of another owner keeps farther off, so that the parts read as one.
        int ownGap = -1;
        std::size_t item = kNoItem;  // the text placed here (an index of m_items)
    };
    static constexpr std::size_t kNoItem = static_cast<std::size_t>(-1);
    struct Obstacles {
        std::span<const PlacedBox> placed;
        std::span<const Segment> lines;
        std::span<const std::pair<Point, int>> circles;
        const ObstacleGrid* grid = nullptr;
    };
    // The obstacle that last kept a text from a spot, tried first at the next one: the spots of
    // one search lie side by side, so one obstacle mostly rules out a run of them (−1: none).
    struct Blocker {
        int placed = -1, line = -1;
    };
    // The obstacles that may meet an ink box inside `region`, kept in `store`.
    struct NearObstacles {
        std::vector<PlacedBox> placed;
        std::vector<Segment> lines;
        std::vector<std::pair<Point, int>> circles;
        ObstacleGrid grid;
        // Files the obstacles by cells over `region` (a search's spots all lie inside it).
        void Index(const Box& region);
        Obstacles View() const { return {placed, lines, circles, &grid}; }
    };
    void CollectNear(const Item& item, const Box& region, bool withLines,
                     NearObstacles& store) const;

    void CollectAround(const Item& item, double reach, bool withLines, NearObstacles& store) const;
    static std::pair<Point, Box> BoxCentredAt(const Item& item, double x, double y);
    // How far a text of its role may move: `along` its ring and `across` it, pixels.
    struct Reach {
        int along = 0;
        int across = 0;
    };
    Reach ReachOf(const Item& item) const;
    // Moves `item` to the nearest free spot its role allows; false when it found none.
    bool Place(Item& item, bool withLines) const;
    // An aspect glyph's search: along its own line only.
    bool PlaceOnOwnLine(Item& item, bool withLines) const;
    // Places the parts of one label (indexes of items) together, at the first of `scales` of
    // their size that finds room; false when none did.
    bool PlaceGroup(const std::vector<std::size_t>& group, std::initializer_list<double> scales);
    // Places a label whole that found no room of its own: the house numbers in its way move
    // along their ring or shrink, then the label shrinks further (not below the legible size),
    // looks twice and four times as far, stands over the lines on a patch of the background,
    // and keeps its parts together by the plain clearance alone; false when even that found no
    // room (the label is left out whole).
    bool PlaceGroupWhole(const std::vector<std::size_t>& group);
    // Takes the house numbers near `group` off their places, places the label and puts the
    // house numbers back in their ring, smaller if they must be; undoes it all and returns
    // false when the label or a house number found no room.
    bool MakeRoomAmongHouseNumbers(const std::vector<std::size_t>& group);
    // Places a single text of the ring (a house number) at its place, the nearest free spot of
    // its ring or smaller; false when it found none.
    bool PlaceInRing(Item& item);
    // Turns the parts of a label by the turn its planet glyph took from its place, so that a
    // label starts beside its glyph where the crowd moved the glyph.
    void FollowOwnGlyph(const std::vector<std::size_t>& group);
    // One part of a label: where its centre stands about the wheel's, and its ink's middle.
    struct GroupPart {
        double radius, theta, midX, midY;
    };
    // The parts of a label as they stand, the box around them and how far they may move.
    struct GroupShape {
        std::vector<GroupPart> parts;
        Box region;
        int along = 0, across = 0;
    };
    // The top-left corners around a part's own spot from which the placed texts (by their
    // clearance and the gap `ownGap` to the label's own parts) or the picture's edges keep it
    // off: one bit a corner, set where it is kept off, rows of whole 64-bit words.
    struct SpotMask {
        int left = 0, top = 0, width = 0, height = 0;
        int ownGap = -1;        // the gap to the label's own parts it was made for
        std::size_t words = 0;  // a row's words
        std::vector<std::uint64_t> blocked;
        // 1: kept off; 0: not by a placed text; −1: `at` lies outside the mask.
        int At(Point at) const {
            const int x = at.x - left, y = at.y - top;
            if (x < 0 || y < 0 || x >= width || y >= height) return -1;
            const std::uint64_t word =
                blocked[static_cast<std::size_t>(y) * words + static_cast<std::size_t>(x >> 6)];
            return static_cast<int>((word >> (x & 63)) & 1U);
        }
        // Marks the corners x0…x1 of row y (relative to the mask, inclusive) kept off.
        void MarkRow(int y, int x0, int x1) {
            std::uint64_t* row = blocked.data() + static_cast<std::size_t>(y) * words;
            const int first = x0 >> 6, last = x1 >> 6;
            const std::uint64_t from = ~std::uint64_t{0} << (x0 & 63);
            const std::uint64_t to = ~std::uint64_t{0} >> (63 - (x1 & 63));
            if (first == last) {
                row[first] |= from & to;
                return;
            }
            row[first] |= from;
            for (int w = first + 1; w < last; ++w) row[w] = ~std::uint64_t{0};
            row[last] |= to;
        }
    };
    // The cosines and sines of each part's angle turned by every step s of −along…along pixels
    // at the label's radius (part-major), so that a search turns by table lookups; and, once a
    // search has run long, each part's SpotMask, so that most spots are ruled out by a lookup.
    struct GroupTurns {
        int along = 0;
        double baseRadius = 1.0;
        std::vector<double> thetas;  // each part's angle
        std::vector<double> cos, sin;
        std::vector<std::uint8_t> known;  // whether an entry is worked out yet
        std::vector<SpotMask> masks;
        // Each part's corners its masks cover, and its masks for the gaps to its own parts a
        // search has met (made when first met).
        std::vector<Box> areas;
        std::vector<std::vector<SpotMask>> gapMasks;
        std::size_t At(std::size_t part, int s) const {
            return part * static_cast<std::size_t>(2 * along + 1) +
                   static_cast<std::size_t>(s + along);
        }
        // The table's entry of `part` turned by `s`, worked out when first asked for: most
        // labels are placed at their first try.
        std::size_t Turned(std::size_t part, int s) {
            const std::size_t k = At(part, s);
            if (known[k] == 0) {
                const double a = thetas[part] + s / baseRadius;
                cos[k] = std::cos(a);
                sin[k] = std::sin(a);
                known[k] = 1;
            }
            return k;
        }
    };
    // The SpotMask of `it` for the top-left corners in `corners`, by the placed texts of `near`.
    SpotMask MaskAround(const Item& it, const Box& corners, const Obstacles& near,
                        int ownGap = -1) const;
    // The mask of part `part` (the text `it`) for the gap `ownGap` to its own parts (made when
    // first asked for), or null when the search made no masks or holds as many as it keeps.
    const SpotMask* GapMask(GroupTurns& turns, std::size_t part, const Item& it, int ownGap,
                            const Obstacles& near) const;
    // Makes `turns.masks` for the parts of `group` searching within `along` and `across`.
    void MaskSpots(const std::vector<std::size_t>& group, const std::vector<GroupPart>& parts,
                   int along, int across, const Obstacles& near, GroupTurns& turns) const;
    GroupShape ShapeOfGroup(const std::vector<std::size_t>& group) const;
    // Steps the parts that would touch the ones before them inwards, by at most their height;
    // false when they still touch.
    bool StepPartsApart(const std::vector<std::size_t>& group, std::vector<GroupPart>& parts) const;
    // Whether the label fits turned by `s` along its ring and stepped `r` across it; with
    // `commit`, places it there.
    bool TryGroupAt(const std::vector<std::size_t>& group, const std::vector<GroupPart>& parts,
                    GroupTurns& turns, int s, int r, const Obstacles& near, bool commit);
    // Whether `ink` keeps between the rings about the wheel centre that enclose the radius
    // `radius`: a label looking far from its place or standing over lines stays in its own
    // band of the wheel, never in the aspects' circle or the sign ring.
    bool InOwnBand(double radius, const Box& ink) const;
    // Whether a position label with its parts at `spots` stands nearer to its own planet glyph
    // than to any other, so that it reads as that glyph's (true for any other label).
    bool ReadsAsOwn(const std::vector<std::size_t>& group, const std::vector<Point>& spots) const;
    // Draws `item` `scale` times its size, centred where it was.
    void ShrinkItem(Item& item, double scale);
    bool ShrinkToPlace(Item& item);
    void FindGlyphNeighbours();
    double AngleOf(const Item& item) const;
    // The angles of a glyph's neighbours on its ring, taken once per search.
    struct Neighbours {
        bool hasBack = false, hasOn = false;
        double back = 0.0, on = 0.0;
        // Returns true when `angle` lies strictly between the neighbours.
        bool Allow(double angle) const;
    };
    Neighbours NeighboursOf(const Item& item) const;
    bool Free(const Item& item, const Box& ink, bool withLines) const;
    // `ownGap`: the pixels from `ink` to the nearest other part of its label (−1: none).
    // `placedClear`: a mask has shown that no placed text keeps the ink off (they are not
    // asked again).
    bool Free(const Item& item, const Box& ink, bool withLines, const Obstacles& near,
              int ownGap = -1, Blocker* blocker = nullptr, bool placedClear = false) const;
    // Free's test of the lines and circles of `near` (none when `withLines` is false).
    bool LinesClear(const Item& item, const Box& ink, bool withLines, const Obstacles& near,
                    Blocker& last) const;

    const WheelGeometry& m_geometry;
    std::vector<Item> m_items;
    std::vector<Segment> m_lines;
    std::vector<std::pair<Point, int>> m_circles;
    std::vector<PlacedBox> m_placed;
    // TryGroupAt's spots, gaps and blockers of the parts, kept to spare an allocation a try.
    std::vector<Point> m_spots;
    std::vector<int> m_ownGaps;
    std::vector<Blocker> m_blockers;
    TextRole m_nextRole = TextRole::Fixed;
    int m_nextOwner = -1;
    int m_groupReach = 0;           // the widest gap between the parts of the label being placed
    bool m_partsTogether = true;    // PlaceGroup keeps other owners' texts off a label's gaps
    bool m_wideSearch = false;      // Place looks twice as far (a last try)
    int m_groupSearch = 1;          // PlaceGroup looks this many times as far
    int m_skipSpots = 0;            // PlaceGroup passes over this many free spots first
    bool m_groupOverLines = false;  // PlaceGroup may stand over lines, on a background patch
    bool m_glyphsStepInAndOut = false;
    bool m_nextHasLine = false;
    Segment m_nextLine{};
};

// Sets the role of the next text drawn on `surface` when it is a LabelLayout; does nothing on
// any other surface.
void SetNextTextRole(Surface& surface, TextRole role);

// Names the owner of the next text drawn on `surface` when it is a LabelLayout (see
// LabelLayout::SetNextOwner).
void SetNextTextOwner(Surface& surface, int owner);

// Marks the next text drawn on `surface` as the glyph of the aspect line from `from` to `to`
// when `surface` is a LabelLayout.
void SetNextAspectLine(Surface& surface, Point from, Point to);

}  // namespace rdisc::render
