/*
 * Fills a GlyphFont from an INI file, or resets it to the built-in values when that file cannot be
 * used. The file is checked before any field changes, then parsed once into an IniProfile that
 * serves every lookup.
 */
#include "chartdata/GlyphFont.h"

#include <algorithm>
#include <system_error>

#include "chartdata/ChartState.h"
#include "chartdata/IniFile.h"
#include "chartdata/Messages.h"
#include "chartdata/Reporter.h"
#include "chartdata/SuitePath.h"
#include "chartdata/Tokenize.h"

namespace rdisc::chartdata {

namespace {

// Reads a glyph code; a missing key reads as 0, as the font file's readers always did.
std::int16_t ReadCode(std::string_view key, const IniProfile& ini) {
    constexpr int kLowest = -32768;
    constexpr int kHighest = 32767;
    // Clamping comes before the narrowing cast, so "40000" gives 32767 instead of wrapping to a
    // negative code; halves round to even, so "160.5" gives 160.
    const int code = RoundedProfileInteger(ini.Read("Character Set", key));
    return static_cast<std::int16_t>(std::clamp(code, kLowest, kHighest));
}

}  // namespace

void LoadGlyphFont(GlyphFont& font, const std::filesystem::path& folder, std::string_view fileName,
                   Reporter* reporter) {
    const std::filesystem::path file = ResolveSuitePath(folder, "\\" + std::string(fileName));
    const auto problem = IniFileProblem(file);
    if (problem && reporter != nullptr) {
        reporter->ShowMessage(ReadingErrorText(problem->description, file));
    }
    std::error_code ec;
    // IniFileProblem returns nothing for a file that does not exist, so the regular-file test is
    // what sends that case to the defaults, without a message.
    if (problem || file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        // Saved because assigning a fresh GlyphFont would empty it.
        const std::string bitmapName = font.gBitmapFontName;
        font = GlyphFont{};
        font.gBitmapFontName = bitmapName;
        return;
    }
    const IniProfile ini(file);
    font.gGlyphFontName = TrimBlanks(ini.Read("Astrofont", "Fontname"));
    const double bitmapCount = NumericValue(ini.Read("Astrofont", "Bitmap Fonts"));
    font.SignGlyphBase = ReadCode("Aries", ini);
    font.PlanetGlyphBase = ReadCode("Moon", ini);
    font.AspectGlyphBase = ReadCode("Conjunction", ini);
    font.ExtraGlyphBase = ReadCode("PLPluto", ini);
    font.RetroGlyphCode = ReadCode("Retrograde", ini);
    font.DegreeGlyphCode = ReadCode("Degree", ini);
    // A count of 0 leaves the earlier bitmap name in place.
    if (bitmapCount != 0.0) font.gBitmapFontName = font.gGlyphFontName;
}

void LoadGlyphFont(ChartState& state, std::string_view fileName, Reporter* reporter) {
    LoadGlyphFont(state.gGlyphFont, state.programFolder, fileName, reporter);
}

}  // namespace rdisc::chartdata
