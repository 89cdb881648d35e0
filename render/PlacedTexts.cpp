/*
 * Draws a wheel text centred on a point, gives the surface its role and owner number just before
 * drawing, and appends its box to the caller's list for hit tests.
 */
#include "render/PlacedTexts.h"

#include "render/LabelLayout.h"
#include "render/WheelGeometry.h"

namespace rdisc::render {

namespace {

TextRole RoleOf(TextOwner owner) {
    switch (owner) {
        case TextOwner::BodyGlyph:
            return TextRole::BodyGlyph;
        case TextOwner::BodyLabel:
            return TextRole::BodyLabel;
        case TextOwner::CuspLabel:
            return TextRole::CuspLabel;
        case TextOwner::HouseNumber:
            return TextRole::HouseNumber;
    }
    // Reached only by a value outside the four enumerators, since each of them returns above.
    return TextRole::Fixed;
}

}  // namespace

void TextCentredNoted(Surface& surface, Point centre, std::string_view text,
                      std::vector<PlacedText>& placed, TextOwner owner, int id) {
    const Point topLeft = CentredTextOrigin(surface, centre, text);
    SetNextTextRole(surface, RoleOf(owner));
    // A body's glyph and its label are one owner; a cusp's label another, a house number a third.
    const int kind = owner == TextOwner::BodyGlyph || owner == TextOwner::BodyLabel ? 1
                     : owner == TextOwner::CuspLabel                                ? 2
                                                                                    : 3;
    // Ids (at most 31) stay below this, so kinds cannot collide: body 5 gives 1005, cusp 5 gives
    // 2005, house 5 gives 3005.
    constexpr int kOwnersPerKind = 1000;
    SetNextTextOwner(surface, kind * kOwnersPerKind + id);
    surface.TextAt(topLeft, text);
    // The box is measured in the surface's current font, so the caller must select the font before
    // the call.
    placed.push_back({owner, id, topLeft, surface.TextWidth(text), surface.TextHeight(text)});
}

}  // namespace rdisc::render
