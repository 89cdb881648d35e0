// Field-by-field views of the current-charts file and the key file.

#include <algorithm>
#include <cstring>
#include <span>

#include "chartdata/ChartKeyHeader.h"
#include "chartdata/CurrentCharts.h"
#include "chartdata/JulianDate.h"
#include "chartdata/PositionText.h"
#include "chartdata/ReferenceTables.h"
#include "render/Bodies.h"
#include "tools/DumpKinds.h"

namespace rdisc::tools {
namespace {

using chartdata::ChartRecord;
namespace field = chartdata::field;

// Longitudes are shown in the suite's first position style, e.g. "15°Ar30'00"".
constexpr int kPositionStyle = 1;

// This helper and the next two pair a typed field descriptor with the matching record accessor, so
// a field of the wrong type does not compile.
DumpValue Text(const ChartRecord& r, chartdata::TextField f) { return DumpValue::Text(r.Text(f)); }
DumpValue Int(const ChartRecord& r, chartdata::Int16Field f) {
    return DumpValue::Integer(r.Int16(f));
}
DumpValue Dbl(const ChartRecord& r, chartdata::DoubleField f) {
    return DumpValue::Number(r.Double(f));
}

// Shown beside the raw number, so a reader sees both the stored value and its reading as a sign
// position.
DumpValue Position(double longitude) {
    return DumpValue::Text(chartdata::PositionText(longitude, kPositionStyle));
}

// Houses are numbered 1 to 12, both in the call to Cusp and in the keys of the result.
DumpValue Cusps(const ChartRecord& r) {
    DumpValue cusps = DumpValue::Object();
    for (int h = 1; h <= 12; ++h) {
        DumpValue cusp = DumpValue::Object();
        cusp.Add("longitude", DumpValue::Number(r.Cusp(h)));
        cusp.Add("position", Position(r.Cusp(h)));
        cusps.Add(std::to_string(h), std::move(cusp));
    }
    return cusps;
}

// Shows one body twice over: first the values a reader looks for, then all its stored coordinates.
// The longitude is component 0 of set 1 and the retrograde mark comes from component 2 of the same
// set, so both can be checked against the "set 1" list further down.
DumpValue Body(const ChartRecord& r, int b) {
    DumpValue body = DumpValue::Object();
    body.Add("name", DumpValue::Text(render::BodyName(b).name));
    // The mask has one character for each body, at the body's own index; the comparison turns '1'
    // into 1 and any other character into 0.
    body.Add("selected", DumpValue::Integer(r.BodyMask()[static_cast<std::size_t>(b)] == '1'));
    body.Add("longitude", DumpValue::Number(r.Coord(b, 1, 0)));
    body.Add("position", Position(r.Coord(b, 1, 0)));
    // Only a value below zero counts as retrograde: -0.5 gives 1, while exactly 0.0 gives 0.
    body.Add("retrograde", DumpValue::Integer(r.Coord(b, 1, 2) < 0.0));
    // Three sets of four components, 12 numbers for each body, are shown as stored and without
    // names.
    for (int set = 0; set < 3; ++set) {
        DumpValue coords = DumpValue::List();
        for (int c = 0; c < 4; ++c) coords.Push(DumpValue::Number(r.Coord(b, set, c)));
        body.Add("set " + std::to_string(set), std::move(coords));
    }
    return body;
}

DumpValue Bodies(const ChartRecord& r) {
    DumpValue bodies = DumpValue::Object();
    for (int b = 0; b < chartdata::kBodyCount; ++b) bodies.Add(std::to_string(b), Body(r, b));
    return bodies;
}

void AddIdentity(DumpValue& v, const ChartRecord& r) {
    v.Add("Name", Text(r, field::kName));
    v.Add("LastName", Text(r, field::kLastName));
    v.Add("FirstName", Text(r, field::kFirstName));
    v.Add("DateText", Text(r, field::kDateText));
    v.Add("TimeText", Text(r, field::kTimeText));
    v.Add("ZoneText", Text(r, field::kZoneText));
    v.Add("LongText", Text(r, field::kLongText));
    v.Add("LatText", Text(r, field::kLatText));
    v.Add("Place", Text(r, field::kPlace));
    v.Add("HouseSystem", Int(r, field::kHouseSystem));
    // Looked up from the stored number, while HouseSystemName below is the text stored in the
    // record. Showing both reveals a record whose number and name disagree.
    v.Add("HouseSystem (table name)",
          DumpValue::Text(chartdata::LookupHouseSystem(r.HouseSystem())));
    v.Add("HouseSystemName", Text(r, field::kHouseSystemName));
}

void AddCalculation(DumpValue& v, const ChartRecord& r) {
    v.Add("CalcOption1", Int(r, field::kCalcOption1));
    v.Add("CalcOption2", Int(r, field::kCalcOption2));
    v.Add("GeoLatitude", Int(r, field::kGeoLatitude));
    v.Add("Sidereal", Dbl(r, field::kSidereal));
    v.Add("AngleTime", Dbl(r, field::kAngleTime));
    v.Add("Angle6", Dbl(r, field::kAngle6));
    v.Add("Angle7", Dbl(r, field::kAngle7));
    v.Add("Obliquity", Dbl(r, field::kObliquity));
    v.Add("JD1900", Dbl(r, field::kJD1900));
    // JD1900 counts from its own starting point, so adding the epoch constant gives the ordinary
    // Julian date. The stored number is shown just above under its plain name.
    v.Add("JD1900 (Julian date)", DumpValue::Number(r.JD1900() + chartdata::kJD1900Epoch));
    v.Add("AyanamsaIndex", Int(r, field::kAyanamsaIndex));
    v.Add("AyanamsaIndex (table name)",
          DumpValue::Text(chartdata::LookupAyanamsa(r.AyanamsaIndex()).name));
    v.Add("Ayanamsa", Dbl(r, field::kAyanamsa));
}

// These fields are shown as stored, with no derived value beside them, the reserved ones included.
void AddCarried(DumpValue& v, const ChartRecord& r) {
    v.Add("Notes", Text(r, field::kNotes));
    v.Add("Options", Text(r, field::kOptions));
    v.Add("DefaultsCode", Int(r, field::kDefaultsCode));
    v.Add("Reserved1", Int(r, field::kReserved1));
    v.Add("FlagsA", Text(r, field::kFlagsA));
    v.Add("FlagsB", Text(r, field::kFlagsB));
    v.Add("Reserved2", Int(r, field::kReserved2));
    v.Add("Reserved3", Int(r, field::kReserved3));
    v.Add("Reserved4", Int(r, field::kReserved4));
    v.Add("Reserved5", Dbl(r, field::kReserved5));
    v.Add("RecordNo", Int(r, field::kRecordNo));
    v.Add("Reserved6", Int(r, field::kReserved6));
    v.Add("Reserved7", Int(r, field::kReserved7));
    v.Add("Reserved8", Int(r, field::kReserved8));
    v.Add("Reserved9", Int(r, field::kReserved9));
    v.Add("Reserved10", Int(r, field::kReserved10));
}

}  // namespace

DumpValue DumpChartRecord(const ChartRecord& r) {
    DumpValue v = DumpValue::Object();
    AddIdentity(v, r);
    v.Add("Cusp", Cusps(r));
    v.Add("BodyCount", Int(r, field::kBodyCount));
    v.Add("BodyMask", Text(r, field::kBodyMask));
    v.Add("Body", Bodies(r));
    AddCalculation(v, r);
    AddCarried(v, r);
    return v;
}

// Cuts the file into records of fixed size and shows each whole one. An empty file gives a count
// of 0 and an empty "record" object.
DumpValue DumpCurrentCharts(std::string_view bytes) {
    DumpValue v = DumpValue::Object();
    // Integer division drops a partial record at the end: a file two and a half records long gives
    // 2 here, and the half is reported by its byte count instead of being decoded.
    const std::size_t whole = bytes.size() / chartdata::kRecordSize;
    v.Add("records", DumpValue::Integer(static_cast<std::int64_t>(whole)));
    if (const std::size_t rest = bytes.size() % chartdata::kRecordSize; rest != 0) {
        v.Add("bytes after the last whole record",
              DumpValue::Integer(static_cast<std::int64_t>(rest)));
    }
    DumpValue list = DumpValue::Object();
    for (std::size_t i = 0; i < whole; ++i) {
        ChartRecord r;
        // Each record is copied into a ChartRecord of its own, since the accessors work on that
        // type's bytes. As i stays below the whole count, the copy never reads past the end of the
        // view.
        std::memcpy(r.bytes.data(), bytes.data() + i * chartdata::kRecordSize,
                    chartdata::kRecordSize);
        // Labels start at 1, so the record at offset 0 is "record 1"; the entries of the key file
        // are labelled from 0.
        list.Add("record " + std::to_string(i + 1), DumpChartRecord(r));
    }
    v.Add("record", std::move(list));
    return v;
}

DumpValue DumpChartKey(std::string_view bytes) {
    DumpValue v = DumpValue::Object();
    // This test has to come first: the fixed-size header view below needs that many bytes, and the
    // later subtractions of the header size are unsigned and would wrap on a shorter file. A short
    // file still gives an object, holding the error and the size.
    if (bytes.size() < chartdata::kKeyHeaderSize) {
        v.Add("error", DumpValue::Text("header cut short"));
        v.Add("bytes", DumpValue::Integer(static_cast<std::int64_t>(bytes.size())));
        return v;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto h = chartdata::ChartKeyHeader::FromBytes(
        std::span<const std::uint8_t, chartdata::kKeyHeaderSize>(data, chartdata::kKeyHeaderSize));
    v.Add("ChartCount", DumpValue::Integer(h.ChartCount));
    v.Add("KeyTitle", DumpValue::Text(h.KeyTitle));
    v.Add("RecordLength", DumpValue::Integer(h.RecordLength));
    v.Add("NameLength", DumpValue::Integer(h.NameLength));
    v.Add("LiveRecord", DumpValue::Integer(h.LiveRecord));
    v.Add("Selected", DumpValue::Integer(h.Selected));
    // Counts the whole name entries the file really holds after its header, whatever the header
    // claims.
    const std::size_t present =
        (bytes.size() - chartdata::kKeyHeaderSize) / chartdata::kKeyEntrySize;
    // Takes the smallest of three limits: the entries present, the count in the header and the
    // slots of the header's arrays. With 3 entries present and a ChartCount of 5, 3 are shown. A
    // negative ChartCount is raised to 0 before the cast, since as an unsigned size it would
    // become huge and no longer limit anything.
    const std::size_t shown =
        std::min<std::size_t>({present, static_cast<std::size_t>(std::max<int>(h.ChartCount, 0)),
                               chartdata::kKeyEntrySlots});
    DumpValue entries = DumpValue::Object();
    for (std::size_t i = 0; i < shown; ++i) {
        // Entry names follow the header back to back, while their ChartNo and Indent stand in the
        // header under the same index i.
        const std::string_view name = bytes.substr(
            chartdata::kKeyHeaderSize + i * chartdata::kKeyEntrySize, chartdata::kKeyEntrySize);
        DumpValue e = DumpValue::Object();
        e.Add("name", DumpValue::Text(name));
        e.Add("ChartNo", DumpValue::Integer(h.ChartNo[i]));
        e.Add("Indent", DumpValue::Integer(h.Indent[i]));
        e.Add("list text",
              DumpValue::Text(chartdata::ListEntryText(name, h.ChartNo[i], h.Indent[i])));
        entries.Add("entry " + std::to_string(i), std::move(e));
    }
    // The full count is given as well, so a file holding more entries than are shown can be
    // recognised.
    v.Add("entries in file", DumpValue::Integer(static_cast<std::int64_t>(present)));
    const std::size_t rest = (bytes.size() - chartdata::kKeyHeaderSize) % chartdata::kKeyEntrySize;
    if (rest != 0) {
        v.Add("bytes after the last whole entry",
              DumpValue::Integer(static_cast<std::int64_t>(rest)));
    }
    v.Add("entry", std::move(entries));
    return v;
}

}  // namespace rdisc::tools
