/*
 * Turns body numbers, signs and glyph codes into names and one-character strings for the symbol
 * font. BodyGlyph picks a code from the bases in GlyphFont, and SignGlyphOf does the same for
 * signs. Both end in GlyphChar, which checks the code, so a bad font base shows up there as a
 * fault.
 */
#include "render/Bodies.h"

#include <array>

#include "render/Angles.h"
#include "render/Messages.h"

namespace rdisc::render {

namespace {

constexpr std::array<BodyNames, 32> kBodyNames = {{
    {"Moon", "Mo"},      {"Sun", "Su"},        {"Mercury", "Me"},   {"Venus", "Ve"},
    {"Mars", "Ma"},      {"Jupiter", "Ju"},    {"Saturn", "Sa"},    {"Uranus", "Ur"},
    {"Neptune", "Ne"},   {"Pluto", "Pl"},      {"Node", "No"},      {"Midheaven", "Mc"},
    {"Ascendant", "As"}, {"Vertex", "Vx"},     {"Eqt. Asc.", "Eq"}, {"Part Fortn", "PF"},
    {"Chiron", "Ch"},    {"Ceres", "Ce"},      {"Pallas", "Pa"},    {"Juno", "Ju"},
    {"Vesta", "Vs"},     {"TransPluto", "Tp"}, {"Cupido", "Cu"},    {"Hades", "Ha"},
    {"Zeus", "Ze"},      {"Kronos", "Kr"},     {"Apollon", "Ap"},   {"Admetos", "Ad"},
    {"Vulcanus", "Vu"},  {"Poseidon", "Po"},   {"Aries Pt", "AR"},  {"S. Node", "SN"},
}};

// These are indexes into kBodyNames and must follow its order.
constexpr int kSun = 1;
constexpr int kPluto = 9;
constexpr int kAriesPoint = 30;
constexpr int kSouthNode = 31;

}  // namespace

BodyNames BodyName(int n) {
    // The check precedes the cast, since a negative number would turn into a huge index.
    Checked(n, 0, static_cast<int>(kBodyNames.size()) - 1, kErrSubscript);
    return kBodyNames[static_cast<std::size_t>(n)];
}

std::string GlyphChar(int code) {
    Checked(code, 0, 255, kErrInvalidCall);
    // Going through unsigned char keeps codes 128 to 255 as single bytes even where char is
    // signed.
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

std::string SignGlyphOf(int sign, const chartdata::GlyphFont& glyphs) {
    return GlyphChar(glyphs.SignGlyphBase + sign - 1);
}

std::string BodyGlyph(int n, const chartdata::GlyphFont& glyphs, bool helioMode, int altPluto) {
    Checked(n, 0, kSouthNode, kErrSubscript);
    // The special cases come before the general formula, which would otherwise give these bodies
    // their plain planet glyphs.
    if (n == kSun && helioMode) return GlyphChar(glyphs.ExtraGlyphBase - 1);
    if (n == kPluto && altPluto != 0) return GlyphChar(glyphs.ExtraGlyphBase);
    if (n == kAriesPoint) return SignGlyphOf(1, glyphs);
    if (n == kSouthNode) return GlyphChar(glyphs.ExtraGlyphBase + 1);
    return GlyphChar(glyphs.PlanetGlyphBase + n);
}

}  // namespace rdisc::render
