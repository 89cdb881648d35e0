#include "render/DrawWheel.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "chartdata/BodyMask.h"
#include "chartdata/SuitePath.h"
#include "render/Angles.h"
#include "render/Bodies.h"
#include "render/ChartTitle.h"
#include "render/Dial.h"
#include "render/LabelLayout.h"
#include "render/Messages.h"
#include "render/Styles.h"
#include "render/WheelGeometry.h"
#include "render/WheelScale.h"
#include "render/Zodiac.h"

namespace rdisc::render {

namespace {

// Compact mode: the reference glyph is taller than this fraction of the wheel radius.
constexpr double kCompactRatio = 0.1;
constexpr double kPassFontSize = 10.0;
constexpr double kCompactFontSize = 8.25;
constexpr float kCompactLabelSize = 6.F;

// Runs one part of the pass; its fault is reported with the pass's text and the pass goes on.
template <typename Part>
void RunPart(RenderState& state, Part&& part) {
    RunGuarded(&ReporterOf(state), PassFaultText, std::forward<Part>(part));
}

void SwitchOff(std::string& mask, int firstChar, int lastChar) {
    for (int c = firstChar; c <= lastChar; ++c) {
        if (static_cast<std::size_t>(c) <= mask.size()) mask[static_cast<std::size_t>(c - 1)] = '0';
    }
}

FontSpec PassFont(const RenderState& state, double size, bool bold) {
    FontSpec f;
    f.face = state.glyphs.gGlyphFontName;
    f.sizePoints = size;
    f.bold = bold;
    f.glyphFont = true;
    return f;
}

// Small labels compared with the wheel: smaller fonts, the wheel centred.
void ApplyCompactMode(RenderState& state, Surface& surface) {
    WheelGeometry& g = state.geometry;
    const std::string reference = GlyphChar(state.glyphs.PlanetGlyphBase);
    g.compact = static_cast<double>(surface.TextHeight(reference)) / g.R > kCompactRatio;
    if (!g.compact) return;
    g.cx = surface.Width() / 2;
    state.style.FontSize[0] = static_cast<float>(kCompactFontSize);
    for (std::size_t i = 1; i < state.style.FontSize.size(); ++i) {
        state.style.FontSize[i] = kCompactLabelSize;
    }
    surface.SetFont(PassFont(state, kCompactFontSize, false));
}

void DrawSignRingPart(RenderState& state, Surface& surface) {
    if (state.style.SignRingMode == SignRing::Plain) {
        DrawSignRing(state, surface);
    } else if (state.style.SignRingMode == SignRing::Coloured) {
        state.colours.gColorOptions.SignsInRings = 1;
        DrawColouredSignRing(state, surface);
    }
}

void DrawPlainRings(RenderState& state, Surface& surface) {
    const WheelGeometry& g = state.geometry;
    const int count =
        std::min<int>(state.style.RingCount, static_cast<int>(state.style.RingR.size()));
    for (int i = 0; i < count; ++i) {
        surface.Circle({g.cx, g.cy}, RadiusOf(g, state.style.RingR[static_cast<std::size_t>(i)]));
    }
}

// Returns the radius of the aspect circle, pixels: AspectR, or less where the innermost ring of
// labels (retrograde marks, minutes, house numbers) would reach into it, so that no aspect line
// ends on a label.
double AspectRadius(const RenderState& state, Surface& surface) {
    const WheelStyle& st = state.style;
    const WheelGeometry& g = state.geometry;
    double radius = RadiusOf(g, st.AspectR);
    const struct {
        double fraction;
        std::size_t font;
        std::string sample;
    } rings[] = {
        {st.DegR, kFontPositions, "00'"},
        {st.SignR, kFontPositions, SignGlyphOf(1, state.glyphs)},
        {st.MinR, kFontPositions, "00'"},
        {st.RetroR, kFontRetrograde, GlyphChar(state.glyphs.RetroGlyphCode)},
        {st.HouseNumR, kFontHouseNumbers, "00"},
    };
    const FontSpec font = surface.Font();
    for (const auto& ring : rings) {
        if (ring.fraction <= 0) continue;
        surface.SetFont(state.fontTable[ring.font]);
        const Box ink = surface.TextInk(ring.sample);
        const double reach = std::max(ink.right - ink.left, ink.bottom - ink.top) / 2.0 + 2.0;
        const double edge = RadiusOf(g, ring.fraction) - reach;
        if (edge < radius && edge > radius / 2) radius = std::floor(edge);
    }
    surface.SetFont(font);
    return radius;
}

void DrawAspectPart(Surface& surface, const chartdata::ChartState& charts, RenderState& state,
                    AspectTable& aspects, const chartdata::ChartRecord& chart,
                    std::uint32_t uncomputed) {
    const std::string mask =
        chartdata::WithoutBodies(AspectBodyMask(charts.gWheelPrefs, state.gHelioMode), uncomputed);
    LoadWheelAspects(charts, state, aspects);
    DrawAspects(surface, chart, state, aspects, mask, AspectRadius(state, surface),
                ReporterOf(state));
}

void DrawWheelParts(Surface& surface, const chartdata::ChartState& charts, RenderState& state,
                    WheelMemory& memory, const chartdata::ChartRecord& chart,
                    std::uint32_t uncomputed) {
    const chartdata::WheelPrefs& prefs = charts.gWheelPrefs;
    state.dial.gDialToolsOpen = false;
    state.placedTexts.clear();
    std::string mask =
        chartdata::WithoutBodies(WheelBodyMask(prefs, chart, state.gHelioMode), uncomputed);
    surface.SetLayer(Layer::Persistent);
    surface.SetDrawMode(DrawMode::Copy);
    surface.SetFont(PassFont(state, kPassFontSize, true));
    surface.Clear();
    LayOutWheel(state, surface);
    if (state.geometry.R < 1) return;  // no room for a wheel on this surface
    ApplyStyle(state.gStyleIndex, state.style, state.gHelioMode);
    ApplyCompactMode(state, surface);
    state.fontTable = FontTableOf(state.style, state.glyphs.gGlyphFontName, state.geometry.compact);
    // The texts follow the wheel: their design sizes at the design radius, larger on a larger
    // wheel, smaller on a smaller one down to a legible size.
    if (!state.designSizes) ScaleFonts(state.fontTable, state.geometry.R, surface.PixelRatio());
    // The name stays at its size in the corner, clear of a wheel that fills the picture.
    DrawChartTitle(surface, chart);
    state.geometry.referenceLongitude = ReferenceLongitudeFor(state.style.RefCode, chart);
    RunPart(state, [&] { DrawSignRingPart(state, surface); });
    RunPart(state, [&] { DrawPlainRings(state, surface); });
    if (IsBlankRecord(chart)) {
        // A slot never written has nothing to place on the wheel: an empty wheel says so.
        DrawNoChartData(surface, {state.geometry.cx, state.geometry.cy},
                        state.designSizes
                            ? kPassFontSize
                            : ScaledPoints(kPassFontSize, state.geometry.R, surface.PixelRatio()));
        return;
    }
    const WheelStyle& st = state.style;
    if (st.CuspLabelR != 0 || st.CuspLineCount != 0 || st.HouseNumR != 0) {
        RunPart(state, [&] {
            if (auto fault = DrawCuspRing(state, surface, chart)) ReportPassFault(state, *fault);
        });
    }
    if (st.CuspLineCount != 0) SwitchOff(mask, 12, 13);
    if (state.gHelioMode) {
        SwitchOff(mask, 1, 1);
        SwitchOff(mask, 11, 16);
        SwitchOff(mask, 31, 32);
    }
    RunPart(state, [&] {
        if (auto fault =
                DrawPlanetRing(state, surface, chart, mask, prefs.PrefC, &memory.lastGlyphs)) {
            ReportPassFault(state, *fault);
        }
    });
    if (st.AspectR != 0)
        RunPart(state,
                [&] { DrawAspectPart(surface, charts, state, memory.aspects, chart, uncomputed); });
}

}  // namespace

void LoadWheelAspects(const chartdata::ChartState& charts, RenderState& state, AspectTable& table) {
    const std::string windowsName = "\\user\\aspects.bin";
    const auto path = chartdata::ResolveSuitePath(state.programFolder, windowsName);
    const std::string shown = path.empty() ? state.programFolder + windowsName : path.string();
    LoadAspects(table, path, charts.gWheelPrefs.PrefB, ReporterOf(state), shown,
                &state.fileReports);
}

void ReportPassFault(RenderState& state, std::string_view fault) {
    ReporterOf(state).ShowMessage(PassFaultText(fault));
}

std::string WheelBodyMask(const chartdata::WheelPrefs& prefs, const chartdata::ChartRecord& chart,
                          bool helioMode) {
    std::string mask = chartdata::LongToBitString("", prefs.ShowMask[0]);
    mask.resize(chartdata::kBodyCount, '0');
    const std::string own = chart.BodyMask();
    for (int c = 17; c <= 30; ++c) {
        if (own[static_cast<std::size_t>(c - 1)] == '1')
            mask[static_cast<std::size_t>(c - 1)] = '1';
    }
    if (helioMode) {
        SwitchOff(mask, 1, 1);
        SwitchOff(mask, 11, 16);
    }
    return mask;
}

std::string AspectBodyMask(const chartdata::WheelPrefs& prefs, bool helioMode) {
    std::string mask = chartdata::LongToBitString("", prefs.AspectMask[0]);
    mask.resize(chartdata::kBodyCount, '0');
    if (helioMode) {
        SwitchOff(mask, 1, 1);
        SwitchOff(mask, 11, 16);
    }
    return mask;
}

void LayOutWheel(RenderState& state, const Surface& surface) {
    WheelGeometry& g = state.geometry;
    const int h = surface.TextHeight("X");
    g.cy = surface.Height() / 2;
    g.cx = surface.Width() - g.cy - h;
    // A window narrower than half its height leaves no room right of a text margin; the wheel
    // is then centred, as in compact mode, instead of getting a negative radius.
    if (g.cx <= 0 || state.centred) g.cx = surface.Width() / 2;
    g.R = g.cx;
    if (g.R > g.cy) g.R = g.cy;
    g.compact = false;
}

void DrawWheel(Surface& surface, const chartdata::ChartState& charts, RenderState& state,
               WheelMemory& memory, int slot) {
    RunPart(state, [&] {
        Checked(slot, 0, chartdata::kSlotCount - 1, kErrSubscript);
        const chartdata::ChartRecord& chart = charts.Charts[static_cast<std::size_t>(slot)];
        // The bodies its calculation could not compute hold zeros, not positions: left out.
        const std::uint32_t uncomputed = charts.uncomputedBodies[static_cast<std::size_t>(slot)];
        // The style is set before its kind is looked at, so a style change never draws one
        // pass in the previous style.
        ApplyStyle(state.gStyleIndex, state.style, state.gHelioMode);
        if (state.style.Kind == StyleKind::Dial) {
            const int altPluto = charts.gWheelPrefs.PrefC;
            state.dial.altPluto = altPluto;
            LabelLayout layout(surface, state.geometry);
            layout.SetGlyphsStepInAndOut(true);
            DrawDial(state, layout, chart, uncomputed,
                     [altPluto, &memory](RenderState& s, Surface& surf,
                                         const chartdata::ChartRecord& c, const std::string& mask) {
                         if (auto fault =
                                 DrawPlanetRing(s, surf, c, mask, altPluto, &memory.lastGlyphs)) {
                             ReportPassFault(s, *fault);
                         }
                     });
            layout.Finish(&state.placedTexts);
            return;
        }
        // Texts are laid out after everything else is drawn, so that each can keep clear of
        // the lines and circles as well as of the other texts.
        LabelLayout layout(surface, state.geometry);
        layout.SetGlyphsStepInAndOut(state.style.Kind != StyleKind::EqualHouses);
        DrawWheelParts(layout, charts, state, memory, chart, uncomputed);
        layout.Finish(&state.placedTexts);
    });
}

}  // namespace rdisc::render
