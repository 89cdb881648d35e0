#pragma once

namespace rdisc::shell {

// Watches Qt's messages while the application object connects to the window system. When no
// display can be reached Qt ends the process with an abort and a page of advice; under this
// guard the program prints one line that says so instead and exits with status 1. The window
// system's own messages of a start that works are passed on when the guard ends.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;
};

}  // namespace rdisc::shell
