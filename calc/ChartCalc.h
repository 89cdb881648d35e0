#pragma once

#include "calc/CalcState.h"
#include "chartdata/ChartBuilders.h"
#include "chartdata/ChartState.h"
#include "chartdata/Reporter.h"

namespace rdisc::calc {

// Degrees of right ascension the meridian moves in one day.
inline constexpr double kMeridianDegPerDay = 360.9833;

// Where CalcChart takes a chart's moment from.
enum class MomentSource {
    Texts,            // the date, time and zone texts
    StoredJulianDay,  // the record's JD1900, as a rectification step has just set it
};

// Computes chart slot `slot` (0-5) of `charts` from its texts and options and writes the
// positions, cusps, obliquity, moment and angle values into its record. The moment comes from
// `moment`; a time in local apparent time ("LAT") is turned into mean time by the equation of
// time of its date; the latitude text is first turned geocentric when the chart asks for it.
// Returns false, computing nothing and marking every body asked for uncomputed, when the date's
// year lies beyond what the date reader accepts. Nothing is reported through `reporter`.
bool CalcChart(chartdata::ChartState& charts, CalcState& calc, int slot,
               chartdata::Reporter& reporter, MomentSource moment = MomentSource::Texts);

// Fills slot 5 with the present moment (`now`, Universal Time) at the current place, its texts
// in the current place's zone, and computes it. Returns true when done; false, having done
// nothing, while another calculation is in progress.
bool CalcLiveChart(chartdata::ChartState& charts, CalcState& calc, const chartdata::UtcClock& now,
                   chartdata::Reporter& reporter);

// As above with the present moment of the computer's clock.
bool CalcLiveChart(chartdata::ChartState& charts, CalcState& calc, chartdata::Reporter& reporter);

// Returns the right ascension (radians, 0 to under 2 pi) of the ecliptic longitude `lambda`
// (degrees, 0-360) on the equator inclined by `obliquityRad` (radians); exactly pi/2 and 3 pi/2
// within 0.0002 degrees of 90 and 270.
double RightAscensionOfMC(double lambda, double obliquityRad);

// Returns the Julian date `jd` moved by the sidereal time it takes the Midheaven to go from
// longitude `oldMC` to `newMC` (degrees), the short way across 0 Aries; `obliquityRad` in
// radians.
double ShiftJulianDayForMC(double jd, double oldMC, double newMC, double obliquityRad);

}  // namespace rdisc::calc
