#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "chartdata/StyleIndex.h"
#include "render/Surface.h"

namespace rdisc::render {

using StyleIndex = chartdata::StyleIndex;

// How a wheel style lays out its houses (`WheelStyle::Kind`); the values are the style table's
// numbers.
enum class StyleKind : std::int16_t {
    EqualHouses = 0,  // fixed 30° houses from the left (the "standard" layout)
    TrueCusps = 1,    // houses at their true cusps
    Dial = 5,         // the 90° dial, drawn by DrawDial
};

// Which zodiac ring a wheel style draws (`WheelStyle::SignRingMode`).
enum class SignRing : std::int16_t {
    None = 0,
    Plain = 1,     // DrawSignRing
    Coloured = 2,  // DrawColouredSignRing, with the sign sectors filled
};

// The layout numbers of one wheel style. Radii are fractions of the wheel radius R;
// a radius of 0 switches its element off.
struct WheelStyle {
    StyleKind Kind = StyleKind::TrueCusps;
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
    SignRing SignRingMode = SignRing::None;
    double SignOuterR = 0.0;  // sign band, outer circle
    double SignMidR = 0.0;    // between sign band and degree band; negative = no circle there
    double SignInnerR = 0.0;  // degree band, inner circle
    double SignGlyphR = 0.0;  // sign glyphs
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
static_assert(kStyleNames.size() == chartdata::kStyleCount);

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

// Writes the style of list index `styleIndex` into `style` and sets `helioMode`: Helio is the
// Aries layout with helioMode on, an index outside the list is Unequal. helioMode is set only by
// Helio and left alone otherwise.
void ApplyStyle(StyleIndex styleIndex, WheelStyle& style, bool& helioMode);

// Returns the eight label fonts of a drawing pass: entries 0-5 in the glyph font `glyphFace`
// at style.FontSize[0..5] points, entries 6 and 7 at entry 5's size; bold unless `compact`,
// not italic, character set 0.
std::array<FontSpec, 8> FontTableOf(const WheelStyle& style, std::string_view glyphFace,
                                    bool compact);

}  // namespace rdisc::render
