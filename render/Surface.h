#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rdisc::render {

// A pixel position on the drawing surface: x grows to the right, y grows downwards, origin at
// the top-left corner of the drawable area.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A pixel rectangle: left and top inclusive, right and bottom exclusive, so its width is
// right − left. A box with no area is empty.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    // Returns true when this box and `other` share at least one pixel.
    bool Intersects(const Box& other) const {
        return !Empty() && !other.Empty() && left < other.right && other.left < right &&
               top < other.bottom && other.top < bottom;
    }
    // Returns the smallest box holding this one and `other` (an empty box adds nothing).
    Box United(const Box& other) const {
        if (other.Empty()) return *this;
        if (Empty()) return other;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    // Returns this box moved by `d` pixels.
    Box Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const Box&, const Box&) = default;
};

// A colour as 0x00BBGGRR: red in the low byte, then green, then blue; the top byte is 0.
using Colour = std::uint32_t;

// Builds a colour from its red, green and blue parts (each 0-255).
constexpr Colour MakeColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Colour{red} | (Colour{green} << 8) | (Colour{blue} << 16);
}

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;

// Where drawing goes. The persistent layer keeps the wheel; the temporary layer lies above it
// and holds transient marks (a rubber band, a midpoint fan) that are erased without a redraw.
enum class Layer { Persistent, Temporary };

// How pixels are combined: Copy paints the colour, Xor inverts the pixels under the pen (so
// drawing the same line twice erases it; the colour is ignored).
enum class DrawMode { Copy, Xor };

// Polygon fill rule: Alternate (even-odd) or Winding (non-zero).
enum class FillMode { Alternate, Winding };

// A font request. `glyphFont` marks the symbol font: its single-byte codes (by the configured
// glyph code bases) are drawn as astrological symbols, all other text as Windows-1252.
struct FontSpec {
    std::string face;          // face name; empty = the surface's default face
    double sizePoints = 10.0;  // point size at 96 dots per inch (1 pt = 96/72 px)
    bool bold = false;
    bool italic = false;
    int charset = 0;         // character set number of the settings files; 0 = Windows-1252
    bool glyphFont = false;  // true = the symbol font (single-byte glyph codes)
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The drawing surface of a wheel: lines, circles, pies, polygons, text and colours in pixels.
// It knows nothing of wheels or planets. The window, the image export and the tests each
// implement it. All coordinates are integer pixels; all texts are single-byte Windows-1252
// (or glyph codes while the glyph font is selected).
//
// State (current layer, draw mode, colours, fill, pen width, font) persists until changed.
// Outlines and text use the foreground colour; closed shapes are filled with the fill colour
// when fill is on, before their outline is drawn.
class Surface {
public:
    virtual ~Surface() = default;

    // Returns the width of the drawable area in pixels (>= 0).
    virtual int Width() const = 0;
    // Returns the height of the drawable area in pixels (>= 0).
    virtual int Height() const = 0;

    // Selects the layer that later primitives draw on.
    virtual void SetLayer(Layer layer) = 0;
    // Returns the layer that primitives draw on.
    virtual Layer CurrentLayer() const = 0;
    // Erases both layers: the persistent one to the background colour, the temporary one to
    // transparent.
    virtual void Clear() = 0;
    // Erases only the temporary layer.
    virtual void ClearTemporary() = 0;

    // Selects copy or XOR drawing for later primitives.
    virtual void SetDrawMode(DrawMode mode) = 0;
    // Returns the current draw mode.
    virtual DrawMode CurrentDrawMode() const = 0;

    // Sets the colour of outlines and text (0x00BBGGRR).
    virtual void SetForeground(Colour colour) = 0;
    // Returns the colour of outlines and text (0x00BBGGRR).
    virtual Colour Foreground() const = 0;
    // Sets the background colour that Clear paints (0x00BBGGRR).
    virtual void SetBackground(Colour colour) = 0;
    // Returns the background colour (0x00BBGGRR).
    virtual Colour Background() const = 0;
    // Sets the colour that fills closed shapes while fill is on (0x00BBGGRR).
    virtual void SetFillColour(Colour colour) = 0;
    // Switches the filling of closed shapes (circle, ellipse, rectangle, polygon) on or off.
    virtual void SetFilled(bool filled) = 0;
    // Sets the polygon fill rule.
    virtual void SetFillMode(FillMode mode) = 0;
    // Sets the pen width in pixels (>= 1; smaller values are taken as 1).
    virtual void SetPenWidth(int pixels) = 0;

    // Draws a line from `from` to `to`, both end points included.
    virtual void Line(Point from, Point to) = 0;
    // Draws a circle of `radius` pixels around `centre` (radius <= 0 draws nothing).
    virtual void Circle(Point centre, int radius) = 0;
    // Draws an axis-aligned ellipse with half-axes `rx`, `ry` pixels around `centre`.
    virtual void Ellipse(Point centre, int rx, int ry) = 0;
    // Draws the axis-aligned rectangle with corners `topLeft` and `bottomRight` (inclusive).
    virtual void Rectangle(Point topLeft, Point bottomRight) = 0;
    // Draws the closed polygon through `points` (filled by the fill rule when fill is on).
    virtual void Polygon(std::span<const Point> points) = 0;
    // Draws the open line through `points`, never filled.
    virtual void Polyline(std::span<const Point> points) = 0;
    // Fills a pie sector of `radius` around `centre` in `colour`, with no outline, independent
    // of the fill settings. Angles are screen degrees: 0 = three o'clock, growing
    // counter-clockwise on the screen (90 = twelve o'clock); the sector runs counter-clockwise
    // from `startDeg` to `endDeg` (end < start wraps through 360). A wheel angle a (0 = nine
    // o'clock, also counter-clockwise) is screen angle a + 180.
    virtual void FillPie(Point centre, int radius, double startDeg, double endDeg,
                         Colour colour) = 0;
    // Fills the disc of `radius` around `centre` in `colour`, with no outline.
    virtual void FillDisc(Point centre, int radius, Colour colour) = 0;

    // Selects the font for later text and text measures.
    virtual void SetFont(const FontSpec& font) = 0;
    // Returns the current font.
    virtual FontSpec Font() const = 0;
    // Draws `text` in the foreground colour with its box's top-left corner at `topLeft`.
    virtual void TextAt(Point topLeft, std::string_view text) = 0;
    // Returns the width of `text` in the current font, in pixels (0 for an empty text).
    virtual int TextWidth(std::string_view text) const = 0;
    // Returns the height of `text`'s line box in the current font, in pixels.
    virtual int TextHeight(std::string_view text) const = 0;
    // Returns the box of the pixels that `text` paints in the current font (its ink), relative to
    // the top-left corner of its text box; empty for a text that paints nothing. Layouts that
    // keep texts apart measure with it, since a glyph's ink may be much smaller than its box.
    // This default takes the whole text box.
    // Returns how many pixels of this surface stand for one pixel at 96 dots per inch (font
    // sizes and pen widths are multiplied by it): 1 unless the surface says otherwise. The wheel
    // measures its radius against its design radius in pixels at 96 dots per inch.
    virtual double PixelRatio() const { return 1.0; }
    virtual Box TextInk(std::string_view text) const {
        if (text.empty()) return {};
        return {0, 0, TextWidth(text), TextHeight(text)};
    }
};

}  // namespace rdisc::render
