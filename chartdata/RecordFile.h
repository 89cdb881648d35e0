#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "chartdata/IoError.h"

namespace rdisc::chartdata {

// Access to the suite's shared files while the suite may use them too. Locking rule: every
// access takes a POSIX open-file-description byte-range lock (fcntl F_OFD_SETLK) for exactly the
// bytes it touches and holds it only for that one read or write: shared for reading a record,
// exclusive for writing one, shared over the whole file for reading the key file. A lock held by
// someone else is retried for about a quarter of a second and then reported as
// "Permission denied"; a file system without locks is used unlocked. Files are never created.
class RecordFile {
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    // Opens `path` for reading, or for reading and writing when `writable`; the file must exist.
    std::optional<IoError> Open(const std::filesystem::path& path, bool writable);
    // Closes the file; returns the error of the close, if any.
    std::optional<IoError> Close();
    // Returns the file's length in bytes (0 when it is not open).
    std::uint64_t Size() const;
    // Reads record `recordNo` (from 1, 3497 bytes each) into `out`; `out` is left unchanged on
    // failure: "Bad record number" below 1, "Input past end of file" for a record not wholly
    // inside the file.
    std::optional<IoError> ReadRecord(int recordNo, ChartRecord& out);
    // Writes `record` over record `recordNo` (from 1), exactly its 3497 bytes; a record reaching
    // past the end lengthens the file. A record that would start past the end (leaving a gap) is
    // "Bad record number", like one below 1. Space is reserved first, so a full disk changes
    // nothing.
    std::optional<IoError> WriteRecord(int recordNo, const ChartRecord& record);

    // Reads the file into `out` under a shared lock of all its bytes: all of it, or its first
    // `limit` bytes when it is longer.
    std::optional<IoError> ReadAll(std::vector<std::uint8_t>& out, std::size_t limit);

private:
    int m_fd = -1;
};

}  // namespace rdisc::chartdata
