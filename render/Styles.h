#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "render/Surface.h"

namespace rdisc::render {

// The layout numbers of one wheel style. Radii are fractions of the wheel radius R;
// a radius of 0 switches its element off.
struct WheelStyle {
    // 0 = fixed 30° houses, 1 = houses at their true cusps, 5 = the 90° dial.
    std::int16_t Kind = 1;
    // Selects the reference longitude: "0", "UN" (first cusp at the left) or "DL" (the dial).
    std::string RefCode = "UN";
    // Point sizes of the six label fonts (font table entries 0-5).
    std::array<double, 6> FontSize{};
    double GlyphR = 0.0;      // planet glyphs
    double DegR = 0.0;        // degrees of each planet's position label
    double SignR = 0.0;       // sign glyph of each planet's position label
    double MinR = 0.0;        // minutes of each planet's position label
    double RetroR = 0.0;      // retrograde mark
    double PtrOuterR = 0.0;   // pointer line from a displaced glyph to its true place, outer end
    double PtrInnerR = 0.0;   // pointer line, inner end (both 0 = no pointer)
    double CuspLabelR = 0.0;  // cusp position labels (0 = no cusp ring)
    double HouseNumR = 0.0;   // house numbers (0 = none)
    std::int16_t CuspLineCount = 0;  // cusp line segments per cusp, 0-3
    // Outer and inner radius of cusp line segment j (element j − 1, j = 1-3).
    std::array<double, 3> CuspLineOuter{};
    std::array<double, 3> CuspLineInner{};
    std::int16_t SignRingMode = 0;  // 0 none, 1 plain sign ring, 2 coloured sign ring
    double SignOuterR = 0.0;        // sign band, outer circle
    double SignMidR = 0.0;          // between sign band and degree band; negative = no circle there
    double SignInnerR = 0.0;        // degree band, inner circle
    double SignGlyphR = 0.0;        // sign glyphs
    // Seven "0"/"1" switches: circles at outer, middle, inner radius; sign glyphs; 10°, 5° and
    // 1° ticks.
    std::string SignRingParts = "1111111";
    double AspectR = 0.0;           // aspect circle (0 = no aspects)
    std::int16_t RingCount = 0;     // number of plain circles, 0-4
    std::array<double, 4> RingR{};  // their radii, element i − 1 for circle i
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
