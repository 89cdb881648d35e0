#include "png/PngPixels.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "png/PngRows.h"
#include "png/RowDeflate.h"

namespace rdisc::png {

namespace {

// Size of each compressed-data chunk (IDAT), bytes.
constexpr size_t kIdatBuffer = size_t{64} * 1024;
// Rows converted from the image per call: a large picture needs no second full-size copy.
constexpr int kConvertRows = 64;
// A band of fewer rows is not worth a thread of its own.
constexpr int kMinBandRows = 64;
// The most threads one picture is compressed on: beyond this the start of each thread and its
// compressor's memory cost more than they save on a wheel-sized picture.
constexpr int kMaxThreads = 8;
// Each band but the first starts with this many rows before it as its dictionary: most of its
// first matches are in the row above (files 0.2 % larger than one stream's at 1000 x 1000 on
// eight threads, 0.5 % without a dictionary; the whole 32 KB window adds 0.2 % more work).
constexpr int kDictionaryRows = 2;

// The rows of the picture as PNG stores them: a filter byte (0, none) before each row's bytes.
struct RowSource {
    const PngImage* image = nullptr;
    size_t rowBytes = 0;  // pixel bytes of a row

    size_t StoredRowBytes() const { return rowBytes + 1; }
    size_t PixelBytes() const { return image->alpha ? 4 : 3; }

    // Writes rows `first` … `first` + `rows` - 1 to `out`, reordered into the band with no
    // allocation.
    void Convert(int first, int rows, unsigned char* out) const {
        for (int y = 0; y < rows; ++y) {
            const auto* in = reinterpret_cast<const Argb*>(
                image->pixels + static_cast<std::ptrdiff_t>(first + y) * image->bytesPerLine);
            unsigned char* row = out + static_cast<size_t>(y) * StoredRowBytes();
            row[0] = 0;
            if (image->alpha) {
                RgbaRow(in, image->width, row + 1);
            } else {
                RgbRow(in, image->width, row + 1);
            }
        }
    }
};

// zlib's settings for a compression.
struct DeflateSettings {
    int level = 1;
    int memLevel = 8;
};

DeflateSettings SettingsOf(PngCompression compression) {
    // A wheel is mostly white with thin antialiased lines and text: the row filters make such
    // rows larger rather than smaller (measured on the six styles at 1000 x 1000: unfiltered
    // rows at zlib level 9 give the smallest files, 10-15 % below level 1, and libpng's
    // adaptive filter search adds 10-20 % to either). The fast compression is the row encoder:
    // zlib's own level 1 gives files 1-6 % smaller for three times the work.
    if (compression == PngCompression::Fast) return {1, 8};
    return {Z_BEST_COMPRESSION, MAX_MEM_LEVEL};
}

// One band of rows compressed as a piece of the picture's single deflate stream: every band
// but the last ends on a byte boundary (a sync flush), so the pieces joined in order are one
// valid stream; the last one ends the stream.
struct Band {
    int first = 0;  // first row
    int end = 0;    // one past the last row
    bool last = false;
    std::uint32_t adler = 1;           // Adler-32 of the band's stored rows alone
    std::vector<unsigned char> bytes;  // the compressed piece (bands written later)
    bool ok = false;
};

// Hands compressed bytes on: to the file, or into the band's buffer.
using Sink = std::function<void(const unsigned char* bytes, size_t size)>;

// Frees a deflate stream however its compression ends.
struct DeflateStream {
    z_stream z{};
    bool open = false;
    DeflateStream() = default;
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
    ~DeflateStream() {
        if (open) deflateEnd(&z);
    }
};

// Runs deflate over the input in `stream` with `flush`, handing every full output buffer to
// `sink`; returns false on a zlib error.
bool Deflate(z_stream& z, int flush, std::vector<unsigned char>& out, const Sink& sink) {
    for (;;) {
        if (deflate(&z, flush) == Z_STREAM_ERROR) return false;
        if (z.avail_out != 0) return true;  // the input is used up and the flush is done
        sink(out.data(), out.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
    }
}

// Compresses `band` of `source` with the row encoder, handing the compressed bytes to `sink`.
void EncodeBandFast(const RowSource& source, Band& band, const Sink& sink) {
    const size_t stored = source.StoredRowBytes();
    RowDeflater deflater(stored, source.PixelBytes(), sink);
    // One row of room before the rows: the encoder puts the row above them there.
    std::vector<unsigned char> buffer(stored * (kConvertRows + 1));
    unsigned char* rows = buffer.data() + stored;
    if (band.first > 0) {
        source.Convert(band.first - 1, 1, rows);
        deflater.SetPreviousRow(rows);
    }
    for (int y = band.first; y < band.end; y += kConvertRows) {
        const int n = std::min(kConvertRows, band.end - y);
        source.Convert(y, n, rows);
        band.adler = Adler32(band.adler, rows, stored * static_cast<size_t>(n));
        deflater.AddRows(rows, n);
    }
    deflater.Finish(band.last);
    band.ok = true;
}

// Compresses `band` of `source` with zlib, handing the compressed bytes to `sink`.
void EncodeBandZlib(const RowSource& source, DeflateSettings settings, Band& band,
                    const Sink& sink) {
    DeflateStream stream;
    z_stream& z = stream.z;
    // Raw deflate: the writer puts the stream's header and checksum around the bands.
    if (deflateInit2(&z, settings.level, Z_DEFLATED, -15, settings.memLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return;
    }
    stream.open = true;
    const size_t stored = source.StoredRowBytes();
    std::vector<unsigned char> rows(stored * kConvertRows);
    if (band.first > 0) {
        const int before = std::min(band.first, kDictionaryRows);
        std::vector<unsigned char> dictionary(stored * static_cast<size_t>(before));
        for (int y = 0; y < before; y += kConvertRows) {
            source.Convert(band.first - before + y, std::min(kConvertRows, before - y),
                           dictionary.data() + stored * static_cast<size_t>(y));
        }
        if (deflateSetDictionary(&z, dictionary.data(), static_cast<uInt>(dictionary.size())) !=
            Z_OK) {
            return;
        }
    }
    std::vector<unsigned char> out(kIdatBuffer);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    for (int y = band.first; y < band.end; y += kConvertRows) {
        const int n = std::min(kConvertRows, band.end - y);
        const size_t bytes = stored * static_cast<size_t>(n);
        source.Convert(y, n, rows.data());
        band.adler = Adler32(band.adler, rows.data(), bytes);
        z.next_in = rows.data();
        z.avail_in = static_cast<uInt>(bytes);
        const int flush = y + n < band.end ? Z_NO_FLUSH : band.last ? Z_FINISH : Z_SYNC_FLUSH;
        if (!Deflate(z, flush, out, sink)) return;
    }
    sink(out.data(), out.size() - z.avail_out);
    band.ok = true;
}

// Splits `height` rows into bands for at most `threads` threads.
std::vector<Band> SplitRows(int height, int threads) {
    const int count = std::clamp(std::min(threads, height / kMinBandRows), 1, kMaxThreads);
    std::vector<Band> bands(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Band& band = bands[static_cast<size_t>(i)];
        band.first = static_cast<int>(static_cast<long long>(height) * i / count);
        band.end = static_cast<int>(static_cast<long long>(height) * (i + 1) / count);
        band.last = i == count - 1;
    }
    return bands;
}

// Writes one PNG chunk: length, type, data and the CRC of type and data.
void WriteChunk(FILE* file, const char (&type)[5], const unsigned char* data, size_t size) {
    const auto be32 = [](uLong v, unsigned char* out) {
        out[0] = static_cast<unsigned char>(v >> 24);
        out[1] = static_cast<unsigned char>(v >> 16);
        out[2] = static_cast<unsigned char>(v >> 8);
        out[3] = static_cast<unsigned char>(v);
    };
    unsigned char head[8];
    be32(static_cast<uLong>(size), head);
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32_z(0, head + 4, 4);
    if (size > 0) crc = crc32_z(crc, data, size);
    unsigned char tail[4];
    be32(crc, tail);
    std::fwrite(head, 1, sizeof head, file);
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fwrite(tail, 1, sizeof tail, file);
}

// Gathers compressed bytes into IDAT chunks of kIdatBuffer bytes.
class IdatWriter {
public:
    explicit IdatWriter(FILE* file) : m_file(file) { m_pending.reserve(kIdatBuffer); }
    void Add(const unsigned char* bytes, size_t size) {
        while (size > 0) {
            const size_t take = std::min(size, kIdatBuffer - m_pending.size());
            m_pending.insert(m_pending.end(), bytes, bytes + take);
            bytes += take;
            size -= take;
            if (m_pending.size() == kIdatBuffer) Flush();
        }
    }
    void Flush() {
        if (m_pending.empty()) return;
        WriteChunk(m_file, "IDAT", m_pending.data(), m_pending.size());
        m_pending.clear();
    }

private:
    FILE* m_file;
    std::vector<unsigned char> m_pending;
};

}  // namespace

bool WritePngPixels(std::FILE* file, const PngImage& image, PngCompression compression,
                    int threads) {
    RowSource source;
    source.image = &image;
    source.rowBytes = static_cast<size_t>(image.width) * source.PixelBytes();
    const DeflateSettings settings = SettingsOf(compression);
    const auto encodeBand = [&source, settings, compression](Band& band, const Sink& sink) {
        if (compression == PngCompression::Fast) {
            EncodeBandFast(source, band, sink);
        } else {
            EncodeBandZlib(source, settings, band, sink);
        }
    };
    std::vector<Band> bands = SplitRows(image.height, threads);
    IdatWriter idat(file);
    // The zlib header: deflate with a 32 KB window; the level field as zlib writes it.
    const unsigned char header[2] = {0x78,
                                     static_cast<unsigned char>(settings.level == 1 ? 0x01 : 0xDA)};
    idat.Add(header, sizeof header);
    std::vector<std::thread> workers;
    for (size_t i = 1; i < bands.size(); ++i) {
        Band& band = bands[i];
        const auto encode = [&encodeBand, &band] {
            encodeBand(band, [&band](const unsigned char* bytes, size_t size) {
                band.bytes.insert(band.bytes.end(), bytes, bytes + size);
            });
        };
        try {
            workers.emplace_back(encode);
        } catch (const std::system_error&) {
            encode();  // no thread to be had: this band is made here, after the ones started
        }
    }
    encodeBand(bands[0],
               [&idat](const unsigned char* bytes, size_t size) { idat.Add(bytes, size); });
    for (std::thread& worker : workers) worker.join();
    uLong adler = bands[0].adler;
    bool ok = bands[0].ok;
    for (size_t i = 1; i < bands.size(); ++i) {
        const Band& band = bands[i];
        ok = ok && band.ok;
        idat.Add(band.bytes.data(), band.bytes.size());
        const auto rows = static_cast<size_t>(band.end - band.first);
        adler = adler32_combine(adler, band.adler,
                                static_cast<z_off_t>(rows * source.StoredRowBytes()));
    }
    if (!ok) return false;
    const unsigned char trailer[4] = {
        static_cast<unsigned char>(adler >> 24), static_cast<unsigned char>(adler >> 16),
        static_cast<unsigned char>(adler >> 8), static_cast<unsigned char>(adler)};
    idat.Add(trailer, sizeof trailer);
    idat.Flush();
    WriteChunk(file, "IEND", nullptr, 0);
    return true;
}

}  // namespace rdisc::png
