#include "chartdata/GlyphFont.h"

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
std::int16_t ReadCode(std::string_view key, const std::filesystem::path& file) {
    constexpr long long kLowest = -32768;
    constexpr long long kHighest = 32767;
    long long code = RoundHalfEven(NumericValue(ReadIniString("Character Set", key, file)));
    if (code < kLowest) code = kLowest;
    if (code > kHighest) code = kHighest;
    return static_cast<std::int16_t>(code);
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
    if (problem || file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        const std::string bitmapName = font.gBitmapFontName;
        font = GlyphFont{};
        font.gBitmapFontName = bitmapName;
        return;
    }
    font.gGlyphFontName = TrimBlanks(ReadIniString("Astrofont", "Fontname", file));
    const double bitmapCount = NumericValue(ReadIniString("Astrofont", "Bitmap Fonts", file));
    font.SignGlyphBase = ReadCode("Aries", file);
    font.PlanetGlyphBase = ReadCode("Moon", file);
    font.AspectGlyphBase = ReadCode("Conjunction", file);
    font.ExtraGlyphBase = ReadCode("PLPluto", file);
    font.RetroGlyphCode = ReadCode("Retrograde", file);
    font.DegreeGlyphCode = ReadCode("Degree", file);
    if (bitmapCount != 0.0) font.gBitmapFontName = font.gGlyphFontName;
}

void LoadGlyphFont(ChartState& state, std::string_view fileName, Reporter* reporter) {
    LoadGlyphFont(state.gGlyphFont, state.programFolder, fileName, reporter);
}

}  // namespace rdisc::chartdata
