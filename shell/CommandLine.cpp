/*
 * Sorts the arguments into a CommandLine and makes the texts the program prints on the terminal.
 * The parser goes through the arguments once and reports a wrong use in the error field instead of
 * throwing, so the caller must look at that field.
 */
#include "shell/CommandLine.h"

#include <algorithm>

#include "shell/Messages.h"

namespace rdisc::shell {
namespace {

constexpr char kFolderOption[] = "--folder";
constexpr char kFolderPrefix[] = "--folder=";

// Words are joined by one blank, so "/Dial" followed by "x" becomes "/Dial x", which equals no
// switch.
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
            // A bare "--folder" has 8 characters and the prefix 9; without the min, substr would
            // throw. Here it gives an empty string.
            std::string folder = a.substr(std::min(a.size(), sizeof kFolderPrefix - 1));
            // The next argument is taken as the folder whatever it looks like, even "--help" or
            // "--".
            if (a == kFolderOption && i + 1 < args.size()) folder = args[++i];
            if (folder.empty()) {
                line.error = msg::kFolderNeedsValue;
            } else {
                line.folder = folder;
            }
            continue;
        }
        AddSwitchWord(line, a);
    }
    return line;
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
