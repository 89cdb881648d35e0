#include "chartdata/SuitePath.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "chartdata/Tokenize.h"

namespace rdisc::chartdata {
namespace {

namespace fs = std::filesystem;

// Splits a Windows name into its components; empty and "." components are dropped.
std::vector<std::string> Components(std::string_view name) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!current.empty() && current != ".") parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty() && current != ".") parts.push_back(current);
    return parts;
}

bool Refused(const std::vector<std::string>& parts, std::string_view name) {
    if (name.find('\0') != std::string_view::npos) return true;
    return std::any_of(parts.begin(), parts.end(), [](const std::string& p) {
        return p == ".." || p.find(':') != std::string::npos;
    });
}

// Returns the entry of `dir` named `component` without regard to case; the exact name when it
// exists, else the first match in name order (so the result does not depend on directory order),
// else `component` as written.
std::string MatchComponent(const fs::path& dir, const std::string& component) {
    std::error_code ec;
    if (fs::exists(dir / component, ec)) return component;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (EqualsIgnoringCase(entry, component)) matches.push_back(std::move(entry));
    }
    if (matches.empty()) return component;
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

fs::path SuiteRelativePath(std::string_view windowsName) {
    fs::path out;
    std::size_t start = 0;
    while (start <= windowsName.size()) {
        const std::size_t end = std::min(windowsName.find('\\', start), windowsName.size());
        if (end > start) out /= fs::path(std::string(windowsName.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

fs::path ResolveSuitePath(const fs::path& folder, std::string_view windowsName) {
    const std::vector<std::string> parts = Components(windowsName);
    if (Refused(parts, windowsName)) return {};
    fs::path result = folder;
    for (const std::string& part : parts) result /= MatchComponent(result, part);
    return result;
}

}  // namespace rdisc::chartdata
