#include <QPainterPath>
#include <QPolygon>
#include <cmath>

#include "platform/QtSurface.h"

namespace rdisc::platform {

namespace {

QPointF ToPointF(render::Point point) { return QPointF(point.x, point.y); }

QPolygonF ToPolygon(std::span<const render::Point> points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const render::Point& p : points) polygon.append(ToPointF(p));
    return polygon;
}

// Keeps absurd sizes from damaged records from stalling the rasteriser; no wheel comes near.
constexpr int kMaxRadius = 1 << 20;

}  // namespace

QColor ToQColor(render::Colour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QtPainterSurface::QtPainterSurface(const GlyphCodeBases& bases) : m_text(bases) {}

QtPainterSurface::~QtPainterSurface() = default;

void QtPainterSurface::SetLayer(render::Layer layer) {
    m_layer = layer;
    m_stateOf = nullptr;
}

void QtPainterSurface::SetDrawMode(render::DrawMode mode) {
    m_mode = mode;
    m_stateOf = nullptr;
}

void QtPainterSurface::SetForeground(render::Colour colour) {
    m_foreground = colour & 0xFFFFFF;
    m_stateOf = nullptr;
}

void QtPainterSurface::SetPenWidth(int pixels) {
    m_penWidth = pixels < 1 ? 1 : pixels;
    m_stateOf = nullptr;
}

QPainter* QtPainterSurface::Prepare() {
    QPainter* painter = LayerPainter();
    if (painter == nullptr || painter == m_stateOf) return painter;
    const bool xorMode = m_mode == render::DrawMode::Xor && SupportsXor();
    QColor colour = ToQColor(m_foreground);
    if (xorMode) {
        // White inverts the pixels under the pen (on the temporary layer: its XOR overlay).
        colour = QColor(255, 255, 255);
    }
    painter->setPen(QPen(colour, m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setCompositionMode(xorMode ? QPainter::RasterOp_SourceXorDestination
                                        : QPainter::CompositionMode_SourceOver);
    // Antialiased XOR would cover edge pixels partly and a second pass would not restore them.
    painter->setRenderHint(QPainter::Antialiasing, !xorMode);
    painter->setRenderHint(QPainter::TextAntialiasing, !xorMode);
    m_stateOf = painter;
    return painter;
}

void QtPainterSurface::ApplyBrush(QPainter& painter) {
    if (!m_filled) {
        painter.setBrush(Qt::NoBrush);
    } else if (m_mode == render::DrawMode::Xor && SupportsXor()) {
        painter.setBrush(painter.pen().color());
    } else {
        painter.setBrush(ToQColor(m_fillColour));
    }
}

void QtPainterSurface::Line(render::Point from, render::Point to) {
    if (QPainter* p = Prepare()) p->drawLine(ToPointF(from), ToPointF(to));
}

void QtPainterSurface::Circle(render::Point centre, int radius) { Ellipse(centre, radius, radius); }

void QtPainterSurface::Ellipse(render::Point centre, int rx, int ry) {
    if (rx <= 0 || ry <= 0 || rx > kMaxRadius || ry > kMaxRadius) return;
    if (QPainter* p = Prepare()) {
        ApplyBrush(*p);
        p->drawEllipse(ToPointF(centre), rx, ry);
    }
}

void QtPainterSurface::Rectangle(render::Point topLeft, render::Point bottomRight) {
    if (QPainter* p = Prepare()) {
        ApplyBrush(*p);
        p->drawRect(QRectF(ToPointF(topLeft), ToPointF(bottomRight)).normalized());
    }
}

void QtPainterSurface::Polygon(std::span<const render::Point> points) {
    if (points.empty()) return;
    if (QPainter* p = Prepare()) {
        ApplyBrush(*p);
        p->drawPolygon(ToPolygon(points),
                       m_fillMode == render::FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    }
}

void QtPainterSurface::Polyline(std::span<const render::Point> points) {
    if (points.empty()) return;
    if (QPainter* p = Prepare()) p->drawPolyline(ToPolygon(points));
}

void QtPainterSurface::FillPie(render::Point centre, int radius, double startDeg, double endDeg,
                               render::Colour colour) {
    if (radius <= 0 || radius > kMaxRadius || !std::isfinite(startDeg) || !std::isfinite(endDeg)) {
        return;
    }
    double span = std::fmod(endDeg - startDeg, 360.0);
    if (span < 0.0) span += 360.0;
    if (span == 0.0) return;
    QPainter* p = Prepare();
    if (p == nullptr) return;
    const QPointF c = ToPointF(centre);
    QPainterPath path(c);
    path.arcTo(QRectF(c.x() - radius, c.y() - radius, 2.0 * radius, 2.0 * radius), startDeg, span);
    path.closeSubpath();
    p->fillPath(path, m_mode == render::DrawMode::Xor && SupportsXor() ? p->pen().color()
                                                                       : ToQColor(colour));
}

void QtPainterSurface::FillDisc(render::Point centre, int radius, render::Colour colour) {
    if (radius <= 0 || radius > kMaxRadius) return;
    QPainter* p = Prepare();
    if (p == nullptr) return;
    const QPen pen = p->pen();
    p->setPen(Qt::NoPen);
    p->setBrush(m_mode == render::DrawMode::Xor && SupportsXor() ? pen.color() : ToQColor(colour));
    p->drawEllipse(ToPointF(centre), radius, radius);
    p->setPen(pen);
}

void QtPainterSurface::TextAt(render::Point topLeft, std::string_view text) {
    if (text.empty()) return;
    QPainter* p = Prepare();
    if (p == nullptr) return;
    // The painter is shifted half a pixel so lines sit on pixel centres; text boxes are aligned
    // on pixel edges, so the shift is taken back here.
    QtTextEngine::Draw(*p, QPointF(topLeft.x - 0.5, topLeft.y - 0.5), m_text.Layout(m_font, text),
                       TextAsPaths());
}

int QtPainterSurface::TextWidth(std::string_view text) const {
    if (text.empty()) return 0;
    return m_text.Layout(m_font, text).width;
}

int QtPainterSurface::TextHeight(std::string_view text) const {
    return m_text.Layout(m_font, text).height;
}

}  // namespace rdisc::platform
