#include "png/PngRows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace rdisc::png {

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Writes pixels of RGB32 `in` as RGB bytes four at a time with one byte shuffle, as long as the
// 16-byte store stays inside the row; returns how many pixels it wrote.
__attribute__((target("ssse3"))) int RgbRowSsse3(const Argb* in, int width, unsigned char* out) {
    // Each pixel is B, G, R, A in memory: pick R, G, B of the four, the last four bytes unused.
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= width; x += 4, out += 12) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pixels, order));
    }
    return x;
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3") != 0;
    return has;
}
#endif

}  // namespace

// Writes `width` pixels of RGB32 `in` as PNG's RGB bytes, four pixels at a time.
void RgbRow(const Argb* in, int width, unsigned char* out) {
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (HasSsse3()) {
        x = RgbRowSsse3(in, width, out);
        out += 3 * static_cast<size_t>(x);
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // 0xAARRGGBB byte-swapped and shifted down is R, G, B in memory order.
        const auto rgb = [](Argb p) { return __builtin_bswap32(p) >> 8; };
        for (; x + 4 <= width; x += 4, out += 12) {
            const std::uint32_t a = rgb(in[x]), b = rgb(in[x + 1]), c = rgb(in[x + 2]);
            const std::uint32_t d = rgb(in[x + 3]);
            const std::uint32_t words[3] = {a | b << 24, b >> 8 | c << 16, c >> 16 | d << 8};
            std::memcpy(out, words, sizeof words);
        }
    }
    for (; x < width; ++x, out += 3) {
        out[0] = static_cast<unsigned char>(in[x] >> 16);
        out[1] = static_cast<unsigned char>(in[x] >> 8);
        out[2] = static_cast<unsigned char>(in[x]);
    }
}

// Returns the Adler-32 checksum `adler` continued over `size` bytes of `data` (RFC 1950), the
// same as zlib's adler32; sixteen bytes a step with SSE2, which zlib's own code does not use.
std::uint32_t Adler32(std::uint32_t adler, const unsigned char* data, size_t size) {
    constexpr std::uint32_t kBase = 65521;
    // The most bytes whose sums cannot overflow 32 bits before they are reduced (zlib's NMAX).
    constexpr size_t kMaxRun = 5552;
    std::uint64_t s1 = adler & 0xFFFF, s2 = (adler >> 16) & 0xFFFF;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The weight of each byte of a 16-byte step in the second sum: 16 for the first, 1 for
    // the last.
    const __m128i weightsLow = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsHigh = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    while (size >= 16) {
        const size_t steps = std::min(size, kMaxRun) / 16;
        __m128i sum = zero;      // the bytes so far in this run
        __m128i earlier = zero;  // per step, the bytes of the steps before it
        __m128i weighted = zero;
        for (size_t i = 0; i < steps; ++i, data += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
            earlier = _mm_add_epi32(earlier, sum);
            sum = _mm_add_epi32(sum, _mm_sad_epu8(bytes, zero));
            weighted =
                _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weightsLow));
            weighted = _mm_add_epi32(weighted,
                                     _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), weightsHigh));
        }
        const auto lanes = [](__m128i v) {
            alignas(16) std::uint32_t lane[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(lane), v);
            return std::uint64_t{lane[0]} + lane[1] + lane[2] + lane[3];
        };
        s2 += 16 * (steps * s1 + lanes(earlier)) + lanes(weighted);
        s1 += lanes(sum);
        s1 %= kBase;
        s2 %= kBase;
        size -= steps * 16;
    }
#endif
    while (size > 0) {
        const size_t run = std::min(size, kMaxRun);
        for (size_t i = 0; i < run; ++i) {
            s1 += data[i];
            s2 += s1;
        }
        data += run;
        size -= run;
        s1 %= kBase;
        s2 %= kBase;
    }
    return static_cast<std::uint32_t>(s2 << 16 | s1);
}

// Writes `width` pixels of ARGB32 `in` (straight alpha) as PNG's RGBA bytes.
void RgbaRow(const Argb* in, int width, unsigned char* out) {
    for (int x = 0; x < width; ++x, out += 4) {
        out[0] = static_cast<unsigned char>(in[x] >> 16);
        out[1] = static_cast<unsigned char>(in[x] >> 8);
        out[2] = static_cast<unsigned char>(in[x]);
        out[3] = static_cast<unsigned char>(in[x] >> 24);
    }
}

}  // namespace rdisc::png
