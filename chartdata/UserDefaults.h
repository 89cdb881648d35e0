#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartdata/SuiteFiles.h"
#include "chartdata/WheelPrefs.h"

namespace rdisc::chartdata {

class Reporter;
struct ChartState;

// Name of the suite's user defaults file below the program folder.

// Sets `state.gChartDefaults` and `state.gWheelPrefs` from the user defaults file of
// `state.programFolder` (the chart defaults always 14 characters, cut or padded with blanks).
// Without the file the built-in defaults apply and nothing is reported;
// a damaged or short file is reported once through `reporter` as the error text, a carriage
// return and the file path, and what was read until then stays (the preferences keep their
// defaults unless their whole block was read). Returns true when the file was read without
// error (also when it is absent).
bool ReadUserDefaults(ChartState& state, Reporter& reporter);

// The items of a user defaults file as written: length-prefixed texts, then an optional
// length-prefixed block.
struct UserDefaultsContent {
    // Items 1-5 in order: chart defaults (14 characters), folder, text, number text, file path.
    // Fewer items make a short file.
    std::vector<std::string> texts;
    // Item 6: the bytes of the block (62 bytes for wheel preferences); absent = not written.
    std::optional<std::string> block;
};

// Writes `content` as a user defaults file at `path` (16-bit little-endian lengths); returns
// false when the file could not be written or a text is longer than 32767 bytes.
bool WriteUserDefaults(const std::filesystem::path& path, const UserDefaultsContent& content);

// Writes a complete user defaults file at `path` holding `chartDefaults` (14 characters),
// four empty items and the wheel preferences `prefs`.
bool WriteUserDefaults(const std::filesystem::path& path, std::string_view chartDefaults,
                       const WheelPrefs& prefs);

}  // namespace rdisc::chartdata
