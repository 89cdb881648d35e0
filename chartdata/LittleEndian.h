#pragma once

#include <cstdint>

namespace rdisc::chartdata {

// The suite's files hold their 16-bit numbers little-endian, low byte first. These read and write
// them byte by byte, so they need no alignment and work on bytes of any char type (char,
// unsigned char, std::uint8_t). The caller makes sure both bytes lie inside its buffer.

// Returns the unsigned 16-bit number whose low byte is at `at[0]` and high byte at `at[1]`.
template <typename Byte>
constexpr std::uint16_t GetUint16Le(const Byte* at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(at[0]) |
                                      (static_cast<std::uint8_t>(at[1]) << 8));
}

// Returns the signed 16-bit number at `at` (two's complement, low byte first).
template <typename Byte>
constexpr std::int16_t GetInt16Le(const Byte* at) {
    return static_cast<std::int16_t>(GetUint16Le(at));
}

// Stores `value` at `at[0]` (low byte) and `at[1]` (high byte).
template <typename Byte>
constexpr void PutUint16Le(Byte* at, std::uint16_t value) {
    at[0] = static_cast<Byte>(value & 0xFFu);
    at[1] = static_cast<Byte>(value >> 8);
}

// Stores the signed `value` at `at` (two's complement, low byte first).
template <typename Byte>
constexpr void PutInt16Le(Byte* at, std::int16_t value) {
    PutUint16Le(at, static_cast<std::uint16_t>(value));
}

}  // namespace rdisc::chartdata
