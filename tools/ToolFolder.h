#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "chartdata/ProgramFolder.h"
#include "tools/CommandLine.h"

namespace rdisc::tools {

// The help lines of the --folder option, for the commands that take it.
inline constexpr char kFolderHelp[] =
    "  --folder DIR       the suite's program folder (default: RDISC_FOLDER, else rdisc-tool's\n"
    "                     own folder, else the folder chosen last in RDisc, when either holds\n"
    "                     the suite's charts)\n";

// The program folder a command works on, or why there is none to work on.
struct ToolFolder {
    chartdata::FolderChoice choice;    // source None: no folder was told and none holds charts
    std::optional<std::string> error;  // a folder told that is no folder
    bool wrongUse = false;             // the error is an empty --folder, a wrong use
};

// Chooses the program folder of a command as the window does: the --folder of `line`, else
// RDISC_FOLDER, else the executable's folder, else the folder last chosen in RDisc, the last two
// only when they hold the suite's charts. A folder told by --folder or RDISC_FOLDER that is no
// folder gives an error naming it; an empty --folder is a wrong use.
ToolFolder ChooseToolFolder(const CommandLine& line);

}  // namespace rdisc::tools
