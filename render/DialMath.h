#pragma once

namespace rdisc::render {

// A point on the wheel as distance from the centre (pixels) and wheel angle (degrees, [0, 360),
// 0 at the left, 90 at the bottom, counter-clockwise on the screen).
struct Polar {
    double distance = 0;
    double angle = 0;
};

// Turns screen point (x, y) into wheel coordinates around the centre (cx, cy); the inverse of the
// renderer's angle convention.
Polar PointToPolar(int x, int y, int cx, int cy);

// Returns the midpoint of dial values `a` and `b` across the shorter arc of a dial of `modulus`
// degrees (360 when 0); result in [0, modulus).
double Midpoint(double a, double b, double modulus);

// Returns the dial value [0, modulus) of screen wheel angle `angle` (degrees): the top (270) is 0.
double DialValueOfAngle(double angle, double modulus);

// Wraps `value` into [0, modulus).
double WrapDial(double value, double modulus);

}  // namespace rdisc::render
