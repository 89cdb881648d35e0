#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "chartdata/ChartRecord.h"
#include "render/RenderState.h"
#include "render/Surface.h"

namespace rdisc::render {

// Draws the planet ring of the normal drawing pass for the bodies of `mask` (32 "0"/"1"
// characters, character b + 1 = body b) at the radii of `state.style`; the dial uses it for its
// inner zodiac.
using PlanetRingDrawer =
    std::function<void(RenderState& state, Surface& surface, const chartdata::ChartRecord& chart,
                       const std::string& mask)>;

// The fill colours of the dial's bands (0x00BBGGRR).
inline constexpr Colour kDialBandColour = MakeColour(255, 255, 96);
inline constexpr Colour kPointerBandColour = MakeColour(0, 255, 255);  // light cyan

// Fills the ring between `rIn` and `rOut` pixels around the wheel centre of `g` in `colour`
// without touching what lies inside it; the foreground colour is left as it was. A radius that
// does not fit a Long raises RuntimeError("Overflow").
void FillAnnulus(const WheelGeometry& g, Surface& surface, double rIn, double rOut, Colour colour);

// Returns the dial's body mask: the chart's own body mask with characters 14-16 set to "0"
// (padded with "0" to 32 characters).
std::string DialBodyMask(const chartdata::ChartRecord& chart);

// Computes the dial's centre and radius on `surface` (cy = height \ 2, cx = width − cy,
// R = min(cx, cy)) and its band radii from the character size of the letter "X" in the surface
// font, into `state.geometry` and `state.dial.layout`.
void LayOutDial(RenderState& state, const Surface& surface);

// Draws the 90° dial of `chart`: the inner yellow degree band, the zodiac ring with the planets
// inside it (through `planetRing`, which may be empty), the two pointer bands and the outer
// degree band, leaving out the bodies of `uncomputed` (bit b = body b: the chart's calculation
// could not compute them). Marks the dial tools open and sets the pointer to 0. Faults are
// reported with " drawing dial." and end the pass.
void DrawDial(RenderState& state, Surface& surface, const chartdata::ChartRecord& chart,
              std::uint32_t uncomputed, const PlanetRingDrawer& planetRing);

// Draws the 90-unit scale of a dial band between `rOut` and `rIn` pixels, turned by `turn`
// wheel degrees: a tick every half dial degree, whole degrees across the band, half degrees and
// every fifth degree short (0.3 of the band), and the labels 0, 5, … 85 in the middle of the
// band, the first at wheel angle Int(Normalise360(270 + turn)), each next 20° further. A band
// with too little room for them at the legible size (a small dial) labels 0, 10, … 80 only,
// 40° apart, with the whole degrees beside each number short and the fifth ones across.
void DrawDialBandScale(RenderState& state, Surface& surface, double turn, double rOut, double rIn);

// Draws pointer band `which` (1 = fixed pointer at the top, 2 = movable pointer at
// `state.dial.gDialPointer`): fills the band in light cyan, draws the band's planets of `chart`
// at their dial values and the pointer across the band. Sets the reference longitude of the
// band (90, or Normalise360(90 − pointer × 360 / modulus)). Faults are reported with
// " drawing dial pointer.".
void DrawPointer(RenderState& state, Surface& surface, const chartdata::ChartRecord& chart,
                 int which);

// Returns the wheel angle of a body's dial value in a pointer band: Normalise360(
// FloatMod(longitude, modulus) × 360 / modulus − reference), degrees.
double DialBandAngle(double longitude, double modulus, double reference);

}  // namespace rdisc::render
