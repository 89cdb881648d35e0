#include "png/RowDeflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rdisc::png {

namespace {

// Symbols per block: each block has its own codes, so a block follows the picture's parts.
constexpr std::size_t kBlockSymbols = 16384;
// Output gathered before it goes to the sink, bytes.
constexpr std::size_t kOutBuffer = std::size_t{64} * 1024;
// Deflate's longest match and the code limits of RFC 1951.
constexpr int kMaxMatch = 258;
constexpr int kMaxCodeBits = 15;
// Code lengths 0 to kMaxCodeBits.
constexpr std::size_t kCodeLengthCount = 16;
static_assert(kCodeLengthCount == kMaxCodeBits + 1);
constexpr int kMaxLengthCodeBits = 7;
constexpr int kEndOfBlock = 256;
// A match one row up needs this many bytes to be cheaper than literals: its distance takes
// more than ten extra bits.
constexpr int kMinRowMatch = 4;
constexpr int kMinPixelMatch = 3;
constexpr std::uint32_t kMatchFlag = 1U << 31;
// Deflate's window: no match may reach further back.
constexpr std::size_t kWindow = 32768;

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the code-length code's lengths are written.
constexpr std::array<int, 19> kLengthCodeOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                  11, 4,  12, 3, 13, 2, 14, 1, 15};

// The length code (0-28, of symbols 257-285) of every match length 0-258.
const std::array<unsigned char, kMaxMatch + 1>& LengthCodes() {
    static const auto codes = [] {
        std::array<unsigned char, kMaxMatch + 1> table{};
        for (int code = 0; code < 29; ++code) {
            const int end = code == 28 ? kMaxMatch + 1 : kLengthBase[code + 1];
            for (int l = kLengthBase[code]; l < end; ++l) {
                table[l] = static_cast<unsigned char>(code);
            }
        }
        return table;
    }();
    return codes;
}

int DistanceCode(std::size_t distance) {
    int code = 0;
    while (code + 1 < 30 && static_cast<std::size_t>(kDistanceBase[code + 1]) <= distance) ++code;
    return code;
}

// Returns how many bytes at `a` repeat those at `b`, at most `most`.
int MatchLength(const unsigned char* a, const unsigned char* b, int most) {
    int n = 0;
#if defined(__SSE2__)
    while (n + 16 <= most) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + n));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + n));
        const auto differ = static_cast<unsigned>(~_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) &
                            0xFFFFU;  // a bit for each byte that differs, the first lowest
        if (differ != 0) return n + __builtin_ctz(differ);
        n += 16;
    }
#endif
    while (n + 8 <= most) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) return n + (__builtin_ctzll(x ^ y) >> 3);  // little-endian: lowest byte first
        n += 8;
    }
    while (n < most && a[n] == b[n]) ++n;
    return n;
}

// Huffman code lengths for `freq`, none longer than `limit` bits, into `lengths`: a symbol of
// count 0 gets no code; when the tree grows too deep the counts are halved and it is built
// again. The tree is built in place in fixed arrays: no allocation per block. Equal weights go
// by node number, lowest first, so the same counts always give the same code.
template <std::size_t N>
void CodeLengths(std::array<std::uint32_t, N> freq, int limit,
                 std::array<unsigned char, N>& lengths) {
    // Nodes: leaves 0..N-1, inner nodes after them. Two queues, each in the order of (weight,
    // node): the leaves sorted, and the inner nodes as they are made (each weighs at least as
    // much as the one before, and is numbered after it). Taking the lighter of the two fronts
    // each time joins the same nodes as a heap ordered by (weight, node) would.
    using Item = std::pair<std::uint64_t, int>;  // weight, node
    std::array<Item, N> leaves;
    std::array<Item, N> inner;
    std::array<int, 2 * N> parent;
    std::array<int, 2 * N> depth;
    for (;;) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < N; ++i) {
            if (freq[i] > 0) leaves[count++] = {freq[i], static_cast<int>(i)};
        }
        std::sort(leaves.begin(), leaves.begin() + static_cast<long>(count));
        std::size_t leaf = 0, first = 0, made = 0;
        const auto lightest = [&]() {
            if (leaf < count && (first == made || leaves[leaf] < inner[first])) {
                return leaves[leaf++];
            }
            return inner[first++];
        };
        int next = static_cast<int>(N);
        for (std::size_t joins = count > 0 ? count - 1 : 0; joins > 0; --joins) {
            const Item a = lightest();
            const Item b = lightest();
            parent[static_cast<std::size_t>(a.second)] = next;
            parent[static_cast<std::size_t>(b.second)] = next;
            inner[made++] = {a.first + b.first, next++};
        }
        // Every parent is numbered after its children, so depths go from the root down.
        const int root = next - 1;
        for (int node = root; node >= 0; --node) {
            const auto at = static_cast<std::size_t>(node);
            if (node >= static_cast<int>(N) || freq[at] > 0) {
                depth[at] = node == root ? 0 : depth[static_cast<std::size_t>(parent[at])] + 1;
            }
        }
        int deepest = 0;
        for (std::size_t i = 0; i < N; ++i) {
            const int d = freq[i] == 0 ? 0 : std::max(depth[i], 1);
            lengths[i] = static_cast<unsigned char>(d);
            deepest = std::max(deepest, d);
        }
        if (deepest <= limit) return;
        for (std::uint32_t& f : freq) {
            if (f > 0) f = std::max<std::uint32_t>(1, f / 2);
        }
    }
}

// The canonical codes of `lengths` (RFC 1951, 3.2.2) into `codes`, bit-reversed for writing
// least significant bit first.
template <std::size_t N>
void CanonicalCodes(const std::array<unsigned char, N>& lengths,
                    std::array<std::uint32_t, N>& codes) {
    std::array<int, kCodeLengthCount> count{};
    for (unsigned char l : lengths) ++count[l];
    count[0] = 0;
    std::array<std::uint32_t, kCodeLengthCount> nextCode{};
    std::uint32_t code = 0;
    for (int bits = 1; bits <= kMaxCodeBits; ++bits) {
        code = (code + static_cast<std::uint32_t>(count[bits - 1])) << 1;
        nextCode[bits] = code;
    }
    for (std::size_t i = 0; i < N; ++i) {
        const int bits = lengths[i];
        codes[i] = 0;
        if (bits == 0) continue;
        std::uint32_t c = nextCode[bits]++, reversed = 0;
        for (int b = 0; b < bits; ++b, c >>= 1) reversed = reversed << 1 | (c & 1U);
        codes[i] = reversed;
    }
}

// Makes sure a tree has at least two codes (a decoder needs a complete code for one symbol).
template <std::size_t N>
void AtLeastTwo(std::array<std::uint32_t, N>& freq) {
    int used = 0;
    for (std::uint32_t f : freq) used += f > 0 ? 1 : 0;
    for (std::size_t i = 0; used < 2 && i < N; ++i) {
        if (freq[i] == 0) {
            freq[i] = 1;
            ++used;
        }
    }
}

// One Huffman code of a block: each symbol's length and its bits as written.
template <std::size_t N>
struct HuffmanCode {
    std::array<std::uint32_t, N> freq{};
    std::array<unsigned char, N> lengths{};
    std::array<std::uint32_t, N> codes{};

    // Makes the code from the counts in `freq`.
    void Build(int limit) {
        AtLeastTwo(freq);
        CodeLengths(freq, limit, lengths);
        CanonicalCodes(lengths, codes);
    }
};

// Bits of one code and its extra bits, written in one go.
struct CodeBits {
    std::uint32_t bits = 0;
    int count = 0;
};

constexpr std::size_t kLiteralCodes = 286;
constexpr std::size_t kDistanceCodes = 30;
constexpr std::size_t kLengthCodes = 19;
// The most bytes a block of kBlockSymbols symbols and its codes can take: 48 bits a symbol (a
// match of the longest codes and extra bits) and the trees, with room to spare.
constexpr std::size_t kMaxBlockBytes = (kBlockSymbols + kMaxMatch) * 6 + 1024;

}  // namespace

// The codes of one block, and the code-length runs that describe them in its head.
struct RowDeflater::BlockCodes {
    HuffmanCode<kLiteralCodes> literals;  // literals, the end of block and the match lengths
    HuffmanCode<kDistanceCodes> distances;
    HuffmanCode<kLengthCodes> lengths;  // the code-length code
    std::size_t hlit = 0, hdist = 0, hclen = 0;
    // Both trees' code lengths as the head writes them: code-length symbol, its extra bits.
    std::array<std::pair<unsigned char, unsigned char>, kLiteralCodes + kDistanceCodes> runs{};
    std::size_t runCount = 0;
    std::array<CodeBits, kMaxMatch + 1> matchLength{};  // length code and extra bits per length
    std::array<CodeBits, 2> matchDistance{};            // a pixel back, a row up
    std::array<int, 2> distanceCode{};

    void DescribeTrees();
    void MakeMatchBits(std::size_t pixelBytes, std::size_t rowBytes);
};

RowDeflater::RowDeflater(std::size_t rowBytes, std::size_t pixelBytes, Sink sink)
    : m_rowBytes(rowBytes),
      m_pixelBytes(pixelBytes),
      m_sink(std::move(sink)),
      m_codes(std::make_unique<BlockCodes>()) {
    m_previous.resize(rowBytes);
    m_symbols.reserve(kBlockSymbols + static_cast<std::size_t>(kMaxMatch));
    m_out.resize(kOutBuffer + kMaxBlockBytes);
    m_codes->distanceCode = {DistanceCode(m_pixelBytes), DistanceCode(m_rowBytes)};
}

RowDeflater::~RowDeflater() = default;

void RowDeflater::SetPreviousRow(const unsigned char* row) {
    std::memcpy(m_previous.data(), row, m_rowBytes);
    m_havePrevious = true;
}

void RowDeflater::AddRows(unsigned char* rows, int count) {
    if (count <= 0) return;
    if (m_havePrevious) std::memcpy(rows - m_rowBytes, m_previous.data(), m_rowBytes);
    const std::size_t size = m_rowBytes * static_cast<std::size_t>(count);
    const std::size_t before = m_havePrevious ? m_rowBytes : 0;  // bytes that may be repeated
    for (std::size_t i = 0; i < size;) {
        const int most = static_cast<int>(std::min<std::size_t>(kMaxMatch, size - i));
        const std::size_t back = before + i;
        int length = 0;
        std::uint32_t which = 0;  // 0: a pixel back, 1: a row up
        // A repeat is taken only from its shortest length on: where the first bytes already
        // differ (most places along a picture's edges) the comparison stops there.
        const unsigned char* at = rows + i;
        if (back >= m_pixelBytes &&
            (most < kMinRowMatch || std::memcmp(at, at - m_pixelBytes, kMinPixelMatch) == 0)) {
            length = MatchLength(at, at - m_pixelBytes, most);
            if (length < kMinPixelMatch) length = 0;
        }
        if (m_rowBytes <= kWindow && back >= m_rowBytes && length < most &&
            (most < kMinRowMatch || std::memcmp(at, at - m_rowBytes, kMinRowMatch) == 0)) {
            const int up = MatchLength(at, at - m_rowBytes, most);
            if (up >= kMinRowMatch && up > length) {
                length = up;
                which = 1;
            }
        }
        if (length > 0) {
            m_symbols.push_back(kMatchFlag | static_cast<std::uint32_t>(length) << 16 | which);
            i += static_cast<std::size_t>(length);
        } else {
            m_symbols.push_back(rows[i]);
            ++i;
        }
        if (m_symbols.size() >= kBlockSymbols) FlushBlock(false);
    }
    SetPreviousRow(rows + size - m_rowBytes);
}

void RowDeflater::Finish(bool last) {
    if (last) {
        FlushBlock(true);
    } else {
        if (!m_symbols.empty()) FlushBlock(false);
        PutBits(0, 3);  // not the last block; stored
        AlignToByte();
        const unsigned char empty[4] = {0x00, 0x00, 0xFF, 0xFF};  // length 0 and its complement
        std::memcpy(m_out.data() + m_outSize, empty, sizeof empty);
        m_outSize += sizeof empty;
    }
    AlignToByte();
    Emit();
}

void RowDeflater::FlushBlock(bool last) {
    BuildCodes();
    WriteBlockHead(last);
    WriteSymbols();
    m_symbols.clear();
    if (m_outSize >= kOutBuffer) Emit();
}

// Counts the block's symbols and makes its codes, the runs of code lengths that describe them,
// and the bits of every match length and distance.
void RowDeflater::BuildCodes() {
    BlockCodes& c = *m_codes;
    const auto& lengthCodes = LengthCodes();
    c.literals.freq.fill(0);
    c.distances.freq.fill(0);
    for (std::uint32_t s : m_symbols) {
        if ((s & kMatchFlag) == 0) {
            ++c.literals.freq[s];
        } else {
            ++c.literals.freq[257 + lengthCodes[(s >> 16) & 0x1FF]];
            ++c.distances.freq[static_cast<std::size_t>(c.distanceCode[s & 1U])];
        }
    }
    c.literals.freq[kEndOfBlock] = 1;
    c.literals.Build(kMaxCodeBits);
    c.distances.Build(kMaxCodeBits);
    c.DescribeTrees();
    c.MakeMatchBits(m_pixelBytes, m_rowBytes);
}

// Sets the trees' sizes in the head and the runs of code lengths that describe them, with the
// code-length code.
void RowDeflater::BlockCodes::DescribeTrees() {
    hlit = kLiteralCodes;
    hdist = kDistanceCodes;
    while (hlit > 257 && literals.lengths[hlit - 1] == 0) --hlit;
    while (hdist > 1 && distances.lengths[hdist - 1] == 0) --hdist;

    // The code lengths of both trees in one run, shortened with codes 16 (repeat the last 3-6
    // times), 17 (3-10 zeros) and 18 (11-138 zeros).
    std::array<unsigned char, kLiteralCodes + kDistanceCodes> all{};
    std::copy_n(literals.lengths.begin(), hlit, all.begin());
    std::copy_n(distances.lengths.begin(), hdist, all.begin() + static_cast<long>(hlit));
    const std::size_t count = hlit + hdist;
    runCount = 0;
    const auto run = [this](int symbol, std::size_t extra) {
        runs[runCount++] = {static_cast<unsigned char>(symbol), static_cast<unsigned char>(extra)};
    };
    for (std::size_t i = 0; i < count;) {
        std::size_t same = 1;
        while (i + same < count && all[i + same] == all[i]) ++same;
        if (all[i] == 0 && same >= 3) {
            const std::size_t take = std::min<std::size_t>(same, 138);
            if (take >= 11) {
                run(18, take - 11);
            } else {
                run(17, take - 3);
            }
            i += take;
        } else if (all[i] != 0 && same >= 4) {
            run(all[i], 0);
            const std::size_t take = std::min<std::size_t>(same - 1, 6);
            run(16, take - 3);
            i += 1 + take;
        } else {
            run(all[i], 0);
            ++i;
        }
    }
    lengths.freq.fill(0);
    for (std::size_t i = 0; i < runCount; ++i) ++lengths.freq[runs[i].first];
    lengths.Build(kMaxLengthCodeBits);
    hclen = kLengthCodes;
    while (hclen > 4 &&
           lengths.lengths[static_cast<std::size_t>(kLengthCodeOrder[hclen - 1])] == 0) {
        --hclen;
    }
}

// Sets the bits of every match length and of the two distances.
void RowDeflater::BlockCodes::MakeMatchBits(std::size_t pixelBytes, std::size_t rowBytes) {
    const auto& lengthCodes = LengthCodes();
    // A match's length code with its extra bits, and its distance code with its extra bits.
    for (int length = 3; length <= kMaxMatch; ++length) {
        const int code = lengthCodes[static_cast<std::size_t>(length)];
        const auto lit = static_cast<std::size_t>(257 + code);
        const int bits = literals.lengths[lit];
        matchLength[static_cast<std::size_t>(length)] = {
            literals.codes[lit] | static_cast<std::uint32_t>(length - kLengthBase[code]) << bits,
            bits + kLengthExtra[code]};
    }
    for (std::size_t which = 0; which < 2; ++which) {
        const std::size_t distance = which == 1 ? rowBytes : pixelBytes;
        const auto dc = static_cast<std::size_t>(distanceCode[which]);
        const int bits = distances.lengths[dc];
        matchDistance[which] = {
            distances.codes[dc] |
                static_cast<std::uint32_t>(distance - static_cast<std::size_t>(kDistanceBase[dc]))
                    << bits,
            bits + kDistanceExtra[dc]};
    }
}

// Writes the block's head: its type and the code lengths of its trees.
void RowDeflater::WriteBlockHead(bool last) {
    const BlockCodes& c = *m_codes;
    PutBits(last ? 1U : 0U, 1);
    PutBits(2, 2);  // dynamic codes
    PutBits(static_cast<std::uint32_t>(c.hlit - 257), 5);
    PutBits(static_cast<std::uint32_t>(c.hdist - 1), 5);
    PutBits(static_cast<std::uint32_t>(c.hclen - 4), 4);
    for (std::size_t i = 0; i < c.hclen; ++i) {
        PutBits(c.lengths.lengths[static_cast<std::size_t>(kLengthCodeOrder[i])], 3);
    }
    for (std::size_t i = 0; i < c.runCount; ++i) {
        const auto [symbol, extra] = c.runs[i];
        PutBits(c.lengths.codes[symbol], c.lengths.lengths[symbol]);
        if (symbol == 16) PutBits(extra, 2);
        if (symbol == 17) PutBits(extra, 3);
        if (symbol == 18) PutBits(extra, 7);
    }
}

// Writes the block's symbols and its end.
void RowDeflater::WriteSymbols() {
    const BlockCodes& c = *m_codes;
    for (std::uint32_t s : m_symbols) {
        if ((s & kMatchFlag) == 0) {
            PutBits(c.literals.codes[s], c.literals.lengths[s]);
            continue;
        }
        const CodeBits& length = c.matchLength[(s >> 16) & 0x1FF];
        PutBits(length.bits, length.count);
        const CodeBits& distance = c.matchDistance[s & 1U];
        PutBits(distance.bits, distance.count);
    }
    PutBits(c.literals.codes[kEndOfBlock], c.literals.lengths[kEndOfBlock]);
}

inline void RowDeflater::PutBits(std::uint32_t bits, int count) {
    // Whole words leave the buffer: at most 31 bits wait in it, so up to 32 more fit; the
    // buffer always has room for a block, so nothing is checked per word.
    m_bitBuffer |= static_cast<std::uint64_t>(bits) << m_bitCount;
    m_bitCount += count;
    if (m_bitCount >= 32) {
        unsigned char* out = m_out.data() + m_outSize;
        if constexpr (std::endian::native == std::endian::little) {
            const auto word = static_cast<std::uint32_t>(m_bitBuffer);
            std::memcpy(out, &word, 4);
        } else {
            for (int b = 0; b < 4; ++b) out[b] = static_cast<unsigned char>(m_bitBuffer >> (8 * b));
        }
        m_outSize += 4;
        m_bitBuffer >>= 32;
        m_bitCount -= 32;
    }
}

void RowDeflater::AlignToByte() {
    while (m_bitCount > 0) {
        m_out[m_outSize++] = static_cast<unsigned char>(m_bitBuffer);
        m_bitBuffer >>= 8;
        m_bitCount = std::max(0, m_bitCount - 8);
    }
    m_bitBuffer = 0;
}

void RowDeflater::Emit() {
    if (m_outSize == 0) return;
    m_sink(m_out.data(), m_outSize);
    m_outSize = 0;
}

}  // namespace rdisc::png
