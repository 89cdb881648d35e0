// rdisc: the chart wheel window over the suite's current charts in the program folder.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "platform/GlyphFonts.h"
#include "platform/SingleInstance.h"
#include "shell/CommandLine.h"
#include "shell/DisplayCheck.h"
#include "shell/FirstRun.h"
#include "shell/Messages.h"
#include "shell/Program.h"
#include "shell/QtReporter.h"
#include "shell/RunLoop.h"
#include "shell/StartupProbe.h"
#include "shell/Widgets.h"

namespace {

std::vector<std::string> Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace

int main(int argc, char** argv) {
    // Help, version and a wrong use are answered before any display is needed.
    const rdisc::shell::CommandLine early = rdisc::shell::ParseCommandLine(Arguments(argc, argv));
    if (!early.error.empty()) {
        std::cerr << "rdisc: " << early.error << "\n" << rdisc::shell::UsageText();
        return 2;
    }
    if (early.help) {
        std::cout << rdisc::shell::UsageText();
        return 0;
    }
    if (early.version) {
        std::cout << rdisc::shell::VersionText();
        return 0;
    }
    // A folder the user named must be one: said once, before any display is needed.
    const std::filesystem::path told = rdisc::shell::ToldFolder(early.folder);
    if (const std::string problem = told.empty() ? "" : rdisc::shell::FolderProblem(told);
        !problem.empty()) {
        std::cerr << "rdisc: " << problem << "\n";
        return 1;
    }
    // The font configuration is read on a thread of its own while Qt connects to the display;
    // the window's fonts would otherwise wait for it after the connection.
    rdisc::platform::PreloadFontConfiguration();
    // Only this thread asks fontconfig once the warm-up below has ended.
    rdisc::platform::LoadEmbeddedFacesApart();
    std::unique_ptr<rdisc::shell::DisplayCheck> displayCheck =
        std::make_unique<rdisc::shell::DisplayCheck>();
    QApplication app(argc, argv);
    displayCheck.reset();
    // The font database is filled while the bus is opened and the suite's files are read.
    const rdisc::platform::FontDatabaseWarmUp fontWarmUp(&rdisc::shell::RegisterControlFaces);
    rdisc::shell::ArmStartupProbe(app);
    app.setApplicationName("RDisc");
    app.setDesktopFileName("rdisc");
    // Qt has taken its own options (-platform, -style …) out of argv by now.
    const rdisc::shell::CommandLine line = rdisc::shell::ParseCommandLine(Arguments(argc, argv));
    auto transport = rdisc::platform::OpenSessionTransport();
    if (rdisc::platform::CheckRDiscInstance(*transport) == rdisc::suite::InstanceCheck::Duplicate) {
        // The earlier instance was restored and brought to the front; this one ends quietly.
        app.setApplicationDisplayName(
            rdisc::shell::FromAnsi(std::string(rdisc::shell::msg::kDuplicateCaption)));
        return 0;
    }
    rdisc::shell::StartOptions options;
    // No place names the suite's folder: the first-run dialog asks; quitting it ends here.
    options.folder = rdisc::shell::StartFolder(line.folder, argv[0]);
    if (options.folder.empty()) return 0;
    rdisc::shell::QtReporter reporter;
    options.commandLine = line.switchText;
    options.reporter = &reporter;
    options.transport = transport->Available() ? transport.get() : nullptr;
    return rdisc::shell::RunProgram(options);
}
