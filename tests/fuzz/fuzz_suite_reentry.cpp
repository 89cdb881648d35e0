// Delivers suite messages through the real receiver while message boxes are open: the reporter
// plays a modal box's event loop and delivers further messages of the input from inside
// ShowMessage, in the middle of the work that opened the box, as the desktop bus does. Checks
// that no command is ever run inside another one's work, that no box opens over a box of the
// same cause, and that no command is left waiting once every box has closed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "chartdata/ChartState.h"
#include "chartdata/TextFormats.h"
#include "shell/ReportGate.h"
#include "suite/SuiteLink.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Separates the messages of one input.
constexpr char kSeparator = '\x1e';
// Messages one box delivers before it closes.
constexpr int kPerBox = 3;
// Boxes open at once: a box opens only from a command's work, and no command runs while a box
// is open, so never a box over a box.
constexpr int kMostNestedBoxes = 1;

// The bus: holds the messages of the input not yet delivered.
class QueueTransport : public rdisc::fuzz::NullTransport {
public:
    // Delivers the next pending message, if any; returns false when none was left.
    bool DeliverNext() {
        if (pending.empty() || !receiver) return false;
        const std::string payload = std::move(pending.front());
        pending.pop_front();
        receiver(pending.size() % 2 == 0 ? "QuorinMSG" : "BROADMSG", payload);
        return true;
    }

    std::deque<std::string> pending;
};

// The boxes: each delivers a few further messages while it is "open".
class LoopingBoxes : public rdisc::chartdata::Reporter {
public:
    explicit LoopingBoxes(QueueTransport& transport) : m_transport(transport) {}
    void ShowMessage(std::string_view, std::string_view) override {
        if (++m_open > kMostNestedBoxes) std::abort();
        for (int i = 0; i < kPerBox && m_transport.DeliverNext(); ++i) {
        }
        --m_open;
    }
    bool AskYesNo(std::string_view text, std::string_view title) override {
        ShowMessage(text, title);
        return false;
    }

private:
    QueueTransport& m_transport;
    int m_open = 0;
};

// The window: computing a chart parses its time text as the calculation does (a time in the
// zone "LAT" is reported), and a second report of its own follows for every chart named "!".
class CheckedHost : public rdisc::suite::SuiteHost {
public:
    CheckedHost(rdisc::chartdata::ChartState& state, rdisc::shell::ReportGate& gate)
        : m_state(state), m_gate(gate) {}
    void ComputeChart(int slot) override {
        if (slot != 0 || m_inside) std::abort();
        m_inside = true;
        std::string zone = m_state.Charts[0].ZoneText();
        rdisc::chartdata::ParseTimeToGMT(m_state.Charts[0].TimeText(), zone, 0.0,
                                         m_state.gZoneTable);
        if (m_state.Charts[0].Name().rfind('!', 0) == 0) m_gate.ShowMessage("drawing", "");
        m_inside = false;
    }
    void ShowChart(int slot) override {
        if (slot != 0 || m_inside) std::abort();
    }
    std::string SuiteTitle() override { return "Van*Tor"; }
    bool Busy() override { return m_gate.BoxOpen(); }

private:
    rdisc::chartdata::ChartState& m_state;
    rdisc::shell::ReportGate& m_gate;
    bool m_inside = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rdisc;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    QueueTransport transport;
    while (!input.empty()) {
        const auto at = input.find(kSeparator);
        transport.pending.emplace_back(input.substr(0, at));
        input = at == std::string_view::npos ? std::string_view{} : input.substr(at + 1);
    }
    chartdata::ChartState state;
    LoopingBoxes boxes(transport);
    shell::ReportGate gate(boxes);
    CheckedHost host(state, gate);
    suite::SuiteLink link(transport, state, gate, host);
    // The event loop of the program: deliver what is left, and run a waiting command once the
    // last box has closed (the window does so from its event loop).
    while (transport.DeliverNext()) link.RunWaitingCommand();
    link.RunWaitingCommand();
    if (link.HasWaitingCommand() || gate.BoxOpen()) std::abort();
    return 0;
}
