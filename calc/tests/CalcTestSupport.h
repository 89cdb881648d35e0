#pragma once

#include <cmath>
#include <string>

#include "calc/CalcState.h"
#include "calc/ChartCalc.h"
#include "chartdata/ChartState.h"
#include "chartdata/JulianDate.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::calc::testing {

// One arcsecond in degrees.
inline constexpr double kArcsec = 1.0 / 3600.0;

// Signed difference a - b of two longitudes, degrees in (-180, 180].
inline double AngleDiff(double a, double b) { return std::remainder(a - b, 360.0); }

// A chart slot computed by CalcChart, with the state it was computed in.
struct Computed {
    chartdata::ChartState charts;
    CalcState calc;
    testsupport::RecordingReporter reporter;

    const chartdata::ChartRecord& Record() const { return charts.Charts[0]; }
    double Lon(int body) const { return Record().Coord(body, 1, 0); }
};

// The texts of a chart to compute; every optional body wanted unless told otherwise.
struct ChartInput {
    std::string date = "Jan 01, 2000";
    std::string time = "12:00:00 PM GMT";
    std::string zone = "+00:00";
    std::string longitude = "000W00'00\"";
    std::string latitude = "51N30'00\"";
    int houseSystem = 9;
    std::string options = "011110000000";
    double sidereal = 0;
    double ayanamsa = 0;
    int geoLatitude = 0;
};

// Builds slot 0 from `in` and computes it (the zone table of `table`, empty by default).
inline void Compute(Computed& out, const ChartInput& in, const chartdata::ZoneTable& table = {}) {
    testsupport::ChartSpec fixture;
    fixture.date = in.date;
    fixture.time = in.time;
    fixture.zone = in.zone;
    fixture.longitude = in.longitude;
    fixture.latitude = in.latitude;
    fixture.houseSystem = static_cast<std::int16_t>(in.houseSystem);
    fixture.options = in.options;
    chartdata::ChartRecord rec = testsupport::MakeChartRecord(fixture);
    rec.SetDouble(chartdata::field::kSidereal, in.sidereal);
    rec.SetDouble(chartdata::field::kAyanamsa, in.ayanamsa);
    rec.SetInt16(chartdata::field::kGeoLatitude, static_cast<std::int16_t>(in.geoLatitude));
    out.charts.Charts[0] = rec;
    out.charts.gZoneTable = table;
    CalcChart(out.charts, out.calc, 0, out.reporter);
}

// Computes slot 0 for the moment `jdUT` (Julian date, UT) taken from the stored JD1900.
inline void ComputeAtJD(Computed& out, double jdUT, const ChartInput& in = {}) {
    testsupport::ChartSpec fixture;
    fixture.options = in.options;
    fixture.houseSystem = static_cast<std::int16_t>(in.houseSystem);
    fixture.latitude = in.latitude;
    fixture.longitude = in.longitude;
    fixture.jd1900 = jdUT - chartdata::kJD1900Epoch;
    out.charts.Charts[0] = testsupport::MakeChartRecord(fixture);
    out.charts.Charts[0].SetDouble(chartdata::field::kSidereal, in.sidereal);
    out.charts.Charts[0].SetDouble(chartdata::field::kAyanamsa, in.ayanamsa);
    CalcChart(out.charts, out.calc, 0, out.reporter, MomentSource::StoredJulianDay);
}

}  // namespace rdisc::calc::testing
