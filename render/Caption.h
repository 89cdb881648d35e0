#pragma once

#include <string>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "render/Surface.h"

namespace rdisc::render {

// Returns the lines of a picture's caption for `chart`, each preceded by one blank as the
// window's birth data are: the name; date, time and zone; place, longitude and latitude; the
// house system and the zodiac ("Placidus houses, tropical zodiac"; a sidereal zodiac names its
// ayanamsa). Single-byte Windows-1252, fields trimmed.
std::vector<std::string> CaptionLines(const chartdata::ChartRecord& chart);

// Returns the height of the caption block of `lines` on `surface`, pixels: the lines in the
// text face at the caption's size with a margin above and below.
int CaptionHeight(Surface& surface, const std::vector<std::string>& lines);

// Draws the caption block of `lines` in black, its top at `top` pixels, the lines at the left in
// the text face (whatever bytes they hold); the surface's font and colour are left as they were.
void DrawCaption(Surface& surface, const std::vector<std::string>& lines, int top);

// A view of the top `height` pixels of another surface: it reports that height and draws
// everything else on the surface it views, so a drawing laid out by the surface's size leaves
// the rest free (for a caption below it).
class SurfaceTop : public Surface {
public:
    // Views `surface` (which must outlive the view) down to `height` pixels (clamped to
    // 0 … its height).
    SurfaceTop(Surface& surface, int height);

    int Width() const override { return m_surface.Width(); }
    int Height() const override { return m_height; }
    void SetLayer(Layer layer) override { m_surface.SetLayer(layer); }
    Layer CurrentLayer() const override { return m_surface.CurrentLayer(); }
    void Clear() override { m_surface.Clear(); }
    void ClearTemporary() override { m_surface.ClearTemporary(); }
    void SetDrawMode(DrawMode mode) override { m_surface.SetDrawMode(mode); }
    DrawMode CurrentDrawMode() const override { return m_surface.CurrentDrawMode(); }
    void SetForeground(Colour colour) override { m_surface.SetForeground(colour); }
    Colour Foreground() const override { return m_surface.Foreground(); }
    void SetBackground(Colour colour) override { m_surface.SetBackground(colour); }
    Colour Background() const override { return m_surface.Background(); }
    void SetFillColour(Colour colour) override { m_surface.SetFillColour(colour); }
    void SetFilled(bool filled) override { m_surface.SetFilled(filled); }
    void SetFillMode(FillMode mode) override { m_surface.SetFillMode(mode); }
    void SetPenWidth(int pixels) override { m_surface.SetPenWidth(pixels); }
    void Line(Point from, Point to) override { m_surface.Line(from, to); }
    void Circle(Point centre, int radius) override { m_surface.Circle(centre, radius); }
    void Ellipse(Point centre, int rx, int ry) override { m_surface.Ellipse(centre, rx, ry); }
    void Rectangle(Point topLeft, Point bottomRight) override {
        m_surface.Rectangle(topLeft, bottomRight);
    }
    void Polygon(std::span<const Point> points) override { m_surface.Polygon(points); }
    void Polyline(std::span<const Point> points) override { m_surface.Polyline(points); }
    void FillPie(Point centre, int radius, double startDeg, double endDeg, Colour colour) override {
        m_surface.FillPie(centre, radius, startDeg, endDeg, colour);
    }
    void FillDisc(Point centre, int radius, Colour colour) override {
        m_surface.FillDisc(centre, radius, colour);
    }
    void SetFont(const FontSpec& font) override { m_surface.SetFont(font); }
    FontSpec Font() const override { return m_surface.Font(); }
    void TextAt(Point topLeft, std::string_view text) override { m_surface.TextAt(topLeft, text); }
    int TextWidth(std::string_view text) const override { return m_surface.TextWidth(text); }
    int TextHeight(std::string_view text) const override { return m_surface.TextHeight(text); }

private:
    Surface& m_surface;
    int m_height;
};

}  // namespace rdisc::render
