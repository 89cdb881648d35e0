/*
 * Turns a calculated chart record into a tree of named values, reading the record and never
 * changing it. Subtrees for bodies, missing bodies and cusps are built on their own and then moved
 * into the chart object, so each must be complete before it is added. The `uncomputed` bits steer
 * the split: a set bit keeps a body out of the list of places and puts its name in the list of
 * missing ones.
 */
#include "tools/ChartValue.h"

#include <numbers>

#include "chartdata/JulianDate.h"
#include "chartdata/PositionText.h"
#include "chartdata/Tokenize.h"
#include "render/Bodies.h"

namespace rdisc::tools {

namespace {

namespace field = chartdata::field;

// The places of body `b`: geocentric ecliptic and equatorial, and heliocentric.
DumpValue BodyValue(const chartdata::ChartRecord& r, int b) {
    // The middle index of Coord picks the system: 0 heliocentric, 1 geocentric ecliptic, 2
    // equatorial. The last picks the quantity: for systems 0 and 1 it runs longitude, latitude,
    // speed, distance.
    DumpValue v = DumpValue::Object();
    v.Add("number", DumpValue::Integer(b));
    v.Add("name", DumpValue::Text(render::BodyName(b).name));
    v.Add("position", DumpValue::Text(chartdata::PositionText(r.Coord(b, 1, 0), 1)));
    v.Add("longitude", DumpValue::Number(r.Coord(b, 1, 0)));
    v.Add("latitude", DumpValue::Number(r.Coord(b, 1, 1)));
    v.Add("speed", DumpValue::Number(r.Coord(b, 1, 2)));
    // The comparison is stored as 1 or 0; a speed of exactly zero counts as not retrograde.
    v.Add("retrograde", DumpValue::Integer(r.Coord(b, 1, 2) < 0.0));
    v.Add("distance", DumpValue::Number(r.Coord(b, 1, 3)));
    v.Add("rightAscension", DumpValue::Number(r.Coord(b, 2, 0)));
    v.Add("declination", DumpValue::Number(r.Coord(b, 2, 1)));
    DumpValue helio = DumpValue::Object();
    helio.Add("longitude", DumpValue::Number(r.Coord(b, 0, 0)));
    helio.Add("latitude", DumpValue::Number(r.Coord(b, 0, 1)));
    helio.Add("speed", DumpValue::Number(r.Coord(b, 0, 2)));
    helio.Add("distance", DumpValue::Number(r.Coord(b, 0, 3)));
    v.Add("heliocentric", std::move(helio));
    return v;
}

}  // namespace

bool Shown(const chartdata::ChartRecord& r, std::uint32_t uncomputed, int b) {
    // `b` indexes the mask and is also a shift count, so it must lie within the mask and below 32.
    return r.BodyMask()[static_cast<std::size_t>(b)] == '1' && ((uncomputed >> b) & 1U) == 0;
}

std::vector<std::string> UncomputedNames(std::uint32_t uncomputed) {
    std::vector<std::string> names;
    for (int b = 0; b < kComputedBodies; ++b) {
        // The body mask is not consulted here, so a set bit is named even if the chart did not ask
        // for that body. With `uncomputed` 5 (binary 101) the result is the names of bodies 0 and
        // 2; bits 30 and 31 are ignored.
        if ((uncomputed >> b) & 1U) names.emplace_back(render::BodyName(b).name);
    }
    return names;
}

DumpValue ChartValue(const chartdata::ChartRecord& r, bool porphyry, std::uint32_t uncomputed) {
    DumpValue chart = DumpValue::Object();
    chart.Add("name", DumpValue::Text(chartdata::TrimTrailingBlanks(r.Name())));
    chart.Add("date", DumpValue::Text(chartdata::TrimTrailingBlanks(r.DateText())));
    chart.Add("time", DumpValue::Text(chartdata::TrimTrailingBlanks(r.TimeText())));
    chart.Add("zone", DumpValue::Text(chartdata::TrimTrailingBlanks(r.ZoneText())));
    chart.Add("longitude", DumpValue::Text(chartdata::TrimTrailingBlanks(r.LongText())));
    chart.Add("latitude", DumpValue::Text(chartdata::TrimTrailingBlanks(r.LatText())));
    chart.Add("place", DumpValue::Text(chartdata::TrimTrailingBlanks(r.Place())));
    chart.Add("houseSystem", DumpValue::Integer(r.HouseSystem()));
    chart.Add("houseSystemName",
              DumpValue::Text(chartdata::TrimTrailingBlanks(r.HouseSystemName())));
    // This flag comes from the caller, while the house system number and name above stay as the
    // record has them, even when the flag is 1.
    chart.Add("porphyryFallback", DumpValue::Integer(porphyry));
    chart.Add("sidereal", DumpValue::Integer(r.Sidereal() != 0.0));
    chart.Add("julianDate", DumpValue::Number(r.JD1900() + chartdata::kJD1900Epoch));
    chart.Add("jd1900", DumpValue::Number(r.JD1900()));
    chart.Add("deltaTSeconds", DumpValue::Number(r.Double(field::kAngleTime)));
    // The record holds the obliquity in radians and the tree gives degrees: 0.4 becomes about
    // 22.92.
    chart.Add("obliquity", DumpValue::Number(r.Obliquity() * 180.0 / std::numbers::pi));
    chart.Add("armc", DumpValue::Number(r.Double(field::kAngle7)));
    chart.Add("ayanamsa", DumpValue::Number(r.Double(field::kAngle6)));
    DumpValue bodies = DumpValue::List();
    for (int b = 0; b < kComputedBodies; ++b) {
        if (Shown(r, uncomputed, b)) bodies.Push(BodyValue(r, b));
    }
    chart.Add("bodies", std::move(bodies));
    DumpValue missing = DumpValue::List();
    for (const std::string& name : UncomputedNames(uncomputed)) {
        missing.Push(DumpValue::Text(name));
    }
    chart.Add("uncomputed", std::move(missing));
    DumpValue cusps = DumpValue::List();
    // Houses are numbered from 1, and the same number is used to fetch the cusp.
    for (int h = 1; h <= 12; ++h) {
        DumpValue c = DumpValue::Object();
        c.Add("house", DumpValue::Integer(h));
        c.Add("position", DumpValue::Text(chartdata::PositionText(r.Cusp(h), 1)));
        c.Add("longitude", DumpValue::Number(r.Cusp(h)));
        cusps.Push(std::move(c));
    }
    chart.Add("cusps", std::move(cusps));
    return chart;
}

}  // namespace rdisc::tools
