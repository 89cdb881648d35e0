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
// the suite's folder; "--" ends the options; any other argument that starts with "--" is a wrong
// use. Every other argument is kept, in order, for the start-up switch, which is compared as a
// whole ("/Dial", "/Rectify", "/HLoop"), so text the program does not know means no switch.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Returns why the folder named on the command line or by RDISC_FOLDER cannot be the program
// folder ("/x: no such folder", "/etc/hostname: not a folder", "/x: cannot be read: Permission
// denied"), or "" when it is a folder that can be read.
std::string FolderProblem(const std::filesystem::path& folder);

// Returns the folder the user named: `commandLineFolder` when given, else RDISC_FOLDER's value;
// empty when neither names one.
std::filesystem::path ToldFolder(const std::filesystem::path& commandLineFolder);

// Returns the usage text of --help (UTF-8, ends with a line feed).
std::string UsageText();

// Returns the text of --version: "rdisc " and the version, with a line feed.
std::string VersionText();

// Returns the one line that says why no window can open, from the values of DISPLAY and
// WAYLAND_DISPLAY (null or empty = not set), without the program name.
std::string NoDisplayText(const char* display, const char* waylandDisplay);

}  // namespace rdisc::shell
