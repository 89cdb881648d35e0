#pragma once

#include <string>
#include <string_view>

#include "chartdata/ChartRecord.h"

namespace rdisc::shell {

// Returns the birth-data label's lines that name the chart's house system and its zodiac, as a
// saved picture's caption names them, each after one blank and joined by CR LF: " Placidus
// houses" and " tropical zodiac", " Koch houses" and " sidereal zodiac (Lahiri)".
std::string HouseAndZodiacLines(const chartdata::ChartRecord& chart);

// Returns a date written year first with four digits ("2000-01-01", "2000/1/31") in the order
// month, day, year that the suite's date reader takes ("1/1/2000"); any other text unchanged.
std::string DateInSuiteOrder(std::string_view text);

}  // namespace rdisc::shell
