#pragma once

#include <filesystem>
#include <string_view>

namespace rdisc::chartdata {

// Returns the file that the suite's Windows file name `windowsName` (e.g. "\USER\ASPECTS.BIN")
// names under `folder`, found as Windows would find it: "\" and "/" separate components, a
// leading separator is relative to the folder, and each component matches an existing entry
// without regard to ASCII letter case (an exact match first). A component that does not exist
// is kept as written, so a file can be created under that name. A name that could reach outside
// the folder (a ".." component, a drive such as "C:", a NUL byte) is refused: the result is then
// an empty path, which opens nothing and exists nowhere.
std::filesystem::path ResolveSuitePath(const std::filesystem::path& folder,
                                       std::string_view windowsName);

// Returns the path below the program folder that the suite's Windows file name `windowsName`
// gives a file written anew, spelled as the name is: "\" separates components and a leading one
// is dropped ("\USER\USER.DFL" is USER/USER.DFL). For the program's own names of the suite's
// files (SuiteFiles.h); a name from outside goes through ResolveSuitePath.
std::filesystem::path SuiteRelativePath(std::string_view windowsName);

}  // namespace rdisc::chartdata
