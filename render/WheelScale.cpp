#include "render/WheelScale.h"

#include <algorithm>

namespace rdisc::render {

double SizeScaleOf(int R) { return static_cast<double>(std::max(R, 1)) / kDesignRadius; }

double ScaledPoints(double designPoints, int R) {
    const double scaled = designPoints * SizeScaleOf(R);
    if (scaled >= designPoints) return scaled;
    return std::max(scaled, std::min(designPoints, kLegiblePoints));
}

}  // namespace rdisc::render
