/*
 * Draws a chart slot as the dial through render::DrawDial and builds the two information texts of
 * the shown chart. Both texts read the chart that charts.gCurrentChart names, so the caller
 * chooses it through that shared field. Drawing takes a slot number instead and changes the field
 * only for the length of the call.
 */
#include "shell/Wheel.h"

#include "chartdata/BodyValue.h"
#include "chartdata/PositionText.h"
#include "render/Bodies.h"
#include "render/Dial.h"

namespace rdisc::shell {
namespace {

// Keeps `charts.gCurrentChart` at `slot` for the lifetime of the guard.
class ShownSlot {
public:
    ShownSlot(chartdata::ChartState& charts, int slot)
        : m_charts(charts), m_saved(charts.gCurrentChart) {
        m_charts.gCurrentChart = slot;
    }
    ~ShownSlot() { m_charts.gCurrentChart = m_saved; }
    ShownSlot(const ShownSlot&) = delete;
    ShownSlot& operator=(const ShownSlot&) = delete;

private:
    chartdata::ChartState& m_charts;
    int m_saved;
};

}  // namespace

void DrawChart(chartdata::ChartState& charts, render::RenderState& render, render::Surface& surface,
               int slot) {
    // This must stay a named object: an unnamed temporary would put the old slot back at once. Its
    // destructor restores the slot on each return and also on an exception.
    ShownSlot shown(charts, slot);
    const auto& chart = charts.Charts[static_cast<std::size_t>(slot)];
    if (render.style.Kind == 5) {
        render::DrawDial(render, surface, chart, {});
        return;
    }
    render.dial.gDialToolsOpen = false;
    surface.SetLayer(render::Layer::Persistent);
    surface.Clear();
}

std::string BirthData(const chartdata::ChartState& charts) {
    const auto& c = charts.Charts[static_cast<std::size_t>(charts.gCurrentChart)];
    return " " + c.Name() + "\r\n " + c.DateText() + "\r\n " + c.TimeText() + "\r\n " +
           c.ZoneText() + "\r\n " + c.LongText() + "\r\n " + c.LatText() + "\r\n " + c.Place();
}

std::string Positions(chartdata::ChartState& charts, render::RenderState& render, bool helio) {
    const auto& c = charts.Charts[static_cast<std::size_t>(charts.gCurrentChart)];
    // A copy, so the heliocentric changes below leave the chart's own mask alone. The loop needs
    // at least 30 characters, one per body.
    std::string mask = c.BodyMask();
    int mode = 0;
    if (helio) {
        // The heliocentric list leaves out body 0 and bodies 10 to 15, whatever the chart's mask
        // says.
        mode = 6;
        mask[0] = '0';
        mask.replace(10, 6, "000000");
    }
    std::string text;
    for (int b = 0; b < 30; ++b) {
        if (mask[static_cast<std::size_t>(b)] != '1') continue;
        text += " " + std::string(render::BodyName(b).name) + " " +
                chartdata::PositionGlyphText(chartdata::BodyValue(c, mode, b), 1, render.glyphs) +
                "\r\n";
    }
    return text;
}

}  // namespace rdisc::shell
