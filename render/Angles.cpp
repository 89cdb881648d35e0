#include "render/Angles.h"

#include <cmath>
#include <limits>

#include "render/Messages.h"

namespace rdisc::render {

double Normalise360(double x) {
    const double r = x - std::floor(x / 360.0) * 360.0;
    // For very large magnitudes the subtraction loses every significant digit; such an angle
    // cannot be drawn, so it counts as an overflow like any other unusable number.
    if (r == 360.0) return 0.0;  // a tiny negative x rounds up to exactly 360
    return Checked(r, 0.0, 360.0, kErrOverflow);
}

double FloatMod(double x, double m) {
    if (m == 0.0) throw RuntimeError(kErrDivisionByZero);
    const double r = x - std::floor(x / m) * m;
    return Checked(r, -kLargestFinite, kLargestFinite, kErrOverflow);
}

float CuspOf(const chartdata::ChartRecord& chart, int h) {
    if (h == 0) return chart.Cusp(12);
    if (h == 13) return chart.Cusp(1);
    Checked(h, 1, 12, kErrSubscript);
    return chart.Cusp(h);
}

namespace {

// Rounds half to even (the default rounding mode) after checking the range, so that a value the
// target type cannot hold is a reported fault instead of an undefined conversion.
template <typename T>
T ToRounded(double x) {
    const double r = Checked(std::nearbyint(x), static_cast<double>(std::numeric_limits<T>::min()),
                             static_cast<double>(std::numeric_limits<T>::max()), kErrOverflow);
    return static_cast<T>(r);
}

}  // namespace

std::int16_t ToInteger(double x) { return ToRounded<std::int16_t>(x); }

std::int32_t ToLong(double x) { return ToRounded<std::int32_t>(x); }

float ToSingle(double x) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (x > kMax) return std::numeric_limits<float>::infinity();
    if (x < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(x);  // NaN converts to NaN
}

std::int32_t IntFloor(double x) { return ToRounded<std::int32_t>(std::floor(x)); }

}  // namespace rdisc::render
