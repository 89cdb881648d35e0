/*
 * Turns the program's arguments and environment into a start-up request and into the texts for the
 * terminal. Parsing touches neither the disk nor the environment: it fills a CommandLine and
 * reports misuse in its error field. Picking the folder and testing it are separate steps, so a
 * path from either source can go through the same check. The functions return text and print
 * nothing.
 */
#include "shell/CommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "chartdata/IoError.h"
#include "shell/Messages.h"

namespace rdisc::shell {
namespace {

constexpr char kFolderOption[] = "--folder";
constexpr char kFolderPrefix[] = "--folder=";

// Two words such as /Dial and /HLoop become "/Dial /HLoop", which equals no single switch when
// compared as a whole.
void AddSwitchWord(CommandLine& line, const std::string& word) {
    if (!line.switchText.empty()) line.switchText += ' ';
    line.switchText += word;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options && a == "--") {
            options = false;
            continue;
        }
        if (options && (a == "-h" || a == "--help")) {
            line.help = true;
            continue;
        }
        if (options && a == "--version") {
            line.version = true;
            continue;
        }
        if (options && (a == kFolderOption || a.rfind(kFolderPrefix, 0) == 0)) {
            // The prefix is 9 characters long, so "--folder=/x" gives "/x". The bare option has
            // only 8; without the min, substr would throw for it instead of giving an empty text.
            std::string folder = a.substr(std::min(a.size(), sizeof kFolderPrefix - 1));
            // The next argument is taken whatever it looks like, even "--", and the index moves
            // past it so that it is not parsed again.
            if (a == kFolderOption && i + 1 < args.size()) folder = args[++i];
            if (folder.empty()) {
                line.error = msg::kFolderNeedsValue;
            } else {
                line.folder = folder;
            }
            continue;
        }
        if (options && a.size() > 2 && a.rfind("--", 0) == 0) {
            // Does not replace an error already recorded, whereas a missing folder value
            // overwrites an earlier one.
            if (line.error.empty()) line.error = std::string(msg::kUnknownOption) + a;
            continue;
        }
        AddSwitchWord(line, a);
    }
    return line;
}

std::string FolderProblem(const std::filesystem::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        // Copied at once, because building the strings below may change errno.
        const int err = errno;
        if (err == ENOENT) return folder.string() + std::string(msg::kFolderMissing);
        if (err == ENOTDIR) return folder.string() + std::string(msg::kFolderNotAFolder);
        return folder.string() + std::string(msg::kFolderUnusable) + chartdata::DescribeErrno(err);
    }
    if (!S_ISDIR(st.st_mode)) return folder.string() + std::string(msg::kFolderNotAFolder);
    // The suite's files are found by listing the folder and opened inside it.
    if (::access(folder.c_str(), R_OK | X_OK) != 0) {
        return folder.string() + std::string(msg::kFolderUnusable) +
               chartdata::DescribeErrno(errno);
    }
    return {};
}

std::filesystem::path ToldFolder(const std::filesystem::path& commandLineFolder) {
    if (!commandLineFolder.empty()) return commandLineFolder;
    // A variable set to an empty text gives an empty path, the same as one not set.
    const char* env = std::getenv("RDISC_FOLDER");
    return env != nullptr ? std::filesystem::path(env) : std::filesystem::path();
}

std::string UsageText() { return std::string(msg::kUsage); }

std::string VersionText() { return std::string("rdisc ") + RDISC_VERSION + "\n"; }

std::string NoDisplayText(const char* display, const char* waylandDisplay) {
    const auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
    if (!set(display) && !set(waylandDisplay)) return std::string(msg::kNoDisplayUnset);
    std::string text(msg::kNoDisplayUnreachable);
    if (set(display)) text += std::string("DISPLAY ") + display;
    if (set(display) && set(waylandDisplay)) text += " or ";
    if (set(waylandDisplay)) text += std::string("WAYLAND_DISPLAY ") + waylandDisplay;
    return text;
}

}  // namespace rdisc::shell
