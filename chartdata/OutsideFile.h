#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "chartdata/IoError.h"

namespace rdisc::chartdata {

// Reading files that other programs write. Only a regular file (or a link to one) is read: a
// FIFO, device, socket or folder in its place is refused at once ("Not a regular file") without
// waiting for a writer, and no read goes past a bound that no real file of its kind reaches, so
// a link to /dev/zero or a runaway file can neither hang the program nor fill its memory.

// The bounds, in bytes.
// INI files: the 16-bit profile services read no more than 64 KB of a file.
inline constexpr std::size_t kIniFileLimit = 65536;
// "TZONES3.SEQ": about 100 bytes a zone; a megabyte holds over ten thousand zones.
inline constexpr std::size_t kZoneFileLimit = 1 << 20;
// "USER\USER.DFL": six items, each a 16-bit length and at most 32,767 bytes.
inline constexpr std::size_t kUserDefaultsLimit = std::size_t{6} * (2 + 32767);
// "USER\ASPECTS.BIN": a few sets of at most 50 aspects of some 30 bytes each; a megabyte is far
// beyond any.
inline constexpr std::size_t kAspectFileLimit = 1 << 20;

// Reads all of the regular file `path` into `out`. Fails with "File not found" and the other
// descriptions of DescribeErrno, "Not a regular file", or "File too large (over N bytes)" when it
// holds more than `limit` bytes; `out` is unchanged on failure.
std::optional<IoError> ReadOutsideFile(const std::filesystem::path& path, std::size_t limit,
                                       std::string& out);

// Reads at most the first `count` bytes of the regular file `path` into `out` (fewer when the
// file is shorter); the rest of a longer file is never read. Fails as ReadOutsideFile does,
// except that no file is too large.
std::optional<IoError> ReadOutsideFilePrefix(const std::filesystem::path& path, std::size_t count,
                                             std::string& out);

// Returns the description of a file refused as too large for `limit`.
std::string TooLargeDescription(std::size_t limit);

}  // namespace rdisc::chartdata
