#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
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

// Fills `path` in `colour` without antialiasing. Antialiased filling of wheel-sized areas costs
// 0.1-0.4 ms per shape on the raster engine; every filled area of the wheel (sign sectors, dial
// bands) has a circle or tick line drawn over its edges, and those are antialiased.
void FillAliased(QPainter& painter, const QPainterPath& path, const QColor& colour) {
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, colour);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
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

void QtPainterSurface::SetPixelRatio(double ratio) {
    m_text.SetPixelRatio(ratio);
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
    const double width = std::max(1.0, std::round(m_penWidth * m_text.PixelRatio()));
    painter->setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setCompositionMode(xorMode ? QPainter::RasterOp_SourceXorDestination
                                        : QPainter::CompositionMode_SourceOver);
    // Antialiased XOR would cover edge pixels partly and a second pass would not restore them.
    painter->setRenderHint(QPainter::Antialiasing, !xorMode);
    painter->setRenderHint(QPainter::TextAntialiasing, !xorMode);
    m_stateOf = painter;
    return painter;
}

void QtPainterSurface::FillShape(QPainter& painter, const QPainterPath& shape) {
    painter.setBrush(Qt::NoBrush);
    if (!m_filled) return;
    if (m_mode == render::DrawMode::Xor && SupportsXor()) {
        // One pass for inside and outline, so no pixel is inverted twice.
        painter.setBrush(painter.pen().color());
        return;
    }
    // The inside is filled aliased (fast); the antialiased outline drawn next covers its edge.
    FillAliased(painter, shape, ToQColor(m_fillColour));
}

void QtPainterSurface::Line(render::Point from, render::Point to) {
    if (QPainter* p = Prepare()) p->drawLine(ToPointF(from), ToPointF(to));
}

void QtPainterSurface::Circle(render::Point centre, int radius) { Ellipse(centre, radius, radius); }

void QtPainterSurface::Ellipse(render::Point centre, int rx, int ry) {
    if (rx <= 0 || ry <= 0 || rx > kMaxRadius || ry > kMaxRadius) return;
    if (QPainter* p = Prepare()) {
        QPainterPath shape;
        if (m_filled) shape.addEllipse(ToPointF(centre), rx, ry);
        FillShape(*p, shape);
        p->drawEllipse(ToPointF(centre), rx, ry);
    }
}

void QtPainterSurface::Rectangle(render::Point topLeft, render::Point bottomRight) {
    if (QPainter* p = Prepare()) {
        const QRectF rect = QRectF(ToPointF(topLeft), ToPointF(bottomRight)).normalized();
        QPainterPath shape;
        if (m_filled) shape.addRect(rect);
        FillShape(*p, shape);
        p->drawRect(rect);
    }
}

void QtPainterSurface::Polygon(std::span<const render::Point> points) {
    if (points.empty()) return;
    if (QPainter* p = Prepare()) {
        const QPolygonF polygon = ToPolygon(points);
        const Qt::FillRule rule =
            m_fillMode == render::FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill;
        QPainterPath shape;
        if (m_filled) {
            shape.addPolygon(polygon);
            shape.setFillRule(rule);
        }
        FillShape(*p, shape);
        p->drawPolygon(polygon, rule);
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
    const bool xorMode = m_mode == render::DrawMode::Xor && SupportsXor();
    FillAliased(*p, path, xorMode ? p->pen().color() : ToQColor(colour));
}

void QtPainterSurface::FillDisc(render::Point centre, int radius, render::Colour colour) {
    if (radius <= 0 || radius > kMaxRadius) return;
    QPainter* p = Prepare();
    if (p == nullptr) return;
    const bool xorMode = m_mode == render::DrawMode::Xor && SupportsXor();
    QPainterPath path;
    path.addEllipse(ToPointF(centre), radius, radius);
    FillAliased(*p, path, xorMode ? p->pen().color() : ToQColor(colour));
}

void QtPainterSurface::TextAt(render::Point topLeft, std::string_view text) {
    if (text.empty()) return;
    QPainter* p = Prepare();
    if (p == nullptr) return;
    // The painter is shifted half a pixel so lines sit on pixel centres; text boxes are aligned
    // on pixel edges, so the shift is taken back here.
    QtTextEngine::Draw(*p, QPointF(topLeft.x - 0.5, topLeft.y - 0.5), m_text.Layout(m_font, text),
                       TextMode());
}

int QtPainterSurface::TextWidth(std::string_view text) const {
    if (text.empty()) return 0;
    return m_text.Layout(m_font, text).width;
}

int QtPainterSurface::TextHeight(std::string_view text) const {
    return m_text.Layout(m_font, text).height;
}

render::Box QtPainterSurface::TextInk(std::string_view text) const {
    if (text.empty()) return {};
    const TextBox& box = m_text.Layout(m_font, text);
    QRectF ink;
    for (const TextPiece& piece : box.pieces) {
        if (piece.glyphs.glyphIndexes().isEmpty()) {
            if (piece.systemText.isEmpty()) continue;
            const QFontMetricsF metrics(piece.systemFont);
            ink |= metrics.tightBoundingRect(piece.systemText).translated(piece.systemBaseline);
            continue;
        }
        const QRawFont raw = piece.glyphs.rawFont();
        const QList<quint32> indexes = piece.glyphs.glyphIndexes();
        const QList<QPointF> positions = piece.glyphs.positions();
        // A synthetic bold outline is stroked half its width outside the glyph.
        const qreal grow = piece.syntheticBold ? raw.pixelSize() / 48.0 : 0.0;
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QRectF glyph = raw.boundingRect(indexes[i]).translated(positions[i]);
            if (glyph.isEmpty()) continue;
            ink |= glyph.adjusted(-grow, -grow, grow, grow);
        }
    }
    if (ink.isEmpty()) return {};
    // Antialiased edges paint the partly covered pixels too.
    return {static_cast<int>(std::floor(ink.left())), static_cast<int>(std::floor(ink.top())),
            static_cast<int>(std::ceil(ink.right())), static_cast<int>(std::ceil(ink.bottom()))};
}

}  // namespace rdisc::platform
