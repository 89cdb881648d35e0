/*
 * Settles which folder the program works on and keeps the user's choice for later runs.
 * FindProgramFolder first gathers a candidate from each place, reading the environment, the
 * configuration file and the executable's link, and then passes them to ChooseProgramFolder, which
 * takes the first that qualifies. RememberFolder writes the one-line entry that
 * ReadRememberedFolder looks for on a later run, so the two must agree on file and key. No state
 * is held between calls, and an empty path stands for "none" throughout.
 */
#include "chartdata/ProgramFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "chartdata/OutsideFile.h"
#include "chartdata/SuiteFiles.h"
#include "chartdata/SuitePath.h"

namespace rdisc::chartdata {
namespace {

namespace fs = std::filesystem;

// An array, not a pointer, so that sizeof gives the text's length plus its final null: 8 here,
// hence the 7 characters skipped when reading.
constexpr char kFolderKey[] = "Folder=";
// The configuration file is one short section; no more of a longer file is read (a folder name
// is at most a few thousand bytes).
constexpr std::size_t kMaxConfigLines = 100;
constexpr std::size_t kMaxConfigBytes = 65536;

// The error_code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool IsFile(const fs::path& file) {
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(file, ec);
}

// Normalising works on the text alone and follows no links: "/a/b/../c" becomes "/a/c" even where
// b is a link to elsewhere.
fs::path Absolute(const fs::path& folder) {
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    return ec ? folder : absolute.lexically_normal();
}

fs::path XdgFolder(const char* value, const char* home, const char* fallback) {
    if (value != nullptr && *value != '\0' && fs::path(value).is_absolute()) return value;
    if (home == nullptr || *home == '\0') return {};
    return fs::path(home) / fallback;
}

const char* Env(const char* name) { return std::getenv(name); }

}  // namespace

bool HoldsSuiteFiles(const fs::path& folder) {
    if (folder.empty()) return false;
    return IsFile(ResolveSuitePath(folder, kCurrentChartsFile)) &&
           IsFile(ResolveSuitePath(folder, kChartKeyFile));
}

FolderChoice ChooseProgramFolder(const FolderCandidates& candidates) {
    if (!candidates.commandLine.empty()) {
        return {Absolute(candidates.commandLine), FolderSource::CommandLine};
    }
    if (!candidates.environment.empty()) {
        return {Absolute(candidates.environment), FolderSource::Environment};
    }
    // A copy of the program put into a suite's folder works on that folder, whatever was
    // chosen before for another copy.
    if (HoldsSuiteFiles(candidates.executable)) {
        return {Absolute(candidates.executable), FolderSource::Executable};
    }
    // The kept folder is tested again on each call, so one that has since lost its files gives
    // None.
    if (HoldsSuiteFiles(candidates.remembered)) {
        return {Absolute(candidates.remembered), FolderSource::Remembered};
    }
    return {};
}

UserFolders UserFoldersFrom(const char* home, const char* xdgConfigHome, const char* xdgDataHome) {
    return {XdgFolder(xdgConfigHome, home, ".config"),
            XdgFolder(xdgDataHome, home, ".local/share")};
}

UserFolders ProcessUserFolders() {
    return UserFoldersFrom(Env("HOME"), Env("XDG_CONFIG_HOME"), Env("XDG_DATA_HOME"));
}

fs::path RememberedFolderFile(const UserFolders& user) {
    if (user.configHome.empty()) return {};
    return user.configHome / "rdisc" / "rdisc.conf";
}

fs::path ReadRememberedFolder(const UserFolders& user) {
    const fs::path file = RememberedFolderFile(user);
    std::string text;
    if (!IsFile(file) || ReadOutsideFilePrefix(file, kMaxConfigBytes, text)) return {};
    std::istringstream in(text);
    std::string line;
    // Section headings are not looked at: the first line that starts with the key wins.
    for (std::size_t n = 0; n < kMaxConfigLines && std::getline(in, line); ++n) {
        // getline leaves the carriage return of a CRLF line, which would otherwise become part of
        // the folder's name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // With position 0, rfind tests the line's start only. "Folder=/srv/suite" gives
        // "/srv/suite"; a bare "Folder=" gives an empty path, the same as none kept.
        if (line.rfind(kFolderKey, 0) == 0) return fs::path(line.substr(sizeof kFolderKey - 1));
    }
    return {};
}

bool RememberFolder(const UserFolders& user, const fs::path& folder) {
    const fs::path file = RememberedFolderFile(user);
    const std::string text = Absolute(folder).string();
    // One line holds the folder: a name with a line break in it cannot be kept.
    if (file.empty() || text.find_first_of("\r\n") != std::string::npos) return false;
    std::error_code ec;
    // The error is not looked at here: without the folder, opening the stream below fails.
    fs::create_directories(file.parent_path(), ec);
    fs::path part = file;
    // The temporary file stands beside the real one, because a rename cannot cross file systems.
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << "[RDisc]\n" << kFolderKey << text << "\n";
        // Flushing brings out write errors while the stream can still be tested; the destructor
        // would drop them.
        out.flush();
        if (!out) {
            fs::remove(part, ec);
            return false;
        }
    }
    // The rename replaces the old file in one step, so a failed write never loses the old choice.
    fs::rename(part, file, ec);
    if (ec) fs::remove(part, ec);
    return !ec;
}

fs::path DemoFolderPath(const UserFolders& user) {
    if (user.dataHome.empty()) return {};
    return user.dataHome / "rdisc" / "demo";
}

fs::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Success here clears ec; with a null argv0 the link's error stays set and the current folder
    // is returned.
    if (ec && argv0 != nullptr) exe = fs::absolute(argv0, ec);
    if (ec || exe.empty()) return fs::current_path(ec);
    return exe.parent_path();
}

FolderCandidates ProcessFolderCandidates(const fs::path& commandLine, const char* argv0,
                                         const UserFolders& user) {
    FolderCandidates candidates;
    candidates.commandLine = commandLine;
    // A path must not be built from a null pointer, so an unset variable leaves the candidate
    // empty.
    if (const char* env = Env("RDISC_FOLDER"); env != nullptr) candidates.environment = env;
    candidates.remembered = ReadRememberedFolder(user);
    candidates.executable = ExecutableFolder(argv0);
    return candidates;
}

FolderChoice FindProgramFolder(const fs::path& commandLine, const char* argv0) {
    return ChooseProgramFolder(ProcessFolderCandidates(commandLine, argv0, ProcessUserFolders()));
}

}  // namespace rdisc::chartdata
