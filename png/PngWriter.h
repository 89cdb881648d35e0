#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rdisc::png {

// How a PNG file is compressed: the pixels are the same either way.
enum class PngCompression {
    Fast,   // no row filter, the row encoder (RowDeflate.h): the fastest to write
    Small,  // no row filter, zlib level 9: about 15 % smaller, some thirty times slower
};

// Returns the compression named `name` ("fast" or "small", any letter case), or nothing.
std::optional<PngCompression> ParsePngCompression(std::string_view name);

// A picture to write: rows of 32-bit pixels, each a word 0xAARRGGBB in the machine's byte
// order (Qt's RGB32 and ARGB32 layout).
struct PngImage {
    const unsigned char* pixels = nullptr;  // the first row
    int width = 0;
    int height = 0;
    std::ptrdiff_t bytesPerLine = 0;  // from one row to the next
    bool alpha = false;               // true: straight alpha, written as RGBA; false: RGB
    int dotsPerMetreX = 0;            // the resolution; 0 for none
    int dotsPerMetreY = 0;
};

// One text chunk of a PNG file: a keyword ("Title", "Author", "Software", …; 1-79 Latin-1
// characters) and its text in UTF-8.
struct PngText {
    std::string keyword;
    std::string text;
};

// Writes `image` to the file `path` as an 8-bit PNG through libpng: RGB for an opaque image,
// RGBA with alpha, with its resolution as a pHYs chunk. `texts` are written as text chunks
// before the pixels (tEXt for Latin-1 texts, iTXt in UTF-8 otherwise). Returns an error text
// naming the file when it cannot be written or a keyword is unusable; a half-written file is
// removed. The pixels are compressed on up to `threads` threads at once (bands of rows, one
// deflate stream), which changes the bytes of the file a little but never its pixels.
std::optional<std::string> WritePng(const PngImage& image, const std::string& path,
                                    PngCompression compression = PngCompression::Fast,
                                    const std::vector<PngText>& texts = {}, int threads = 1);

}  // namespace rdisc::png
