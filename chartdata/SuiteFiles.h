#pragma once

#include <string_view>

namespace rdisc::chartdata {

// The suite's files in the program folder, by their Windows names; ResolveSuitePath finds each
// under the folder whatever its letter case.

// The current charts: the records and the key file that lists them.
inline constexpr std::string_view kCurrentChartsFile = "\\QRCHARTS.TMP";
inline constexpr std::string_view kChartKeyFile = "\\QRCHTKEY.TMP";
// The places and zones: the current place, the zone table, the user's defaults.
inline constexpr std::string_view kCurrentPlaceFile = "CURPLACE.QPL";
inline constexpr std::string_view kZoneFile = "\\TZONES3.SEQ";
inline constexpr std::string_view kUserDefaultsFile = "\\USER\\USER.DFL";
// The aspect sets and their orbs.
inline constexpr std::string_view kAspectFile = "\\USER\\ASPECTS.BIN";
// The symbol font's face names and glyph code bases.
inline constexpr std::string_view kGlyphFontFile = "DezizIVI.ini";
// The suite's own settings: its window title and its colour options.
inline constexpr std::string_view kSuiteSettingsFile = "\\Vantor.INI";
// RDisc's settings: the window's place and the options.
inline constexpr std::string_view kSettingsFile = "\\RDISC.INI";

// The suite's window title when its settings name none.
inline constexpr std::string_view kDefaultSuiteTitle = "Van*Tor";

}  // namespace rdisc::chartdata
