// Suite messages on the session bus; run under dbus-run-session:
//   dbus-run-session -- ./build/benchmarks/suite_messages_benchmark

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>

#include "chartdata/ChartState.h"
#include "platform/DBusTransport.h"
#include "suite/SuiteLink.h"
#include "testsupport/RecordingReporter.h"

namespace {

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "suite_messages_benchmark";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct NullHost : rdisc::suite::SuiteHost {
    void ComputeChart(int) override {}
    void ShowChart(int) override {}
    std::string SuiteTitle() override { return "Van*Tor"; }
    bool Busy() override { return false; }
};

// One broadcast as RDisc sends it: the signal and the ping that waits until it has left.
void BM_BroadcastToSuite(benchmark::State& state) {
    App();
    rdisc::platform::DBusTransport transport;
    if (!transport.Available()) {
        state.SkipWithError("no session bus");
        return;
    }
    rdisc::chartdata::ChartState charts;
    rdisc::testsupport::RecordingReporter reporter;
    NullHost host;
    rdisc::suite::SuiteLink link(transport, charts, reporter, host);
    for (auto _ : state) link.BroadcastToSuite("rdisc ready");
}
BENCHMARK(BM_BroadcastToSuite)->Unit(benchmark::kMicrosecond);

// A text from one program until the other has received it.
void BM_MessageRoundTrip(benchmark::State& state) {
    App();
    rdisc::platform::DBusTransport sender;
    rdisc::platform::DBusTransport receiver;
    if (!sender.Available()) {
        state.SkipWithError("no session bus");
        return;
    }
    long received = 0;
    receiver.SetReceiver([&](std::string_view, std::string_view) { ++received; });
    const std::string text(200, 'x');
    for (auto _ : state) {
        const long before = received;
        sender.Broadcast("QuorinMSG", text);
        while (received == before) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}
BENCHMARK(BM_MessageRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
