// rdisc-tool demo-folder: writes a complete program folder, made by the program's own writers,
// with computed demo charts.

#include <iostream>
#include <system_error>

#include "chartdata/Reporter.h"
#include "demo/DemoFolderFiles.h"
#include "tools/ArgParser.h"
#include "tools/Command.h"

namespace rdisc::tools {
namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] = "usage: rdisc-tool demo-folder DIR\n";

// Reports the readers' messages on the error stream.
class StderrReporter : public chartdata::Reporter {
public:
    void ShowMessage(std::string_view text, std::string_view) override {
        std::cerr << "rdisc-tool demo-folder: " << text << "\n";
    }
    bool AskYesNo(std::string_view text, std::string_view title) override {
        ShowMessage(text, title);
        return false;
    }
};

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
    StderrReporter reporter;
    const std::vector<std::string> failed = demo::WriteDemoFolder(folder, reporter);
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
