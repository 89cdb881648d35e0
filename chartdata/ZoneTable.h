#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "chartdata/SuiteFiles.h"

namespace rdisc::chartdata {

class Reporter;
struct ChartState;

// The zone table: one fixed-column text per zone record of the suite's zone file, in file order.
// Columns (from 1): 1-3 standard name, 6-11 offset "+05:00", 14-16 daylight name, 17-19 third
// name, 20-28 meridian, 29 on description. The zone count is its size.
using ZoneTable = std::vector<std::string>;

// Name of the suite's zone file in the program folder.

// Kinds of zone name.
inline constexpr int kZoneStandard = 0;
inline constexpr int kZoneDaylight = 1;
inline constexpr int kZoneThird = 2;

// One record of the suite's zone file.
struct ZoneRecord {
    std::string description;    // e.g. "Eastern"; a blank description is skipped by the reader
    std::string abbreviations;  // "EST,EDT": standard, then daylight, then third name
    double meridian = 0.0;      // degrees.minutes, west positive (75.3 = 75°30' W)
    double offset = 0.0;        // hours.minutes to add to local time for Greenwich (5.3 = 5h30m)
};

// Returns the table entry of `record` in the fixed columns described at ZoneTable.
std::string BuildZoneEntry(const ZoneRecord& record);

// Reads the zone file at `path` into `table` (emptied first). A missing or damaged file is
// reported once through `reporter` as the error text, a carriage return and the path; the
// entries read until then stay. Returns true when the whole file was read.
bool LoadZoneTable(ZoneTable& table, const std::filesystem::path& path, Reporter& reporter);

// Reads the zone file of `state.programFolder` into `state.gZoneTable`.
bool LoadZoneTable(ChartState& state, Reporter& reporter);

// Writes `records` as the suite's zone file at `path` (quoted texts, bare numbers, one record a
// line); returns false when the file could not be written.
bool WriteZoneTable(const std::filesystem::path& path, const std::vector<ZoneRecord>& records);

// The result of looking a zone name up.
struct ZoneByName {
    std::string offset;  // "+05:00"; one hour less for a daylight or third name
    int kind = kZoneStandard;
    int index = -1;  // entry number from 0; -1 when not found
};

// Looks `name` up among the standard, daylight and third names (case counts), first entry
// first; the standard name of an entry wins over its other names.
ZoneByName FindZoneByName(const ZoneTable& table, std::string_view name);

// The result of looking a zone offset up.
struct ZoneByOffset {
    std::string name;  // the name of the requested kind of the first entry with that offset
    int index = -1;    // entry number from 0; -1 when not found
};

// Looks offset text `offset` ("+05:00", compared exactly) up and gives the name of `kind`
// (kZoneStandard, kZoneDaylight or kZoneThird) of the first entry that has it.
ZoneByOffset FindZoneByOffset(const ZoneTable& table, std::string_view offset, int kind);

// Returns the 6-character offset text of a hours.minutes number (5.3 gives "+05:30", -2 gives
// "-02:00", 9.5 gives "+09:50").
std::string FormatZoneOffset(double x);

// Returns the 9-character meridian text of a degrees.minutes number, west positive (75 gives
// "075°W 00'", with "°" as code 176).
std::string FormatMeridian(double x);

}  // namespace rdisc::chartdata
