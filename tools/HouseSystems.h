#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rdisc::tools {

// The house system a chart is computed in when the command line names none: Placidus, the
// system of the demo charts and the most common one.
constexpr int kDefaultHouseSystem = 9;

// Returns the command-line name of house system `code`: its name in the suite's table in lower
// case, words joined by "-" ("placidus", "solar-houses"); "" for a code without a name.
std::string HouseSystemKey(int code);

// Returns the code of a house system given as its code ("9") or its name in any letter case,
// blanks, "-", "_" and "=" ignored ("Placidus", "solar houses", "Sign=House"); nothing when the
// text names no house system. Code 12 has no name in the suite and is no house system here.
std::optional<int> ParseHouseSystem(std::string_view text);

// Returns the table of codes and names for a help text: lines of `indent` blanks and three
// columns, "  1 meridian" and so on.
std::string HouseSystemTable(std::string_view indent);

}  // namespace rdisc::tools
