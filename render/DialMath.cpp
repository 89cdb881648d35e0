/*
 * Converts between screen points, wheel angles and dial values by pure arithmetic with no shared
 * state; dial values are wrapped into one turn of the modulus.
 */
#include "render/DialMath.h"

#include <cmath>

namespace rdisc::render {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The arcsine is taken as arctan(v / sqrt(1 - v^2)); at exactly 1 that divides by zero, so the
// value is pulled just below 1.
constexpr double kAlmostOne = 0.999999999;

}  // namespace

Polar PointToPolar(int x, int y, int cx, int cy) {
    const double dx = x - cx;
    const double dy = y - cy;
    Polar p;
    p.distance = std::sqrt(dx * dx + dy * dy);
    // At the centre the angle stays 0, which avoids dividing by zero below.
    if (p.distance == 0.0) return p;
    double base = 0;
    double leg = 0;
    // The leg is the one that is 0 where the quadrant begins: offset (3, 4) gives 90 +
    // arcsin(3/5), about 126.9.
    if (dx >= 0 && dy >= 0) {
        base = 90;
        leg = std::fabs(dx);
    } else if (dx >= 0) {
        base = 180;
        leg = std::fabs(dy);
    } else if (dy >= 0) {
        base = 0;
        leg = std::fabs(dy);
    } else {
        base = 270;
        leg = std::fabs(dx);
    }
    double v = leg / p.distance;
    if (v >= 1.0) v = kAlmostOne;
    p.angle = base + std::atan(v / std::sqrt(1 - v * v)) * 180.0 / kPi;
    return p;
}

double WrapDial(double value, double modulus) {
    double v = std::fmod(value, modulus);
    if (v < 0) v += modulus;
    // Adding the modulus to a tiny negative remainder can round to the modulus itself.
    if (v >= modulus) v -= modulus;
    return v;
}

double Midpoint(double a, double b, double modulus) {
    const double m = modulus == 0 ? 360.0 : modulus;
    const double half = m / 2;
    if (std::fabs(a - b) <= half) return (a + b) / 2;
    // Across the wrap: 85 and 15 at modulus 90 give 95, hence 5.
    const double t = (a + b + m) / 2;
    double mid = t > m ? t - m : t;
    if (mid >= m) mid -= m;
    return mid;
}

double DialValueOfAngle(double angle, double modulus) {
    double a = std::fmod(angle + 90.0, 360.0);
    if (a < 0) a += 360.0;
    return WrapDial(modulus * a / 360.0, modulus);
}

}  // namespace rdisc::render
