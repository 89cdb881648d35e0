#pragma once

#include <array>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "chartdata/Reporter.h"

namespace rdisc::render {

// The glyph table of the planet ring: three rows of one column per body to be drawn. Row 0 holds
// the zodiac longitude (degrees, [0, 360)) on entry, row 1 receives the display angle of the
// glyph (degrees), row 2 holds the body number (0-31).
using GlyphTable = std::array<std::vector<float>, 3>;

// Row indices of the glyph table.
inline constexpr int kRowLongitude = 0;
inline constexpr int kRowDisplay = 1;
inline constexpr int kRowBody = 2;

// Returns a glyph table of `columns` columns, every cell 0.
GlyphTable MakeGlyphTable(int columns);

// Spreads the glyphs of a wheel whose houses sit at their true cusps: sorts the columns 0 … n − 1
// by longitude, replaces row 0 by the true wheel angle Normalise360(L − referenceLongitude) and
// writes to row 1 display angles (degrees, [0, 360)) at least `sep` degrees apart, each cluster
// of crowded glyphs centred on its extreme members and kept in longitude order. A fault is
// reported as "<fault> while \n spacing planets in wheel." and row 1 keeps what was computed.
void SpreadInWheel(GlyphTable& table, int n, float sep, double referenceLongitude,
                   chartdata::Reporter& reporter);

// Spreads the glyphs of the wheel with twelve fixed 30° house sectors: sorts the columns 0 … n − 1
// by longitude (row 0 keeps the longitude) and writes to row 1 the wheel angle of each glyph
// inside the sector of the house of `chart` that holds it (house h spans (h − 1) × 30 to h × 30).
// The eighth and later bodies of one house get 500 + their first-row slot. A fault is reported as
// "<fault> while \n spacing planets in houses."; row 1 then holds zeros.
void SpreadInHouses(GlyphTable& table, int n, float sep, const chartdata::ChartRecord& chart,
                    chartdata::Reporter& reporter);

}  // namespace rdisc::render
