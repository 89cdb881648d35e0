#include "render/InkCheck.h"

#include <algorithm>
#include <cmath>

#include "chartdata/Tokenize.h"

namespace rdisc::render {

using chartdata::QuotedBytes;

namespace {

// Returns true when the segment from `a` to `b` passes through the inside of `box` (the
// pixels' area; a line along the box's outer edge touches no ink pixel). The label layout has a
// test of its own of the same shape (LabelLayout.cpp): this check measures the layout, so it
// shares none of the layout's code, and a fault in one cannot hide in the other.
bool SegmentCrossesBox(Point a, Point b, const Box& box) {
    // Liang-Barsky clipping of the segment against the box shrunk by half a pixel, the
    // line's own half width.
    const double x0 = a.x, y0 = a.y, dx = b.x - a.x, dy = b.y - a.y;
    const double left = box.left - 0.5, right = box.right - 0.5;
    const double top = box.top - 0.5, bottom = box.bottom - 0.5;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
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

// Returns true when the circle runs through the inside of `box`: its centre line. (The layout
// keeps half a pixel more room around a circle, its own stroke.)
bool CircleCrossesBox(const InkCircle& c, const Box& box) {
    const double left = box.left, right = box.right - 1.0, top = box.top, bottom = box.bottom - 1.0;
    const double nx = std::clamp<double>(c.centre.x, left, right);
    const double ny = std::clamp<double>(c.centre.y, top, bottom);
    const double nearest = std::hypot(nx - c.centre.x, ny - c.centre.y);
    const double fx = std::max(std::abs(left - c.centre.x), std::abs(right - c.centre.x));
    const double fy = std::max(std::abs(top - c.centre.y), std::abs(bottom - c.centre.y));
    const double farthest = std::hypot(fx, fy);
    return nearest < c.radius && c.radius < farthest;
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Returns true when line or circle `index` (of the lines or circles, by `lines`) lies hidden
// under a cover drawn after it and before text `text` that holds the text's ink.
bool Hidden(const InkRecorder& r, int text, int index, bool lines) {
    const Box& ink = r.Texts()[static_cast<std::size_t>(text)].ink;
    for (const InkCover& c : r.Covers()) {
        const int before = lines ? c.linesBefore : c.circlesBefore;
        if (index < before && c.textsBefore <= text && Inside(ink, c.box)) return true;
    }
    return false;
}

bool OwnLine(const InkText& t, const InkLine& line) {
    const int mx = line.from.x + (line.to.x - line.from.x) / 2;
    const int my = line.from.y + (line.to.y - line.from.y) / 2;
    return mx >= t.ink.left - 1 && mx <= t.ink.right && my >= t.ink.top - 1 && my <= t.ink.bottom;
}

}  // namespace

bool InkRecorder::Recorded() const {
    return Target().CurrentLayer() == Layer::Persistent &&
           Target().CurrentDrawMode() == DrawMode::Copy;
}

void InkRecorder::Clear() {
    Target().Clear();
    m_texts.clear();
    m_lines.clear();
    m_circles.clear();
    m_covers.clear();
    m_lastWasLine = false;
}

void InkRecorder::Line(Point from, Point to) {
    Target().Line(from, to);
    if (!Recorded()) return;
    m_lines.push_back({from, to});
    m_lastWasLine = true;
}

void InkRecorder::Circle(Point centre, int radius) {
    Target().Circle(centre, radius);
    m_lastWasLine = false;
    if (!Recorded() || radius <= 0) return;
    m_circles.push_back({centre, radius});
}

void InkRecorder::Rectangle(Point topLeft, Point bottomRight) {
    Target().Rectangle(topLeft, bottomRight);
    m_lastWasLine = false;
    if (!Recorded() || !m_filled) return;
    const Box box{std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
                  std::max(topLeft.x, bottomRight.x) + 1, std::max(topLeft.y, bottomRight.y) + 1};
    m_covers.push_back({box, static_cast<int>(m_lines.size()), static_cast<int>(m_circles.size()),
                        static_cast<int>(m_texts.size())});
}

void InkRecorder::TextAt(Point topLeft, std::string_view text) {
    Target().TextAt(topLeft, text);
    const bool afterLine = m_lastWasLine;
    m_lastWasLine = false;
    if (!Recorded()) return;
    const Box ink = Target().TextInk(text);
    if (ink.Empty()) return;
    InkText t{std::string(text), Target().Font(), ink.Moved(topLeft.x, topLeft.y), -1};
    if (afterLine && !m_lines.empty()) t.lineBefore = static_cast<int>(m_lines.size()) - 1;
    m_texts.push_back(std::move(t));
}

std::vector<Overlap> FindOverlaps(const InkRecorder& recorder, int width, int height) {
    std::vector<Overlap> out;
    const auto& texts = recorder.Texts();
    const auto& lines = recorder.Lines();
    const auto& circles = recorder.Circles();
    const Box picture{0, 0, width, height};
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        const InkText& t = texts[static_cast<std::size_t>(i)];
        const Box& a = t.ink;
        if (a.left < picture.left || a.top < picture.top || a.right > picture.right ||
            a.bottom > picture.bottom) {
            out.push_back({OverlapKind::OutsidePicture, i, -1});
        }
        for (int j = i + 1; j < static_cast<int>(texts.size()); ++j) {
            if (a.Intersects(texts[static_cast<std::size_t>(j)].ink)) {
                out.push_back({OverlapKind::TextOverText, i, j});
            }
        }
        for (int j = 0; j < static_cast<int>(lines.size()); ++j) {
            const InkLine& line = lines[static_cast<std::size_t>(j)];
            if (j == t.lineBefore && OwnLine(t, line)) continue;
            if (SegmentCrossesBox(line.from, line.to, a) && !Hidden(recorder, i, j, true)) {
                out.push_back({OverlapKind::TextOverLine, i, j});
            }
        }
        for (int j = 0; j < static_cast<int>(circles.size()); ++j) {
            if (CircleCrossesBox(circles[static_cast<std::size_t>(j)], a) &&
                !Hidden(recorder, i, j, false)) {
                out.push_back({OverlapKind::TextOverCircle, i, j});
            }
        }
    }
    return out;
}

std::string DescribeOverlap(const InkRecorder& recorder, const Overlap& o) {
    const InkText& t = recorder.Texts().at(static_cast<std::size_t>(o.text));
    const std::string at = " at " + std::to_string(t.ink.left) + "," + std::to_string(t.ink.top);
    switch (o.kind) {
        case OverlapKind::TextOverText:
            return QuotedBytes(t.text) + " over " +
                   QuotedBytes(recorder.Texts().at(static_cast<std::size_t>(o.other)).text) + at;
        case OverlapKind::TextOverLine: {
            const InkLine& l = recorder.Lines().at(static_cast<std::size_t>(o.other));
            return QuotedBytes(t.text) + " over the line " + std::to_string(l.from.x) + "," +
                   std::to_string(l.from.y) + " " + std::to_string(l.to.x) + "," +
                   std::to_string(l.to.y) + at;
        }
        case OverlapKind::TextOverCircle: {
            const InkCircle& c = recorder.Circles().at(static_cast<std::size_t>(o.other));
            return QuotedBytes(t.text) + " over the circle of radius " + std::to_string(c.radius) +
                   at;
        }
        case OverlapKind::OutsidePicture:
            return QuotedBytes(t.text) + " leaves the picture" + at;
    }
    return {};
}

}  // namespace rdisc::render
