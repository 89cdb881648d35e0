#pragma once

#include "render/Surface.h"

namespace rdisc::render {

// A drawing surface that hands every call to another surface: the base of views and layers over
// a surface (a part of a picture, a text layout, an ink recorder), which override only the calls
// they change. Whatever they do not override, measures included, stays the target's own.
class ForwardingSurface : public Surface {
public:
    // Draws on `target` (not owned; it must outlive this surface).
    explicit ForwardingSurface(Surface& target) : m_target(target) {}

    int Width() const override { return m_target.Width(); }
    int Height() const override { return m_target.Height(); }
    void SetLayer(Layer layer) override { m_target.SetLayer(layer); }
    Layer CurrentLayer() const override { return m_target.CurrentLayer(); }
    void Clear() override { m_target.Clear(); }
    void ClearTemporary() override { m_target.ClearTemporary(); }
    void SetDrawMode(DrawMode mode) override { m_target.SetDrawMode(mode); }
    DrawMode CurrentDrawMode() const override { return m_target.CurrentDrawMode(); }
    void SetForeground(Colour colour) override { m_target.SetForeground(colour); }
    Colour Foreground() const override { return m_target.Foreground(); }
    void SetBackground(Colour colour) override { m_target.SetBackground(colour); }
    Colour Background() const override { return m_target.Background(); }
    void SetFillColour(Colour colour) override { m_target.SetFillColour(colour); }
    void SetFilled(bool filled) override { m_target.SetFilled(filled); }
    void SetFillMode(FillMode mode) override { m_target.SetFillMode(mode); }
    void SetPenWidth(int pixels) override { m_target.SetPenWidth(pixels); }
    void Line(Point from, Point to) override { m_target.Line(from, to); }
    void Circle(Point centre, int radius) override { m_target.Circle(centre, radius); }
    void Ellipse(Point centre, int rx, int ry) override { m_target.Ellipse(centre, rx, ry); }
    void Rectangle(Point topLeft, Point bottomRight) override {
        m_target.Rectangle(topLeft, bottomRight);
    }
    void Polygon(std::span<const Point> points) override { m_target.Polygon(points); }
    void Polyline(std::span<const Point> points) override { m_target.Polyline(points); }
    void FillPie(Point centre, int radius, double startDeg, double endDeg, Colour colour) override {
        m_target.FillPie(centre, radius, startDeg, endDeg, colour);
    }
    void FillDisc(Point centre, int radius, Colour colour) override {
        m_target.FillDisc(centre, radius, colour);
    }
    void SetFont(const FontSpec& font) override { m_target.SetFont(font); }
    FontSpec Font() const override { return m_target.Font(); }
    void TextAt(Point topLeft, std::string_view text) override { m_target.TextAt(topLeft, text); }
    int TextWidth(std::string_view text) const override { return m_target.TextWidth(text); }
    int TextHeight(std::string_view text) const override { return m_target.TextHeight(text); }
    Box TextInk(std::string_view text) const override { return m_target.TextInk(text); }
    double PixelRatio() const override { return m_target.PixelRatio(); }

protected:
    Surface& Target() const { return m_target; }

private:
    Surface& m_target;
};

}  // namespace rdisc::render
