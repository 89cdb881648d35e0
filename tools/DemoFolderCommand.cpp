// rdisc-tool demo-folder: writes a complete program folder, made by the program's own writers,
// with computed demo charts.

#include <iostream>
#include <system_error>

#include "demo/DemoFolderFiles.h"
#include "tools/Command.h"
#include "tools/CommandLine.h"
#include "tools/StderrReporter.h"

namespace rdisc::tools {
namespace {

namespace fs = std::filesystem;

// The three empty braces at the end are the value, flag and short options. Parse handles the help
// words itself, so every other option word is refused as unknown.
const CommandSyntax kSyntax{
    "demo-folder",
    "usage: rdisc-tool demo-folder DIR\n",
    "Writes a complete program folder into DIR (made when missing): computed demo charts with\n"
    "their key file, the live chart, the zone table, the current place, the user defaults, the\n"
    "aspect file, the colour settings and scheme. Files of these names already in DIR are\n"
    "overwritten. Start RDisc on it with 'rdisc --folder DIR'.\n"
    "\n"
    "options:\n"
    "  -h, --help  print this help and exit\n"
    "\n"
    "Exit status: 0 when the folder was written, 1 when a file cannot be written, 2 on a wrong\n"
    "use.\n",
    {},
    {},
    {},
};

// Checks the use first, so a wrong call ends with status 2 before anything is written to disk.
int RunDemoFolder(const std::vector<std::string>& args) {
    CommandLine parser(kSyntax);
    if (auto status = parser.Parse(args)) return *status;
    if (parser.Positional().size() != 1) {
        return parser.UsageError(parser.Positional().empty() ? "no DIR given"
                                                             : "more than one DIR given");
    }
    const fs::path folder = parser.Positional()[0];
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Keeps the reason create_directories gave, because the is_directory call below overwrites ec.
    const std::error_code made = ec;
    // The outcome is judged by whether a folder is there now, not by the error of making it, so a
    // folder that existed before is accepted. The saved reason is added to the message only when
    // there is one.
    if (!fs::is_directory(folder, ec)) {
        return parser.Failure(folder.string() + ": cannot be made a folder" +
                              (made ? " (" + made.message() + ")" : std::string()));
    }
    StderrReporter reporter("demo-folder", StderrReporter::Title::LeftOut);
    const std::vector<std::string> failed = demo::WriteDemoFolder(folder, reporter);
    // Each failed file gets its own line before the command ends with status 1, so one run shows
    // all of them.
    for (const auto& name : failed) {
        std::cerr << "rdisc-tool demo-folder: " << (folder / name).string()
                  << ": cannot be written\n";
    }
    if (!failed.empty()) return kExitFailure;
    std::cout << "demo program folder written: " << fs::absolute(folder, ec).string() << "\n";
    return kExitSuccess;
}

// Being a namespace-scope object, it adds the command to the table as the program starts. The word
// here should stay equal to the name in kSyntax, which the messages print.
const CommandRegistrar kRegistrar("demo-folder",
                                  "write a complete demo program folder with computed charts",
                                  RunDemoFolder);

}  // namespace
}  // namespace rdisc::tools
