#include "render/Caption.h"

#include <algorithm>
#include <string_view>

#include "calc/HouseCodes.h"
#include "chartdata/ReferenceTables.h"
#include "chartdata/Tokenize.h"
#include "render/ChartTitle.h"
#include "render/Messages.h"

namespace rdisc::render {

namespace {

// The caption's size: the window's birth data are 8.25 points on a screen; a picture seen whole
// reads better a little larger.
constexpr double kCaptionPoints = 10.0;
constexpr int kMargin = 6;  // pixels above and below the lines, and left of them

// Returns a record's text field as a caption shows it: a control byte (the NUL bytes of a field
// nothing was written into, say) becomes a blank, and the blanks around the text go. No control
// byte may reach an exported file's text: a NUL makes an SVG file unreadable as XML.
std::string Shown(std::string_view field) {
    std::string text(field);
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return chartdata::TrimBlanks(text);
}

// The fields joined by two blanks, empty fields left out.
std::string Joined(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& f : fields) {
        const std::string t = Shown(f);
        if (t.empty()) continue;
        if (!line.empty()) line += "  ";
        line += t;
    }
    return line;
}

std::string HouseSystemText(const chartdata::ChartRecord& chart) {
    if (UsesPolarHouseFallback(chart)) return std::string(kPolarHousesNote);
    return HouseSystemNameOf(chart) + std::string(kCaptionHousesSuffix);
}

std::string ZodiacText(const chartdata::ChartRecord& chart) {
    if (chart.Sidereal() == 0) return std::string(kCaptionTropical);
    std::string text(kCaptionSidereal);
    // An ayanamsa without a name in the table leaves just the word for sidereal, with no empty
    // brackets.
    const std::string ayanamsa = chartdata::LookupAyanamsa(chart.AyanamsaIndex()).name;
    if (!ayanamsa.empty()) text += " (" + ayanamsa + ")";
    return text;
}

FontSpec CaptionFont() {
    FontSpec font;
    font.sizePoints = kCaptionPoints;
    return font;
}

}  // namespace

// The house system the cusps were computed with is the one the record's code names; its name
// field may be stale or never written (the live chart's builder leaves it as the slot held it).
// A code without a name of its own keeps the record's name when it has one, and otherwise is
// named by the system the calculation uses for it.
std::string HouseSystemNameOf(const chartdata::ChartRecord& chart) {
    std::string name = chartdata::LookupHouseSystem(chart.HouseSystem());
    if (name.empty()) name = Shown(chart.HouseSystemName());
    if (name.empty())
        name = chartdata::LookupHouseSystem(calc::HouseCodeComputed(chart.HouseSystem()));
    return name;
}

std::vector<std::string> CaptionLines(const chartdata::ChartRecord& chart) {
    const std::string houses = HouseSystemText(chart);
    const std::string zodiac = ZodiacText(chart);
    const std::vector<std::string> lines = {
        Shown(chart.Name()),
        Joined({chart.DateText(), chart.TimeText(), chart.ZoneText()}),
        Joined({chart.Place(), chart.LongText(), chart.LatText()}),
        houses + ", " + zodiac,
    };
    std::vector<std::string> out;
    for (const std::string& l : lines) out.push_back(" " + l);
    return out;
}

int CaptionHeight(Surface& surface, const std::vector<std::string>& lines) {
    const FontSpec saved = surface.Font();
    surface.SetFont(CaptionFont());
    // Four lines of 16 pixels need 2 * 6 + 4 * 16 = 76 pixels. A change to the spacing in
    // DrawCaption must be made here too.
    const int height = 2 * kMargin + static_cast<int>(lines.size()) * surface.TextHeight("X");
    surface.SetFont(saved);
    return height;
}

void DrawCaption(Surface& surface, const std::vector<std::string>& lines, int top) {
    const FontSpec savedFont = surface.Font();
    // The foreground is saved as well as the font, since the caption is drawn in black and later
    // drawing should find both unchanged.
    const Colour savedForeground = surface.Foreground();
    surface.SetFont(CaptionFont());
    surface.SetForeground(kBlack);
    const int lineHeight = surface.TextHeight("X");
    int y = top + kMargin;
    for (const std::string& line : lines) {
        surface.TextAt({kMargin, y}, line);
        y += lineHeight;
    }
    surface.SetFont(savedFont);
    surface.SetForeground(savedForeground);
}

// The height is held between 0 and that of the surface beneath: 100 asked of a surface 60 pixels
// high gives 60.
SurfaceTop::SurfaceTop(Surface& surface, int height)
    : ForwardingSurface(surface), m_height(std::clamp(height, 0, surface.Height())) {}

}  // namespace rdisc::render
