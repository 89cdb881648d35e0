#include "png/RowDeflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <queue>
#include <utility>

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

// Returns Huffman code lengths for `freq`, none longer than `limit` bits: a symbol of count 0
// gets no code; when the tree grows too deep the counts are halved and it is built again.
std::vector<unsigned char> CodeLengths(std::vector<std::uint32_t> freq, int limit) {
    const std::size_t n = freq.size();
    std::vector<unsigned char> lengths(n, 0);
    for (;;) {
        // Nodes: leaves 0..n-1, inner nodes after them; parent links give each leaf's depth.
        using Item = std::pair<std::uint64_t, int>;  // weight, node
        std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
        std::vector<int> parent(2 * n, -1);
        for (std::size_t i = 0; i < n; ++i) {
            if (freq[i] > 0) queue.push({freq[i], static_cast<int>(i)});
        }
        int next = static_cast<int>(n);
        while (queue.size() > 1) {
            const Item a = queue.top();
            queue.pop();
            const Item b = queue.top();
            queue.pop();
            parent[static_cast<std::size_t>(a.second)] = next;
            parent[static_cast<std::size_t>(b.second)] = next;
            queue.push({a.first + b.first, next++});
        }
        int deepest = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (freq[i] == 0) {
                lengths[i] = 0;
                continue;
            }
            int depth = 0;
            for (int p = parent[i]; p >= 0; p = parent[static_cast<std::size_t>(p)]) ++depth;
            lengths[i] = static_cast<unsigned char>(std::max(depth, 1));
            deepest = std::max(deepest, depth);
        }
        if (deepest <= limit) return lengths;
        for (std::uint32_t& f : freq) {
            if (f > 0) f = std::max<std::uint32_t>(1, f / 2);
        }
    }
}

// Returns the canonical codes of `lengths` (RFC 1951, 3.2.2), bit-reversed for writing least
// significant bit first.
std::vector<std::uint32_t> CanonicalCodes(const std::vector<unsigned char>& lengths) {
    std::array<int, kCodeLengthCount> count{};
    for (unsigned char l : lengths) ++count[l];
    count[0] = 0;
    std::array<std::uint32_t, kCodeLengthCount> nextCode{};
    std::uint32_t code = 0;
    for (int bits = 1; bits <= kMaxCodeBits; ++bits) {
        code = (code + static_cast<std::uint32_t>(count[bits - 1])) << 1;
        nextCode[bits] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size(), 0);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const int bits = lengths[i];
        if (bits == 0) continue;
        std::uint32_t c = nextCode[bits]++, reversed = 0;
        for (int b = 0; b < bits; ++b, c >>= 1) reversed = reversed << 1 | (c & 1U);
        codes[i] = reversed;
    }
    return codes;
}

// Makes sure a tree has at least two codes (a decoder needs a complete code for one symbol).
void AtLeastTwo(std::vector<std::uint32_t>& freq) {
    int used = 0;
    for (std::uint32_t f : freq) used += f > 0 ? 1 : 0;
    for (std::size_t i = 0; used < 2 && i < freq.size(); ++i) {
        if (freq[i] == 0) {
            freq[i] = 1;
            ++used;
        }
    }
}

}  // namespace

RowDeflater::RowDeflater(std::size_t rowBytes, std::size_t pixelBytes, Sink sink)
    : m_rowBytes(rowBytes), m_pixelBytes(pixelBytes), m_sink(std::move(sink)) {
    m_previous.resize(rowBytes);
    m_symbols.reserve(kBlockSymbols + static_cast<std::size_t>(kMaxMatch));
    m_out.reserve(kOutBuffer + 1024);
}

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
        if (back >= m_pixelBytes) {
            length = MatchLength(rows + i, rows + i - m_pixelBytes, most);
            if (length < kMinPixelMatch) length = 0;
        }
        if (m_rowBytes <= kWindow && back >= m_rowBytes && length < most) {
            const int up = MatchLength(rows + i, rows + i - m_rowBytes, most);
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
        m_out.insert(m_out.end(), empty, empty + 4);
    }
    AlignToByte();
    Emit();
}

void RowDeflater::FlushBlock(bool last) {
    const auto& lengthCodes = LengthCodes();
    const std::array<int, 2> distanceCodes = {DistanceCode(m_pixelBytes), DistanceCode(m_rowBytes)};
    std::vector<std::uint32_t> litFreq(286, 0), distFreq(30, 0);
    for (std::uint32_t s : m_symbols) {
        if ((s & kMatchFlag) == 0) {
            ++litFreq[s];
        } else {
            ++litFreq[257 + lengthCodes[(s >> 16) & 0x1FF]];
            ++distFreq[static_cast<std::size_t>(distanceCodes[s & 1U])];
        }
    }
    litFreq[kEndOfBlock] = 1;
    AtLeastTwo(litFreq);
    AtLeastTwo(distFreq);
    const std::vector<unsigned char> litLengths = CodeLengths(litFreq, kMaxCodeBits);
    const std::vector<unsigned char> distLengths = CodeLengths(distFreq, kMaxCodeBits);
    const std::vector<std::uint32_t> litCodes = CanonicalCodes(litLengths);
    const std::vector<std::uint32_t> distCodes = CanonicalCodes(distLengths);
    std::size_t hlit = 286, hdist = 30;
    while (hlit > 257 && litLengths[hlit - 1] == 0) --hlit;
    while (hdist > 1 && distLengths[hdist - 1] == 0) --hdist;

    // The code lengths of both trees in one run, shortened with codes 16 (repeat the last 3-6
    // times), 17 (3-10 zeros) and 18 (11-138 zeros).
    std::vector<unsigned char> all(litLengths.begin(),
                                   litLengths.begin() + static_cast<long>(hlit));
    all.insert(all.end(), distLengths.begin(), distLengths.begin() + static_cast<long>(hdist));
    std::vector<std::pair<int, int>> runs;  // code-length symbol, its extra bits' value
    for (std::size_t i = 0; i < all.size();) {
        std::size_t same = 1;
        while (i + same < all.size() && all[i + same] == all[i]) ++same;
        if (all[i] == 0 && same >= 3) {
            const std::size_t take = std::min<std::size_t>(same, 138);
            if (take >= 11) {
                runs.push_back({18, static_cast<int>(take - 11)});
            } else {
                runs.push_back({17, static_cast<int>(take - 3)});
            }
            i += take;
        } else if (all[i] != 0 && same >= 4) {
            runs.push_back({all[i], 0});
            const std::size_t take = std::min<std::size_t>(same - 1, 6);
            runs.push_back({16, static_cast<int>(take - 3)});
            i += 1 + take;
        } else {
            runs.push_back({all[i], 0});
            ++i;
        }
    }
    std::vector<std::uint32_t> lenFreq(19, 0);
    for (const auto& r : runs) ++lenFreq[static_cast<std::size_t>(r.first)];
    AtLeastTwo(lenFreq);
    const std::vector<unsigned char> lenLengths = CodeLengths(lenFreq, kMaxLengthCodeBits);
    const std::vector<std::uint32_t> lenCodes = CanonicalCodes(lenLengths);
    std::size_t hclen = 19;
    while (hclen > 4 && lenLengths[static_cast<std::size_t>(kLengthCodeOrder[hclen - 1])] == 0) {
        --hclen;
    }

    PutBits(last ? 1U : 0U, 1);
    PutBits(2, 2);  // dynamic codes
    PutBits(static_cast<std::uint32_t>(hlit - 257), 5);
    PutBits(static_cast<std::uint32_t>(hdist - 1), 5);
    PutBits(static_cast<std::uint32_t>(hclen - 4), 4);
    for (std::size_t i = 0; i < hclen; ++i) {
        PutBits(lenLengths[static_cast<std::size_t>(kLengthCodeOrder[i])], 3);
    }
    for (const auto& [symbol, extra] : runs) {
        const auto s = static_cast<std::size_t>(symbol);
        PutBits(lenCodes[s], lenLengths[s]);
        if (symbol == 16) PutBits(static_cast<std::uint32_t>(extra), 2);
        if (symbol == 17) PutBits(static_cast<std::uint32_t>(extra), 3);
        if (symbol == 18) PutBits(static_cast<std::uint32_t>(extra), 7);
    }
    for (std::uint32_t s : m_symbols) {
        if ((s & kMatchFlag) == 0) {
            PutBits(litCodes[s], litLengths[s]);
            continue;
        }
        const int length = static_cast<int>((s >> 16) & 0x1FF);
        const int code = lengthCodes[static_cast<std::size_t>(length)];
        const auto lit = static_cast<std::size_t>(257 + code);
        PutBits(litCodes[lit], litLengths[lit]);
        PutBits(static_cast<std::uint32_t>(length - kLengthBase[code]), kLengthExtra[code]);
        const std::size_t distance = (s & 1U) != 0 ? m_rowBytes : m_pixelBytes;
        const auto dc = static_cast<std::size_t>(distanceCodes[s & 1U]);
        PutBits(distCodes[dc], distLengths[dc]);
        PutBits(static_cast<std::uint32_t>(distance - static_cast<std::size_t>(kDistanceBase[dc])),
                kDistanceExtra[dc]);
    }
    PutBits(litCodes[kEndOfBlock], litLengths[kEndOfBlock]);
    m_symbols.clear();
    if (m_out.size() >= kOutBuffer) Emit();
}

void RowDeflater::PutBits(std::uint32_t bits, int count) {
    // Whole words leave the buffer: at most 31 bits wait in it, so up to 32 more fit.
    m_bitBuffer |= static_cast<std::uint64_t>(bits) << m_bitCount;
    m_bitCount += count;
    if (m_bitCount >= 32) {
        const unsigned char word[4] = {static_cast<unsigned char>(m_bitBuffer),
                                       static_cast<unsigned char>(m_bitBuffer >> 8),
                                       static_cast<unsigned char>(m_bitBuffer >> 16),
                                       static_cast<unsigned char>(m_bitBuffer >> 24)};
        m_out.insert(m_out.end(), word, word + 4);
        m_bitBuffer >>= 32;
        m_bitCount -= 32;
    }
}

void RowDeflater::AlignToByte() {
    while (m_bitCount > 0) {
        m_out.push_back(static_cast<unsigned char>(m_bitBuffer));
        m_bitBuffer >>= 8;
        m_bitCount = std::max(0, m_bitCount - 8);
    }
    m_bitBuffer = 0;
}

void RowDeflater::Emit() {
    if (m_out.empty()) return;
    m_sink(m_out.data(), m_out.size());
    m_out.clear();
}

}  // namespace rdisc::png
