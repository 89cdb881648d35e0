#pragma once

#include <string>

#include "chartdata/GlyphFont.h"

namespace rdisc::chartdata {

// Returns the position text of `longitude` (degrees; negative values get "-" in styles 5 and 6)
// in style 1-6 with "°" and two-letter sign names:
// 1 "15°Ar30'00"", 2 "15°Ar30'", 3 " 15°30'00"", 4 "015°30'", 5 "+15°30'00"", 6 "+15°30'".
// Any other style gives "". Each style cuts the position down to the last unit it writes, so no
// text reads 30° or 60' (29°59'48" Scorpio is "29°Sc59'" in style 2); a value within a few
// hundredths of a second below a whole second counts as that second.
std::string PositionText(double longitude, int style);

// Returns the same text as PositionText with the degree glyph and the sign glyph of `font` in
// place of "°" and the sign name (for drawing in the symbol font).
std::string PositionGlyphText(double longitude, int style, const GlyphFont& font);

}  // namespace rdisc::chartdata
