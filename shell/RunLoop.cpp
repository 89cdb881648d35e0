#include "shell/RunLoop.h"

#include <QCoreApplication>
#include <filesystem>

#include "shell/QuitOnSignal.h"

namespace rdisc::shell {

int RunProgram(StartOptions options, const std::function<void(Program&)>& started) {
    for (;;) {
        std::filesystem::path chosen;
        Program program(options);
        if (!program.Start()) return 1;
        ChartWindow& window = program.Window();
        window.onSuiteFolderChosen = [&chosen, &window](const std::filesystem::path& folder) {
            chosen = folder;
            window.close();
        };
        // SIGINT and SIGTERM end the run at once, saying on standard error what went wrong; so
        // does the desktop session when it ends the application without closing the window.
        const QuitOnSignal quitOnSignal([&program] { program.EndBySignal(); });
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &window,
                         [&program] { program.ShutDownNotice(Program::EndedBy::System); });
        if (started) started(program);
        const int status = QCoreApplication::exec();
        if (chosen.empty()) return status;
        options.folder = chosen;
    }
}

}  // namespace rdisc::shell
