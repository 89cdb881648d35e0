#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "chartdata/ChartState.h"
#include "chartdata/Reporter.h"
#include "suite/MsgBuffer.h"
#include "suite/Transport.h"

namespace rdisc::suite {

// What the window supplies to the suite messages: the calculation and display of a chart the
// suite sends, and the suite's window title.
class SuiteHost {
public:
    virtual ~SuiteHost() = default;

    // Computes the positions of chart slot `slot` (0-5) from its texts.
    virtual void ComputeChart(int slot) = 0;
    // Shows chart slot `slot` (0-5) as the wheel.
    virtual void ShowChart(int slot) = 0;
    // Returns the suite's window title (the "Title" of "\Vantor.INI", else "Van*Tor").
    virtual std::string SuiteTitle() = 0;
    // Returns true while a suite command must wait: a message box is open (its own event loop
    // delivers messages in the middle of the work that opened it). The window calls
    // SuiteLink::RunWaitingCommand once it is free again.
    virtual bool Busy() = 0;
};

// The conversation with the host suite: announcements, the rectified chart handed back, the
// "rshow" command received, and finding and activating the suite's window.
class SuiteLink {
public:
    // Connects to `transport` and starts receiving; every reference must outlive this object.
    SuiteLink(Transport& transport, chartdata::ChartState& state, chartdata::Reporter& reporter,
              SuiteHost& host);
    ~SuiteLink();
    SuiteLink(const SuiteLink&) = delete;
    SuiteLink& operator=(const SuiteLink&) = delete;

    // Sends the first 200 characters of `text`, blank-padded, as "QuorinMSG" to every program.
    void BroadcastToSuite(std::string_view text);
    // Handles one received message payload: its first 200 bytes up to the first zero byte,
    // without leading and trailing blanks. A command RDisc acts on ("rshow") is run at once when
    // RDisc is free; while another command is being run or the host is busy (a message box is
    // open) it waits instead, and a later one replaces it: only the latest waiting command is
    // run, after the work in hand. Every other text is ignored at once.
    void ReceiveMessage(std::string_view payload);
    // Runs the waiting command, and any that arrives meanwhile, unless a command is being run
    // already or the host is busy (then it keeps waiting).
    void RunWaitingCommand();
    // Returns true while a received command waits to be run.
    bool HasWaitingCommand() const { return m_waiting.has_value(); }
    // Runs a command text of the suite at once: "rshow" (any letter case) records its seven
    // fields in the chart state's gChartFields, fills chart slot 0 from them, computes and shows
    // it; every other command word is ignored.
    void HandleSuiteCommand(std::string_view text);

    // Returns the suite window with caption `title`, or an empty handle (always for an empty
    // title, without asking the transport).
    WindowHandle FindSuiteWindow(std::string_view title);
    // Returns true when the suite's window exists; otherwise shows the "Van*Tor Not Running"
    // message and returns false.
    bool IsSuiteRunning();
    // Brings the suite's window to the front when it exists.
    void ActivateSuite();

    // Returns the message buffer as the last broadcast left it (200 bytes).
    const MsgBuffer& Buffer() const { return m_buffer; }

private:
    // True when `text` is a command RDisc acts on.
    static bool IsCommand(std::string_view text);

    Transport& m_transport;
    chartdata::ChartState& m_state;
    chartdata::Reporter& m_reporter;
    SuiteHost& m_host;
    MsgBuffer m_buffer;
    // The latest command received while RDisc was not free, not run yet.
    std::optional<std::string> m_waiting;
    // Set while a command is being run, so one received meanwhile waits for it.
    bool m_running = false;
};

// Returns the text a received payload carries: its first 200 bytes, cut at the first zero byte,
// without leading and trailing blanks.
std::string ReceivedText(std::string_view payload);
// Splits a command text at every "\" into its fields (the command word first); each field loses
// its trailing blanks. Empty fields keep their place, so a field never moves to another's slot.
std::vector<std::string> SplitCommandFields(std::string_view text);
// Returns the "change chart\" text that hands `chart` back to the suite: record number, name,
// date, time, zone, longitude, latitude and place, each trimmed and followed by "\".
std::string MakeChangeChartText(const chartdata::ChartRecord& chart);

}  // namespace rdisc::suite
