// The row encoder: what it writes inflates (zlib's decoder) to exactly the rows it was given, for
// the kinds of rows a picture has, across blocks, calls and joined streams.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "png/RowDeflate.h"

namespace rdisc::png {
namespace {

// Inflates raw deflate data; empty when it is not a valid, finished stream.
std::string Inflate(const std::string& data, std::size_t expected) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return {};
    std::string out(expected + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return status == Z_STREAM_END && z.avail_in == 0 ? out : std::string("not a stream");
}

// Returns the byte whose share of 0 … 46366 holds `r` % 46367, byte v taking Fibonacci(v + 1).
unsigned char FibonacciByte(std::uint32_t r) {
    std::uint32_t at = r % 46367, a = 1, b = 1;
    unsigned char v = 0;
    while (at >= a && v < 22) {
        at -= a;
        const std::uint32_t next = a + b;
        a = b;
        b = next;
        ++v;
    }
    return v;
}

// Stored rows of `width` pixels of `pixelBytes`, each after its filter byte 0.
std::vector<unsigned char> Rows(int width, int height, int pixelBytes, const char* kind) {
    const std::string k = kind;
    const std::size_t rowBytes = static_cast<std::size_t>(width * pixelBytes) + 1;
    std::vector<unsigned char> rows(rowBytes * static_cast<std::size_t>(height), 255);
    std::uint32_t state = 7;
    for (int y = 0; y < height; ++y) {
        unsigned char* row = rows.data() + rowBytes * static_cast<std::size_t>(y);
        row[0] = 0;
        for (std::size_t i = 1; i < rowBytes; ++i) {
            state = state * 1664525U + 1013904223U;  // a linear congruential generator
            if (k == "noise") row[i] = static_cast<unsigned char>(state >> 24);
            // A coloured fill with a few dots and a line that moves down the rows.
            if (k == "picture" && i > rowBytes / 3) row[i] = static_cast<unsigned char>(i % 3 * 70);
            if (k == "picture" && (state >> 28) == 0) row[i] = static_cast<unsigned char>(state);
            if (k == "picture" && i / 4 == static_cast<std::size_t>(y)) row[i] = 0;
            // Byte v about Fibonacci(v + 1) times in 46367: codes deeper than deflate allows
            // unless the encoder limits them.
            if (k == "fibonacci") row[i] = FibonacciByte(state >> 8);
        }
    }
    return rows;
}

// Compresses `rows` in calls of `perCall` rows with one encoder, or, with `split`, the rows
// before row `split` with one encoder and the rest with a second that continues its stream.
std::string Compress(const std::vector<unsigned char>& rows, std::size_t rowBytes,
                     std::size_t pixelBytes, int perCall, int split) {
    std::string out;
    const auto sink = [&out](const unsigned char* bytes, std::size_t size) {
        out.append(reinterpret_cast<const char*>(bytes), size);
    };
    const int height = static_cast<int>(rows.size() / rowBytes);
    const auto run = [&](int first, int end, bool last) {
        RowDeflater deflater(rowBytes, pixelBytes, sink);
        if (first > 0) deflater.SetPreviousRow(rows.data() + rowBytes * (first - 1));
        for (int y = first; y < end; y += perCall) {
            const int n = std::min(perCall, end - y);
            // The encoder writes the row above into the room before the rows it is given.
            std::vector<unsigned char> buffer(rowBytes * static_cast<std::size_t>(n + 1));
            std::copy(rows.begin() + static_cast<long>(rowBytes) * y,
                      rows.begin() + static_cast<long>(rowBytes) * (y + n),
                      buffer.begin() + static_cast<long>(rowBytes));
            deflater.AddRows(buffer.data() + rowBytes, n);
        }
        deflater.Finish(last);
    };
    if (split > 0) run(0, split, false);
    run(std::max(split, 0), height, true);
    return out;
}

TEST(RowDeflate, InflatesToTheRowsItWasGiven) {
    struct Case {
        const char* name;
        const char* kind;  // "white", "noise" or "picture"
        int width;
        int height;
        int pixelBytes;
        int perCall;  // rows per call
        int split;    // row where a second encoder continues the stream; 0: one encoder
    };
    const Case cases[] = {
        {"white rows: long repeats", "white", 1000, 200, 3, 64, 0},
        {"noise: literals over many blocks", "noise", 300, 200, 3, 64, 0},
        {"a picture's rows", "picture", 500, 300, 3, 64, 0},
        {"with alpha", "picture", 257, 90, 4, 64, 0},
        {"one pixel", "picture", 1, 1, 3, 64, 0},
        {"one column", "picture", 1, 70, 4, 1, 0},
        {"rows one by one", "picture", 120, 40, 3, 1, 0},
        {"rows wider than the window", "white", 12000, 4, 3, 64, 0},
        {"two streams joined", "picture", 400, 150, 3, 64, 77},
        {"joined after one row", "noise", 50, 10, 3, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t rowBytes = static_cast<std::size_t>(c.width * c.pixelBytes) + 1;
        const std::vector<unsigned char> rows = Rows(c.width, c.height, c.pixelBytes, c.kind);
        const std::string packed =
            Compress(rows, rowBytes, static_cast<std::size_t>(c.pixelBytes), c.perCall, c.split);
        const std::string back = Inflate(packed, rows.size());
        EXPECT_TRUE(back == std::string(rows.begin(), rows.end()))
            << back.size() << " bytes back of " << rows.size();
        if (std::string(c.kind) == "white") {
            EXPECT_LT(packed.size(), rows.size() / 100);
        }
    }
}

TEST(RowDeflate, WritesTheSameBytesAsItsFirstVersion) {
    // A faster encoder must not change a single byte of the files: the checksums and sizes of
    // what the first version wrote, over rows that take every path (long repeats, literals over
    // many blocks, codes that must be limited to 15 bits, alpha, joined streams, calls of one
    // row, rows wider than the window).
    struct Case {
        const char* name;
        const char* kind;
        int width;
        int height;
        int pixelBytes;
        int perCall;
        int split;
        std::size_t size;     // bytes written
        std::uint32_t crc32;  // their checksum
    };
    const Case cases[] = {
        {"white", "white", 1000, 200, 3, 64, 0, 856, 0xD3DAA1D6},
        {"noise", "noise", 300, 200, 3, 64, 0, 180638, 0xA5D0EFC2},
        {"picture", "picture", 500, 300, 3, 64, 0, 93605, 0x1856BA4B},
        {"picture with alpha", "picture", 257, 90, 4, 64, 0, 23464, 0x00B0190D},
        {"codes to limit", "fibonacci", 700, 120, 3, 64, 0, 84119, 0x83F1F586},
        {"codes to limit, alpha", "fibonacci", 333, 77, 4, 7, 30, 34340, 0xE08000AF},
        {"one pixel", "picture", 1, 1, 3, 64, 0, 12, 0x75E0F1F8},
        {"one column", "picture", 1, 70, 4, 1, 0, 124, 0x932C2E2F},
        {"two streams joined", "picture", 400, 150, 3, 64, 77, 37509, 0x1BC4C5FB},
        {"joined after one row", "noise", 50, 10, 3, 3, 1, 1604, 0xF0A245B0},
        {"rows wider than the window", "picture", 12000, 4, 3, 64, 0, 26260, 0x2D74B0A2},
        {"a wheel's size", "picture", 1000, 1000, 3, 64, 0, 632441, 0x413F18F0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t rowBytes = static_cast<std::size_t>(c.width * c.pixelBytes) + 1;
        const std::vector<unsigned char> rows = Rows(c.width, c.height, c.pixelBytes, c.kind);
        const std::string packed =
            Compress(rows, rowBytes, static_cast<std::size_t>(c.pixelBytes), c.perCall, c.split);
        const auto crc = static_cast<std::uint32_t>(crc32(
            0, reinterpret_cast<const Bytef*>(packed.data()), static_cast<uInt>(packed.size())));
        EXPECT_EQ(packed.size(), c.size);
        EXPECT_EQ(crc, c.crc32) << std::hex << "0x" << crc;
        EXPECT_EQ(Inflate(packed, rows.size()), std::string(rows.begin(), rows.end()));
    }
}

TEST(RowDeflate, NoRowsIsAnEmptyStream) {
    std::string out;
    RowDeflater deflater(4, 3, [&out](const unsigned char* bytes, std::size_t size) {
        out.append(reinterpret_cast<const char*>(bytes), size);
    });
    deflater.Finish(true);
    EXPECT_EQ(Inflate(out, 0), "");
}

}  // namespace
}  // namespace rdisc::png
