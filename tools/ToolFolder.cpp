/*
 * Settles a command's folder in two steps: an empty option is refused before the search, then a
 * folder the user named is checked on disk.
 */
#include "tools/ToolFolder.h"

#include <system_error>

namespace rdisc::tools {

ToolFolder ChooseToolFolder(const CommandLine& line) {
    ToolFolder out;
    if (line.Has("folder") && line.Value("folder")->empty()) {
        out.error = "--folder needs a folder";
        out.wrongUse = true;
        return out;
    }
    const std::filesystem::path told = line.Value("folder").value_or("");
    out.choice = chartdata::FindProgramFolder(told, nullptr);
    // With an error code is_directory returns false instead of throwing, so an unreadable path
    // ends as "no such folder".
    std::error_code ec;
    if (out.choice.Told() && !std::filesystem::is_directory(out.choice.folder, ec)) {
        const char* by =
            out.choice.source == chartdata::FolderSource::CommandLine ? "--folder" : "RDISC_FOLDER";
        out.error = std::string(by) + ": " + out.choice.folder.string() + ": no such folder";
    }
    return out;
}

}  // namespace rdisc::tools
