#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chartdata/FileReports.h"
#include "chartdata/GlyphFont.h"
#include "chartdata/Reporter.h"
#include "render/Colours.h"
#include "render/DrawingFaults.h"
#include "render/Messages.h"
#include "render/PlacedTexts.h"
#include "render/Styles.h"
#include "render/Surface.h"
#include "render/WheelGeometry.h"

namespace rdisc::render {

// The symbol font values as the drawing routines see them (the loaded glyph font settings).
using GlyphFontValues = chartdata::GlyphFont;

// The radii of the 90° dial's bands, pixels, as laid out by the last dial pass. Kept
// unrounded; each is rounded to the nearest pixel where it is drawn.
struct DialLayout {
    double r1 = 0.0, r2 = 0.0;  // inner degree band
    double p1 = 0.0, p2 = 0.0;  // pointer band 1 (fixed pointer)
    double p3 = 0.0, p4 = 0.0;  // pointer band 2 (movable pointer)
    double o1 = 0.0, o2 = 0.0;  // outer degree band
    double b = 0.0;             // band width, pixels (1.75 × character width, less when the
                                // bands would not fit inside R)
    double outer = 0.0;         // width of the outer degree band, pixels (1.5 × character
                                // height, less when the bands would not fit inside R)
    double f = 0.0;             // character width as a fraction of R
    int charHeight = 0;         // height of the letter "X" in the surface font, pixels
    int charWidth = 0;          // width of the letter "X" in the surface font, pixels
};

// The modulus of the 90° dial: dial degrees per turn of the dial.
inline constexpr double kDialModulus = 90.0;

// The state of the 90° dial and its tools.
struct DialState {
    bool gDialToolsOpen = false;    // the dial and its tools are shown
    double modulus = kDialModulus;  // dial modulus, dial degrees per turn
    double gDialPointer = 0.0;      // pointer position, dial degrees [0, modulus)
    std::string bodyMask;           // 32 "0"/"1" characters: the bodies the dial shows
    DialLayout layout;
    std::int16_t midpointMode = 0;  // 1 = midpoint display on
    int altPluto = 0;               // the alternative-Pluto preference of the pass (non-zero = on)
    // Called after the movable pointer is drawn, so the window can show its position; may be
    // empty.
    std::function<void(double pointer)> pointerMoved;
};

// Returns the modulus the dial's tools work in: `dial.modulus`, or kDialModulus while it is 0.
inline double DialModulusOf(const DialState& dial) {
    return dial.modulus == 0 ? kDialModulus : dial.modulus;
}

// Number of entries of the font table of a drawing pass.
inline constexpr std::size_t kFontTableSize = 8;

// Everything a drawing pass reads and writes besides the chart slots; one per drawing target,
// so a test can make a fresh one.
struct RenderState {
    WheelStyle style;             // rewritten by the style setter at every pass
    WheelGeometry geometry;       // centre, radius, reference longitude of the pass
    ColourState colours;          // gColorOptions, gColorScheme
    chartdata::GlyphFont glyphs;  // symbol font and glyph codes (a copy of the loaded values)
    std::array<FontSpec, kFontTableSize> fontTable{};  // the pass's label fonts
    StyleIndex gStyleIndex = StyleIndex::Unequal;      // style list index
    // Every text at its style's design size whatever the wheel's radius (SizeScaleOf not
    // applied): the wheel exactly as laid out for the design radius, at any size.
    bool designSizes = false;
    // The wheel in the middle of its picture (a file, the clipboard, a printed page) instead of
    // against its right edge with room for the window's lists at the left.
    bool centred = false;
    bool gHelioMode = false;  // heliocentric positions
    DialState dial;
    std::vector<PlacedText> placedTexts;  // glyphs and labels of the last wheel pass (hit tests)
    std::string programFolder;            // native path of the program folder
    chartdata::Reporter* reporter = nullptr;  // where drawing faults are reported; may be null
    // Problems of the files read at every pass (the aspects), each shown once per file state.
    chartdata::FileReports fileReports;
};

// Returns the reporter of `state`, or one that shows nothing when it has none.
chartdata::Reporter& ReporterOf(RenderState& state);

// Runs one drawing step of the pass over `state`; its fault is reported through
// `state.reporter` as FaultText(fault, task) and the pass goes on (RunDrawingStep of
// DrawingFaults.h). Returns false when the step failed.
template <typename Step>
bool RunDrawingStep(RenderState& state, std::string_view task, Step&& step) {
    return RunDrawingStep(state.reporter, task, std::forward<Step>(step));
}

}  // namespace rdisc::render
