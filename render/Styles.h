#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "render/Surface.h"

namespace rdisc::render {

// The layout numbers of one wheel style. Radii are fractions of the wheel radius R (Single);
// a radius of 0 switches its element off.
struct WheelStyle {
    // 0 = fixed 30° houses, 1 = houses at their true cusps, 5 = the 90° dial.
    std::int16_t Kind = 1;
    // Selects the reference longitude: "0", "UN" (first cusp at the left) or "DL" (the dial).
    std::string RefCode = "UN";
    // Point sizes of the six label fonts (font table entries 0-5).
    std::array<float, 6> FontSize{};
    float GlyphR = 0.F;      // planet glyphs
    float DegR = 0.F;        // degrees of each planet's position label
    float SignR = 0.F;       // sign glyph of each planet's position label
    float MinR = 0.F;        // minutes of each planet's position label
    float RetroR = 0.F;      // retrograde mark
    float PtrOuterR = 0.F;   // pointer line from a displaced glyph to its true place, outer end
    float PtrInnerR = 0.F;   // pointer line, inner end (both 0 = no pointer)
    float CuspLabelR = 0.F;  // cusp position labels (0 = no cusp ring)
    float HouseNumR = 0.F;   // house numbers (0 = none)
    std::int16_t CuspLineCount = 0;  // cusp line segments per cusp, 0-3
    // Outer and inner radius of cusp line segment j (element j − 1, j = 1-3).
    std::array<float, 3> CuspLineOuter{};
    std::array<float, 3> CuspLineInner{};
    std::int16_t SignRingMode = 0;  // 0 none, 1 plain sign ring, 2 coloured sign ring
    float SignOuterR = 0.F;         // sign band, outer circle
    float SignMidR = 0.F;           // between sign band and degree band; negative = no circle there
    float SignInnerR = 0.F;         // degree band, inner circle
    float SignGlyphR = 0.F;         // sign glyphs
    // Seven "0"/"1" switches: circles at outer, middle, inner radius; sign glyphs; 10°, 5° and
    // 1° ticks.
    std::string SignRingParts = "1111111";
    float AspectR = 0.F;           // aspect circle (0 = no aspects)
    std::int16_t RingCount = 0;    // number of plain circles, 0-4
    std::array<float, 4> RingR{};  // their radii, element i − 1 for circle i
};

// The style list's texts, in list order (index = gStyleIndex). Windows-1252 ("\xB0" is °).
inline constexpr std::array<std::string_view, 6> kStyleNames = {"Standard Wheel", "Unequal Wheel",
                                                                "Aries Wheel",    "European Wheel",
                                                                "90\xB0 Dial",    "Helio Wheel"};

// Returns the Standard style: equal 30° houses from the left, cusp ring, no sign ring.
WheelStyle StandardStyle();
// Returns the Unequal style: houses at their cusps with the first cusp at the left, aspects.
WheelStyle UnequalStyle();
// Returns the Aries style: 0° Aries at the left, coloured sign ring, no cusp ring.
WheelStyle AriesStyle();
// Returns the European style: first cusp at the left, coloured sign ring inside the cusp labels.
WheelStyle EuropeanStyle();
// Returns the 90° dial style (drawn by DrawDial).
WheelStyle DialStyle();

// Writes the style of list index `styleIndex` into `style` and sets `helioMode`: 0 Standard,
// 1 Unequal, 2 Aries, 3 European, 4 90° Dial, 5 Helio (the Aries layout with helioMode on),
// any other index Unequal. helioMode is set only by index 5 and left alone otherwise.
void ApplyStyle(int styleIndex, WheelStyle& style, bool& helioMode);

// Returns the eight label fonts of a drawing pass: entries 0-5 in the glyph font `glyphFace`
// at style.FontSize[0..5] points, entries 6 and 7 at entry 5's size; bold unless `compact`,
// not italic, character set 0.
std::array<FontSpec, 8> FontTableOf(const WheelStyle& style, std::string_view glyphFace,
                                    bool compact);

}  // namespace rdisc::render
