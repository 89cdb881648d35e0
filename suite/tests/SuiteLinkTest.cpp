/*
 * Tests the suite conversation from raw payload to displayed chart, and back from a chart record
 * to command text. Payloads enter either through the fake transport's receiver, which exercises
 * the cut to 200 bytes and the waiting rule, or directly through HandleSuiteCommand, which skips
 * both. Recording hosts and reporters capture what the link asks of the window. Two special fakes
 * reproduce a message box whose event loop delivers further messages while a chart is being
 * computed, so the tests can prove that commands never nest and that only the latest waiting one
 * runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chartdata/ChartState.h"
#include "chartdata/Tokenize.h"
#include "suite/Messages.h"
#include "suite/Protocol.h"
#include "suite/SuiteLink.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/FakeTransport.h"
#include "testsupport/RecordingHost.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::suite {
namespace {

using testsupport::FakeTransport;

// Records what the suite messages ask of the window, and what slot 0 held at that moment.
class NotingHost : public testsupport::RecordingHost {
public:
    explicit NotingHost(chartdata::ChartState& state) : m_state(state) {}
    void ComputeChart(int slot) override {
        testsupport::RecordingHost::ComputeChart(slot);
        // Copies the name at the moment of the call, so a test can tell whether slot 0 was filled
        // before the computation was requested; checking the slot afterwards would not show the
        // order.
        nameAtCompute = m_state.Charts[0].Name();
    }

    std::string nameAtCompute;

private:
    chartdata::ChartState& m_state;
};

// A suite link over a fake transport with a recorded window and message boxes.
struct Fixture {
    // Declaration order matters: the host and the link keep references to members above them.
    // Members are destroyed in reverse, so the link goes first and its destructor can still clear
    // the receiver of a live transport.
    chartdata::ChartState state;
    FakeTransport transport;
    testsupport::RecordingReporter reporter;
    NotingHost host{state};
    SuiteLink link{transport, state, reporter, host};
};

// The seven fields of a chart the suite sends, in the order of the "rshow" command.
constexpr char kRshowFields[] =
    "Doe,Jane\\Mar 15, 1961\\02:30:00 PM EST\\+05:00\\074W00'23\"\\40N42'51\"\\New York";

// Also cuts: a text longer than `width` loses its end, since resize works in both directions.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

TEST(ReceivedText, TakesTheFirst200BytesUpToAZeroWithoutBlanks) {
    // The receiver copies 200 bytes, stops at the first zero and trims blanks at both ends.
    const std::string long250 = std::string(250, 'a');
    struct Case {
        const char* name;
        // A std::string, not a char pointer, because payloads may contain zero bytes. The "zero
        // inside" case passes its length of 11 explicitly; without it the literal would end at the
        // zero and the cut would go untested.
        std::string payload;
        std::string expected;
    } cases[] = {
        {"plain", "rdisc ready", "rdisc ready"},
        {"padded buffer", Padded("rdisc ready", kMsgLength), "rdisc ready"},
        {"leading blanks", "   rshow\\x  ", "rshow\\x"},
        {"cut at 200", long250, std::string(200, 'a')},
        {"zero inside", std::string("rshow\\ab\0cd", 11), "rshow\\ab"},
        {"zero after 200 ignored", long250 + std::string(1, '\0'), std::string(200, 'a')},
        {"empty", "", ""},
        {"only blanks", std::string(200, ' '), ""},
        {"only zeros", std::string(300, '\0'), ""},
        {"high and control bytes kept", "\xff\x01\x80x", "\xff\x01\x80x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReceivedText(c.payload), c.expected);
    }
}

TEST(SplitCommandFields, KeepsEveryFieldInItsPlace) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"one word", "rdisc ready", {"rdisc ready"}},
        {"two fields", "rshow\\Doe", {"rshow", "Doe"}},
        {"empty middle field", "rshow\\\\Jan 01, 1993", {"rshow", "", "Jan 01, 1993"}},
        {"trailing separator", "change chart\\1\\", {"change chart", "1", ""}},
        {"field end blanks removed", "rshow\\Doe   \\ x ", {"rshow", "Doe", " x"}},
        {"empty text", "", {""}},
        {"only separators", "\\\\", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitCommandFields(c.text), c.expected);
    }
}

TEST(BroadcastToSuite, SendsQuorinMsgWithThe200CharacterBuffer) {
    Fixture f;
    // The command word with its separator takes 13 characters, so 237 more make 250, which is 50
    // beyond the buffer.
    const std::string long250 = "change chart\\" + std::string(250 - 13, 'x');
    f.link.BroadcastToSuite(kRdiscReady);
    f.link.BroadcastToSuite(long250);
    // Sent after the long text on purpose: if Put did not blank the rest of the buffer, the x
    // characters of the previous broadcast would follow "rdisc close".
    f.link.BroadcastToSuite(kRdiscClose);
    ASSERT_EQ(f.transport.sent.size(), 3u);
    for (const auto& s : f.transport.sent) {
        EXPECT_EQ(s.name, "QuorinMSG");
        EXPECT_EQ(s.payload.size(), kMsgLength);
    }
    // The buffer holds the text cut to 200 characters and padded with blanks.
    EXPECT_EQ(f.transport.sent[0].payload, Padded("rdisc ready", kMsgLength));
    EXPECT_EQ(f.transport.sent[1].payload, long250.substr(0, kMsgLength));
    EXPECT_EQ(ReceivedText(f.transport.sent[2].payload), "rdisc close");
    EXPECT_EQ(f.link.Buffer().Text(), f.transport.sent[2].payload);
    // Our own announcements come back to us and change nothing.
    EXPECT_TRUE(f.host.calls.empty());
}

TEST(HandleSuiteCommand, RshowInAnyCaseFillsComputesAndShowsSlot0) {
    for (const char* word : {"rshow", "RSHOW", "rShOw", "  Rshow"}) {
        SCOPED_TRACE(word);
        // A new fixture for each spelling, so that the recorded calls and slot 0 start fresh and
        // no pass can succeed on the previous one's results.
        Fixture f;
        f.link.HandleSuiteCommand(std::string(word) + "\\" + kRshowFields);
        const auto& chart = f.state.Charts[0];
        EXPECT_EQ(f.state.gChartFields[0], "Doe,Jane");
        EXPECT_EQ(f.state.gChartFields[6], "New York");
        // Text fields are stored padded to their widths (record layout).
        EXPECT_EQ(chart.Name(), Padded("Doe,Jane", 23));
        EXPECT_EQ(chart.DateText(), "Mar 15, 1961");
        EXPECT_EQ(chart.TimeText(), "02:30:00 PM EST");
        EXPECT_EQ(chart.ZoneText(), "+05:00");
        EXPECT_EQ(chart.LongText(), "074W00'23\"");
        EXPECT_EQ(chart.LatText(), "40N42'51\"");
        EXPECT_EQ(chart.Place(), Padded("New York", 20));
        EXPECT_EQ(f.host.calls, (std::vector<std::string>{"compute 0", "show 0"}));
        // Equality with the final name shows that the slot was already filled when ComputeChart
        // was called.
        EXPECT_EQ(f.host.nameAtCompute, chart.Name());
    }
}

TEST(HandleSuiteCommand, ReceivedThroughTheTransport) {
    Fixture f;
    ASSERT_TRUE(f.transport.receiver);
    // The command is 80 characters long, so padding adds 120 blanks and nothing is cut; the
    // receiving side must trim them or the place would not be clean.
    const std::string text = Padded(std::string("RShow\\") + kRshowFields, kMsgLength);
    // Delivered under the second message name, since the link's receiver ignores the name and
    // handles both alike.
    f.transport.receiver(kBroadMsg, text);
    EXPECT_EQ(f.state.Charts[0].Name(), Padded("Doe,Jane", 23));
    EXPECT_EQ(f.host.calls, (std::vector<std::string>{"compute 0", "show 0"}));
}

// The shape of a message box: while it is open its event loop delivers the messages that arrive,
// in the middle of the work that opened it. This reporter plays that loop.
class DeliveringReporter : public chartdata::Reporter {
public:
    void ShowMessage(std::string_view text, std::string_view) override {
        shown.emplace_back(text);
        ++open;
        maxOpen = std::max(maxOpen, open);
        std::vector<std::string> now;
        // Takes the list before delivering, so each payload arrives once and a box opened by a
        // later command delivers nothing more.
        now.swap(deliverInside);
        for (const std::string& payload : now) transport->receiver(kQuorinMsg, payload);
        --open;
    }
    bool AskYesNo(std::string_view, std::string_view) override { return false; }

    FakeTransport* transport = nullptr;
    std::vector<std::string> deliverInside;  // delivered inside the next box
    std::vector<std::string> shown;
    int open = 0;
    int maxOpen = 0;
};

// A window whose chart computation reports (as a time in the zone "LAT" does) and which checks
// that no command starts inside another one's work.
class ReportingHost : public SuiteHost {
public:
    ReportingHost(chartdata::ChartState& state, chartdata::Reporter& reporter)
        : m_state(state), m_reporter(reporter) {}
    void ComputeChart(int) override {
        ++depth;
        // Rises above 1 only if a second computation starts before the first has returned, which
        // is what a nested command would cause.
        maxDepth = std::max(maxDepth, depth);
        computed.push_back(chartdata::TrimBlanks(m_state.Charts[0].Name()));
        // Opens the box while the computation is still in progress; with DeliveringReporter this
        // is where the queued messages arrive.
        m_reporter.ShowMessage("Local Apparent Time Not Programmed Yet");
        --depth;
    }
    void ShowChart(int) override {}
    std::string SuiteTitle() override { return "Van*Tor"; }
    bool Busy() override { return busy; }

    std::vector<std::string> computed;
    int depth = 0;
    int maxDepth = 0;
    bool busy = false;

private:
    chartdata::ChartState& m_state;
    chartdata::Reporter& m_reporter;
};

std::string Rshow(const std::string& name) {
    return "rshow\\" + name + "\\Jan 01, 1993\\12:00:00 PM LAT\\+00:00\\000W00'00\"\\51N30'00\"\\X";
}

TEST(ReceiveMessage, CommandsArrivingDuringOneWaitAndOnlyTheLatestRunsAfterIt) {
    chartdata::ChartState state;
    FakeTransport transport;
    DeliveringReporter reporter;
    reporter.transport = &transport;
    ReportingHost host(state, reporter);
    SuiteLink link(transport, state, reporter, host);
    // While "First" runs, "Second", "Third" and "Fourth" each overwrite the waiting command. The
    // "change chart" text comes last to show that a text which is no command does not displace
    // "Fourth".
    reporter.deliverInside = {Rshow("Second"), "rdisc ready", Rshow("Third"), Rshow("Fourth"),
                              "change chart\\1\\x\\"};
    // Returns only after both commands are done: the loop in RunWaitingCommand picks up "Fourth"
    // once "First" has finished, with no further call from outside.
    transport.receiver(kQuorinMsg, Rshow("First"));
    EXPECT_EQ(host.maxDepth, 1) << "never one command inside another";
    EXPECT_EQ(reporter.maxOpen, 1) << "never a box over a box";
    EXPECT_EQ(host.computed, (std::vector<std::string>{"First", "Fourth"}))
        << "the latest command of those that waited runs after the first";
    EXPECT_FALSE(link.HasWaitingCommand());
}

TEST(ReceiveMessage, WhileTheHostIsBusyACommandWaitsAndOtherTextsLeaveIt) {
    chartdata::ChartState state;
    FakeTransport transport;
    testsupport::RecordingReporter reporter;
    ReportingHost host(state, reporter);
    SuiteLink link(transport, state, reporter, host);
    host.busy = true;  // a box of other work is open
    transport.receiver(kQuorinMsg, Rshow("Early"));
    // Replaces "Early" although no command is running: a busy host makes commands wait under the
    // same latest-only rule.
    transport.receiver(kQuorinMsg, Rshow("Late"));
    transport.receiver(kBroadMsg, "rdisc close");
    transport.receiver(kQuorinMsg, "");
    EXPECT_TRUE(host.computed.empty());
    EXPECT_TRUE(link.HasWaitingCommand());
    // Calling this too early loses nothing, because the host is asked before the waiting text is
    // taken out.
    link.RunWaitingCommand();
    EXPECT_TRUE(host.computed.empty()) << "still busy";
    host.busy = false;
    link.RunWaitingCommand();
    EXPECT_EQ(host.computed, (std::vector<std::string>{"Late"}));
    EXPECT_FALSE(link.HasWaitingCommand());
    link.RunWaitingCommand();
    EXPECT_EQ(host.computed.size(), 1U) << "a command runs once";
}

TEST(HandleSuiteCommand, MissingAndEmptyFieldsStayEmptyInTheirPlace) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> fields;  // gChartFields 0-6 afterwards
    } cases[] = {
        {"name only", "rshow\\Doe", {"Doe", "", "", "", "", "", ""}},
        {"word only", "rshow", {"", "", "", "", "", "", ""}},
        {"empty name",
         "rshow\\\\Jan 01, 1993\\10:00:00 AM GMT",
         {"", "Jan 01, 1993", "10:00:00 AM GMT", "", "", "", ""}},
        {"extra fields ignored",
         "rshow\\a\\b\\c\\d\\e\\f\\g\\h\\i",
         {"a", "b", "c", "d", "e", "f", "g"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Old contents in every entry reveal a field that is skipped: a missing field must
        // overwrite with an empty text, not leave the previous chart's value.
        f.state.gChartFields.fill("old");
        f.link.HandleSuiteCommand(c.text);
        EXPECT_EQ(std::vector<std::string>(f.state.gChartFields.begin(),
                                           f.state.gChartFields.begin() + 7),
                  c.fields);
        // One compute and one show, even for the bare word "rshow": missing fields do not stop the
        // command.
        EXPECT_EQ(f.host.calls.size(), 2u);
    }
}

TEST(HandleSuiteCommand, OtherCommandWordsChangeNothing) {
    // The first field must match as a whole: "rshowx" and "r show" fail, and a leading separator
    // makes the first field empty, so the "rshow" behind it counts as data.
    const char* texts[] = {"rdisc ready",  "rdisc close", "change chart\\1\\Doe\\",
                           "rshowx\\Doe",  "show\\Doe",   "",
                           "\\rshow\\Doe", "r show\\Doe", "\x01\xff\\rshow"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Fixture f;
        const auto before = f.state.Charts[0];
        f.link.HandleSuiteCommand(text);
        EXPECT_EQ(f.state.Charts[0], before);
        EXPECT_TRUE(f.host.calls.empty());
    }
}

TEST(HandleSuiteCommand, HostileTextsAreCutOrIgnoredNeverOverrun) {
    // Long fields are cut to the record's widths; a text past 200 bytes is cut on receipt.
    Fixture f;
    const std::string longName(300, 'N');
    f.transport.receiver(kQuorinMsg, "rshow\\" + longName);
    // The command word and its separator use 6 of the 200 bytes kept, leaving 194 for the name;
    // the record then cuts that to 23.
    EXPECT_EQ(f.state.gChartFields[0], std::string(200 - 6, 'N'));
    EXPECT_EQ(f.state.Charts[0].Name(), std::string(23, 'N'));
    EXPECT_EQ(f.state.Charts[0].DateText(), std::string(12, ' '));

    // Bytes that are not text travel as they are into the fields; nothing reads outside them.
    std::string binary = "rshow\\";
    // Starts at 1 because a zero byte would end the text, and swaps the backslash for an x because
    // it would split the field. The 255 bytes are cut to 194 on receipt.
    for (int b = 1; b < 256; ++b) binary.push_back(static_cast<char>(b == '\\' ? 'x' : b));
    f.transport.receiver(kQuorinMsg, binary);
    EXPECT_EQ(f.state.gChartFields[0].size(), 200u - 6u);
    // Two commands were received, each giving one compute and one show.
    EXPECT_EQ(f.host.calls.size(), 4u);
}

TEST(MakeChangeChartText, JoinsTheTrimmedFieldsOfTheRecord) {
    testsupport::ChartSpec chart;
    // The leading blanks must vanish from the result; the fields not set here come from the
    // fixture's defaults, which the expected text spells out.
    chart.name = "  Doe,Jane";
    chart.place = "New York";
    chart.recordNo = 12;
    const std::string text = MakeChangeChartText(testsupport::MakeChartRecord(chart));
    // Field order and trailing separator: record number, name, date, time, zone, longitude,
    // latitude, place, each followed by "\".
    EXPECT_EQ(text,
              "change chart\\12\\Doe,Jane\\Jan 01, 1993\\00:00:00 AM GMT\\+00:00\\000W00'00\"\\"
              "51N30'00\"\\New York\\");
}

TEST(FindSuiteWindow, LooksUpTheThunderFormWithThatCaption) {
    Fixture f;
    f.transport.windows["suite"] = {"ThunderForm", "Van*Tor"};
    // Has the caption looked up below but another class, so a search by caption alone would
    // wrongly find it.
    f.transport.windows["other"] = {"OtherClass", "Astro"};
    EXPECT_EQ(f.link.FindSuiteWindow("Van*Tor"), "suite");
    EXPECT_EQ(f.link.FindSuiteWindow("Astro"), "");
    EXPECT_EQ(f.link.FindSuiteWindow("van*tor"), "");
    // Earlier lookups have already raised the counter, so the check compares with this value
    // rather than with zero.
    const int calls = f.transport.findCalls;
    // An empty title is not found, and the transport is not asked.
    EXPECT_EQ(f.link.FindSuiteWindow(""), "");
    EXPECT_EQ(f.transport.findCalls, calls);
}

TEST(IsSuiteRunning, TrueWithTheSuiteWindowElseTheTwoLineMessage) {
    Fixture f;
    // The lookup uses the host's title, while the message text and caption are constants that keep
    // naming Van*Tor.
    f.host.title = "My Suite";
    EXPECT_FALSE(f.link.IsSuiteRunning());
    ASSERT_EQ(f.reporter.boxes.size(), 1u);
    EXPECT_EQ(f.reporter.boxes[0].text,
              "Van*Tor must be running to be able to \nresave a rectified chart.\n");
    EXPECT_EQ(f.reporter.boxes[0].title, "Van*Tor Not Running");
    EXPECT_FALSE(f.reporter.boxes[0].question);

    f.transport.windows["suite"] = {"ThunderForm", "My Suite"};
    // The window is looked up afresh on each call, so a suite started after the first refusal is
    // found, and no second box appears.
    EXPECT_TRUE(f.link.IsSuiteRunning());
    EXPECT_EQ(f.reporter.boxes.size(), 1u);
}

TEST(ActivateSuite, ActivatesTheSuiteWindowWhenItExists) {
    Fixture f;
    // With no window registered the lookup gives an empty handle, and no activation is requested;
    // unlike IsSuiteRunning, this shows no message.
    f.link.ActivateSuite();
    EXPECT_TRUE(f.transport.requests.empty());
    f.transport.windows["suite"] = {"ThunderForm", "Van*Tor"};
    f.link.ActivateSuite();
    EXPECT_EQ(f.transport.requests, (std::vector<std::string>{"activate suite"}));
}

TEST(SuiteLink, WithoutABusEverythingIsQuiet) {
    Fixture f;
    f.transport.available = false;
    f.transport.echo = false;
    f.link.BroadcastToSuite(kRdiscReady);
    f.link.ActivateSuite();
    EXPECT_TRUE(f.transport.requests.empty());
}

TEST(SuiteLink, StopsReceivingWhenDestroyed) {
    chartdata::ChartState state;
    FakeTransport transport;
    testsupport::RecordingReporter reporter;
    NotingHost host(state);
    { SuiteLink link(transport, state, reporter, host); }
    // The receiver captures the link's `this`, so one left in the longer-lived transport would
    // call into a destroyed object on the next message.
    EXPECT_FALSE(transport.receiver);
}

}  // namespace
}  // namespace rdisc::suite
