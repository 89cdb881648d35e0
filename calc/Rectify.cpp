#include "calc/Rectify.h"

#include <string>

#include "calc/ChartCalc.h"
#include "calc/SkyLib.h"
#include "chartdata/CurrentCharts.h"
#include "chartdata/JulianDate.h"
#include "chartdata/MomentTexts.h"
#include "chartdata/TextFormats.h"

namespace rdisc::calc {
namespace {

// Brings an MC stepped past 360 or below 0 back onto the circle (one turn at most).
double WrapMc(double value) {
    if (value > 360.0) value -= 360.0;
    if (value < 0.0) value += 360.0;
    return value;
}

// Width of the clock part of a time text ("10:00:00 PM"), which a step rewrites.
constexpr std::size_t kClockWidth = 11;

}  // namespace

void OpenWorkingCopy(chartdata::ChartState& charts, int from) {
    charts.CopySlot(from, kRectifySlot);
    charts.gCurrentChart = kRectifySlot;
}

double RectifyStepSize(int unit) {
    switch (unit) {
        case 1:
            return 1.0 / 60.0;
        case 2:
            return (1.0 / 60.0) / 60.0;
        default:
            return 1.0;
    }
}

bool RectifyStep(chartdata::ChartState& charts, CalcState& calc, int slot, RectifyField field,
                 int unit, bool forward, chartdata::Reporter& reporter) {
    chartdata::ChartRecord& chart = charts.Charts[static_cast<std::size_t>(slot)];
    const double step = forward ? RectifyStepSize(unit) : -RectifyStepSize(unit);
    const double jd = chart.JD1900() + chartdata::kJD1900Epoch;
    double result = jd + step / 24.0;
    if (field == RectifyField::Midheaven) {
        const double mc = chart.Coord(11, 1, 0);
        result = ShiftJulianDayForMC(jd, mc, WrapMc(mc + step), chart.Obliquity());
    }
    const double longitude =
        chartdata::ParseAngleText(chart.LongText(), chartdata::AngleKind::Longitude);
    const EphemerisApparentTime apparent;
    const chartdata::DateTimeText texts = chartdata::MomentTextsOf(
        result, chart.TimeText(), chart.ZoneText(), longitude, charts.gZoneTable, apparent);
    if (texts.error) return false;
    chart.SetDateText(texts.date);
    std::string time = chart.TimeText();
    if (time.size() < kClockWidth) time.resize(kClockWidth, ' ');
    time.replace(0, kClockWidth, texts.time);
    chart.SetTimeText(time);
    chart.SetJD1900(result - chartdata::kJD1900Epoch);
    CalcChart(charts, calc, slot, reporter, MomentSource::StoredJulianDay);
    return true;
}

bool SaveRectified(chartdata::ChartState& charts, chartdata::Reporter& reporter, int from) {
    const chartdata::ChartRecord chosen = charts.Charts[0];
    const std::uint32_t chosenUncomputed = charts.uncomputedBodies[0];
    const bool chosenCurrent = charts.isCurrentChart[0];
    const std::int16_t record = chosen.RecordNo();
    charts.CopySlot(from, 0);
    charts.Charts[0].SetRecordNo(record);
    charts.isCurrentChart[0] = true;
    if (chartdata::UpdateChart(charts, reporter, 0)) return true;
    // Not written: slot 0 stays the chart the file still holds.
    charts.Charts[0] = chosen;
    charts.uncomputedBodies[0] = chosenUncomputed;
    charts.isCurrentChart[0] = chosenCurrent;
    return false;
}

}  // namespace rdisc::calc
