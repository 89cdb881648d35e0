/*
 * Puts a message handler in front of Qt's for the lifetime of a DisplayCheck. The handler turns a
 * fatal message into one line and an exit, holds back the "qt.qpa" messages and hands the others
 * on at once. The previous handler and the held list are shared by the whole file, so only one
 * guard may exist at a time.
 */
#include "shell/DisplayCheck.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/CommandLine.h"

namespace rdisc::shell {
namespace {

// A message of the window system held back until the start is known to work.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

QtMessageHandler gPreviousHandler = nullptr;
std::vector<HeldMessage>& Held() {
    static std::vector<HeldMessage> held;
    return held;
}

void Watch(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt's platform plugin could not start: no window can ever open.
        const std::string line =
            NoDisplayText(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
        std::fprintf(stderr, "rdisc: %s\n", line.c_str());
        std::fflush(stderr);
        // Ends the process before Qt can abort; destructors and exit handlers do not run, hence
        // the flush above.
        std::_Exit(1);
    }
    const std::string category = context.category != nullptr ? context.category : "";
    if (category.rfind("qt.qpa", 0) == 0) {
        Held().push_back({type, category, text});
    } else if (gPreviousHandler != nullptr) {
        gPreviousHandler(type, context, text);
    }
}

}  // namespace

DisplayCheck::DisplayCheck() { gPreviousHandler = qInstallMessageHandler(Watch); }

DisplayCheck::~DisplayCheck() {
    qInstallMessageHandler(gPreviousHandler);
    for (const HeldMessage& m : Held()) {
        // The context only points at the category text, which the held message owns during the
        // call.
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        if (gPreviousHandler != nullptr) gPreviousHandler(m.type, context, m.text);
    }
    Held().clear();
}

}  // namespace rdisc::shell
