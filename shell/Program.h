#pragma once

#include <QRect>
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
    // Who ends the program: the user closing the window, or the system (a signal, the desktop
    // session's end), where no box may wait for an answer.
    enum class EndedBy { User, System };
    // Saves the settings and announces the close (run when the window closes). A failure is
    // shown in a box when the user ended the program, else written on standard error.
    void ShutDownNotice(EndedBy endedBy = EndedBy::User);
    // Ends the program on a signal: saves the settings as ShutDownNotice does for the system and
    // ends the event loops at once, with status 1 when the settings could not be saved.
    void EndBySignal();

    ChartWindow& Window() { return *m_window; }
    RealServices& Services() { return *m_services; }
    ReportGate& Gate() { return m_gate; }
    ShellState& State() { return m_state; }

private:
    void LoadStoredSettings();
    // Returns the window's outer rectangle to store (the normal one when maximised or
    // minimised, which it restores), in pixels.
    QRect StoredFrame();
    // Shows `text` in a box when the user ends the program, else writes it on standard error.
    void Tell(EndedBy endedBy, const std::string& text);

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
    bool m_saveFailed = false;
    // The window's outer rectangle read at the start (or chosen for a first start), in pixels.
    QRect m_wantedFrame;
    // The screen's logical dots per inch, the scale between pixels and the file's twips.
    double m_dotsPerInch = 96.0;
};

}  // namespace rdisc::shell
