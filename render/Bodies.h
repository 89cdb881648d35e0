#pragma once

#include <string>
#include <string_view>

#include "chartdata/GlyphFont.h"

namespace rdisc::render {

// The name and the two-letter abbreviation of a body.
struct BodyNames {
    std::string_view name;
    std::string_view abbreviation;
};

// Returns the name and abbreviation of body `n` (0-31; 0 Moon, 1 Sun, … 31 South Node). Any other
// number raises RuntimeError("Subscript out of range").
BodyNames BodyName(int n);

// Returns the one-character glyph of body `n` (0-31) in the symbol font: planet glyph n at
// PlanetGlyphBase + n, in helio mode the Earth glyph for the Sun (ExtraGlyphBase − 1), the
// alternative Pluto (ExtraGlyphBase) when `altPluto` is non-zero, the Aries glyph for the Aries
// point and ExtraGlyphBase + 1 for the South Node. A code outside 0-255 raises
// RuntimeError("Invalid procedure call or argument").
std::string BodyGlyph(int n, const chartdata::GlyphFont& glyphs, bool helioMode, int altPluto);

// Returns the one-character glyph of sign `sign` (1-12, 1 = Aries) at SignGlyphBase + sign − 1.
// A code outside 0-255 raises RuntimeError("Invalid procedure call or argument").
std::string SignGlyphOf(int sign, const chartdata::GlyphFont& glyphs);

// Returns the single-byte character of glyph code `code` (0-255); other codes raise
// RuntimeError("Invalid procedure call or argument").
std::string GlyphChar(int code);

}  // namespace rdisc::render
