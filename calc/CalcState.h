#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace rdisc::calc {

// Number of ephemeris paths handed to the calculation library.
inline constexpr int kEphemerisPathCount = 4;

// The chart calculation's process-wide values. One object per program; tests make a fresh one.
struct CalcState {
    // Set while a CalcChart run is in progress; the live chart's tick skips its turn meanwhile.
    bool gCalcBusy = false;
    // The four ephemeris file paths in the order SLinitBodies takes them; empty until the first
    // calculation builds them, then kept for the rest of the run.
    std::array<std::string, kEphemerisPathCount> ephemerisPaths{};
    // The status the calculation library returned last; kept, and by the program's rule never
    // examined (a body that cannot be computed is simply left all zero).
    std::int16_t gLastStatus = 0;
};

}  // namespace rdisc::calc
