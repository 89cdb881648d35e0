#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rdisc::png {

// A deflate encoder (RFC 1951) made for a picture's unfiltered PNG rows: it looks for repeats
// only one pixel back and one row up, where a wheel's ground, fills and lines repeat, instead of
// searching a hash of the whole window as zlib does. Several times faster than zlib at level 1,
// files a few per cent larger. Output is raw deflate: the caller adds the zlib header and
// checksum.
class RowDeflater {
public:
    // Hands compressed bytes on.
    using Sink = std::function<void(const unsigned char* bytes, std::size_t size)>;

    // `rowBytes`: bytes of a stored row (the filter byte and the pixels); `pixelBytes`: bytes of
    // a pixel (3 or 4).
    RowDeflater(std::size_t rowBytes, std::size_t pixelBytes, Sink sink);
    ~RowDeflater();
    RowDeflater(const RowDeflater&) = delete;
    RowDeflater& operator=(const RowDeflater&) = delete;

    // Gives the encoder the row before the first one it will compress, which the first row may
    // repeat (a band that continues another's stream).
    void SetPreviousRow(const unsigned char* row);
    // Compresses `count` stored rows lying one after another at `rows`; `rows` must be preceded
    // in memory by room for one row, which the encoder uses for the row before them.
    void AddRows(unsigned char* rows, int count);
    // Writes what is left: as the stream's last block when `last`, else ending on a byte
    // boundary (an empty stored block, as zlib's sync flush), so that another stream may follow.
    void Finish(bool last);

private:
    struct BlockCodes;  // the codes of the block being written, kept from block to block

    void FlushBlock(bool last);
    void BuildCodes();
    void WriteBlockHead(bool last);
    void WriteSymbols();
    void PutBits(std::uint32_t bits, int count);
    void AlignToByte();
    void Emit();

    std::size_t m_rowBytes;
    std::size_t m_pixelBytes;
    Sink m_sink;
    std::vector<unsigned char> m_previous;  // the row before the next one to compress
    bool m_havePrevious = false;
    std::vector<std::uint32_t>
        m_symbols;  // literal: byte; match: 1 << 31 | length << 16 | distance
    std::unique_ptr<BlockCodes> m_codes;
    // Compressed bytes not yet handed on: the first m_outSize of m_out, which always has room
    // for the largest block, so bits go in whole words without a check.
    std::vector<unsigned char> m_out;
    std::size_t m_outSize = 0;
    std::uint64_t m_bitBuffer = 0;
    int m_bitCount = 0;
};

}  // namespace rdisc::png
