/*
 * Sizes the wheel's texts from its radius, with a lower limit for small wheels.
 */
#include "render/WheelScale.h"

#include <algorithm>

namespace rdisc::render {

double SizeScaleOf(int R, double pixelRatio) {
    const double ratio = pixelRatio > 0 ? pixelRatio : 1.0;
    return static_cast<double>(std::max(R, 1)) / (kDesignRadius * ratio);
}

double ScaledPoints(double designPoints, int R, double pixelRatio) {
    const double scaled = designPoints * SizeScaleOf(R, pixelRatio);
    if (scaled >= designPoints) return scaled;
    // At radius 47 the factor is 0.25: 12 points become 3, raised to 6, while 5 points stay 5.
    return std::max(scaled, std::min(designPoints, kLegiblePoints));
}

}  // namespace rdisc::render
