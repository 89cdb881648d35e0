#pragma once

#include <functional>

#include "shell/Program.h"

namespace rdisc::shell {

// Runs the program on `options` until the user ends it: starts it and runs the event loop; when
// the user chooses another suite folder from the options menu, this run ends as a closed window
// ends it (settings saved, "rdisc close" sent) and the program starts again on that folder, in
// the same process. `started` is called with each program once its window is shown. Returns 1
// when a start fails (no current charts: the message was shown), else the event loop's status.
int RunProgram(StartOptions options, const std::function<void(Program&)>& started = {});

}  // namespace rdisc::shell
