#include "calc/EphemerisFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "chartdata/Tokenize.h"

namespace rdisc::calc {
namespace {

namespace fs = std::filesystem;

// The folder `path` with each missing component replaced by an entry of its parent whose name
// differs only in letter case; components that match nothing are kept as written.
fs::path MatchCase(const fs::path& path) {
    fs::path out;
    std::error_code ec;
    for (const fs::path& part : path) {
        fs::path next = out / part;
        if (!out.empty() && !fs::exists(next, ec) && fs::is_directory(out, ec)) {
            for (const auto& entry : fs::directory_iterator(out, ec)) {
                if (chartdata::EqualsIgnoringCase(entry.path().filename().string(),
                                                  part.string())) {
                    next = entry.path();
                    break;
                }
            }
        }
        out = next;
    }
    return out;
}

}  // namespace

std::string EphemerisSearchPath(const std::string& firstFile, const std::string& systemFolder) {
    std::string unixPath = firstFile;
    std::replace(unixPath.begin(), unixPath.end(), '\\', '/');
    const fs::path folder = MatchCase(fs::path(unixPath).parent_path());
    if (folder.empty()) return systemFolder;
    return folder.string() + ":" + systemFolder;
}

}  // namespace rdisc::calc
