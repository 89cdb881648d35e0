/*
 * Gathers the facts of one chart into a SheetContent and writes that content as plain text.
 * MakeSheet runs the helpers in turn: DataRows for the label rows, BodyRow for each shown body,
 * then AddAspects for the grid and its aspects. The bodies have to be filled in before AddAspects
 * runs, because it admits to the grid only bodies already listed. SheetText reads nothing but the
 * finished content, so the chart and the render state play no part in the text.
 */
#include "render/ChartSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>

#include "chartdata/BodyMask.h"
#include "chartdata/BodyValue.h"
#include "chartdata/PositionText.h"
#include "chartdata/ReferenceTables.h"
#include "chartdata/Tokenize.h"
#include "render/Bodies.h"
#include "render/Caption.h"
#include "render/ChartTitle.h"
#include "render/DrawWheel.h"
#include "render/Messages.h"
#include "render/SurfaceRegion.h"

namespace rdisc::render {

namespace {

// Value modes of BodyValue.
constexpr int kGeoLongitude = 0;
constexpr int kGeoSpeed = 2;
constexpr int kDeclination = 5;
constexpr int kHelioLongitude = 6;
constexpr int kHelioSpeed = 8;

std::string DeclinationText(double declination) {
    // Zero takes the plus sign, since only a value below zero counts as negative.
    return (declination < 0 ? "-" : "+") + OrbText(declination);
}

std::string HousesText(const chartdata::ChartRecord& chart) {
    // The polar fallback goes first, so the sheet names the fallback instead of the house system
    // set in the chart.
    if (UsesPolarHouseFallback(chart)) return std::string(kSheetPolarHouses);
    return HouseSystemNameOf(chart);
}

std::vector<std::array<std::string, 2>> DataRows(const chartdata::ChartRecord& chart) {
    const auto t = [](const std::string& s) { return chartdata::TrimBlanks(s); };
    std::vector<std::array<std::string, 2>> rows = {
        {std::string(kSheetName), ChartHolderName(chart)},
        {std::string(kSheetDate), t(chart.DateText())},
        {std::string(kSheetTime), t(chart.TimeText())},
        {std::string(kSheetZone), t(chart.ZoneText())},
        {std::string(kSheetPlace), t(chart.Place())},
        {std::string(kSheetCoordinates), t(chart.LongText()) + "  " + t(chart.LatText())},
        {std::string(kSheetHouses), HousesText(chart)},
    };
    // Any nonzero value means sidereal. The sheet has eight data rows when tropical and nine when
    // sidereal with a named ayanamsa; an ayanamsa without a name gets no row.
    if (chart.Sidereal() == 0) {
        rows.push_back({std::string(kSheetZodiac), std::string(kSheetTropical)});
    } else {
        rows.push_back({std::string(kSheetZodiac), std::string(kSheetSidereal)});
        const std::string ayanamsa = chartdata::LookupAyanamsa(chart.AyanamsaIndex()).name;
        if (!ayanamsa.empty()) rows.push_back({std::string(kSheetAyanamsa), ayanamsa});
    }
    return rows;
}

// The name of body `b` on the sheet: heliocentric, the Sun's row is the Earth's.
std::string SheetBodyName(int b, bool helio) {
    constexpr int kSun = 1;
    return helio && b == kSun ? std::string(kSheetEarth) : std::string(BodyName(b).name);
}

SheetBody BodyRow(const chartdata::ChartRecord& chart, const RenderState& state, int altPluto,
                  int b) {
    const bool helio = state.gHelioMode;
    SheetBody row;
    row.body = b;
    row.glyph = BodyGlyph(b, state.glyphs, helio, altPluto);
    row.name = SheetBodyName(b, helio);
    const double lon = chartdata::BodyValue(chart, helio ? kHelioLongitude : kGeoLongitude, b);
    row.position = chartdata::PositionText(lon, 1);
    // Only a speed below zero marks the body retrograde; one standing still at exactly 0 is left
    // unmarked.
    row.retrograde = chartdata::BodyValue(chart, helio ? kHelioSpeed : kGeoSpeed, b) < 0;
    if (!helio) {
        // The house comes from the same longitude as the position text, so the two agree. In helio
        // mode the row keeps its defaults, house 0 and an empty declination.
        row.house = HouseOf(chart, lon);
        row.declination = DeclinationText(chartdata::BodyValue(chart, kDeclination, b));
    }
    return row;
}

void AddAspects(SheetContent& content, const chartdata::ChartRecord& chart,
                const RenderState& state, const AspectTable& table, const std::string& mask,
                int altPluto) {
    for (int b = 0; b < chartdata::kBodyCount; ++b) {
        const auto i = static_cast<std::size_t>(b);
        if (mask[i] != '1') continue;
        // The aspect mask can name a body that the wheel does not show; such a body gets no place
        // in the grid.
        const bool listed = std::any_of(content.bodies.begin(), content.bodies.end(),
                                        [b](const SheetBody& r) { return r.body == b; });
        if (!listed) continue;
        // Bodies and glyphs are appended together, so entry n of gridGlyphs belongs to entry n of
        // gridBodies.
        content.gridBodies.push_back(b);
        content.gridGlyphs.push_back(BodyGlyph(b, state.glyphs, state.gHelioMode, altPluto));
    }
    for (ChartAspect& a : ChartAspects(chart, table, state.glyphs, mask, state.gHelioMode)) {
        const auto in = [&](int b) {
            return std::find(content.gridBodies.begin(), content.gridBodies.end(), b) !=
                   content.gridBodies.end();
        };
        // ChartAspects works from the mask alone, so its result can include bodies skipped above.
        // Both ends must be in the grid, because the drawing finds an aspect's cell by looking up
        // the two bodies there.
        if (!in(a.bodyA) || !in(a.bodyB)) continue;
        content.aspectGlyphs.push_back(AspectGlyph(table, a.entry, state.glyphs));
        // A negative colour index falls back to entry 0: -1 becomes 0, while 3 stays 3.
        const int c = std::max(AspectColourIndex(table, a.entry), 0);
        content.aspectColours.push_back(
            state.colours.gColorOptions.NoColors != 0
                ? kBlack
                : state.colours.gColorScheme.AspectColor.at(static_cast<std::size_t>(c)));
        // The move comes last because the glyph and colour are looked up from a.entry first. The
        // three aspect vectors grow together and are read by one shared index.
        content.aspects.push_back(std::move(a));
    }
}

}  // namespace

SheetContent MakeSheet(const chartdata::ChartState& charts, const RenderState& state,
                       const AspectTable& aspects, int slot) {
    // A negative slot turns into a huge index here, so the at() calls below throw for it as they
    // do for a slot past the end.
    const auto index = static_cast<std::size_t>(slot);
    const chartdata::ChartRecord& chart = charts.Charts.at(index);
    const std::uint32_t uncomputed = charts.uncomputedBodies.at(index);
    const int altPluto = charts.gWheelPrefs.PrefC;
    SheetContent content;
    content.data = DataRows(chart);
    // Bodies flagged as uncomputed are dropped from this mask, which then decides both the
    // position rows and the balance.
    const std::string shown = chartdata::WithoutBodies(
        WheelBodyMask(charts.gWheelPrefs, chart, state.gHelioMode), uncomputed);
    for (int b = 0; b < chartdata::kBodyCount; ++b) {
        if (shown[static_cast<std::size_t>(b)] == '1')
            content.bodies.push_back(BodyRow(chart, state, altPluto, b));
    }
    for (int h = 1; h <= 12; ++h) {
        // Cusps are numbered from 1 but stored from 0, so cusp 12 lands in element 11. They are
        // filled in helio mode too; the outputs leave them out.
        content.cusps[static_cast<std::size_t>(h - 1)] = chartdata::PositionText(chart.Cusp(h), 1);
    }
    const std::string aspectMask =
        chartdata::WithoutBodies(AspectBodyMask(charts.gWheelPrefs, state.gHelioMode), uncomputed);
    AddAspects(content, chart, state, aspects, aspectMask, altPluto);
    content.balance = BalanceOf(chart, shown, state.gHelioMode);
    content.retroGlyph = GlyphChar(state.glyphs.RetroGlyphCode);
    content.glyphFace = state.glyphs.gGlyphFontName;
    content.helio = state.gHelioMode;
    return content;
}

std::string_view BalanceHeadingOf(const SheetContent& content) {
    return content.helio ? kSheetBalanceHeadingHelio : kSheetBalanceHeading;
}

std::string SheetText(const SheetContent& content) {
    std::string out(kSheetDataHeading);
    out += '\n';
    for (const auto& row : content.data) out += "  " + row[0] + ": " + row[1] + '\n';
    out += '\n';
    out += std::string(kSheetPositionsHeading) + '\n';
    // Shared by all formatted rows; snprintf stops at 159 characters and the terminator, so a
    // longer row is cut short.
    char line[160];
    for (const SheetBody& b : content.bodies) {
        // House 0 means no house and prints as blanks, which keeps the later columns in place.
        const std::string house = b.house > 0 ? std::to_string(b.house) : "";
        // The widths are minimums counted in bytes, which line up as columns because Windows-1252
        // has one byte per character. The temporary strings behind c_str() live until the call
        // ends.
        std::snprintf(line, sizeof line, "  %-13s %-12s %5s %1s %s\n", b.name.c_str(),
                      b.position.c_str(), house.c_str(),
                      b.retrograde ? std::string(kSheetRetrograde).c_str() : "",
                      b.declination.c_str());
        out += line;
    }
    if (!content.helio) {
        out += '\n';
        out += std::string(kSheetCuspsHeading) + '\n';
        // Each line pairs a cusp with the opposite one: h = 1 prints cusps 1 and 7, from elements
        // 0 and 6.
        for (int h = 1; h <= 6; ++h) {
            std::snprintf(line, sizeof line, "  %2d %-12s  %2d %s\n", h,
                          content.cusps[static_cast<std::size_t>(h - 1)].c_str(), h + 6,
                          content.cusps[static_cast<std::size_t>(h + 5)].c_str());
            out += line;
        }
    }
    out += '\n';
    out += std::string(kSheetAspectsHeading) + '\n';
    if (content.aspects.empty()) out += "  " + std::string(kSheetNoAspects) + '\n';
    for (const ChartAspect& a : content.aspects) {
        // Names go through SheetBodyName again, so an aspect calls the Earth by the same name as
        // its position row.
        std::snprintf(line, sizeof line, "  %-13s %-15s %-13s %7s %s\n",
                      SheetBodyName(a.bodyA, content.helio).c_str(), a.name.c_str(),
                      SheetBodyName(a.bodyB, content.helio).c_str(), OrbText(a.orb).c_str(),
                      std::string(a.applying ? kSheetApplying : kSheetSeparating).c_str());
        out += line;
    }
    out += '\n';
    out += std::string(BalanceHeadingOf(content)) + '\n';
    for (std::size_t i = 0; i < kElementNames.size(); ++i) {
        const std::string element =
            std::string(kElementNames[i]) + " " + std::to_string(content.balance.elements[i]);
        // Elements and modalities share lines by index; once the modalities run out, the remaining
        // elements stand alone.
        if (i < kModalityNames.size()) {
            std::snprintf(line, sizeof line, "  %-10s %s %d\n", element.c_str(),
                          std::string(kModalityNames[i]).c_str(), content.balance.modalities[i]);
            out += line;
        } else {
            out += "  " + element + '\n';
        }
    }
    return out;
}

}  // namespace rdisc::render
