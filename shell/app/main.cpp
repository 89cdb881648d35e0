// rdisc: the chart wheel window over the suite's current charts in the program folder.
#include <QApplication>
#include <string>

#include "chartdata/SuitePath.h"
#include "platform/SingleInstance.h"
#include "shell/Messages.h"
#include "shell/Program.h"
#include "shell/QtReporter.h"
#include "shell/QuitOnSignal.h"
#include "shell/Widgets.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("RDisc");
    app.setDesktopFileName("rdisc");
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    auto transport = rdisc::platform::OpenSessionTransport();
    if (rdisc::platform::CheckRDiscInstance(*transport) ==
        rdisc::suite::InstanceCheck::kDuplicate) {
        // The earlier instance was restored and brought to the front; this one ends quietly.
        app.setApplicationDisplayName(
            rdisc::shell::FromAnsi(std::string(rdisc::shell::msg::kDuplicateCaption)));
        return 0;
    }
    rdisc::shell::QtReporter reporter;
    rdisc::shell::StartOptions options;
    options.folder = rdisc::chartdata::ProgramFolder(argv[0]);
    options.commandLine = commandLine;
    options.reporter = &reporter;
    options.transport = transport->Available() ? transport.get() : nullptr;
    rdisc::shell::Program program(options);
    if (!program.Start()) return 1;
    rdisc::shell::QuitOnSignal quitOnSignal;
    // Also when the desktop session ends the application without closing the window first.
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [&program] { program.ShutDownNotice(); });
    return app.exec();
}
