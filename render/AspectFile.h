#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rdisc::render {

// The aspect file of the suite ("\USER\ASPECTS.BIN"): a 15-byte header ("ASPECTS ", version,
// set count), a table of 32-bit file positions (counted from 1) of the sets, and per set a 17-byte
// header (title, count) followed by 52-byte definitions. Little-endian; texts blank-padded.

// Size in bytes of the file header, a set header and one aspect definition.
inline constexpr std::size_t kAspectFileHeaderSize = 15;
inline constexpr std::size_t kAspectSetHeaderSize = 17;
inline constexpr std::size_t kAspectDefSize = 52;
// The signature the file must start with, trailing blank included.
inline constexpr std::string_view kAspectSignature = "ASPECTS ";

// One aspect definition as stored in the file.
struct AspectDef {
    std::string Name;            // 15 characters; not used for drawing
    std::string Abbrev;          // 3 characters, e.g. "CNJ"
    float Angle = 0.F;           // aspect angle, degrees, 0-180
    std::int16_t GlyphCode = 0;  // glyph character for aspects outside the standard ones
    std::array<float, 5> Orb{};  // Orb1 … Orb5, degrees, by class of body
    std::int32_t Color = 0;      // not used for drawing
    std::string Glyph;           // 4 characters; not used for drawing
};

// One aspect set: its title (15 characters) and definitions.
struct AspectSet {
    std::string Title;
    std::vector<AspectDef> defs;
};

// Returns the bytes of an aspect file holding `sets` in order, with `signature` (normally
// "ASPECTS ") and version text `version` (5 characters), texts cut or blank-padded to width.
std::string EncodeAspectFile(const std::vector<AspectSet>& sets,
                             std::string_view signature = kAspectSignature,
                             std::string_view version = "01.00");

// Writes `bytes` to the file at `path`, replacing it; returns false when it cannot be written.
bool WriteAspectFileBytes(const std::filesystem::path& path, const std::string& bytes);

// Returns the suite's usual aspect set: the thirteen standard aspects (conjunction "CNJ" 0°,
// opposition 180°, trine 120°, square 90°, sextile 60°, semi-square 45°, semi-sextile 30°,
// quincunx 150°, quintile 72°, sesquiquadrate 135°, septile 51.43°, novile 40°, biquintile
// 144°) with orbs of 8° for the major and 2° for the minor aspects, Orb1 ≥ Orb2 ≥ Orb3.
AspectSet StandardAspectSet();

}  // namespace rdisc::render
