#pragma once

#include <cstdint>
#include <string>

#include "chartdata/ChartRecord.h"
#include "chartdata/GlyphFont.h"

namespace rdisc::render {

// Returns the birth-data caption of `chart`: Name, DateText, TimeText, ZoneText, LongText,
// LatText and Place, untrimmed, each preceded by one blank and separated by CR LF (none after
// the place). Single-byte text.
std::string ShowBirthData(const chartdata::ChartRecord& chart);

// Returns the positions caption of `chart`: for each body 0-29 of the chart's own body mask a line
// " " + name + " " + position text (style 1, sign and degree glyphs of `glyphs`) + CR LF. With
// `helio` the heliocentric longitudes are shown and the Moon and bodies 10-15 are left out.
// The text mixes letters and glyph codes, so it is shown in the symbol font. The bodies of
// `uncomputed` (bit b = body b), which the chart's calculation could not compute, are left out.
std::string ShowPositions(const chartdata::ChartRecord& chart, bool helio,
                          const chartdata::GlyphFont& glyphs, std::uint32_t uncomputed = 0);

}  // namespace rdisc::render
