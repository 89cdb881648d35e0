#include "render/Styles.h"

#include <algorithm>

namespace rdisc::render {

namespace {

// Values shared by the Standard and Unequal styles.
WheelStyle HouseWheelBase() {
    WheelStyle s;
    s.FontSize = {12.F, 8.25F, 8.25F, 8.25F, 8.25F, 9.75F};
    s.GlyphR = 0.8F;
    s.DegR = 0.7F;
    s.SignR = 0.62F;
    s.MinR = 0.55F;
    s.RetroR = 0.48F;
    s.CuspLabelR = 0.92F;
    s.HouseNumR = 0.4F;
    s.CuspLineCount = 1;
    s.CuspLineOuter = {0.85F, 0.F, 0.F};
    s.CuspLineInner = {0.35F, 0.F, 0.F};
    s.SignRingMode = 0;
    s.SignRingParts = "1110111";
    s.RingCount = 4;
    s.RingR = {0.85F, 0.45F, 0.35F, 0.99F};
    return s;
}

}  // namespace

WheelStyle StandardStyle() {
    WheelStyle s = HouseWheelBase();
    s.Kind = 0;
    s.RefCode = "0";
    return s;
}

WheelStyle UnequalStyle() {
    WheelStyle s = HouseWheelBase();
    s.Kind = 1;
    s.RefCode = "UN";
    s.PtrOuterR = 0.85F;
    s.PtrInnerR = 0.83F;
    s.AspectR = 0.34F;
    return s;
}

WheelStyle AriesStyle() {
    WheelStyle s;
    s.Kind = 1;
    s.RefCode = "0";
    s.FontSize = {12.F, 8.25F, 8.25F, 8.25F, 8.25F, 12.F};
    s.PtrOuterR = 0.84F;
    s.PtrInnerR = 0.8F;
    s.GlyphR = 0.77F;
    s.DegR = 0.67F;
    s.SignR = 0.59F;
    s.MinR = 0.5F;
    s.RetroR = 0.47F;
    s.SignRingMode = 2;
    s.SignOuterR = 0.99F;
    s.SignMidR = 0.88F;
    s.SignInnerR = 0.84F;
    s.SignGlyphR = 0.94F;
    s.SignRingParts = "1111111";
    s.AspectR = 0.5F;
    s.RingCount = 0;
    s.RingR = {0.85F, 0.45F, 0.35F, 0.99F};
    return s;
}

WheelStyle EuropeanStyle() {
    WheelStyle s;
    s.Kind = 1;
    s.RefCode = "UN";
    s.FontSize = {12.F, 8.25F, 8.25F, 8.25F, 8.25F, 12.F};
    s.PtrOuterR = 0.74F;
    s.PtrInnerR = 0.7F;
    s.GlyphR = 0.67F;
    s.DegR = 0.57F;
    s.SignR = 0.49F;
    s.MinR = 0.4F;
    s.RetroR = 0.37F;
    s.CuspLabelR = 0.95F;
    s.HouseNumR = 0.38F;
    s.CuspLineCount = 2;
    s.CuspLineOuter = {0.93F, 0.74F, 0.F};
    s.CuspLineInner = {0.89F, 0.35F, 0.F};
    s.SignRingMode = 2;
    s.SignOuterR = 0.89F;
    s.SignMidR = 0.78F;
    s.SignInnerR = 0.74F;
    s.SignGlyphR = 0.84F;
    s.SignRingParts = "1111111";
    s.AspectR = 0.35F;
    s.RingCount = 1;
    s.RingR = {0.35F, 0.45F, 0.35F, 0.99F};
    return s;
}

WheelStyle DialStyle() {
    WheelStyle s;
    s.Kind = 5;
    s.RefCode = "DL";
    s.FontSize = {8.25F, 8.25F, 8.25F, 8.25F, 8.25F, 8.25F};
    s.PtrOuterR = 0.74F;
    s.PtrInnerR = 0.7F;
    s.GlyphR = 0.67F;
    s.SignRingMode = 2;
    s.SignOuterR = 0.45F;
    s.SignMidR = 0.37F;
    s.SignInnerR = 0.35F;
    s.SignGlyphR = 0.41F;
    s.SignRingParts = "1111110";
    s.RingCount = 4;
    s.RingR = {0.65F, 0.8F, 0.95F, 0.99F};
    return s;
}

void ApplyStyle(int styleIndex, WheelStyle& style, bool& helioMode) {
    switch (styleIndex) {
        case 0:
            style = StandardStyle();
            break;
        case 2:
            style = AriesStyle();
            break;
        case 3:
            style = EuropeanStyle();
            break;
        case 4:
            style = DialStyle();
            break;
        case 5:
            style = AriesStyle();
            helioMode = true;
            break;
        default:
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
        font.sizePoints = style.FontSize[std::min<std::size_t>(i, 5)];
        font.bold = !compact;
        font.italic = false;
        font.charset = 0;
        font.glyphFont = true;
    }
    return table;
}

}  // namespace rdisc::render
