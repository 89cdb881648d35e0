#pragma once

#include <array>
#include <string>
#include <vector>

#include "chartdata/ChartState.h"
#include "render/ChartFacts.h"
#include "render/RenderState.h"
#include "render/Surface.h"

namespace rdisc::render {

// One row of the sheet's positions: a body or point of the wheel.
struct SheetBody {
    int body = 0;             // body number 0-31
    std::string glyph;        // its glyph (symbol font)
    std::string name;         // "Sun" … (Windows-1252)
    std::string position;     // the suite's position text, style 1 with letters ("15°Ar30'00"")
    int house = 0;            // 1-12; 0 in helio mode, where houses mean nothing
    bool retrograde = false;  // its motion is negative
    std::string declination;  // "+23°26'"; empty in helio mode
};

// Everything a chart sheet shows, as texts: what DrawChartSheet draws and SheetText writes.
struct SheetContent {
    std::vector<std::array<std::string, 2>> data;  // label and value rows of the chart data
    std::vector<SheetBody> bodies;                 // the wheel's bodies and points, body order
    std::array<std::string, 12> cusps;             // position texts of cusps 1-12
    std::vector<int> gridBodies;                   // bodies of the aspect grid, body order
    std::vector<std::string> gridGlyphs;           // glyph of each grid body
    std::vector<ChartAspect> aspects;              // the aspects among the grid's bodies
    std::vector<std::string> aspectGlyphs;         // glyph of each aspect (may be empty)
    std::vector<Colour> aspectColours;             // colour of each aspect
    Balance balance;
    std::string retroGlyph;  // the retrograde mark (symbol font)
    std::string glyphFace;   // face name of the symbol font
    bool helio = false;      // heliocentric: the Earth in the Sun's row, no houses
};

// Returns the heading of the sheet's balance: of the ten planets, or of the nine heliocentric
// ones (the Earth for the Sun, no Moon).
std::string_view BalanceHeadingOf(const SheetContent& content);

// Makes the sheet of chart slot `slot` of `charts` as the wheel of `state` shows it: its bodies
// (the wheel's, less those the calculation could not compute), its aspects (the aspect body mask
// and the aspect table of `aspects`, as the wheel's lines), helio mode from `state`.
SheetContent MakeSheet(const chartdata::ChartState& charts, const RenderState& state,
                       const AspectTable& aspects, int slot);

// Smallest and largest text size of the sheet, points (at 96 dots per inch).
inline constexpr double kSheetMinPoints = 7.0;
inline constexpr double kSheetMaxPoints = 11.0;

// Returns the sheet's text size for `area`: the largest size from kSheetMinPoints to
// kSheetMaxPoints (half-point steps) at which the whole sheet fits the box, else the smallest.
// Every text of the sheet takes its size from this one value.
double SheetTextPoints(Surface& surface, const SheetContent& content, Box area);

// Returns the box the sheet covers when laid out at `points` in `area`: its parts in columns from
// the area's top-left corner, broken into the fewest columns that fit the area; when none fit,
// flowed down the area's height, the columns that do not fit running past its right edge.
Box SheetExtent(Surface& surface, const SheetContent& content, double points, Box area);

// Draws the sheet at `points` in `area` (laid out as SheetExtent says) in black on the surface's
// background, the aspect glyphs in their colours; a part that would run out of the area is left
// out. The surface's font and colour are kept.
void DrawChartSheet(Surface& surface, const SheetContent& content, double points, Box area);

// Returns the sheet as plain text, one part after another, glyphs written as names
// (Windows-1252, lines ended by LF).
std::string SheetText(const SheetContent& content);

// Draws the wheel of chart slot `slot` and its sheet on `surface` laid out as a page. A landscape
// page (width at least 5/4 of its height) has the wheel at the right, a square as high as the
// page but at most kSheetWheelShare of its width, with room for the holder's name left of it, and
// the sheet in the rest; another page has the wheel across its upper half and the sheet below.
// The sheet takes the size SheetTextPoints gives; a part that does not fit even at
// kSheetMinPoints is left out. Faults of the sheet are reported through `state.reporter` as
// "<fault> while drawing chart sheet.".
void DrawWheelAndSheet(Surface& surface, const chartdata::ChartState& charts, RenderState& state,
                       int slot);

// The share of a page's width the wheel of DrawWheelAndSheet takes at most.
inline constexpr double kSheetWheelShare = 0.42;

}  // namespace rdisc::render
