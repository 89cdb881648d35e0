// The chart sheet's layout: its parts measured at one text size and flowed into columns, the
// drawing of each part, the plain text of the sheet and the page of a wheel with its sheet.
#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "render/ChartSheet.h"
#include "render/DrawWheel.h"
#include "render/Messages.h"
#include "render/SurfaceRegion.h"

namespace rdisc::render {

namespace {

// One part of the sheet, measured: its size and how to draw it at a top-left corner.
struct Part {
    int width = 0;
    int height = 0;
    std::function<void(Point)> draw;
};

// The orb text an aspect grid's cell has room for at least.
constexpr std::string_view kNarrowOrb =
    "0\xB0"
    "00'";

// Pixels above the wheel of a landscape page for the chart holder's name and the polar note.
constexpr int kTitleRoom = 40;

// The parts of one sheet at one text size, measured on one surface.
class SheetParts {
public:
    SheetParts(Surface& surface, const SheetContent& content, double points)
        : m_s(surface), m_c(content) {
        m_text.sizePoints = points;
        m_bold = m_text;
        m_bold.bold = true;
        m_glyph.face = content.glyphFace;
        m_glyph.sizePoints = points;
        m_glyph.glyphFont = true;
        Use(m_text);
        m_line = std::max(1, m_s.TextHeight("X"));
        m_textHeight = m_line;
        // A row is as high as the tallest symbol's ink, so the symbols of two rows never touch.
        Use(m_glyph);
        for (const auto* glyphs : {&content.gridGlyphs, &content.aspectGlyphs}) {
            for (const std::string& g : *glyphs) GrowLineFor(g);
        }
        for (const SheetBody& b : content.bodies) GrowLineFor(b.glyph);
        GrowLineFor(content.retroGlyph);
        Use(m_text);
        m_gap = std::max(2, m_s.TextWidth("  "));
        m_pad = std::max(2, m_line / 5);
    }

    int Line() const { return m_line; }

    std::vector<Part> All() {
        // A heliocentric sheet has no houses.
        if (m_c.helio) return {Data(), Positions(), BalancePart(), Grid()};
        return {Data(), Positions(), Cusps(), BalancePart(), Grid()};
    }

private:
    void Use(const FontSpec& font) { m_s.SetFont(font); }
    void GrowLineFor(std::string_view glyph) {
        if (glyph.empty()) return;
        const Box ink = m_s.TextInk(glyph);
        m_line = std::max(m_line, ink.bottom - ink.top + 2);
    }
    int Width(const FontSpec& font, std::string_view text) {
        Use(font);
        return m_s.TextWidth(text);
    }
    int InkWidth(std::string_view glyph) {
        Use(m_glyph);
        const Box ink = m_s.TextInk(glyph);
        return ink.right - ink.left;
    }
    int HeadingHeight() const { return m_line + m_line / 3; }
    void Text(const FontSpec& font, Point at, std::string_view text) {
        Use(font);
        m_s.TextAt(at, text);
    }
    // Draws a glyph with its ink's left edge at `left` and its ink centred on `middle` (pixels).
    void Glyph(int left, int middle, std::string_view glyph) {
        if (glyph.empty()) return;
        Use(m_glyph);
        const Box ink = m_s.TextInk(glyph);
        m_s.TextAt({left - ink.left, middle - (ink.top + ink.bottom) / 2}, glyph);
    }
    void GlyphCentred(Point centre, std::string_view glyph) {
        Glyph(centre.x - InkWidth(glyph) / 2, centre.y, glyph);
    }

    Part Data();
    Part Positions();
    Part Cusps();
    Part BalancePart();
    Part Grid();

    Surface& m_s;
    const SheetContent& m_c;
    FontSpec m_text;
    FontSpec m_bold;
    FontSpec m_glyph;
    int m_line = 1;
    int m_textHeight = 1;  // a text's line box; a row may be higher for its symbols
    int m_gap = 2;
    int m_pad = 2;
};

Part SheetParts::Data() {
    int labels = 0, values = Width(m_bold, kSheetDataHeading);
    for (const auto& row : m_c.data) {
        labels = std::max(labels, Width(m_text, row[0]));
        values = std::max(values, Width(m_text, row[1]));
    }
    Part part;
    part.width = std::max(labels + m_gap + values, Width(m_bold, kSheetDataHeading));
    part.height = HeadingHeight() + static_cast<int>(m_c.data.size()) * m_line;
    part.draw = [this, labels](Point at) {
        Text(m_bold, at, kSheetDataHeading);
        int y = at.y + HeadingHeight();
        for (const auto& row : m_c.data) {
            Text(m_text, {at.x, y}, row[0]);
            Text(m_text, {at.x + labels + m_gap, y}, row[1]);
            y += m_line;
        }
    };
    return part;
}

Part SheetParts::Positions() {
    int glyphs = 0, names = 0, positions = 0;
    int houses = Width(m_text, kSheetHouseHead), decls = Width(m_text, kSheetDeclinationHead);
    const int retro = std::max(InkWidth(m_c.retroGlyph), 1);
    for (const SheetBody& b : m_c.bodies) {
        glyphs = std::max(glyphs, InkWidth(b.glyph));
        names = std::max(names, Width(m_text, b.name));
        positions = std::max(positions, Width(m_text, b.position));
        decls = std::max(decls, Width(m_text, b.declination));
    }
    const int xName = glyphs + m_gap, xPos = xName + names + m_gap;
    const int xHouse = xPos + positions + m_gap, xRetro = xHouse + houses + m_gap;
    const int xDecl = xRetro + retro + m_gap;
    Part part;
    part.width = std::max(xDecl + decls, Width(m_bold, kSheetPositionsHeading));
    part.height = HeadingHeight() + static_cast<int>(m_c.bodies.size() + 1) * m_line;
    part.draw = [=, this](Point at) {
        Text(m_bold, at, kSheetPositionsHeading);
        int y = at.y + HeadingHeight();
        Text(m_text, {at.x + xHouse, y}, kSheetHouseHead);
        Text(m_text, {at.x + xDecl, y}, kSheetDeclinationHead);
        for (const SheetBody& b : m_c.bodies) {
            y += m_line;
            Glyph(at.x, y + m_textHeight / 2, b.glyph);
            Text(m_text, {at.x + xName, y}, b.name);
            Text(m_text, {at.x + xPos, y}, b.position);
            if (b.house > 0) Text(m_text, {at.x + xHouse, y}, std::to_string(b.house));
            if (b.retrograde) Glyph(at.x + xRetro, y + m_textHeight / 2, m_c.retroGlyph);
            Text(m_text, {at.x + xDecl, y}, b.declination);
        }
    };
    return part;
}

Part SheetParts::Cusps() {
    const int numbers = Width(m_text, "12");
    int positions = 0;
    for (const std::string& c : m_c.cusps) positions = std::max(positions, Width(m_text, c));
    const int column = numbers + m_gap + positions;
    Part part;
    part.width = std::max(2 * column + 2 * m_gap, Width(m_bold, kSheetCuspsHeading));
    part.height = HeadingHeight() + 6 * m_line;
    part.draw = [=, this](Point at) {
        Text(m_bold, at, kSheetCuspsHeading);
        for (int h = 1; h <= 12; ++h) {
            const int x = at.x + (h > 6 ? column + 2 * m_gap : 0);
            const int y = at.y + HeadingHeight() + ((h - 1) % 6) * m_line;
            const std::string number = std::to_string(h);
            Text(m_text, {x + numbers - Width(m_text, number), y}, number);
            Text(m_text, {x + numbers + m_gap, y}, m_c.cusps[static_cast<std::size_t>(h - 1)]);
        }
    };
    return part;
}

Part SheetParts::BalancePart() {
    std::vector<std::string> elements, modalities;
    for (std::size_t i = 0; i < kElementNames.size(); ++i) {
        elements.push_back(std::string(kElementNames[i]) + " " +
                           std::to_string(m_c.balance.elements[i]));
    }
    for (std::size_t i = 0; i < kModalityNames.size(); ++i) {
        modalities.push_back(std::string(kModalityNames[i]) + " " +
                             std::to_string(m_c.balance.modalities[i]));
    }
    int left = 0, right = 0;
    for (const auto& e : elements) left = std::max(left, Width(m_text, e));
    for (const auto& m : modalities) right = std::max(right, Width(m_text, m));
    Part part;
    const std::string_view heading = BalanceHeadingOf(m_c);
    part.width = std::max(left + 2 * m_gap + right, Width(m_bold, heading));
    part.height = HeadingHeight() + 4 * m_line;
    part.draw = [=, this](Point at) {
        Text(m_bold, at, heading);
        const int top = at.y + HeadingHeight();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            Text(m_text, {at.x, top + static_cast<int>(i) * m_line}, elements[i]);
        }
        for (std::size_t i = 0; i < modalities.size(); ++i) {
            Text(m_text, {at.x + left + 2 * m_gap, top + static_cast<int>(i) * m_line},
                 modalities[i]);
        }
    };
    return part;
}

Part SheetParts::Grid() {
    const int n = static_cast<int>(m_c.gridBodies.size());
    int glyphs = 0;
    for (const std::string& g : m_c.gridGlyphs) glyphs = std::max(glyphs, InkWidth(g));
    for (const std::string& g : m_c.aspectGlyphs) glyphs = std::max(glyphs, InkWidth(g));
    const int mark = Width(m_text, kSheetApplying) + m_pad;
    int orbs = Width(m_text, kNarrowOrb);
    for (const ChartAspect& a : m_c.aspects) orbs = std::max(orbs, Width(m_text, OrbText(a.orb)));
    const int cell = std::max(orbs, glyphs + m_pad + mark) + 2 * m_pad;
    const int rowHeight = 2 * m_line + 2 * m_pad;
    Part part;
    part.width = std::max(n * cell + 1, Width(m_bold, kSheetAspectsHeading));
    part.height = HeadingHeight() + (n > 0 ? n * rowHeight + 1 : m_line);
    part.draw = [=, this](Point at) {
        Text(m_bold, at, kSheetAspectsHeading);
        const int top = at.y + HeadingHeight();
        if (n == 0) {
            Text(m_text, {at.x, top}, kSheetNoAspects);
            return;
        }
        const auto index = [this](int body) {
            return static_cast<int>(std::find(m_c.gridBodies.begin(), m_c.gridBodies.end(), body) -
                                    m_c.gridBodies.begin());
        };
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j <= i; ++j) {
                const Point corner{at.x + j * cell, top + i * rowHeight};
                m_s.Rectangle(corner, {corner.x + cell, corner.y + rowHeight});
            }
            GlyphCentred({at.x + i * cell + cell / 2, top + i * rowHeight + rowHeight / 2},
                         m_c.gridGlyphs[static_cast<std::size_t>(i)]);
        }
        const Colour ink = m_s.Foreground();
        for (std::size_t k = 0; k < m_c.aspects.size(); ++k) {
            const ChartAspect& a = m_c.aspects[k];
            const int row = std::max(index(a.bodyA), index(a.bodyB));
            const int col = std::min(index(a.bodyA), index(a.bodyB));
            const int left = at.x + col * cell + m_pad, y = top + row * rowHeight + m_pad;
            const std::string_view as = a.applying ? kSheetApplying : kSheetSeparating;
            const std::string& glyph = m_c.aspectGlyphs[k];
            const int first = (glyph.empty() ? Width(m_text, a.abbrev) : InkWidth(glyph)) + m_pad +
                              Width(m_text, as);
            const int x = left + (cell - 2 * m_pad - first) / 2;
            m_s.SetForeground(m_c.aspectColours[k]);
            if (glyph.empty()) {
                Text(m_text, {x, y}, a.abbrev);
            } else {
                Glyph(x, y + m_textHeight / 2, glyph);
            }
            m_s.SetForeground(ink);
            Text(m_text, {x + first - Width(m_text, as), y}, as);
            const std::string orb = OrbText(a.orb);
            Text(m_text, {left + (cell - 2 * m_pad - Width(m_text, orb)) / 2, y + m_line}, orb);
        }
    };
    return part;
}

// Where each part goes: down the area's height from its top-left corner, a new column where
// `breaks` asks for one (bit k: before part k + 1) and where a part would pass the area's bottom.
std::vector<Point> Flow(const std::vector<Part>& parts, Box area, int line, unsigned breaks) {
    std::vector<Point> at;
    int x = area.left, y = area.top, columnWidth = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const Part& p = parts[k];
        const bool asked = k > 0 && ((breaks >> (k - 1)) & 1U) != 0;
        if (y > area.top && (asked || y + p.height > area.bottom)) {
            x += columnWidth + line + line / 2;
            y = area.top;
            columnWidth = 0;
        }
        at.push_back({x, y});
        y += p.height + line;
        columnWidth = std::max(columnWidth, p.width);
    }
    return at;
}

Box ExtentOf(const std::vector<Part>& parts, const std::vector<Point>& at) {
    Box extent;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        extent =
            extent.United({at[i].x, at[i].y, at[i].x + parts[i].width, at[i].y + parts[i].height});
    }
    return extent;
}

// Keeps the surface's font and colour across a measure or a drawing.
class KeepLook {
public:
    explicit KeepLook(Surface& s) : m_s(s), m_font(s.Font()), m_colour(s.Foreground()) {}
    ~KeepLook() {
        m_s.SetFont(m_font);
        m_s.SetForeground(m_colour);
    }
    KeepLook(const KeepLook&) = delete;
    KeepLook& operator=(const KeepLook&) = delete;

private:
    Surface& m_s;
    FontSpec m_font;
    Colour m_colour;
};

// Places the parts in `area`: of the ways of breaking them into columns in their order, the one
// of fewest columns that fits the area, else the plain flow down the area's height.
std::vector<Point> Place(const std::vector<Part>& parts, Box area, int line) {
    const unsigned ways = parts.empty() ? 1U : 1U << (parts.size() - 1);
    std::vector<unsigned> order(ways);
    for (unsigned b = 0; b < ways; ++b) order[b] = b;
    std::stable_sort(order.begin(), order.end(),
                     [](unsigned a, unsigned b) { return std::popcount(a) < std::popcount(b); });
    for (unsigned breaks : order) {
        std::vector<Point> at = Flow(parts, area, line, breaks);
        const Box extent = ExtentOf(parts, at);
        if (extent.right <= area.right && extent.bottom <= area.bottom) return at;
    }
    return Flow(parts, area, line, 0);
}

}  // namespace

Box SheetExtent(Surface& surface, const SheetContent& content, double points, Box area) {
    KeepLook keep(surface);
    SheetParts sheet(surface, content, points);
    const std::vector<Part> parts = sheet.All();
    return ExtentOf(parts, Place(parts, area, sheet.Line()));
}

double SheetTextPoints(Surface& surface, const SheetContent& content, Box area) {
    constexpr double kStep = 0.5;
    for (double points = kSheetMaxPoints; points > kSheetMinPoints; points -= kStep) {
        const Box extent = SheetExtent(surface, content, points, area);
        if (extent.right <= area.right && extent.bottom <= area.bottom) return points;
    }
    return kSheetMinPoints;
}

void DrawChartSheet(Surface& surface, const SheetContent& content, double points, Box area) {
    KeepLook keep(surface);
    surface.SetForeground(kBlack);
    surface.SetFilled(false);
    SheetParts sheet(surface, content, points);
    const std::vector<Part> parts = sheet.All();
    const std::vector<Point> at = Place(parts, area, sheet.Line());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A part that would run out of the area is left out rather than drawn over the wheel.
        const Box box{at[i].x, at[i].y, at[i].x + parts[i].width, at[i].y + parts[i].height};
        if (box.right <= area.right && box.bottom <= area.bottom) parts[i].draw(at[i]);
    }
}

void DrawWheelAndSheet(Surface& surface, const chartdata::ChartState& charts, RenderState& state,
                       int slot) {
    const int width = surface.Width(), height = surface.Height();
    const int margin = std::max(8, std::min(width, height) / 40);
    std::optional<SheetContent> content;
    RunDrawingStep(state, kTaskSheet, [&] {
        AspectTable table;
        LoadWheelAspects(charts, state, table);
        content = MakeSheet(charts, state, table, slot);
    });
    // A landscape page has the wheel at its right, as high as the page but at most
    // kSheetWheelShare of its width, with room above it for the chart holder's name and the
    // polar note; the sheet fills the rest. A square or upright page has the wheel across its
    // top half and the sheet below.
    const bool landscape = width * 4 >= height * 5;
    Box wheelBox, area;
    if (landscape) {
        const int side = std::max(
            1,
            std::min(height - kTitleRoom, static_cast<int>(std::floor(width * kSheetWheelShare))));
        const int top = std::max(0, (height - side - kTitleRoom) / 2);
        // A box higher than wide: the wheel, laid out by its width, leaves the room above it.
        wheelBox = {width - side, top, width, std::min(height, top + side + kTitleRoom)};
        area = {margin, margin, wheelBox.left - margin, height - margin};
    } else {
        const int side = std::min(width, height / 2);
        wheelBox = {0, 0, width, side};
        area = {margin, side + margin, width - margin, height - margin};
    }
    {
        SurfaceRegion wheel(surface, wheelBox);
        WheelMemory memory;
        DrawWheel(wheel, charts, state, memory, slot);
    }
    if (!content) return;
    RunDrawingStep(state, kTaskSheet, [&] {
        DrawChartSheet(surface, *content, SheetTextPoints(surface, *content, area), area);
    });
}

}  // namespace rdisc::render
