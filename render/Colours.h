#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "chartdata/Reporter.h"
#include "render/Surface.h"

namespace rdisc::render {

// The suite's colour switches ("Color Options" of the suite's settings file). Only NoColors
// and SignsInRings change what is drawn; the others are kept for completeness.
struct ColorOptions {
    std::string SchemeFile = "DEFAULT.CKY";  // bare file name of the scheme, at most 11 chars
    std::int16_t NoColors = 0;               // non-zero = draw everything in the current colour
    std::int16_t AspectLines = 1;
    std::int16_t PlanetsInWheel = 0;
    std::int16_t PlanetsOnCircle = 0;
    std::int16_t SignsInCusps = 0;
    std::int16_t SignsInRings = 0;  // non-zero = fill the sign sectors of the sign ring
    std::int16_t SignsInPositions = 0;
    std::int16_t AccentColors = 0;
};

// The size of a colour-scheme file's record, bytes.
inline constexpr std::size_t kColorSchemeSize = 641;

// One colour-scheme record (a ".CKY" file). Colours are 0x00BBGGRR.
struct ColorScheme {
    std::string Title = std::string(20, ' ');     // 20 bytes at offset 0; not used
    std::string FileName = std::string(12, ' ');  // 12 bytes at 20, the scheme's own file name
    std::string Ext = std::string(3, ' ');        // 3 bytes at 32; not used
    std::array<Colour, 32> BodyColor{};           // at 35, one per body; not used
    std::array<Colour, 19> AspectColor{};         // at 163, by aspect-colour index
    std::array<Colour, 12> SignColor{};           // at 239, element s − 1 for sign s
    std::array<Colour, 12> HouseColor{};          // at 287; not used
    std::array<Colour, 12> ElementColor{};        // at 335; not used
    std::int16_t Count = 0;                       // at 383; not used
    std::array<Colour, 64> Extra{};               // at 385; not used
};

// The colour state of the drawing: the switches and the scheme in force.
struct ColourState {
    ColorOptions gColorOptions;
    ColorScheme gColorScheme;
};

// Reads one value of the suite's settings file: (section, key, default) → text.
using IniReader = std::function<std::string(std::string_view section, std::string_view key,
                                            std::string_view defaultValue)>;

// Turns a 641-byte record into a scheme; a shorter text fills the fields it reaches and leaves
// the rest as in `previous` (a short read keeps the previous scheme's remaining fields).
ColorScheme DecodeColorScheme(std::string_view bytes, const ColorScheme& previous = {});

// Turns a scheme into its 641-byte record (texts cut or blank-padded to their widths).
std::string EncodeColorScheme(const ColorScheme& scheme);

// Reads the scheme record from the file at `path` (a native path) into `scheme`; a missing or
// unreadable file changes nothing, a short one only the fields it reaches. Returns true when
// the whole record was read.
bool LoadColorScheme(const std::string& path, ColorScheme& scheme);

// Writes `scheme` as a 641-byte record to the file at `path` (a native path), replacing it.
// Returns false when the file cannot be written.
bool SaveColorScheme(const std::string& path, const ColorScheme& scheme);

// Returns the program's own colour scheme for demonstration folders, recorded under the file
// name `fileName` (at most 12 characters): signs by element (fire brick red, earth olive, air
// gold, water royal blue), hard aspects red and orange, soft aspects blue and green.
ColorScheme DemoColorScheme(std::string_view fileName = "DEFAULT.CKY");

// Returns true when `name` is a bare file name that stays inside the program folder: not
// empty, no "\" or "/" separator, no ":" drive mark and not "." or "..".
bool IsBareSchemeFileName(std::string_view name);

// Reads the colour switches through `read` (section "Color Options") and loads the named
// scheme from `programFolder` when its name differs from the scheme in force. A scheme name
// that would reach outside the program folder is refused: it is reported through `reporter`
// (when given) and the scheme in force is kept. An empty name loads nothing, silently.
void LoadColorOptions(const IniReader& read, const std::string& programFolder, ColourState& state,
                      chartdata::Reporter* reporter);

// Reads the colour switches from the suite's settings file "\Vantor.Ini" of `programFolder`
// and loads the named scheme (see the overload above).
void LoadColorOptions(const std::string& programFolder, ColourState& state,
                      chartdata::Reporter* reporter);

// The red, green and blue parts of a colour, each 0-255.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Splits a colour 0x00BBGGRR into its red, green and blue parts.
Rgb SplitRGB(Colour colour);

// Returns the HLS lightness of a colour on the 0-240 scale of the system colour dialog.
std::int32_t Lightness(Colour colour);

// Returns the glyph colour that reads well on a filled background of `background`: white when
// its lightness is below 120, black otherwise (so pure red, of lightness 120, takes black).
Colour GlyphColourOn(Colour background);

// Sets the colour of lines and text on `surface` and returns the colour it replaced.
Colour SetForeColour(Surface& surface, Colour colour);

// Sets a surface's foreground colour and gives the previous one back when it goes out of scope.
class ForeColourGuard {
public:
    ForeColourGuard(Surface& surface, Colour colour)
        : m_surface(surface), m_previous(SetForeColour(surface, colour)) {}
    ~ForeColourGuard() { m_surface.SetForeground(m_previous); }
    ForeColourGuard(const ForeColourGuard&) = delete;
    ForeColourGuard& operator=(const ForeColourGuard&) = delete;

private:
    Surface& m_surface;
    Colour m_previous;
};

}  // namespace rdisc::render
