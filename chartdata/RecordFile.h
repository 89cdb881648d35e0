#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chartdata/ChartRecord.h"

namespace rdisc::chartdata {

// An input/output failure: the description shown to the user (the run-time library's words,
// "Input past end of file", "Permission denied", ...) and the system error number, 0 if none.
struct IoError {
    std::string description;
    int number = 0;
};

// Returns the user-facing description of the system error `err` (an errno value).
std::string DescribeErrno(int err);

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
    // Writes `record` over record `recordNo` (from 1), exactly its 3497 bytes; a record past the
    // end lengthens the file. Space is reserved first, so a full disk changes nothing.
    std::optional<IoError> WriteRecord(int recordNo, const ChartRecord& record);

    // Reads the whole file into `out` under a shared lock of all its bytes.
    std::optional<IoError> ReadAll(std::vector<std::uint8_t>& out);

private:
    int m_fd = -1;
};

}  // namespace rdisc::chartdata
