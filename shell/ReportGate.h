#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chartdata/Reporter.h"

namespace rdisc::shell {

// The message boxes of the window, kept from piling up. A modal box runs its own event loop, in
// which timers, redraws and suite messages go on; so work that reports the same problem again
// could open box over box. The gate shows at most one box per cause (its title and text) at a
// time: the same message while its box is open is dropped. It tells whether a box is open, and
// calls `onAllClosed` when the last open box has closed, so work held back meanwhile can go on.
class ReportGate : public chartdata::Reporter {
public:
    // Shows the boxes through `boxes`, which must outlive the gate.
    explicit ReportGate(chartdata::Reporter& boxes) : m_boxes(boxes) {}

    // Shows `text` unless a box with the same title and text is open.
    void ShowMessage(std::string_view text, std::string_view title = {}) override;
    // Asks the question; a question always needs its answer, so it is never dropped.
    bool AskYesNo(std::string_view text, std::string_view title = {}) override;

    // Returns true while a box (message or question) is open.
    bool BoxOpen() const { return !m_open.empty(); }
    // Returns how many messages were dropped because the same box was open.
    int Dropped() const { return m_dropped; }

    // Called after the last open box closed.
    std::function<void()> onAllClosed;

private:
    // Keeps `cause` in the open list for its lifetime; the last to go calls onAllClosed.
    class OpenBox {
    public:
        OpenBox(ReportGate& gate, std::string cause);
        ~OpenBox();
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;

    private:
        ReportGate& m_gate;
    };

    chartdata::Reporter& m_boxes;
    std::vector<std::string> m_open;  // the causes of the open boxes, innermost last
    int m_dropped = 0;
};

}  // namespace rdisc::shell
