#include "shell/RunLoop.h"

#include <QCoreApplication>
#include <filesystem>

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
        // Also when the desktop session ends the application without closing the window first.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &window,
                         [&program] { program.ShutDownNotice(); });
        if (started) started(program);
        const int status = QCoreApplication::exec();
        if (chosen.empty()) return status;
        options.folder = chosen;
    }
}

}  // namespace rdisc::shell
