// Delivers an arbitrary message payload to the suite link, as a message from any program on the
// desktop would arrive, and lets an "rshow" command fill chart slot 0.
#include <cstddef>
#include <cstdint>
#include <string>

#include "suite/SuiteLink.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// A window that checks it is only asked for existing slots.
class CheckedHost : public rdisc::suite::SuiteHost {
public:
    void ComputeChart(int slot) override {
        if (slot < 0 || slot > 5) std::abort();
    }
    void ShowChart(int slot) override {
        if (slot < 0 || slot > 5) std::abort();
    }
    std::string SuiteTitle() override { return "Van*Tor"; }
    bool Busy() override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rdisc;
    const std::string_view payload(reinterpret_cast<const char*>(data), size);
    rdisc::fuzz::NullTransport transport;
    chartdata::ChartState state;
    fuzz::SilentReporter reporter;
    CheckedHost host;
    suite::SuiteLink link(transport, state, reporter, host);
    if (transport.receiver) {
        transport.receiver("QuorinMSG", payload);
        transport.receiver("BROADMSG", payload);
    }
    link.HandleSuiteCommand(payload);
    return 0;
}
