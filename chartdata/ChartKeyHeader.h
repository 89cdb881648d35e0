#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace rdisc::chartdata {

// Size in bytes of the header at the start of the key file.
inline constexpr std::size_t kKeyHeaderSize = 514;
// Size in bytes of one name entry of the key file.
inline constexpr std::size_t kKeyEntrySize = 40;
// Number of entries the header's ChartNo and Indent arrays hold (indices 0-100).
inline constexpr int kKeyEntrySlots = 101;

// The 514-byte header of the key file "QRCHTKEY.TMP": how many charts the suite lists, their
// record numbers in the current-charts file, their indentation, the live record and the
// selected entry. Parsed from and written to little-endian bytes; no padding.
struct ChartKeyHeader {
    std::int16_t ChartCount = 0;    // number of name entries (offset 0)
    std::string KeyTitle;           // 100 bytes as stored, never read by the program (offset 2)
    std::int16_t RecordLength = 0;  // record length of the current-charts file (offset 102)
    std::int16_t NameLength = 0;    // length of one name entry (offset 104)
    std::array<std::int16_t, kKeyEntrySlots> ChartNo{};  // record number of entry i (offset 106)
    std::array<std::int16_t, kKeyEntrySlots> Indent{};   // nonzero = entry indented (offset 308)
    std::int16_t LiveRecord = 0;  // record number that receives the live chart (offset 510)
    std::int16_t Selected = 0;    // index of the entry the suite has selected (offset 512)

    // Returns the header held by the first 514 bytes of `bytes` (which must hold at least 514).
    static ChartKeyHeader FromBytes(std::span<const std::uint8_t, kKeyHeaderSize> bytes);
    // Returns the 514-byte image of the header; KeyTitle is padded with blanks or cut to 100.
    std::array<std::uint8_t, kKeyHeaderSize> ToBytes() const;
};

}  // namespace rdisc::chartdata
