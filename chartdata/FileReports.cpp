/*
 * Decides whether a file's problem text is shown again, by comparing it and a fresh stat snapshot
 * with the pair last remembered for that path.
 */
#include "chartdata/FileReports.h"

#include <sys/stat.h>

namespace rdisc::chartdata {
namespace {

std::int64_t Nanoseconds(const timespec& t) {
    constexpr std::int64_t kPerSecond = 1000000000;
    return static_cast<std::int64_t>(t.tv_sec) * kPerSecond + static_cast<std::int64_t>(t.tv_nsec);
}

}  // namespace

FileState StateOf(const std::filesystem::path& path) {
    struct stat st {};
    // A failed stat gives the default state, so a file that stays missing compares equal each
    // time.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return {true, static_cast<std::uintmax_t>(st.st_size), static_cast<std::uintmax_t>(st.st_ino),
            Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

bool FileReports::ShouldReport(const std::filesystem::path& path, const std::string& text) {
    const FileState now = StateOf(path);
    const auto it = m_last.find(path);
    if (it != m_last.end() && it->second.text == text && it->second.state == now) return false;
    // One entry per path: texts A, B, A in turn are all shown.
    m_last[path] = {text, now};
    return true;
}

void FileReports::Forget(const std::filesystem::path& path) { m_last.erase(path); }

}  // namespace rdisc::chartdata
