// rdisc-tool demo-folder: writes a complete program folder, made by the program's own writers,
// with computed demo charts.

#include <iostream>
#include <system_error>

#include "tools/ArgParser.h"
#include "tools/Command.h"
#include "tools/DemoFolderFiles.h"

namespace rdisc::tools {
namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] = "usage: rdisc-tool demo-folder DIR\n";

int RunDemoFolder(const std::vector<std::string>& args) {
    ArgParser parser({}, {});
    if (auto error = parser.Parse(args)) {
        std::cerr << "rdisc-tool demo-folder: " << *error << "\n" << kUsage;
        return 1;
    }
    if (parser.Positional().size() != 1) {
        std::cerr << kUsage;
        return 1;
    }
    const fs::path folder = parser.Positional()[0];
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        std::cerr << "rdisc-tool demo-folder: " << folder.string() << ": not a folder\n";
        return 1;
    }
    std::vector<std::string> failed = WriteDemoSettingsFiles(folder);
    // The charts come last: the live chart reads the current place and defaults just written.
    for (auto& name : WriteDemoChartFiles(folder)) failed.push_back(std::move(name));
    for (const auto& name : failed) {
        std::cerr << "rdisc-tool demo-folder: " << (folder / name).string()
                  << ": cannot be written\n";
    }
    if (!failed.empty()) return 1;
    std::cout << "demo program folder written: " << fs::absolute(folder, ec).string() << "\n";
    return 0;
}

const CommandRegistrar kRegistrar("demo-folder",
                                  "write a complete demo program folder with computed charts",
                                  RunDemoFolder);

}  // namespace
}  // namespace rdisc::tools
