#include "render/WheelGeometry.h"

#include <cctype>
#include <cmath>
#include <string>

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
    const auto first = refCode.find_first_not_of(' ');
    const auto last = refCode.find_last_not_of(' ');
    std::string code;
    if (first != std::string_view::npos) {
        for (char ch : refCode.substr(first, last - first + 1)) {
            code += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
    }
    if (code == "UN" || code == "O" || code == "H1") return chart.Cusp(1);
    if (code == "DL") return 90.F;
    return 0.F;
}

Point CentredTextOrigin(const Surface& surface, Point centre, std::string_view text) {
    return Point{centre.x - surface.TextWidth(text) / 2, centre.y - surface.TextHeight(text) / 2};
}

void TextCentred(Surface& surface, Point centre, std::string_view text) {
    surface.TextAt(CentredTextOrigin(surface, centre, text), text);
}

}  // namespace rdisc::render
