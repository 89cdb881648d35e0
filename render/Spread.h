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

// A fixed house holds at most this many glyphs in one row of slots.
inline constexpr std::size_t kRowSlots = 7;
// Display values of SpreadInHouses carry the row of their glyph: row r adds r × kRowMark
// (degrees) to the wheel angle of its slot.
inline constexpr float kRowMark = 500.F;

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
// A house of more than seven bodies fills rows of seven slots: body j (0-based, in longitude
// order) of the house gets kRowMark × (j \ 7) + the slot of j mod 7 in the first row. A fault is
// reported as "<fault> while \n spacing planets in houses."; row 1 then holds zeros.
void SpreadInHouses(GlyphTable& table, int n, float sep, const chartdata::ChartRecord& chart,
                    chartdata::Reporter& reporter);

}  // namespace rdisc::render
