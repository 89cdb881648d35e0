#pragma once

#include <array>
#include <string>

#include "render/RenderState.h"
#include "render/Surface.h"

namespace rdisc::render {

// The working values of a sign ring, pixels, from the style record and the wheel radius.
struct SignRingLayout {
    double ro = 0.0;  // outer circle of the sign band
    double rm = 0.0;  // between the sign band and the degree band (always >= 0)
    double ri = 0.0;  // inner circle of the degree band
    int rg = 0;       // radius of the sign glyphs
    // The seven parts: circles at ro, rm, ri; the sign glyphs; 10°, 5° and 1° ticks.
    std::array<bool, 7> parts{};
    int step = 1;      // tick step, degrees: 1, 5, 10 or 30
    double t10 = 0.0;  // outer end of the 10° ticks
    double t5 = 0.0;   // outer end of the 5° ticks
    double t1 = 0.0;   // outer end of the 1° ticks
    double rot = 0.0;  // wheel angle of 0° Aries, degrees
    int start = 0;     // wheel angle of the middle of Aries, degrees (rounded)
};

// Computes the sign ring's radii, parts, tick step and tick ends from `state.style` and
// `state.geometry` (R and the reference longitude). A SignRingParts text shorter than seven
// characters counts as padded with "1"; a negative SignMidR switches the middle circle off.
SignRingLayout SignRingLayoutOf(const RenderState& state);

// Returns the one-character glyph of sign `sign` (1-12, 1 = Aries): code SignGlyphBase +
// sign − 1. A code outside 0-255 raises RuntimeError("Invalid procedure call or argument").
std::string SignGlyph(int sign, const GlyphFontValues& glyphs);

// Draws the plain zodiac ring of the style (sign-ring mode 1) in the current colour; faults
// are reported and the pass goes on.
void DrawSignRing(RenderState& state, Surface& surface);

// Draws the zodiac ring with its sign sectors filled in the scheme's sign colours (mode 2);
// with colours off ("No Colors") or "Signs in Rings" off it draws the plain ring instead.
void DrawColouredSignRing(RenderState& state, Surface& surface);

// Draws the twelve sign glyphs centred at `rg` pixels, sign s + 1 at wheel angle
// Normalise360(start + 30 s). mode 0: in the sign colours when colours are on and "Signs in
// Rings" is on, else in the current colour; mode 3: white or black by the sign colour's
// lightness. The current colour is restored after each glyph.
void DrawSignGlyphs(RenderState& state, Surface& surface, double start, int rg, int mode);

// Draws the tick scale of a sign ring from x = 0 to 360 (inclusive) in steps of `step`
// degrees starting at wheel angle `rotation`: sign boundaries reach `ro`, 10° ticks `t10`,
// 5° ticks `t5`, the rest `t1` (step 1) or `t5`; all start at `ri` (radii in pixels).
void DrawTickRing(const WheelGeometry& g, Surface& surface, int step, double ro, double ri,
                  double t10, double t5, double t1, double rotation);

// Fills twelve pie sectors of radius `rOuter` pixels, sector k from wheel angle start + 30k to
// start + 30(k + 1) in colours[k], then the disc of radius `rInner` in the surface's
// background colour.
void FillSignSectors(const WheelGeometry& g, Surface& surface, int rOuter, int rInner, double start,
                     const std::array<Colour, 12>& colours);

// Draws the tick scale of a dial band: `modulus` units per turn, a tick every half unit from
// wheel angle `rotation` on; every tenth tick from rLong1 to rLong2, the other whole units
// from rMid1 to rMid2, the half units from rShort1 to rShort2 (radii in pixels).
void DrawDegreeScale(const WheelGeometry& g, Surface& surface, double modulus, int rLong1,
                     int rLong2, int rMid1, int rMid2, int rShort1, int rShort2, double rotation);

}  // namespace rdisc::render
