#pragma once

#include <string_view>

#include "chartdata/ChartRecord.h"
#include "render/Surface.h"

namespace rdisc::render {

// Where the wheel sits on the surface, recomputed at every drawing pass.
struct WheelGeometry {
    int cx = 0;                      // wheel centre, pixels from the left
    int cy = 0;                      // wheel centre, pixels from the top
    int R = 0;                       // wheel radius, pixels (>= 0)
    bool compact = false;            // labels are large compared with the wheel
    float referenceLongitude = 0.F;  // zodiac longitude drawn at wheel angle 0 (left), degrees
};

// The value of pi the wheel layout uses; kept at this precision so that every point lands on
// the same pixel as in the suite's own wheels.
inline constexpr double kWheelPi = 3.14159265;

// Returns the screen point of wheel angle `angle` (degrees, 0 = nine o'clock, 90 = six o'clock,
// counter-clockwise on the screen; normally [0, 360)) at `radius` pixels from the centre. Each
// coordinate is rounded to the nearest pixel, halves to even; a non-finite or huge result raises
// RuntimeError("Overflow").
Point PolarToScreen(const WheelGeometry& g, double angle, double radius);

// Returns fraction × R rounded to the nearest pixel, halves to even (fraction of the wheel
// radius, normally 0-1); a non-finite result raises RuntimeError("Overflow").
int RadiusOf(const WheelGeometry& g, double fraction);

// Returns the wheel angle of zodiac longitude `longitude` (degrees): its distance from the
// reference longitude, brought into [0, 360).
double WheelAngleOf(const WheelGeometry& g, double longitude);

// Returns the reference longitude that a style's two-letter code selects, degrees: "0" or empty
// → 0; "UN", "O" or "H1" → the chart's first cusp; "DL" → 90; anything else → 0. The code is
// compared after trimming blanks, in upper case.
float ReferenceLongitudeFor(std::string_view refCode, const chartdata::ChartRecord& chart);

// Returns the top-left corner at which `text` (in the surface's current font) must be drawn so
// that its box is centred on `centre`: left = x − width \ 2, top = y − height \ 2 (integer
// halves, rounded towards zero).
Point CentredTextOrigin(const Surface& surface, Point centre, std::string_view text);

// Draws `text` in the current font with its box centred on `centre` (see CentredTextOrigin).
void TextCentred(Surface& surface, Point centre, std::string_view text);

}  // namespace rdisc::render
