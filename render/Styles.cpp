/*
 * Builds the fixed layout of each wheel style and turns a style into the label fonts of a drawing
 * pass. ApplyStyle picks a builder by style index and overwrites the caller's WheelStyle as a
 * whole; FontTableOf reads the font sizes from such a style. The builders keep no state and start
 * from a fresh WheelStyle, so a field they leave alone holds the struct's default, not a value of
 * the style before.
 */
#include "render/Styles.h"

#include <algorithm>

namespace rdisc::render {

namespace {

// Values shared by the Standard and Unequal styles.
WheelStyle HouseWheelBase() {
    WheelStyle s;
    s.FontSize = {12.0, 8.25, 8.25, 8.25, 8.25, 9.75};
    s.GlyphR = 0.8;
    s.DegR = 0.7;
    s.SignR = 0.62;
    s.MinR = 0.55;
    s.RetroR = 0.48;
    s.CuspLabelR = 0.92;
    s.HouseNumR = 0.4;
    // The single cusp line runs from 0.85 in to 0.35, the radii of the first and third entries of
    // RingR, so these values have to change together.
    s.CuspLineCount = 1;
    s.CuspLineOuter = {0.85, 0.0, 0.0};
    s.CuspLineInner = {0.35, 0.0, 0.0};
    s.SignRingMode = SignRing::None;
    s.SignRingParts = "1110111";
    s.RingCount = 4;
    s.RingR = {0.85, 0.45, 0.35, 0.99};
    return s;
}

}  // namespace

WheelStyle StandardStyle() {
    WheelStyle s = HouseWheelBase();
    s.Kind = StyleKind::EqualHouses;
    s.RefCode = "0";
    return s;
}

WheelStyle UnequalStyle() {
    WheelStyle s = HouseWheelBase();
    s.Kind = StyleKind::TrueCusps;
    s.RefCode = "UN";
    s.PtrOuterR = 0.85;
    s.PtrInnerR = 0.83;
    s.AspectR = 0.34;
    return s;
}

WheelStyle AriesStyle() {
    WheelStyle s;
    s.Kind = StyleKind::TrueCusps;
    s.RefCode = "0";
    s.FontSize = {12.0, 8.25, 8.25, 8.25, 8.25, 12.0};
    s.PtrOuterR = 0.84;
    s.PtrInnerR = 0.8;
    s.GlyphR = 0.77;
    s.DegR = 0.67;
    s.SignR = 0.59;
    s.MinR = 0.5;
    s.RetroR = 0.47;
    s.SignRingMode = SignRing::Coloured;
    s.SignOuterR = 0.99;
    s.SignMidR = 0.88;
    s.SignInnerR = 0.84;
    s.SignGlyphR = 0.94;
    s.SignRingParts = "1111111";
    s.AspectR = 0.5;
    s.RingCount = 0;
    s.RingR = {0.85, 0.45, 0.35, 0.99};
    return s;
}

WheelStyle EuropeanStyle() {
    WheelStyle s;
    s.Kind = StyleKind::TrueCusps;
    s.RefCode = "UN";
    s.FontSize = {12.0, 8.25, 8.25, 8.25, 8.25, 12.0};
    // The pointer, glyph, label and sign ring radii are those of AriesStyle less 0.1, for example
    // GlyphR 0.67 for 0.77; this leaves room outside the sign ring for the cusp labels at 0.95.
    s.PtrOuterR = 0.74;
    s.PtrInnerR = 0.7;
    s.GlyphR = 0.67;
    s.DegR = 0.57;
    s.SignR = 0.49;
    s.MinR = 0.4;
    s.RetroR = 0.37;
    s.CuspLabelR = 0.95;
    s.HouseNumR = 0.38;
    s.CuspLineCount = 2;
    // Two pieces, 0.93 to 0.89 and 0.74 to 0.35, interrupt the cusp line where the sign ring lies,
    // between 0.89 and 0.74.
    s.CuspLineOuter = {0.93, 0.74, 0.0};
    s.CuspLineInner = {0.89, 0.35, 0.0};
    s.SignRingMode = SignRing::Coloured;
    s.SignOuterR = 0.89;
    s.SignMidR = 0.78;
    s.SignInnerR = 0.74;
    s.SignGlyphR = 0.84;
    s.SignRingParts = "1111111";
    s.AspectR = 0.35;
    s.RingCount = 1;
    s.RingR = {0.35, 0.45, 0.35, 0.99};
    return s;
}

WheelStyle DialStyle() {
    WheelStyle s;
    s.Kind = StyleKind::Dial;
    s.RefCode = "DL";
    s.FontSize = {8.25, 8.25, 8.25, 8.25, 8.25, 8.25};
    s.PtrOuterR = 0.74;
    s.PtrInnerR = 0.7;
    s.GlyphR = 0.67;
    s.SignRingMode = SignRing::Coloured;
    s.SignOuterR = 0.45;
    s.SignMidR = 0.37;
    s.SignInnerR = 0.35;
    s.SignGlyphR = 0.41;
    s.SignRingParts = "1111110";
    s.RingCount = 4;
    s.RingR = {0.65, 0.8, 0.95, 0.99};
    return s;
}

void ApplyStyle(StyleIndex styleIndex, WheelStyle& style, bool& helioMode) {
    switch (styleIndex) {
        case StyleIndex::Standard:
            style = StandardStyle();
            break;
        case StyleIndex::Aries:
            style = AriesStyle();
            break;
        case StyleIndex::European:
            style = EuropeanStyle();
            break;
        case StyleIndex::Dial:
            style = DialStyle();
            break;
        case StyleIndex::Helio:
            style = AriesStyle();
            // Only this case writes helioMode; the others leave it as it was, so a caller that
            // goes from Helio to another style has to clear it itself.
            helioMode = true;
            break;
        case StyleIndex::Unequal:
        default:  // an index outside the list
            style = UnequalStyle();
            break;
    }
}

std::array<FontSpec, 8> FontTableOf(const WheelStyle& style, std::string_view glyphFace,
                                    bool compact) {
    std::array<FontSpec, 8> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        FontSpec& font = table[i];
        font.face = std::string(glyphFace);
        // Eight fonts share six sizes: entries 6 and 7 repeat the size at index 5, for example
        // 9.75 points in StandardStyle.
        font.sizePoints = style.FontSize[std::min<std::size_t>(i, 5)];
        font.bold = !compact;
        font.italic = false;
        font.charset = 0;
        font.glyphFont = true;
    }
    return table;
}

}  // namespace rdisc::render
