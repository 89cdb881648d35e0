#include "calc/Rectify.h"

#include <string>
#include <string_view>

#include "calc/ChartCalc.h"
#include "calc/SkyLib.h"
#include "chartdata/CurrentCharts.h"
#include "chartdata/JulianDate.h"
#include "chartdata/MomentTexts.h"
#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"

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

// Returns true when `time` starts with a clock in the stored form "hh:mm:ss AM" followed by
// nothing or a blank.
bool HasStoredClock(std::string_view time) {
    if (time.size() < kClockWidth || (time.size() > kClockWidth && time[kClockWidth] != ' ')) {
        return false;
    }
    const auto digit = [&](std::size_t i) { return time[i] >= '0' && time[i] <= '9'; };
    return digit(0) && digit(1) && time[2] == ':' && digit(3) && digit(4) && time[5] == ':' &&
           digit(6) && digit(7) && time[8] == ' ' && (time[9] == 'A' || time[9] == 'P') &&
           time[10] == 'M';
}

// Returns the time text of a stepped chart: `clock` (the new moment's "hh:mm:ss AM") in place
// of the clock of `time`. A time text in the stored form keeps everything after its clock, byte
// for byte. One in another form ("10:00 PM EST", "22:00 EST", as the suite sends a chart to be
// shown) has no fixed place for the clock, so the new text is the clock and the zone the old
// one names, which a text cut at the clock's width would lose or mangle ("11:00:00 PMT").
std::string SteppedTimeText(const std::string& time, const std::string& clock,
                            const chartdata::ZoneTable& zones) {
    if (HasStoredClock(time)) {
        std::string stepped = time;
        stepped.replace(0, kClockWidth, clock);
        return stepped;
    }
    const std::string zone = chartdata::TrimBlanks(
        chartdata::ZoneOfTimeText(time, std::string_view(), 0.0, zones).zoneText);
    return zone.empty() ? clock : clock + " " + chartdata::UpperCase(zone);
}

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
    chart.SetTimeText(SteppedTimeText(chart.TimeText(), texts.time, charts.gZoneTable));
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
