/*
 * Prepares the text above a wheel or dial: the chart holder's name, a note for polar house cusps,
 * and the message shown in place of a chart. DrawChartTitle gets its line from ChartHolderName and
 * asks UsesPolarHouseFallback whether a second one follows. Both drawing functions save the
 * surface font first and put it back last, so callers keep their glyph font.
 */
#include "render/ChartTitle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "calc/SkyLib.h"
#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"
#include "render/Messages.h"
#include "render/WheelGeometry.h"

namespace rdisc::render {

namespace {

// Blank pixels between the name and the note under it.
constexpr int kLineGap = 1;

}  // namespace

std::string ChartHolderName(const chartdata::ChartRecord& chart) {
    return chartdata::TrimBlanks(chart.FirstName()) + " " + chartdata::TrimBlanks(chart.LastName());
}

bool UsesPolarHouseFallback(const chartdata::ChartRecord& chart) {
    const double latitude =
        chartdata::ParseAngleText(chart.LatText(), chartdata::AngleKind::Latitude);
    // Without a finite latitude and obliquity there is no polar circle to compare with, so the
    // answer is no.
    if (!std::isfinite(latitude) || !std::isfinite(chart.Obliquity())) return false;
    return calc::HousesFallBackToPorphyry(chart.HouseSystem(), latitude, chart.Obliquity());
}

int DrawChartTitle(Surface& surface, const chartdata::ChartRecord& chart) {
    const FontSpec pass = surface.Font();
    // Names and places are words, never symbols: a byte such as 0xC9 (É) is a glyph code in the
    // symbol font.
    FontSpec text;
    text.sizePoints = pass.sizePoints;
    text.bold = pass.bold;
    surface.SetFont(text);
    surface.TextAt(kTitleOrigin, ChartHolderName(chart));
    // The line height comes from "X" in the font just set, not from the name. With a height of 16
    // the name ends at 4 + 16 = 20 and the note starts at 21.
    int bottom = kTitleOrigin.y + surface.TextHeight("X");
    if (UsesPolarHouseFallback(chart)) {
        text.bold = false;
        surface.SetFont(text);
        surface.TextAt(Point{kTitleOrigin.x, bottom + kLineGap}, std::string(kPolarHousesNote));
        // Measured again because the note is not bold and may differ in height.
        bottom += kLineGap + surface.TextHeight("X");
    }
    surface.SetFont(pass);
    return bottom;
}

bool IsBlankRecord(const chartdata::ChartRecord& chart) {
    return std::all_of(chart.bytes.begin(), chart.bytes.end(),
                       [](std::uint8_t b) { return b == 0; });
}

void DrawNoChartData(Surface& surface, Point centre, double points) {
    const FontSpec previous = surface.Font();
    FontSpec text;
    text.sizePoints = points;
    text.bold = true;
    surface.SetFont(text);
    TextCentred(surface, centre, kNoChartData);
    surface.SetFont(previous);
}

}  // namespace rdisc::render
