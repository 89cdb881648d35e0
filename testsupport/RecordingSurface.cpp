/*
 * Stands in for a drawing surface by writing down each drawing call instead of painting. A call
 * takes a DrawRecord with the current drawing state from MakeRecord, adds its own geometry and
 * passes it with a one-line text to Add. The records and the lines therefore run in parallel, with
 * the same index for the same call. Text sizes are computed from the font size alone, so layouts
 * come out the same whatever fonts a machine has.
 */
#include "testsupport/RecordingSurface.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "chartdata/Tokenize.h"

namespace rdisc::testsupport {

using render::Colour;
using render::Point;

namespace {

std::string PointText(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Only the low 24 bits are printed, always as six digits, so 0xFF becomes "#0000FF".
std::string ColourText(Colour c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(c & 0xFFFFFFu));
    return buffer;
}

// Rounds to three decimals and shortens the result: 45.5 goes from "45.500" to "45.5", and 90 from
// "90.000" over "90." to "90". The zero of "90" survives because the loop stops at the decimal
// point.
std::string AngleText(double degrees) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", degrees);
    std::string text = buffer;
    // Trailing zeros carry no information and would make table entries noisy.
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

int NonNegative(int value) { return value < 0 ? 0 : value; }

}  // namespace

RecordingSurface::RecordingSurface(int width, int height)
    : m_width(NonNegative(width)), m_height(NonNegative(height)) {}

// Returns copies in drawing order, which stay valid after the transcript is reset. The name must
// match exactly, including its case.
std::vector<DrawRecord> RecordingSurface::RecordsOf(std::string_view op) const {
    std::vector<DrawRecord> out;
    for (const auto& r : m_records) {
        if (r.op == op) out.push_back(r);
    }
    return out;
}

int RecordingSurface::CountOf(std::string_view op) const {
    int count = 0;
    for (const auto& r : m_records) {
        if (r.op == op) ++count;
    }
    return count;
}

// Both lists are emptied together to keep their indexes in step. Size, font and colours stay as
// they are.
void RecordingSurface::ResetTranscript() {
    m_lines.clear();
    m_records.clear();
}

// Changes only the size reported from now on; it adds no record and keeps the transcript.
void RecordingSurface::Resize(int width, int height) {
    m_width = NonNegative(width);
    m_height = NonNegative(height);
}

// Copies the state at the time of the call, so a later change of colour or font does not alter
// earlier records. Pen, mode, layer and font appear only in the record, not in the text line.
DrawRecord RecordingSurface::MakeRecord(std::string op) const {
    DrawRecord r;
    r.op = std::move(op);
    r.colour = m_foreground;
    r.fillColour = m_fillColour;
    r.filled = m_filled;
    r.layer = m_layer;
    r.mode = m_mode;
    r.font = m_font;
    r.penWidth = m_penWidth;
    return r;
}

void RecordingSurface::Add(DrawRecord record, std::string line) {
    m_records.push_back(std::move(record));
    m_lines.push_back(std::move(line));
}

void RecordingSurface::Clear() { Add(MakeRecord("Clear"), "Clear"); }

void RecordingSurface::ClearTemporary() { Add(MakeRecord("ClearTemporary"), "ClearTemporary"); }

void RecordingSurface::Line(Point from, Point to) {
    auto r = MakeRecord("Line");
    r.points = {from, to};
    // The line is built from the parameters, not from `r`: arguments may be evaluated in any
    // order, and `r` may already have been moved from.
    Add(std::move(r), "Line " + PointText(from) + " " + PointText(to));
}

void RecordingSurface::Circle(Point centre, int radius) {
    auto r = MakeRecord("Circle");
    r.points = {centre};
    // The radius goes into `values`; an ellipse stores two numbers there, rx before ry.
    r.values = {radius};
    Add(std::move(r), "Circle " + PointText(centre) + " " + std::to_string(radius));
}

void RecordingSurface::Ellipse(Point centre, int rx, int ry) {
    auto r = MakeRecord("Ellipse");
    r.points = {centre};
    r.values = {rx, ry};
    Add(std::move(r),
        "Ellipse " + PointText(centre) + " " + std::to_string(rx) + " " + std::to_string(ry));
}

void RecordingSurface::Rectangle(Point topLeft, Point bottomRight) {
    auto r = MakeRecord("Rectangle");
    r.points = {topLeft, bottomRight};
    Add(std::move(r), "Rectangle " + PointText(topLeft) + " " + PointText(bottomRight));
}

void RecordingSurface::Polygon(std::span<const Point> points) {
    auto r = MakeRecord("Polygon");
    // The points are copied because the span only refers to the caller's memory. An empty span
    // leaves a bare "Polygon" line.
    r.points.assign(points.begin(), points.end());
    std::string line = "Polygon";
    for (Point p : points) line += " " + PointText(p);
    Add(std::move(r), std::move(line));
}

void RecordingSurface::Polyline(std::span<const Point> points) {
    auto r = MakeRecord("Polyline");
    r.points.assign(points.begin(), points.end());
    // Same layout as a polygon; only the operation's name tells the two apart.
    std::string line = "Polyline";
    for (Point p : points) line += " " + PointText(p);
    Add(std::move(r), std::move(line));
}

void RecordingSurface::FillPie(Point centre, int radius, double startDeg, double endDeg,
                               Colour colour) {
    auto r = MakeRecord("FillPie");
    r.points = {centre};
    r.values = {radius};
    // The record keeps the angles unrounded, while the line shows three decimals at most. Tests
    // that need finer differences must read the record.
    r.startDeg = startDeg;
    r.endDeg = endDeg;
    r.colour = colour;
    Add(std::move(r), "FillPie " + PointText(centre) + " " + std::to_string(radius) + " " +
                          AngleText(startDeg) + " " + AngleText(endDeg) + " " + ColourText(colour));
}

void RecordingSurface::FillDisc(Point centre, int radius, Colour colour) {
    auto r = MakeRecord("FillDisc");
    r.points = {centre};
    r.values = {radius};
    // Replaces the foreground colour that MakeRecord put in, as the disc is painted in the colour
    // passed to the call; `fillColour` still shows the surface's own setting.
    r.colour = colour;
    Add(std::move(r),
        "FillDisc " + PointText(centre) + " " + std::to_string(radius) + " " + ColourText(colour));
}

void RecordingSurface::TextAt(Point topLeft, std::string_view text) {
    auto r = MakeRecord("TextAt");
    r.points = {topLeft};
    // The record keeps the text as passed, while the line holds it in the form QuotedBytes gives
    // it.
    r.text = std::string(text);
    Add(std::move(r), "TextAt " + PointText(topLeft) + " " + chartdata::QuotedBytes(text));
}

// Eight units per byte at 10 points, scaled with the font and rounded: "Sun" is 24 wide at 10
// points and 29 (from 28.8) at 12. It counts bytes, so a character of two UTF-8 bytes is twice as
// wide.
int RecordingSurface::TextWidth(std::string_view text) const {
    return static_cast<int>(
        std::lrint(8.0 * static_cast<double>(text.size()) * m_font.sizePoints / 10.0));
}

// The text does not matter, so an empty one has a height too: 16 at 10 points, 19 (from 19.2) at
// 12.
int RecordingSurface::TextHeight(std::string_view) const {
    return static_cast<int>(std::lrint(16.0 * m_font.sizePoints / 10.0));
}

}  // namespace rdisc::testsupport
