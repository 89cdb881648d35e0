#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rdisc::shell {

// What rdisc's command line asks for.
struct CommandLine {
    bool help = false;             // -h or --help: print the usage and end
    bool version = false;          // --version: print the version and end
    std::filesystem::path folder;  // --folder DIR; empty = not given
    std::string switchText;        // everything else, joined by blanks ("/Dial", "/HLoop" …)
    std::string error;             // a wrong use ("--folder needs a folder"); empty = none
};

// Parses rdisc's arguments (without the program name). "--folder DIR" and "--folder=DIR" name
// the suite's folder; "--" ends the options; every other argument is kept, in order, for the
// start-up switch, which is compared as a whole ("/Dial", "/Rectify", "/HLoop"), so text the
// program does not know means no switch.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Returns the usage text of --help (UTF-8, ends with a line feed).
std::string UsageText();

// Returns the text of --version: "rdisc " and the version, with a line feed.
std::string VersionText();

// Returns the one line that says why no window can open, from the values of DISPLAY and
// WAYLAND_DISPLAY (null or empty = not set), without the program name.
std::string NoDisplayText(const char* display, const char* waylandDisplay);

}  // namespace rdisc::shell
