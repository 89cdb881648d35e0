#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/Surface.h"

namespace rdisc::testsupport {

// One recorded drawing primitive with the surface state it was drawn in.
struct DrawRecord {
    std::string op;                     // "Line", "Circle", "TextAt", … (the primitive's name)
    std::vector<render::Point> points;  // the primitive's points in call order
    std::vector<int> values;            // radii and half-axes, in call order
    double startDeg = 0.0;              // FillPie only: screen degrees
    double endDeg = 0.0;                // FillPie only: screen degrees
    std::string text;                   // TextAt only: the raw single-byte text
    render::Colour colour = 0;          // the foreground, or the fill colour of FillPie/FillDisc
    render::Colour fillColour = 0;      // the fill colour in force
    bool filled = false;                // whether fill was on
    render::Layer layer = render::Layer::Persistent;
    render::DrawMode mode = render::DrawMode::Copy;
    render::FontSpec font;  // the font in force
    int penWidth = 1;
};

// A drawing surface for tests: it draws nothing and writes one transcript line per primitive,
// with integer coordinates, plus a structured record. Its text metrics are fixed, so tests can
// compute every text position by hand:
//   TextWidth(t)  = lrint(8 × length(t) × size / 10) pixels  (8 px per character at 10 pt),
//   TextHeight(t) = lrint(16 × size / 10) pixels              (16 px at 10 pt, any text),
// with size the current font's point size and lrint rounding halves to even.
//
// Transcript lines (bytes outside 0x20-0x7E inside texts are written as \xNN):
//   Clear | ClearTemporary
//   Line x1,y1 x2,y2
//   Circle x,y r          Ellipse x,y rx ry       Rectangle x1,y1 x2,y2
//   Polygon x,y x,y …     Polyline x,y x,y …
//   FillPie x,y r start end #BBGGRR   (angles with up to 3 decimals)
//   FillDisc x,y r #BBGGRR
//   TextAt x,y "text"
class RecordingSurface : public render::Surface {
public:
    // Makes a surface of `width` × `height` pixels (negative values are taken as 0).
    RecordingSurface(int width, int height);

    // Returns the transcript, one line per primitive, oldest first.
    const std::vector<std::string>& Transcript() const { return m_lines; }
    // Returns the structured records, one per transcript line.
    const std::vector<DrawRecord>& Records() const { return m_records; }
    // Returns the records whose op equals `op`, oldest first.
    std::vector<DrawRecord> RecordsOf(std::string_view op) const;
    // Returns the number of records whose op equals `op`.
    int CountOf(std::string_view op) const;
    // Forgets the transcript and records (the surface state stays).
    void ResetTranscript();
    // Changes the drawable size (negative values are taken as 0).
    void Resize(int width, int height);

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void SetLayer(render::Layer layer) override { m_layer = layer; }
    render::Layer CurrentLayer() const override { return m_layer; }
    void Clear() override;
    void ClearTemporary() override;
    void SetDrawMode(render::DrawMode mode) override { m_mode = mode; }
    render::DrawMode CurrentDrawMode() const override { return m_mode; }
    void SetForeground(render::Colour colour) override { m_foreground = colour; }
    render::Colour Foreground() const override { return m_foreground; }
    void SetBackground(render::Colour colour) override { m_background = colour; }
    render::Colour Background() const override { return m_background; }
    void SetFillColour(render::Colour colour) override { m_fillColour = colour; }
    void SetFilled(bool filled) override { m_filled = filled; }
    void SetFillMode(render::FillMode mode) override { m_fillMode = mode; }
    void SetPenWidth(int pixels) override { m_penWidth = pixels < 1 ? 1 : pixels; }
    void Line(render::Point from, render::Point to) override;
    void Circle(render::Point centre, int radius) override;
    void Ellipse(render::Point centre, int rx, int ry) override;
    void Rectangle(render::Point topLeft, render::Point bottomRight) override;
    void Polygon(std::span<const render::Point> points) override;
    void Polyline(std::span<const render::Point> points) override;
    void FillPie(render::Point centre, int radius, double startDeg, double endDeg,
                 render::Colour colour) override;
    void FillDisc(render::Point centre, int radius, render::Colour colour) override;
    void SetFont(const render::FontSpec& font) override { m_font = font; }
    render::FontSpec Font() const override { return m_font; }
    void TextAt(render::Point topLeft, std::string_view text) override;
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;

    // Returns the fill rule in force.
    render::FillMode CurrentFillMode() const { return m_fillMode; }

private:
    DrawRecord MakeRecord(std::string op) const;
    void Add(DrawRecord record, std::string line);

    int m_width = 0;
    int m_height = 0;
    render::Layer m_layer = render::Layer::Persistent;
    render::DrawMode m_mode = render::DrawMode::Copy;
    render::Colour m_foreground = render::kBlack;
    render::Colour m_background = render::kWhite;
    render::Colour m_fillColour = render::kBlack;
    bool m_filled = false;
    render::FillMode m_fillMode = render::FillMode::Alternate;
    int m_penWidth = 1;
    render::FontSpec m_font;
    std::vector<std::string> m_lines;
    std::vector<DrawRecord> m_records;
};

}  // namespace rdisc::testsupport
