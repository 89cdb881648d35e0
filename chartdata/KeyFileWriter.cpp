/*
 * Builds complete key files and chart-record files in memory, then writes each in one go through a
 * shared helper that hands failures back as an IoError. MakeKeyHeader doesn't take over the entry
 * names, so the caller passes them separately, in the same order, to KeyFileBytes or WriteKeyFile.
 */
#include "chartdata/KeyFileWriter.h"

#include <cerrno>
#include <fstream>

namespace rdisc::chartdata {
namespace {

std::optional<IoError> WriteBytes(const std::filesystem::path& path, const std::uint8_t* data,
                                  std::size_t size) {
    // Opening with trunc empties an existing file before the first new byte is written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return IoError{DescribeErrno(errno != 0 ? errno : EACCES), errno};
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the stream's buffer, so a write that fails only at that point still shows in
    // the test below; the destructor would drop it.
    out.close();
    if (!out) return IoError{DescribeErrno(EIO), EIO};
    return std::nullopt;
}

}  // namespace

ChartKeyHeader MakeKeyHeader(const std::vector<KeyEntry>& entries, std::int16_t selected,
                             std::int16_t liveRecord) {
    ChartKeyHeader h;
    h.ChartCount = static_cast<std::int16_t>(entries.size());
    h.KeyTitle = "Current Charts";
    h.RecordLength = static_cast<std::int16_t>(kRecordSize);
    h.NameLength = static_cast<std::int16_t>(kKeyEntrySize);
    // Entries beyond the header's slots are counted in ChartCount but get no number or indent.
    for (std::size_t i = 0; i < entries.size() && i < kKeyEntrySlots; ++i) {
        h.ChartNo[i] = entries[i].chartNo;
        h.Indent[i] = entries[i].indent;
    }
    h.LiveRecord = liveRecord;
    h.Selected = selected;
    return h;
}

std::vector<std::uint8_t> KeyFileBytes(const ChartKeyHeader& header,
                                       const std::vector<std::string>& names) {
    const auto head = header.ToBytes();
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    for (const std::string& name : names) {
        // Fixed-width names without separators put name i, from 0, at head.size() + i *
        // kKeyEntrySize.
        for (std::size_t i = 0; i < kKeyEntrySize; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(i < name.size() ? name[i] : ' '));
        }
    }
    return bytes;
}

std::optional<IoError> WriteKeyFile(const std::filesystem::path& path, const ChartKeyHeader& header,
                                    const std::vector<std::string>& names) {
    const std::vector<std::uint8_t> bytes = KeyFileBytes(header, names);
    return WriteBytes(path, bytes.data(), bytes.size());
}

std::optional<IoError> WriteChartsFile(const std::filesystem::path& path,
                                       const std::vector<ChartRecord>& records) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * kRecordSize);
    // Only the order in the vector numbers the records: records[0] is the one a chartNo of 1
    // means.
    for (const ChartRecord& r : records) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    return WriteBytes(path, bytes.data(), bytes.size());
}

}  // namespace rdisc::chartdata
