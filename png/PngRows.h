#pragma once

#include <cstddef>
#include <cstdint>

namespace rdisc::png {

// A picture's rows as a PNG stores them, and the checksum of its compressed stream. The fast
// paths (SSSE3, SSE2) are chosen where the CPU has them and give the same bytes as the plain
// loops.

// A pixel as a 32-bit word 0xAARRGGBB (blue the lowest byte), the way Qt's RGB32 and ARGB32
// images hold them.
using Argb = std::uint32_t;

// Writes `width` pixels of `in` (alpha ignored) as PNG's RGB bytes (3 a pixel) to `out`.
void RgbRow(const Argb* in, int width, unsigned char* out);

// Writes `width` pixels of `in` (straight alpha) as PNG's RGBA bytes (4 a pixel).
void RgbaRow(const Argb* in, int width, unsigned char* out);

// Returns the Adler-32 checksum `adler` continued over `size` bytes of `data` (RFC 1950), the
// same value as zlib's adler32.
std::uint32_t Adler32(std::uint32_t adler, const unsigned char* data, std::size_t size);

}  // namespace rdisc::png
