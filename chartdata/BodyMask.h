#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rdisc::chartdata {

// The body selection a chart is built with.
struct BodySelection {
    std::string mask;  // 32 characters "1"/"0"; character b + 1 is body b
    int count = 0;  // number of "1" among bodies 0-29 (the Aries point and South Node never count)
};

// Returns the body selection of the 12-character option string `options`: bodies 0-15 always,
// Ceres-Vesta for digit 2, Chiron for digit 3, TransPluto for digit 4, the Uranian points for
// digit 5 (each when the digit is "1"); a shorter string reads as "0" for the missing digits.
BodySelection BuildBodyMask(std::string_view options);

// Returns `mask` as a text of "1"/"0", character i (from 1) for bit i-1; the text has the length
// of `text`, or 32 when that length is 0 or above 32.
std::string LongToBitString(std::string_view text, std::int32_t mask);

// Returns the mask whose bit i-1 is set when character i (1-32) of `text` is "1".
std::int32_t BitStringToLong(std::string_view text);

// Returns the "1"/"0" body mask `mask` with the character of every body whose bit is set in
// `bodies` (bit b = body b, character b + 1) turned to "0".
std::string WithoutBodies(std::string mask, std::uint32_t bodies);

}  // namespace rdisc::chartdata
