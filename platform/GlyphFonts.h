#pragma once

#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <QString>
#include <array>
#include <functional>
#include <future>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "chartdata/GlyphFont.h"

namespace rdisc::platform {

// The code bases of the symbol font: where each group of astrological glyphs begins among the
// font's single-byte codes. The defaults are the built-in values used when no font settings file
// is installed.
struct GlyphCodeBases {
    int signBase = 145;    // code of the Aries glyph; sign s (1-12) is signBase + s - 1
    int planetBase = 161;  // code of the Moon glyph (body 0); body n (0-29) is planetBase + n
    int aspectBase = 194;  // code of the conjunction glyph; 15 aspect glyphs follow
    int extraBase = 192;   // code of the alternative Pluto glyph; Earth is one below, S. node above
    int retroCode = 209;   // code of the retrograde mark
    int degreeCode = 210;  // code of the degree mark of position texts
    friend bool operator==(const GlyphCodeBases&, const GlyphCodeBases&) = default;
};

// Returns the glyph code bases of the loaded symbol-font settings (codes outside 0-255 draw
// nothing).
GlyphCodeBases BasesOf(const chartdata::GlyphFont& font);

// What one single-byte code of the symbol font stands for.
struct GlyphMapping {
    QString text;          // Unicode text drawn for the code (one symbol or a short letter form)
    bool symbol = false;   // true = an astrological symbol, centred on its tight bounding box
    bool letters = false;  // true = a letter form standing in where Unicode has no symbol
};

// The 256 codes of the symbol font turned into Unicode: symbol codes by `bases`, every other code
// as its Windows-1252 character.
class GlyphMap {
public:
    explicit GlyphMap(const GlyphCodeBases& bases = {});

    // Returns the mapping of `code` (0-255).
    const GlyphMapping& At(unsigned char code) const { return m_codes[code]; }
    // Returns the bases this map was built from.
    const GlyphCodeBases& Bases() const { return m_bases; }

private:
    GlyphCodeBases m_bases;
    std::array<GlyphMapping, 256> m_codes;
};

// The fonts built into the program, copied from the system's font packages at build time.
enum class EmbeddedFace {
    SymbolsRegular,   // Noto Sans Symbols
    SymbolsBold,      // Noto Sans Symbols Bold
    Symbols2Regular,  // Noto Sans Symbols2 (no bold cut exists)
    TextRegular,      // DejaVu Sans Condensed: digits, letters, degree mark, the symbols the others
                      // lack
    TextBold,         // DejaVu Sans Condensed Bold
};
inline constexpr int kEmbeddedFaceCount = 5;

// Returns the file contents of an embedded face (empty when the resource is missing): the bytes
// where they lie in the program's image, not a copy, shared read-only between threads.
const QByteArray& EmbeddedFaceData(EmbeddedFace face);

// Registers `faces` (default: all) with the application's font database, each once per process
// (needs a QGuiApplication), so that their family names work in ordinary QFonts; returns true
// when all of them are registered. The wheel needs none of this: it draws the faces from their
// data.
bool RegisterEmbeddedFonts(std::initializer_list<EmbeddedFace> faces = {
                               EmbeddedFace::SymbolsRegular, EmbeddedFace::SymbolsBold,
                               EmbeddedFace::Symbols2Regular, EmbeddedFace::TextRegular,
                               EmbeddedFace::TextBold});

// Family names of the embedded faces as the font database knows them.
inline constexpr const char* kSymbolsFamily = "Noto Sans Symbols";
inline constexpr const char* kSymbols2Family = "Noto Sans Symbols2";
inline constexpr const char* kTextFamily = "DejaVu Sans Condensed";

// Returns true when a face named `face` (any letter case) is installed on the system and is not
// one of the embedded ones, so that its own codes are drawn instead of the Unicode mapping. The
// answer comes from a list of the installed families kept in the user's cache folder
// ("rdisc/installed-faces") for as long as fontconfig's configuration files and font folders
// keep their times, and is made anew from fontconfig when they changed. An installed face ends
// a DeferSystemFonts: it is about to be drawn.
bool IsSystemFace(const QString& face);

// Makes this process draw with a font configuration that knows no installed face until one is
// needed (IsSystemFace finds the face a picture names installed): the embedded faces need none,
// and reading the system's costs milliseconds. For a program that draws pictures only (no
// controls); called before anything reads the configuration, else it does nothing.
void DeferSystemFonts();

// The list of installed families that IsSystemFace keeps: the first line, then what the list
// depends on, then a line "family <name>" for each family, letter case folded (FoldedFamily).
inline constexpr const char* kInstalledFamiliesHeader = "rdisc installed faces 1";
// Returns the families of the list at `path`, or nothing when it is missing, damaged, or made
// under other configuration files or font folders than there are now.
std::optional<std::set<std::string>> ReadInstalledFamilies(const std::string& path);
// Asks fontconfig for every installed family and writes the list to `path` (its folder is made
// when missing); returns the families, or nothing when fontconfig cannot be read.
std::optional<std::set<std::string>> WriteInstalledFamilies(const std::string& path);
// Returns a family name as the list keeps it: letter case folded, UTF-8.
std::string FoldedFamily(const QString& family);

// Starts reading the system's font configuration (fontconfig's files and font lists, a few
// milliseconds) on a thread of its own, so that a program can do its other start-up work
// meanwhile; once per process, later calls do nothing.
void PreloadFontConfiguration();
// Waits until a preload started by PreloadFontConfiguration is done (returns at once when none
// was started). Everything that asks fontconfig waits here first, so the configuration is read
// once, not a second time beside the preload.
void AwaitFontConfiguration();

// Makes the embedded faces' first font engines on the GUI thread (LoadEmbeddedFace) ask
// fontconfig for their rendering settings with a configuration that knows no installed face,
// instead of matching every installed face (about a millisecond a face before the first wheel):
// the embedded faces' settings are the program's own under either, so they draw the same pixels.
// For a program whose GUI thread is the only one that asks fontconfig once its start-up warm-up
// has ended (the window); the system's configuration is the current one again before the load
// returns. Call it before the first face is loaded; a program that never does loads as before.
void LoadEmbeddedFacesApart();
// Returns a new font engine of an embedded face at `pixelSize` pixels, hinted as `hinting` says,
// parsed from its data; see LoadEmbeddedFacesApart.
QRawFont LoadEmbeddedFace(EmbeddedFace face, int pixelSize, QFont::HintingPreference hinting);

// Registers faces, fills Qt's font database (every installed face, read once per process) and
// reads or makes the list of installed faces IsSystemFace answers from, on a thread of its own,
// so that a start-up can do its work that needs no font meanwhile. Qt's font database lock keeps
// a lookup meanwhile from seeing it half filled (the lookup waits); a RegisterEmbeddedFonts call
// for the same faces waits for their registration, an embedded face loaded apart for the whole
// warm-up. The destructor waits for the thread: the object must end before the QGuiApplication
// it needs.
class FontDatabaseWarmUp {
public:
    // `registerFaces` runs first on the thread (it registers the faces the program's controls
    // name); without a thread to be had, nothing is done and the first lookup fills the database.
    explicit FontDatabaseWarmUp(std::function<void()> registerFaces);
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
    FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

private:
    std::shared_future<void> m_done;
};

}  // namespace rdisc::platform
