/*
 * Runs the start-up instance check and the keep-on-top switch against in-memory fakes. The
 * instance tests preset the fake transport's tables, run the check once, then compare its outcome
 * with the recorded names and requests. The keep-on-top test shares one suppression flag between
 * the function, which sets it, and the recording window, which reads it.
 */
#include <gtest/gtest.h>

#include "chartdata/ChartState.h"
#include "suite/KeepOnTop.h"
#include "suite/SingleInstance.h"
#include "testsupport/FakeTransport.h"

namespace rdisc::suite {
namespace {

using testsupport::FakeTransport;

TEST(CheckSingleInstance, FirstInstanceClaimsTheName) {
    FakeTransport t;
    EXPECT_EQ(CheckSingleInstance(t, "RDisc"), InstanceCheck::First);
    EXPECT_EQ(t.instances.count("RDisc"), 1u);
    EXPECT_TRUE(t.requests.empty());
}

TEST(CheckSingleInstance, SecondInstanceRestoresThenActivatesTheFirst) {
    FakeTransport t;
    t.instances["RDisc"] = "first";
    t.windows["first"] = {"ThunderForm", "Rota*Disc"};
    EXPECT_EQ(CheckSingleInstance(t, "RDisc"), InstanceCheck::Duplicate);
    EXPECT_EQ(t.requests, (std::vector<std::string>{"restore first", "activate first"}));
}

TEST(CheckSingleInstance, FirstWithoutAWindowYetStillEndsTheSecond) {
    FakeTransport t;
    // The name is held but its window handle is empty, so the outcome is still Duplicate with
    // nothing to restore.
    t.instances["RDisc"] = "";
    EXPECT_EQ(CheckSingleInstance(t, "RDisc"), InstanceCheck::Duplicate);
    EXPECT_TRUE(t.requests.empty());
}

TEST(CheckSingleInstance, NoBusRunsWithoutTheCheck) {
    FakeTransport t;
    t.available = false;
    // Availability must be tested before the claim, or a claim refused for lack of a bus would
    // read as Duplicate.
    EXPECT_EQ(CheckSingleInstance(t, "RDisc"), InstanceCheck::NoBus);
    EXPECT_TRUE(t.instances.empty());
}

// Records the band asked for and whether resize events were suppressed at that moment.
class RecordingTopMost : public TopMostWindow {
public:
    explicit RecordingTopMost(const chartdata::ChartState& state) : m_state(state) {}
    void SetTopMost(bool topMost) override {
        calls.push_back(topMost);
        // Sampled during the call, because the flag has its earlier value back once ApplyKeepOnTop
        // returns.
        suppressed.push_back(m_state.gSuppressEvents);
    }
    std::vector<bool> calls;
    std::vector<bool> suppressed;

private:
    const chartdata::ChartState& m_state;
};

TEST(ApplyKeepOnTop, PlacesTheWindowWhileEventsAreSuppressed) {
    struct Case {
        const char* name;
        std::int16_t keepOnTop;
        bool suppressedBefore;
        bool topMost;
    } cases[] = {
        {"on", 1, false, true},
        {"off", 0, false, false},
        {"any non-zero is on", -3, false, true},
        {"inside a suppressed step", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chartdata::ChartState state;
        state.gSuppressEvents = c.suppressedBefore;
        RecordingTopMost window(state);
        ApplyKeepOnTop(window, c.keepOnTop, state.gSuppressEvents);
        // Comparing with a one-element vector also proves that SetTopMost ran exactly once.
        EXPECT_EQ(window.calls, std::vector<bool>{c.topMost});
        EXPECT_EQ(window.suppressed, std::vector<bool>{true});
        // Only the last case, true beforehand, tells restoring the flag from clearing it.
        EXPECT_EQ(state.gSuppressEvents, c.suppressedBefore);
    }
}

}  // namespace
}  // namespace rdisc::suite
