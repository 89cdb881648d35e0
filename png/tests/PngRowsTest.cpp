// A picture's rows as PNG bytes and the stream's checksum: the fast paths give exactly what the
// plain definitions give, at every width and length where they change step, and write nothing
// past the row.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "png/PngRows.h"

namespace rdisc::png {
namespace {

std::vector<unsigned char> Bytes(std::size_t size, const char* kind) {
    std::vector<unsigned char> bytes(size, 0xFF);
    std::uint32_t state = 11;
    for (auto& b : bytes) {
        state = state * 1664525U + 1013904223U;  // a linear congruential generator
        if (std::string_view(kind) == "noise") b = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

TEST(PngRows, Adler32IsZlibsChecksum) {
    // 32 or 16 bytes a step; 5552 bytes the longest run before the sums are reduced.
    const std::size_t sizes[] = {0,  1,  15,   16,   17,   31,   32,   33,    63,
                                 64, 65, 5551, 5552, 5553, 5567, 5583, 16663, 100003};
    for (const char* kind : {"ones", "noise"}) {  // all bytes 0xFF: the largest sums
        for (const std::size_t size : sizes) {
            SCOPED_TRACE(testing::Message() << kind << " " << size);
            const std::vector<unsigned char> data = Bytes(size + 1, kind);
            for (const std::size_t offset : {0, 1}) {  // aligned and not
                const unsigned char* at = data.data() + offset;
                const std::size_t n = size + 1 - offset - (offset == 0 ? 1 : 0);
                const uLong expected = adler32(1, at, static_cast<uInt>(n));
                EXPECT_EQ(Adler32(1, at, n), expected);
                // Continued over a second piece, as the bands of a picture are.
                const std::size_t half = n / 3;
                EXPECT_EQ(Adler32(Adler32(1, at, half), at + half, n - half), expected);
            }
        }
    }
}

// A pixel 0xAARRGGBB.
Argb Pixel(int red, int green, int blue, int alpha) {
    return static_cast<Argb>(alpha) << 24 | static_cast<Argb>(red) << 16 |
           static_cast<Argb>(green) << 8 | static_cast<Argb>(blue);
}

TEST(PngRows, RowsAreThePixelsInPngOrderAndEndAtTheRow) {
    constexpr unsigned char kGuard = 0xA5;
    for (int width = 0; width <= 21; ++width) {
        SCOPED_TRACE(width);
        std::vector<Argb> pixels(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<std::size_t>(x)] =
                Pixel(10 * x + 1, 255 - 7 * x, (x * 37) & 0xFF, 128 + x);
        }
        // Room for one more pixel and the 16-byte stores of the fast path, all guard bytes.
        std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * 3 + 16, kGuard);
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * 4 + 16, kGuard);
        RgbRow(pixels.data(), width, rgb.data());
        RgbaRow(pixels.data(), width, rgba.data());
        for (int x = 0; x < width; ++x) {
            const Argb p = pixels[static_cast<std::size_t>(x)];
            const auto at = static_cast<std::size_t>(x);
            EXPECT_EQ(rgb[3 * at], ((p >> 16) & 0xFF));
            EXPECT_EQ(rgb[3 * at + 1], ((p >> 8) & 0xFF));
            EXPECT_EQ(rgb[3 * at + 2], ((p >> 0) & 0xFF));
            EXPECT_EQ(rgba[4 * at], ((p >> 16) & 0xFF));
            EXPECT_EQ(rgba[4 * at + 1], ((p >> 8) & 0xFF));
            EXPECT_EQ(rgba[4 * at + 2], ((p >> 0) & 0xFF));
            EXPECT_EQ(rgba[4 * at + 3], ((p >> 24) & 0xFF));
        }
        for (std::size_t i = static_cast<std::size_t>(width) * 3; i < rgb.size(); ++i) {
            EXPECT_EQ(rgb[i], kGuard) << "written past the row at byte " << i;
        }
        for (std::size_t i = static_cast<std::size_t>(width) * 4; i < rgba.size(); ++i) {
            EXPECT_EQ(rgba[i], kGuard) << "written past the row at byte " << i;
        }
    }
}

}  // namespace
}  // namespace rdisc::png
