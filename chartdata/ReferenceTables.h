#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rdisc::chartdata {

// A sidereal offset of the ayanamsa table: its name and its value.
struct Ayanamsa {
    std::string name;  // e.g. "Lahiri"; empty for an index outside the table
    double value =
        0.0;  // degrees, stored negative as the suite keeps it; 0 for index 10 and unknown
};

// Returns the name and value of ayanamsa `index` (0-10; any other index gives "" and 0).
Ayanamsa LookupAyanamsa(int index);

// Returns the name of house system `code` (1-15; 12 and any unknown code give "").
std::string LookupHouseSystem(int code);

// The two parts of a person's name.
struct PersonName {
    std::string first;
    std::string last;
};

// Splits `fullName` into first and last name: "Last,First", else "First Last..." at the first
// blank, else the whole text as the last name; every part trimmed of blanks.
PersonName SplitPersonName(std::string_view fullName);

}  // namespace rdisc::chartdata
