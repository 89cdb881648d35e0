#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rdisc::chartdata {

// An input/output failure: the description shown to the user (the run-time library's words,
// "Input past end of file", "Permission denied", ...) and the system error number, 0 if none.
struct IoError {
    std::string description;
    int number = 0;
};

// Returns the user-facing description of the system error `err` (an errno value).
std::string DescribeErrno(int err);

// Returns the text of a file that could not be read: `description`, a line feed, "Reading " and
// the file's path.
std::string ReadingErrorText(std::string_view description, const std::filesystem::path& file);

}  // namespace rdisc::chartdata
