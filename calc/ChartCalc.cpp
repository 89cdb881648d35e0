#include "calc/ChartCalc.h"

#include <cassert>
#include <cmath>
#include <numbers>
#include <optional>

#include "calc/EphemerisPaths.h"
#include "calc/GeoLatitude.h"
#include "calc/SkyLib.h"
#include "chartdata/JulianDate.h"
#include "chartdata/ScopedFlag.h"
#include "chartdata/TextFormats.h"

namespace rdisc::calc {
namespace {

using chartdata::ChartRecord;
namespace field = chartdata::field;

constexpr double kSecondsPerDay = 86400.0;
// The MC shift counts a move across 0 Aries when one right ascension lies below 15 degrees and
// the other above 345.
constexpr double kWrapLow = 15.0;
constexpr double kWrapHigh = 345.0;
// Distance from 90 and 270 degrees within which the right ascension is taken as exact.
constexpr double kQuadrantTolerance = 0.0002;
// Number of bodies the body mask can request; the Aries point and South Node are derived.
constexpr int kRequestableBodies = 30;

// The floor brings negative angles into the circle too: -30 gives 330, as 380 gives 20.
double Reduce360(double x) { return x - 360.0 * std::floor(x / 360.0); }

// The moment and place read from a record's texts.
struct ChartMoment {
    std::int16_t month = 0, day = 0, year = 0;
    double hours = 0, longitude = 0, latitude = 0;
    double zoneHours = 0;   // the zone's part of `hours`
    bool apparent = false;  // the time is local apparent time
};

// The largest year a date text holds; beyond it the reader refuses the date.
constexpr long long kLargestYear = 9999;

// Reads the moment and place of a record; nothing when its date's year lies beyond what the date
// reader accepts (a record can hold "Jan 01,50000", whose year no calendar field of the
// calculation holds). Other faults of the texts keep the suite's reading.
std::optional<ChartMoment> ReadMoment(const ChartRecord& rec, const chartdata::ZoneTable& zones) {
    ChartMoment m;
    const chartdata::DateParts date = chartdata::ParseDate(rec.DateText());
    if (date.year > kLargestYear || date.year < -kLargestYear) return std::nullopt;
    m.month = static_cast<std::int16_t>(date.month);
    m.day = static_cast<std::int16_t>(date.day);
    m.year = static_cast<std::int16_t>(date.year);
    m.longitude = chartdata::ParseAngleText(rec.LongText(), chartdata::AngleKind::Longitude);
    m.latitude = chartdata::ParseAngleText(rec.LatText(), chartdata::AngleKind::Latitude);
    // The time reader may replace the zone by one written in the time text; that is a working
    // copy, the record keeps its own zone text.
    std::string zone = rec.ZoneText();
    m.hours = chartdata::ParseTimeToGMT(rec.TimeText(), zone, m.longitude, zones);
    const chartdata::ZoneOfTime zoneOf =
        chartdata::ZoneOfTimeText(rec.TimeText(), rec.ZoneText(), m.longitude, zones);
    m.zoneHours = zoneOf.hours;
    m.apparent = zoneOf.apparent && chartdata::LocalHoursOf(rec.TimeText()).has_value();
    return m;
}

// Returns the Greenwich Julian date of a moment given by its local date `jdDate` (0h) and the
// moment's Greenwich hours; apparent time is turned into mean time for its own date first.
double UniversalJD(double jdDate, const ChartMoment& m) {
    const double jd = jdDate + m.hours / 24.0;
    if (!m.apparent) return jd;
    const double local = jd - m.zoneHours / 24.0;
    return LocalMeanFromApparent(local, m.longitude) + m.zoneHours / 24.0;
}

// Writes the library's results into the record.
void StoreResults(ChartRecord& rec, const BodyPosArray& positions, const HouseAngleArray& angles) {
    for (int b = 0; b < kLibBodies; ++b) {
        for (int s = 0; s < 3; ++s) {
            for (int c = 0; c < 4; ++c) {
                rec.SetCoord(b, s, c,
                             positions[static_cast<std::size_t>(b)]
                                 .set[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)]);
            }
        }
    }
    // The library's first six angles are cusps 1 to 6; the opposite six are derived, so a first
    // cusp of 200 degrees puts the seventh at 20.
    for (int i = 0; i < 6; ++i) {
        const double cusp = angles[static_cast<std::size_t>(i)];
        rec.SetCusp(i + 1, static_cast<float>(cusp));
        rec.SetCusp(i + 7, static_cast<float>(Reduce360(cusp + 180.0)));
    }
    rec.SetDouble(field::kAngle7, angles[7]);
    rec.SetDouble(field::kObliquity, angles[8]);
    rec.SetJD1900(angles[9]);
    rec.SetDouble(field::kAngleTime, angles[10] * kSecondsPerDay);
    const double angle6 = rec.Sidereal() != 0.0 ? angles[6] : rec.Ayanamsa() - angles[6];
    rec.SetDouble(field::kAngle6, angle6);
}

}  // namespace

bool CalcChart(chartdata::ChartState& charts, CalcState& calc, int slot,
               chartdata::Reporter& /*reporter*/, MomentSource moment) {
    assert(slot >= 0 && slot < chartdata::kSlotCount);
    const chartdata::ScopedFlag busy(calc.gCalcBusy);
    ChartRecord& rec = charts.Charts[static_cast<std::size_t>(slot)];
    BodyFlagArray flags{};
    BodyPosArray positions{};
    HouseAngleArray angles{};

    const std::int16_t mode = 1;
    const std::int16_t option1 = rec.Int16(field::kCalcOption1);
    const std::int16_t option2 = rec.Int16(field::kCalcOption2);
    const double ayanamsa = rec.Sidereal() != 0.0 ? rec.Ayanamsa() : 0.0;
    const std::string mask = rec.BodyMask();
    for (int i = 0; i < kRequestableBodies; ++i) {
        if (mask[static_cast<std::size_t>(i)] == '1') flags[static_cast<std::size_t>(i)] = 1;
    }
    if (rec.GeoLatitude() != 0) rec.SetLatText(GeocentricLatText(rec.LatText()));
    EnsureEphemerisPaths(calc, charts.programFolder.string());
    const std::optional<ChartMoment> read = ReadMoment(rec, charts.gZoneTable);
    if (!read) {
        // No moment: every body asked for is without a place, none keeps that of another chart.
        std::uint32_t asked = 0;
        for (int i = 0; i < kRequestableBodies; ++i) {
            if (flags[static_cast<std::size_t>(i)] != 0) asked |= 1U << i;
        }
        charts.uncomputedBodies[static_cast<std::size_t>(slot)] = asked;
        return false;
    }
    const ChartMoment& m = *read;

    const auto& p = calc.ephemerisPaths;
    calc.gLastStatus = SLinitBodies(p[0], p[1], p[2], p[3]);
    double jd = 0.0;
    calc.gLastStatus = SLdateToJD(jd, m.month, m.day, m.year);
    jd = UniversalJD(jd, m);
    if (moment == MomentSource::StoredJulianDay) jd = rec.JD1900() + chartdata::kJD1900Epoch;
    calc.gLastStatus = SLcalcChart(jd, m.longitude, m.latitude, ayanamsa, mode, option1, option2,
                                   flags, positions);
    double parameter = 0.0;
    calc.gLastStatus = SLhouses(rec.HouseSystem(), angles, parameter);
    const std::uint32_t uncomputed = SLuncomputedBodies();
    calc.gLastStatus = SLcloseAll();

    StoreResults(rec, positions, angles);
    charts.uncomputedBodies[static_cast<std::size_t>(slot)] = uncomputed;
    return true;
}

bool CalcLiveChart(chartdata::ChartState& charts, CalcState& calc, const chartdata::UtcClock& now,
                   chartdata::Reporter& reporter) {
    if (calc.gCalcBusy) return false;
    const EphemerisApparentTime apparent;
    chartdata::BuildTodayChart(charts, 5, now, apparent, reporter);
    CalcChart(charts, calc, 5, reporter);
    return true;
}

bool CalcLiveChart(chartdata::ChartState& charts, CalcState& calc, chartdata::Reporter& reporter) {
    return CalcLiveChart(charts, calc, chartdata::ReadUtcClock(), reporter);
}

double RightAscensionOfMC(double lambda, double obliquityRad) {
    constexpr double kPi = std::numbers::pi;
    if (std::fabs(lambda - 90.0) < kQuadrantTolerance) return kPi / 2.0;
    if (std::fabs(lambda - 270.0) < kQuadrantTolerance) return 1.5 * kPi;
    const double r = lambda * kPi / 180.0;
    // The arctangent only yields -90 to 90 degrees, so the two additions restore the quadrant of
    // lambda. With an obliquity of 23.44 degrees, 120 gives -57.8 and then 122.2, while 300 gets
    // both additions and ends at 302.2.
    double a = std::atan(std::tan(r) * std::cos(obliquityRad));
    if (a < 0.0) a += kPi;
    if (r > kPi) a += kPi;
    return a;
}

double ShiftJulianDayForMC(double jd, double oldMC, double newMC, double obliquityRad) {
    const double a = RightAscensionOfMC(oldMC, obliquityRad) * 180.0 / std::numbers::pi;
    const double b = RightAscensionOfMC(newMC, obliquityRad) * 180.0 / std::numbers::pi;
    double d = b - a;
    // From 350 to 5 degrees the plain difference is -345; adding the turn gives 15, a shift of
    // about 0.0416 days. The reverse move gives -15.
    if (b < kWrapLow && a > kWrapHigh) {
        d = (b + 360.0) - a;
    } else if (b > kWrapHigh && a < kWrapLow) {
        d = b - (360.0 + a);
    }
    return jd + d / kMeridianDegPerDay;
}

}  // namespace rdisc::calc
