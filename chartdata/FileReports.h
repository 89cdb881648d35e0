#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace rdisc::chartdata {

// The state of a file as far as a report about it goes: whether it is there, its size, its
// identity and the times of its last changes. Equal states mean the file was not touched.
struct FileState {
    bool exists = false;
    std::uintmax_t size = 0;
    std::uintmax_t inode = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;   // nanoseconds (status change: permissions, links, replacement)
    bool operator==(const FileState&) const = default;
};

// Returns the present state of `path` (not there when it cannot be examined).
FileState StateOf(const std::filesystem::path& path);

// Remembers the problem last reported about each file together with the state the file was in,
// so that a reader called again and again (the live chart every few seconds, the aspects at every
// redraw) shows a problem once per state of the file: again only after the file changed, or after
// it was read without a problem in between.
class FileReports {
public:
    // Returns true when `text` is to be shown for `path`: no report about the file is
    // remembered, the last one had another text, or the file changed since. Remembers it.
    bool ShouldReport(const std::filesystem::path& path, const std::string& text);
    // Forgets the last report about `path`, after it was read without a problem.
    void Forget(const std::filesystem::path& path);

private:
    struct Last {
        std::string text;
        FileState state;
    };
    std::map<std::filesystem::path, Last> m_last;
};

}  // namespace rdisc::chartdata
