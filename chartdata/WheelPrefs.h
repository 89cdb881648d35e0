#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rdisc::chartdata {

// Size in bytes of the wheel preferences block of the user defaults file.
inline constexpr std::size_t kWheelPrefsSize = 62;

// The user's wheel display preferences, the 62-byte block of the user defaults file. Bit b of a
// mask stands for body number b.
struct WheelPrefs {
    std::int16_t PrefA = 1;
    std::int16_t PrefB = 1;
    // Bodies shown: default bodies 0-12 and 15 ("11111111111110010000000000000000").
    std::array<std::int32_t, 4> ShowMask{0x9FFF, 0x9FFF, 0x9FFF, 0x9FFF};
    // Bodies taking part in aspects: default bodies 0-9, 11, 12
    // ("11111111110110000000000000000000").
    std::array<std::int32_t, 4> AspectMask{0x1BFF, 0x1BFF, 0x1BFF, 0x1BFF};
    std::array<std::int16_t, 4> RingInt{};
    std::array<float, 4> RingSingle{};
    std::int16_t PrefC = 1;

    friend bool operator==(const WheelPrefs&, const WheelPrefs&) = default;
};

// Sets `prefs` to the built-in wheel preferences.
void SetDefaultWheelPrefs(WheelPrefs& prefs);

// Returns the 62-byte little-endian image of `prefs`.
std::string EncodeWheelPrefs(const WheelPrefs& prefs);

// Returns the preferences of a 62-byte image; nothing when `bytes` is not 62 bytes long.
std::optional<WheelPrefs> DecodeWheelPrefs(std::string_view bytes);

}  // namespace rdisc::chartdata
