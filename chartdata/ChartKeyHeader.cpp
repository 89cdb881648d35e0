/*
 * Converts the key-file header between its 514 bytes and a struct, field by field at fixed
 * offsets, so the file layout does not depend on how ChartKeyHeader lies in memory. FromBytes and
 * ToBytes must handle the same fields at the same offsets; a header read and written back
 * unchanged then gives the same bytes.
 */
#include "chartdata/ChartKeyHeader.h"

#include "chartdata/LittleEndian.h"

namespace rdisc::chartdata {
namespace {

constexpr std::size_t kTitleOffset = 2;
constexpr std::size_t kTitleWidth = 100;
constexpr std::size_t kRecordLengthOffset = 102;
constexpr std::size_t kNameLengthOffset = 104;
// Each field starts where the one before ends: 106 + 2 * 101 = 308, 308 + 202 = 510, and 512 + 2
// is the full 514.
constexpr std::size_t kChartNoOffset = 106;
constexpr std::size_t kIndentOffset = 308;
constexpr std::size_t kLiveRecordOffset = 510;
constexpr std::size_t kSelectedOffset = 512;

std::int16_t Get16(std::span<const std::uint8_t, kKeyHeaderSize> b, std::size_t at) {
    return GetInt16Le(b.data() + at);
}

void Put16(std::array<std::uint8_t, kKeyHeaderSize>& b, std::size_t at, std::int16_t v) {
    PutInt16Le(b.data() + at, v);
}

}  // namespace

ChartKeyHeader ChartKeyHeader::FromBytes(std::span<const std::uint8_t, kKeyHeaderSize> bytes) {
    ChartKeyHeader h;
    h.ChartCount = Get16(bytes, 0);
    h.KeyTitle.assign(reinterpret_cast<const char*>(bytes.data() + kTitleOffset), kTitleWidth);
    h.RecordLength = Get16(bytes, kRecordLengthOffset);
    h.NameLength = Get16(bytes, kNameLengthOffset);
    // ChartCount is not consulted: all 101 slots are copied, so entries beyond the count are kept
    // too.
    for (std::size_t i = 0; i < kKeyEntrySlots; ++i) {
        h.ChartNo[i] = Get16(bytes, kChartNoOffset + 2 * i);
        h.Indent[i] = Get16(bytes, kIndentOffset + 2 * i);
    }
    h.LiveRecord = Get16(bytes, kLiveRecordOffset);
    h.Selected = Get16(bytes, kSelectedOffset);
    return h;
}

std::array<std::uint8_t, kKeyHeaderSize> ChartKeyHeader::ToBytes() const {
    std::array<std::uint8_t, kKeyHeaderSize> b{};
    Put16(b, 0, ChartCount);
    for (std::size_t i = 0; i < kTitleWidth; ++i) {
        b[kTitleOffset + i] = static_cast<std::uint8_t>(i < KeyTitle.size() ? KeyTitle[i] : ' ');
    }
    Put16(b, kRecordLengthOffset, RecordLength);
    Put16(b, kNameLengthOffset, NameLength);
    for (std::size_t i = 0; i < kKeyEntrySlots; ++i) {
        Put16(b, kChartNoOffset + 2 * i, ChartNo[i]);
        Put16(b, kIndentOffset + 2 * i, Indent[i]);
    }
    Put16(b, kLiveRecordOffset, LiveRecord);
    Put16(b, kSelectedOffset, Selected);
    return b;
}

}  // namespace rdisc::chartdata
