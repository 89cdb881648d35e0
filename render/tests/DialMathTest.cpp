// The dial's point and midpoint geometry: a screen point as wheel angle, the midpoint of two dial
// values, the dial value of a wheel angle.
#include <gtest/gtest.h>

#include <cmath>

#include "render/DialMath.h"

namespace rdisc::render {
namespace {

constexpr double kAngleTolerance = 1e-6;  // degrees; the formulas are exact up to rounding
// asin(0.999999999) falls 0.00256 degrees short of 90.
constexpr double kAlmostOneTolerance = 0.003;

TEST(DialMath, PointToPolarInvertsTheWheelAngleConvention) {
    struct Case {
        int x, y;
        double angle;  // 0 at the left, 90 at the bottom, 180 right, 270 top
    };
    const Case cases[] = {{-100, 0, 0},   {0, 100, 90},  {100, 0, 180},
                          {0, -100, 270}, {-50, 50, 45}, {50, -50, 225}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const Polar p = PointToPolar(200 + c.x, 200 + c.y, 200, 200);
        // The arcsine is taken with 0.999999999 in place of 1, a few thousandths of a degree short.
        EXPECT_NEAR(p.angle, c.angle, kAlmostOneTolerance);
        EXPECT_NEAR(p.distance, std::hypot(c.x, c.y), kAngleTolerance);
    }
}

TEST(DialMath, MidpointTakesTheShorterArc) {
    struct Case {
        double a, b, modulus, mid;
    };
    const Case cases[] = {{10, 20, 90, 15},  {80, 10, 90, 0},   {85, 15, 90, 5},
                          {350, 20, 360, 5}, {0, 45, 90, 22.5}, {10, 30, 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_NEAR(Midpoint(c.a, c.b, c.modulus), c.mid, kAngleTolerance);
    }
}

TEST(DialMath, DialValueOfAngleStartsAtTheTop) {
    EXPECT_NEAR(DialValueOfAngle(270, 90), 0, kAngleTolerance);
    EXPECT_NEAR(DialValueOfAngle(0, 90), 22.5, kAngleTolerance);
    EXPECT_NEAR(DialValueOfAngle(90, 90), 45, kAngleTolerance);  // 4 × 45 = 180 from the top
    EXPECT_NEAR(WrapDial(-1.0 / 60, 90), 90 - 1.0 / 60, kAngleTolerance);
}

}  // namespace
}  // namespace rdisc::render
