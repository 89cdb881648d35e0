/*
 * Builds two caption strings from a chart, drawing nothing and keeping no state. One joins the
 * birth fields. The other narrows a mask of '0' and '1' characters, then walks it in body order.
 */
#include "render/InfoLabels.h"

#include "chartdata/BodyMask.h"
#include "chartdata/BodyValue.h"
#include "chartdata/PositionText.h"
#include "render/Bodies.h"

namespace rdisc::render {

namespace {
constexpr const char* kLineEnd = "\r\n";
constexpr int kLastListedBody = 29;  // the Aries point and the South Node are not listed
}  // namespace

std::string ShowBirthData(const chartdata::ChartRecord& chart) {
    const std::string fields[] = {chart.Name(),     chart.DateText(), chart.TimeText(),
                                  chart.ZoneText(), chart.LongText(), chart.LatText(),
                                  chart.Place()};
    std::string caption;
    for (const std::string& f : fields) {
        // The blank added before the first field already makes the caption non-empty, so an empty
        // name still keeps its own line.
        if (!caption.empty()) caption += kLineEnd;
        caption += ' ';
        caption += f;
    }
    return caption;
}

std::string ShowPositions(const chartdata::ChartRecord& chart, bool helio,
                          const chartdata::GlyphFont& glyphs, std::uint32_t uncomputed) {
    std::string mask = chartdata::WithoutBodies(chart.BodyMask(), uncomputed);
    const int mode = helio ? 6 : 0;
    if (helio) {
        mask[0] = '0';
        // Overwrites six characters with six, so those from 16 on keep their body numbers as
        // indexes.
        mask.replace(10, 6, "000000");
    }
    std::string caption;
    for (int b = 0; b <= kLastListedBody; ++b) {
        if (mask[static_cast<std::size_t>(b)] != '1') continue;
        caption += ' ';
        caption += BodyName(b).name;
        caption += ' ';
        caption += chartdata::PositionGlyphText(chartdata::BodyValue(chart, mode, b), 1, glyphs);
        caption += kLineEnd;
    }
    return caption;
}

}  // namespace rdisc::render
