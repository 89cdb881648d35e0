#pragma once

#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "chartdata/Reporter.h"
#include "shell/ChartWindow.h"
#include "shell/RealServices.h"
#include "shell/ReportGate.h"
#include "shell/ShellState.h"
#include "suite/Transport.h"

namespace rdisc::platform {
class WidgetWindowHandler;
}

namespace rdisc::shell {

// Registers the embedded faces the window's controls name; true when all of them are registered.
bool RegisterControlFaces();

// What the program starts with.
struct StartOptions {
    std::filesystem::path folder;             // the program folder
    std::string commandLine;                  // the whole command line after the program name
    chartdata::Reporter* reporter = nullptr;  // message boxes (must outlive the program)
    suite::Transport* transport = nullptr;    // the suite's messages; null = none
};

// The whole program from start-up to shut-down: loads the suite's files, makes the window,
// reads the settings, applies the command-line switch, announces itself and, when the window
// closes, saves the settings and announces the end.
class Program {
public:
    explicit Program(const StartOptions& options);
    ~Program();

    // Runs the start-up steps up to showing the window. Returns true when the window is shown;
    // false when the program must end at once (no current charts: the message was shown).
    bool Start();
    // Saves the settings and announces the close (run when the window closes).
    void ShutDownNotice();

    ChartWindow& Window() { return *m_window; }
    RealServices& Services() { return *m_services; }
    ReportGate& Gate() { return m_gate; }
    ShellState& State() { return m_state; }

private:
    void LoadStoredSettings();

    // Runs the suite command that waited for a message box, once the event loop is free.
    void ScheduleWaitingCommand();

    StartOptions m_options;
    // Every message box of the program goes through the gate (one box per cause at a time).
    ReportGate m_gate;
    ShellState m_state;
    std::unique_ptr<RealServices> m_services;
    std::unique_ptr<ChartWindow> m_window;
    // Runs the waiting suite command from the event loop (started by ScheduleWaitingCommand).
    std::unique_ptr<QTimer> m_waitingCommand;
    std::unique_ptr<platform::WidgetWindowHandler> m_handler;
    bool m_shutDown = false;
};

}  // namespace rdisc::shell
