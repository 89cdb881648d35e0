#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "chartdata/SuiteFiles.h"

namespace rdisc::chartdata {

class Reporter;
struct ChartState;
struct ChartTexts;

// Name of the suite's current place file in the program folder.
// Size in bytes of the current place file's contents.
inline constexpr std::size_t kCurrentPlaceSize = 48;

// The contents of the current place file (fixed-width single-byte fields).
struct CurrentPlace {
    std::string zoneAbbrev;  // 3 characters, e.g. "EST"
    std::string zoneOffset;  // 6 characters, e.g. "+05:00"
    std::string longText;    // 10 characters, e.g. "073W58'00" and a double quote
    std::string latText;     // 9 characters, e.g. "40N45'00" and a double quote
    std::string placeName;   // 20 characters, as the suite writes it (often upper case)
};

// Reads the current place file of `state.programFolder` into `texts`: characters 13-15 of the
// time (the zone abbreviation), the zone offset, longitude, latitude and the place name tidied by
// ProperCasePlace. A missing file changes nothing and is no error; a short file is reported
// through `reporter` (once per state of the file, in `state.gFileReports`) and the texts read
// until then stay. Returns true when the file was read whole.
bool ReadCurrentPlace(ChartState& state, ChartTexts& texts, Reporter& reporter);

// Writes `place` as a 48-byte current place file at `path`, each field padded with blanks or cut
// to its width; returns false when the file could not be written.
bool WriteCurrentPlace(const std::filesystem::path& path, const CurrentPlace& place);

// Returns an upper-case place name tidied for display ("SAN FRANCISCO, CA" gives
// "San Francisco,Ca", "NEW YORK, NY" gives "New York,NY", "ST.LOUIS" gives "St. Louis"); a name
// with any lower-case letter a-z is returned unchanged.
std::string ProperCasePlace(std::string_view text);

// The scan position that NextWord keeps between calls.
struct WordScan {
    std::string text;
    std::size_t position = 0;  // index of the next character to look at
};

// Returns the next run of characters of the scanned text that are not in `separators` ("" when
// the text is used up). A non-empty `text` starts a new scan of it; an empty one continues.
std::string NextWord(WordScan& scan, std::string_view text, std::string_view separators);

}  // namespace rdisc::chartdata
