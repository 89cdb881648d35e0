#pragma once

#include <vector>

#include "render/ForwardingSurface.h"

namespace rdisc::render {

// A view of a box of another surface: it reports the box's size and draws everything with the
// box's top-left corner as its origin, so a drawing laid out by the surface's size fills the box
// (a wheel beside its chart sheet). Clear and the measures stay the viewed surface's own.
class SurfaceRegion : public ForwardingSurface {
public:
    // Views `box` of `surface` (which must outlive the view).
    SurfaceRegion(Surface& surface, Box box) : ForwardingSurface(surface), m_box(box) {}

    int Width() const override { return m_box.right - m_box.left; }
    int Height() const override { return m_box.bottom - m_box.top; }
    void Line(Point from, Point to) override { Target().Line(On(from), On(to)); }
    void Circle(Point centre, int radius) override { Target().Circle(On(centre), radius); }
    void Ellipse(Point centre, int rx, int ry) override { Target().Ellipse(On(centre), rx, ry); }
    void Rectangle(Point topLeft, Point bottomRight) override {
        Target().Rectangle(On(topLeft), On(bottomRight));
    }
    void Polygon(std::span<const Point> points) override { Target().Polygon(On(points)); }
    void Polyline(std::span<const Point> points) override { Target().Polyline(On(points)); }
    void FillPie(Point centre, int radius, double startDeg, double endDeg, Colour colour) override {
        Target().FillPie(On(centre), radius, startDeg, endDeg, colour);
    }
    void FillDisc(Point centre, int radius, Colour colour) override {
        Target().FillDisc(On(centre), radius, colour);
    }
    void TextAt(Point topLeft, std::string_view text) override {
        Target().TextAt(On(topLeft), text);
    }

private:
    Point On(Point p) const { return {p.x + m_box.left, p.y + m_box.top}; }
    std::vector<Point> On(std::span<const Point> points) const {
        std::vector<Point> moved;
        moved.reserve(points.size());
        for (const Point& p : points) moved.push_back(On(p));
        return moved;
    }
    Box m_box;
};

}  // namespace rdisc::render
