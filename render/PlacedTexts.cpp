#include "render/PlacedTexts.h"

#include "render/WheelGeometry.h"

namespace rdisc::render {

void TextCentredNoted(Surface& surface, Point centre, std::string_view text,
                      std::vector<PlacedText>& placed, TextOwner owner, int id) {
    const Point topLeft = CentredTextOrigin(surface, centre, text);
    surface.TextAt(topLeft, text);
    placed.push_back({owner, id, topLeft, surface.TextWidth(text), surface.TextHeight(text)});
}

}  // namespace rdisc::render
