#pragma once

#include <zlib.h>

#include <QRgb>
#include <cstddef>

namespace rdisc::platform {

// A picture's rows as a PNG stores them, and the checksum of its compressed stream. The fast
// paths (SSSE3, SSE2) are chosen where the CPU has them and give the same bytes as the plain
// loops.

// Writes `width` pixels of RGB32 `in` as PNG's RGB bytes (3 a pixel) to `out`.
void RgbRow(const QRgb* in, int width, unsigned char* out);

// Writes `width` pixels of ARGB32 `in` (straight alpha) as PNG's RGBA bytes (4 a pixel).
void RgbaRow(const QRgb* in, int width, unsigned char* out);

// Returns the Adler-32 checksum `adler` continued over `size` bytes of `data` (RFC 1950), the
// same value as zlib's adler32.
uLong Adler32(uLong adler, const unsigned char* data, std::size_t size);

}  // namespace rdisc::platform
