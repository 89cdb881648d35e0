/*
 * Keeps the colour scheme and colour switches that the drawing code uses, and converts schemes to
 * and from their fixed 641-byte record. LoadColorOptions takes a scheme name from the settings,
 * loads that file over the scheme in force when the names differ, then reads the switches.
 * Decoding starts from the encoded previous scheme, so both directions depend on the same offset
 * table. The remaining functions split a colour, measure its lightness and choose a contrasting
 * glyph colour.
 */
#include "render/Colours.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "chartdata/IniFile.h"
#include "chartdata/LittleEndian.h"
#include "chartdata/Messages.h"
#include "chartdata/OutsideFile.h"
#include "chartdata/SuiteFiles.h"
#include "chartdata/SuitePath.h"
#include "chartdata/Tokenize.h"
#include "render/Messages.h"

namespace rdisc::render {

namespace {

constexpr std::string_view kSection = "Color Options";
constexpr std::string_view kDefaultScheme = "DEFAULT.CKY";
// The suite reads the scheme name through a 12-character buffer, one of them the terminator.
constexpr std::size_t kSchemeNameBuffer = 12;

// Each offset is the one before plus that field's width, with no padding: 35 + 32 × 4 = 163, 163 +
// 19 × 4 = 239, and finally 385 + 64 × 4 = 641. Changing an array size in ColorScheme shifts every
// later offset.
constexpr std::size_t kTitleAt = 0, kFileNameAt = 20, kExtAt = 32, kBodyAt = 35, kAspectAt = 163,
                      kSignAt = 239, kHouseAt = 287, kElementAt = 335, kCountAt = 383,
                      kExtraAt = 385;

// Replaces exactly `width` characters, so the record keeps its length: "AB" in a field of 3
// becomes "AB" and a blank, and a longer text loses its tail.
void PutText(std::string& out, std::size_t at, std::size_t width, const std::string& text) {
    std::string field = text.substr(0, std::min(width, text.size()));
    field.resize(width, ' ');
    out.replace(at, width, field);
}

// Stores the low byte first whatever the machine's byte order, so 0x00E16941 is written as 41 69
// E1 00, red first.
void PutLong(std::string& out, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
}

std::uint32_t GetLong(std::string_view in, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast to unsigned char matters where char is signed: a byte such as 0xE1 would
        // otherwise be negative and could not stand for 225.
        value |= std::uint32_t{static_cast<unsigned char>(in[at + i])} << (8 * i);
    }
    return value;
}

template <std::size_t N>
void PutLongs(std::string& out, std::size_t at, const std::array<Colour, N>& values) {
    for (std::size_t i = 0; i < N; ++i) PutLong(out, at + 4 * i, values[i]);
}

template <std::size_t N>
void GetLongs(std::string_view in, std::size_t at, std::array<Colour, N>& values) {
    for (std::size_t i = 0; i < N; ++i) values[i] = GetLong(in, at + 4 * i);
}

}  // namespace

ColorScheme DecodeColorScheme(std::string_view bytes, const ColorScheme& previous) {
    // A short read overwrites only the bytes it delivered, as a record read would.
    std::string record = EncodeColorScheme(previous);
    // Both lengths are capped alike, so the record stays at 641 bytes and surplus input is
    // ignored. With 100 bytes, the three texts and 16 body colours are replaced, and one byte of
    // the 17th, since 100 − 35 = 65 = 16 × 4 + 1.
    record.replace(0, std::min(bytes.size(), kColorSchemeSize),
                   bytes.substr(0, std::min(bytes.size(), kColorSchemeSize)));
    ColorScheme s;
    const std::string_view in = record;
    s.Title = std::string(in.substr(kTitleAt, 20));
    // The padding blanks are kept, because LoadColorOptions compares this field with a name padded
    // to 12.
    s.FileName = std::string(in.substr(kFileNameAt, 12));
    s.Ext = std::string(in.substr(kExtAt, 3));
    GetLongs(in, kBodyAt, s.BodyColor);
    GetLongs(in, kAspectAt, s.AspectColor);
    GetLongs(in, kSignAt, s.SignColor);
    GetLongs(in, kHouseAt, s.HouseColor);
    GetLongs(in, kElementAt, s.ElementColor);
    s.Count = chartdata::GetInt16Le(in.data() + kCountAt);
    GetLongs(in, kExtraAt, s.Extra);
    return s;
}

std::string EncodeColorScheme(const ColorScheme& scheme) {
    // The full size is set up front because the Put helpers overwrite in place and never extend
    // the text.
    std::string out(kColorSchemeSize, '\0');
    PutText(out, kTitleAt, 20, scheme.Title);
    PutText(out, kFileNameAt, 12, scheme.FileName);
    PutText(out, kExtAt, 3, scheme.Ext);
    PutLongs(out, kBodyAt, scheme.BodyColor);
    PutLongs(out, kAspectAt, scheme.AspectColor);
    PutLongs(out, kSignAt, scheme.SignColor);
    PutLongs(out, kHouseAt, scheme.HouseColor);
    PutLongs(out, kElementAt, scheme.ElementColor);
    chartdata::PutInt16Le(out.data() + kCountAt, scheme.Count);
    PutLongs(out, kExtraAt, scheme.Extra);
    return out;
}

bool LoadColorScheme(const std::string& path, ColorScheme& scheme) {
    std::string bytes;
    // A result that tests true here means the read failed, and `scheme` is left untouched. A short
    // read still changes `scheme` below although the function then returns false.
    if (chartdata::ReadOutsideFilePrefix(path, kColorSchemeSize, bytes)) return false;
    scheme = DecodeColorScheme(bytes, scheme);
    return bytes.size() == kColorSchemeSize;
}

bool SaveColorScheme(const std::string& path, const ColorScheme& scheme) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    const std::string bytes = EncodeColorScheme(scheme);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a write that fails only at that point still shows in
    // the stream state tested next.
    file.close();
    return static_cast<bool>(file);
}

ColorScheme DemoColorScheme(std::string_view fileName) {
    ColorScheme s;
    s.Title = "RDisc demo colours";
    s.Title.resize(20, ' ');
    s.FileName = std::string(fileName.substr(0, 12));
    // Padded to the record's width, so a demo scheme in force matches its own name in
    // LoadColorOptions and is not loaded again.
    s.FileName.resize(12, ' ');
    s.Ext = "CKY";
    const Colour fire = MakeColour(178, 34, 34), earth = MakeColour(107, 142, 35),
                 air = MakeColour(255, 215, 0), water = MakeColour(65, 105, 225);
    const std::array<Colour, 4> elements = {fire, earth, air, water};
    // The elements repeat every four signs: indices 0, 4 and 8 take fire, 1, 5 and 9 earth.
    for (std::size_t i = 0; i < s.SignColor.size(); ++i) s.SignColor[i] = elements[i % 4];
    s.ElementColor = s.SignColor;
    s.HouseColor = s.SignColor;
    const Colour grey = MakeColour(100, 100, 100);
    // Grey goes in first because the table below covers only 13 of the 19 entries; indices 13 to
    // 18 stay grey.
    s.AspectColor.fill(grey);
    // By aspect-colour index: conjunction, opposition, trine, square, sextile, semi-square,
    // semi-sextile, quincunx, quintile, sesquiquadrate, septile, novile, biquintile.
    const std::array<Colour, 13> aspects = {MakeColour(128, 0, 128),
                                            MakeColour(200, 0, 0),
                                            MakeColour(0, 0, 200),
                                            MakeColour(220, 0, 0),
                                            MakeColour(0, 120, 220),
                                            MakeColour(230, 120, 0),
                                            MakeColour(0, 150, 0),
                                            MakeColour(0, 150, 150),
                                            MakeColour(150, 0, 150),
                                            MakeColour(230, 120, 0),
                                            grey,
                                            grey,
                                            MakeColour(150, 0, 150)};
    std::copy(aspects.begin(), aspects.end(), s.AspectColor.begin());
    s.BodyColor.fill(kBlack);
    s.Count = 12;
    return s;
}

bool IsBareSchemeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length of 4 brings the NUL into the set; without it the literal would end
    // before that character.
    return name.find_first_of(std::string_view("\\/:\0", 4)) == std::string_view::npos;
}

void LoadColorOptions(const IniReader& read, const std::string& programFolder, ColourState& state,
                      chartdata::Reporter* reporter) {
    ColorOptions& o = state.gColorOptions;
    std::string name = read(kSection, "Color Scheme File", kDefaultScheme);
    // The cut comes before trimming and leaves at most 11 characters, which "DEFAULT.CKY" fills
    // exactly.
    if (name.size() > kSchemeNameBuffer - 1) name.resize(kSchemeNameBuffer - 1);
    if (const auto nul = name.find('\0'); nul != std::string::npos) name.resize(nul);
    o.SchemeFile = chartdata::TrimBlanks(name);

    std::string fixedName = o.SchemeFile;
    fixedName.resize(12, ' ');
    // The name in force is the one stored inside the loaded record, not the name of the file
    // opened. After a failed load it is unchanged, so the next call tries again. A new ColourState
    // holds 12 blanks, which equal an empty name once padded.
    if (fixedName != state.gColorScheme.FileName) {
        // The name comes from a settings file another program writes; it may only name a file
        // of the program folder itself.
        if (o.SchemeFile.empty() || o.SchemeFile == ".") {
            // Names no file at all: opening it fails, which the suite ignores as well.
        } else if (!IsBareSchemeFileName(o.SchemeFile)) {
            // An empty name or "." was passed over silently above, so of the dot names only ".."
            // is reported here.
            if (reporter != nullptr) {
                reporter->ShowMessage(std::string(kSchemeNameRefusedPrefix) + o.SchemeFile +
                                      std::string(kSchemeNameRefusedSuffix));
            }
        } else {
            const auto path = chartdata::ResolveSuitePath(programFolder, "\\" + o.SchemeFile);
            // The result is ignored on purpose of flow: a missing or short scheme file does not
            // stop the switches below from being read.
            if (!path.empty()) LoadColorScheme(path.string(), state.gColorScheme);
        }
    }

    // The default is used twice, as the text `read` gets for its default and as the number handed
    // to the conversion.
    const auto integer = [&](std::string_view key, std::int16_t defaultValue) {
        return chartdata::DigitsProfileInteger(read(kSection, key, std::to_string(defaultValue)),
                                               defaultValue);
    };
    o.NoColors = integer("No Colors", 0);
    o.AspectLines = integer("Aspect Lines", 1);
    o.PlanetsInWheel = integer("Planets in Wheel", 0);
    o.PlanetsOnCircle = integer("Planets on Circle", 0);
    o.SignsInCusps = integer("Signs in Cusps", 0);
    o.SignsInRings = integer("Signs in Rings", 0);
    o.SignsInPositions = integer("Signs in Positons", 0);
    o.AccentColors = integer("Accent Colors", 0);
}

void LoadColorOptions(const std::string& programFolder, ColourState& state,
                      chartdata::Reporter* reporter) {
    const auto file = chartdata::ResolveSuitePath(programFolder, chartdata::kSuiteSettingsFile);
    // A settings file that cannot be read counts as missing, after saying why.
    if (const auto problem = chartdata::IniFileProblem(file); problem && reporter != nullptr) {
        reporter->ShowMessage(chartdata::ReadingErrorText(problem->description, file));
    }
    // `file` is captured by reference, which holds because the reader is used only during the call
    // below and is not stored in `state`.
    const IniReader read = [&file](std::string_view section, std::string_view key,
                                   std::string_view defaultValue) {
        return chartdata::GetProfileString(section, key, defaultValue, 256, file);
    };
    LoadColorOptions(read, programFolder, state, reporter);
}

// Each part is masked and then divided down to 0-255, and the top byte is dropped: 0x00E16941
// gives 65, 105 and 225.
Rgb SplitRGB(Colour colour) {
    return Rgb{static_cast<int>(colour & 0xFFu), static_cast<int>((colour & 0xFF00u) / 256u),
               static_cast<int>((colour & 0xFF0000u) / 65536u)};
}

std::int32_t Lightness(Colour colour) {
    const Rgb c = SplitRGB(colour);
    const int hi = std::max({c.red, c.green, c.blue});
    const int lo = std::min({c.red, c.green, c.blue});
    // Only the strongest and weakest parts count. Pure red has hi + lo = 255, giving 61456 / 512 =
    // 120.03 and so 120; white has 510, giving 239.56, which rounds to 240.
    const double l = ((hi + lo) * 240.0 + 256.0) / (2.0 * 256.0);
    return static_cast<std::int32_t>(std::floor(l + 0.5));
}

// The demo scheme's fire colour (178, 34, 34) has lightness 100 and takes white, while its water
// colour (65, 105, 225) has 136 and takes black.
Colour GlyphColourOn(Colour background) { return Lightness(background) < 120 ? kWhite : kBlack; }

// The old colour must be read before the new one is set; ForeColourGuard keeps the returned value
// to restore it.
Colour SetForeColour(Surface& surface, Colour colour) {
    const Colour previous = surface.Foreground();
    surface.SetForeground(colour);
    return previous;
}

}  // namespace rdisc::render
