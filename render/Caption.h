#pragma once

#include <string>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "render/ForwardingSurface.h"
#include "render/Surface.h"

namespace rdisc::render {

// Returns the lines of a picture's caption for `chart`, each preceded by one blank as the
// window's birth data are: the name; date, time and zone; place, longitude and latitude; the
// house system and the zodiac ("Placidus houses, tropical zodiac"; a sidereal zodiac names its
// ayanamsa). Single-byte Windows-1252, fields trimmed.
std::vector<std::string> CaptionLines(const chartdata::ChartRecord& chart);

// Returns the name of the house system `chart`'s cusps were computed in: its code's name, else
// the record's own name field when it holds one (control bytes read as blanks), else the system
// the calculation uses for the code ("Placidus"). The caption and the chart sheet name it so.
std::string HouseSystemNameOf(const chartdata::ChartRecord& chart);

// Returns the height of the caption block of `lines` on `surface`, pixels: the lines in the
// text face at the caption's size with a margin above and below.
int CaptionHeight(Surface& surface, const std::vector<std::string>& lines);

// Draws the caption block of `lines` in black, its top at `top` pixels, the lines at the left in
// the text face (whatever bytes they hold); the surface's font and colour are left as they were.
void DrawCaption(Surface& surface, const std::vector<std::string>& lines, int top);

// A view of the top `height` pixels of another surface: it reports that height and draws
// everything else on the surface it views, so a drawing laid out by the surface's size leaves
// the rest free (for a caption below it).
class SurfaceTop : public ForwardingSurface {
public:
    // Views `surface` (which must outlive the view) down to `height` pixels (clamped to
    // 0 … its height).
    SurfaceTop(Surface& surface, int height);

    int Height() const override { return m_height; }

private:
    int m_height;
};

}  // namespace rdisc::render
