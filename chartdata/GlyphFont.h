#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "chartdata/SuiteFiles.h"

namespace rdisc::chartdata {

struct ChartState;
class Reporter;

// The symbol-font configuration: face names and the character codes at which its symbol groups
// begin. Defaults are the built-in values used when the glyph font file is absent.
struct GlyphFont {
    // Face name of the symbol font used for every astrological symbol.
    std::string gGlyphFontName = "AstroQRN";
    // Face name given to the drawing surface and small text boxes; empty unless the symbol font
    // is a bitmap font.
    std::string gBitmapFontName;
    // Code of the Aries glyph; sign s (1-12) is SignGlyphBase + s - 1.
    std::int16_t SignGlyphBase = 145;
    // Code of the Moon glyph (body 0); body n is PlanetGlyphBase + n.
    std::int16_t PlanetGlyphBase = 161;
    // Code of the conjunction glyph; the fifteen aspect glyphs follow in order.
    std::int16_t AspectGlyphBase = 194;
    // Code of the alternative Pluto glyph; Earth is one below, the South Node one above.
    std::int16_t ExtraGlyphBase = 192;
    // Code of the retrograde mark.
    std::int16_t RetroGlyphCode = 209;
    // Code of the degree mark of position texts.
    std::int16_t DegreeGlyphCode = 210;
};

// Name of the glyph font file in the program folder.

// Reads the glyph font file `fileName` from `folder` into `font`: the face name ("Astrofont",
// "Fontname", trimmed), the bitmap flag ("Bitmap Fonts") and the six codes of "Character Set"
// ("Aries", "Moon", "Conjunction", "PLPluto", "Retrograde", "Degree"). Without the file the
// built-in values apply; a key missing from an existing file reads as 0 or "". A file that cannot
// be read (not a regular file, too large, see IniFileProblem) counts as missing and is reported
// through `reporter` when one is given.
void LoadGlyphFont(GlyphFont& font, const std::filesystem::path& folder,
                   std::string_view fileName = kGlyphFontFile, Reporter* reporter = nullptr);

// Reads the glyph font file into `state.gGlyphFont` from `state.programFolder`.
void LoadGlyphFont(ChartState& state, std::string_view fileName = kGlyphFontFile,
                   Reporter* reporter = nullptr);

}  // namespace rdisc::chartdata
