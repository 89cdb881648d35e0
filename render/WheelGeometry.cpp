#include "render/WheelGeometry.h"

#include <cmath>
#include <string>

#include "chartdata/Tokenize.h"
#include "render/Angles.h"

namespace rdisc::render {

Point PolarToScreen(const WheelGeometry& g, double angle, double radius) {
    // The angle is mirrored about the vertical axis (a' = 180 − a); the suite folds it around
    // 90 or 270 to keep the argument of cos/sin small, and the folding is kept because it
    // decides on which side of a half pixel a point falls.
    const double folded = angle <= 180.0 ? 90.0 - (angle - 90.0) : 270.0 - (angle - 270.0);
    const double radians = folded * kWheelPi / 180.0;
    const double x = g.cx + radius * std::cos(radians);
    const double y = g.cy + radius * std::sin(radians);
    return Point{ToLong(x), ToLong(y)};
}

int RadiusOf(const WheelGeometry& g, double fraction) { return ToLong(fraction * g.R); }

double WheelAngleOf(const WheelGeometry& g, double longitude) {
    return Normalise360(longitude - static_cast<double>(g.referenceLongitude));
}

float ReferenceLongitudeFor(std::string_view refCode, const chartdata::ChartRecord& chart) {
    const std::string_view code = chartdata::TrimView(refCode);
    const auto is = [code](std::string_view name) {
        return chartdata::EqualsIgnoringCase(code, name);
    };
    if (is("UN") || is("O") || is("H1")) return chart.Cusp(1);
    if (is("DL")) return 90.F;
    return 0.F;
}

Point CentredTextOrigin(const Surface& surface, Point centre, std::string_view text) {
    return Point{centre.x - surface.TextWidth(text) / 2, centre.y - surface.TextHeight(text) / 2};
}

void TextCentred(Surface& surface, Point centre, std::string_view text) {
    surface.TextAt(CentredTextOrigin(surface, centre, text), text);
}

}  // namespace rdisc::render
