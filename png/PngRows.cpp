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

namespace {

constexpr std::uint32_t kAdlerBase = 65521;
// The most bytes whose sums cannot overflow 32 bits before they are reduced (zlib's NMAX).
constexpr size_t kAdlerMaxRun = 5552;

// The two sums of an Adler-32 checksum while it runs, reduced after every run of at most
// kAdlerMaxRun bytes. Each step below takes what whole steps it can of `data` and leaves the
// rest to the next, narrower one.
struct AdlerSums {
    std::uint64_t s1 = 0;
    std::uint64_t s2 = 0;

    void Reduce() {
        s1 %= kAdlerBase;
        s2 %= kAdlerBase;
    }
};

#if defined(__x86_64__) || defined(__i386__)
// Returns the sum of the eight 32-bit lanes of `v`.
__attribute__((target("avx2"))) std::uint64_t Lanes(__m256i v) {
    alignas(32) std::uint32_t lane[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lane), v);
    std::uint64_t total = 0;
    for (const std::uint32_t l : lane) total += l;
    return total;
}

// 32 bytes a step: the bytes' sum with SAD, their weighted sum (32 for the first byte of the
// step, 1 for the last) with multiply-adds, and per step the sum of the steps before it.
__attribute__((target("avx2"))) void AdlerAvx2(AdlerSums& sums, const unsigned char*& data,
                                               size_t& size) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i weights =
        _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                         13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    while (size >= 32) {
        const size_t steps = std::min(size, kAdlerMaxRun) / 32;
        __m256i sum = zero;
        __m256i earlier = zero;
        __m256i weighted = zero;
        for (size_t i = 0; i < steps; ++i, data += 32) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
            earlier = _mm256_add_epi32(earlier, sum);
            sum = _mm256_add_epi32(sum, _mm256_sad_epu8(bytes, zero));
            weighted = _mm256_add_epi32(
                weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(bytes, weights), ones));
        }
        sums.s2 += 32 * (steps * sums.s1 + Lanes(earlier)) + Lanes(weighted);
        sums.s1 += Lanes(sum);
        sums.Reduce();
        size -= steps * 32;
    }
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}
#endif

#if defined(__SSE2__)
// 16 bytes a step, as AdlerAvx2 does 32.
void AdlerSse2(AdlerSums& sums, const unsigned char*& data, size_t& size) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsLow = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsHigh = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    while (size >= 16) {
        const size_t steps = std::min(size, kAdlerMaxRun) / 16;
        __m128i sum = zero;
        __m128i earlier = zero;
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
        sums.s2 += 16 * (steps * sums.s1 + lanes(earlier)) + lanes(weighted);
        sums.s1 += lanes(sum);
        sums.Reduce();
        size -= steps * 16;
    }
}
#endif

// A byte a step.
void AdlerPlain(AdlerSums& sums, const unsigned char* data, size_t size) {
    while (size > 0) {
        const size_t run = std::min(size, kAdlerMaxRun);
        for (size_t i = 0; i < run; ++i) {
            sums.s1 += data[i];
            sums.s2 += sums.s1;
        }
        data += run;
        size -= run;
        sums.Reduce();
    }
}

}  // namespace

// Returns the Adler-32 checksum `adler` continued over `size` bytes of `data` (RFC 1950), the
// same as zlib's adler32: 32 bytes a step with AVX2 where the CPU has it, 16 with SSE2, the
// rest a byte a step.
std::uint32_t Adler32(std::uint32_t adler, const unsigned char* data, size_t size) {
    AdlerSums sums;
    sums.s1 = adler & 0xFFFF;
    sums.s2 = (adler >> 16) & 0xFFFF;
#if defined(__x86_64__) || defined(__i386__)
    if (HasAvx2()) AdlerAvx2(sums, data, size);
#endif
#if defined(__SSE2__)
    AdlerSse2(sums, data, size);
#endif
    AdlerPlain(sums, data, size);
    return static_cast<std::uint32_t>(sums.s2 << 16 | sums.s1);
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
