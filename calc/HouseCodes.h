#pragma once

#include <cstdint>

namespace rdisc::calc {

// How the cusps of one house code are found: a house method letter of the Swiss Ephemeris, or
// equal houses from the Sun, which the ephemeris has no letter for.
struct HouseMethod {
    char letter = 'A';     // 'A' equal from the Ascendant, 'P' Placidus, ...
    bool fromSun = false;  // true for solar houses: the Sun's longitude plus 30-degree steps
};

// Returns the method of house code `code` (1-15); 12 and unknown codes give equal houses from
// the Ascendant.
HouseMethod HouseMethodOf(int code);

// Returns the house code of the system that house code `code` is computed with: `code` itself
// for 1-11 and 13-15, 4 (equal from the Ascendant) for 12 and unknown codes.
int HouseCodeComputed(int code);

}  // namespace rdisc::calc
