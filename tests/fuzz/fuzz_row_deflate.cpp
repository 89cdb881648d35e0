// Compresses arbitrary picture rows with the PNG row encoder, in calls of any size and as one or
// two joined streams, and inflates the result with zlib: anything but the same rows back (or a
// stream zlib refuses) is a fault, since the encoder writes every exported picture.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "png/RowDeflate.h"

namespace {

// Inflates raw deflate data; false when it is not one finished stream of exactly `expected`.
bool InflatesTo(const std::vector<unsigned char>& packed,
                const std::vector<unsigned char>& expected) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    std::vector<unsigned char> out(expected.size() + 16);
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return status == Z_STREAM_END && z.avail_in == 0 && out == expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using rdisc::png::RowDeflater;
    if (size < 3) return 0;
    // Three bytes choose the shape; the rest are the pixels, row after row.
    const std::size_t width = 1 + data[0] % 64;
    const std::size_t pixelBytes = 3 + (data[1] & 1U);
    const int perCall = 1 + (data[1] >> 1) % 8;
    const std::size_t rowBytes = width * pixelBytes + 1;
    const std::size_t pixels = size - 3;
    const int height = static_cast<int>(std::max<std::size_t>(1, pixels / (rowBytes - 1)));
    const int split = data[2] % (height + 1);  // 0: one encoder for all rows
    std::vector<unsigned char> rows(rowBytes * static_cast<std::size_t>(height), 0);
    for (std::size_t i = 0, y = 0; y < static_cast<std::size_t>(height); ++y) {
        for (std::size_t x = 1; x < rowBytes && i < pixels; ++x)
            rows[y * rowBytes + x] = data[3 + i++];
    }

    std::vector<unsigned char> packed;
    const auto sink = [&packed](const unsigned char* bytes, std::size_t n) {
        packed.insert(packed.end(), bytes, bytes + n);
    };
    const auto run = [&](int first, int end, bool last) {
        RowDeflater deflater(rowBytes, pixelBytes, sink);
        if (first > 0)
            deflater.SetPreviousRow(rows.data() + rowBytes * static_cast<std::size_t>(first - 1));
        for (int y = first; y < end; y += perCall) {
            const int n = std::min(perCall, end - y);
            // The encoder uses the room before the rows it is given for the row above them.
            std::vector<unsigned char> buffer(rowBytes * static_cast<std::size_t>(n + 1));
            std::copy_n(rows.begin() + static_cast<long>(rowBytes) * y,
                        rowBytes * static_cast<std::size_t>(n),
                        buffer.begin() + static_cast<long>(rowBytes));
            deflater.AddRows(buffer.data() + rowBytes, n);
        }
        deflater.Finish(last);
    };
    if (split > 0) run(0, split, false);
    run(split, height, true);
    if (!InflatesTo(packed, rows)) std::abort();
    return 0;
}
