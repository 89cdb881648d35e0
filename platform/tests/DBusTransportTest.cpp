/*
 * Tests the suite messages, window requests and single-instance check over a real session bus
 * private to this process. A Program joins a transport to a SuiteLink whose effects land in
 * recording objects, while a bare DBusTransport or a Peer child process plays the other side. Bus
 * messages arrive only while the event loop runs, so tests send, wait with a time limit, then
 * compare what was recorded. Requests to windows inside this process are direct calls and are
 * checked without waiting.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <string>
#include <vector>

#include "chartdata/ChartState.h"
#include "platform/DBusProtocol.h"
#include "platform/DBusTransport.h"
#include "platform/SingleInstance.h"
#include "platform/tests/DBusTestBus.h"
#include "suite/Messages.h"
#include "suite/Protocol.h"
#include "suite/SuiteLink.h"
#include "testsupport/RecordingHost.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::platform {
namespace {

using test::Peer;
using test::WaitUntil;

// Initialised before main, so the private bus is registered before the tests run and is up before
// the first of them connects. GoogleTest owns the object and deletes it.
[[maybe_unused]] auto* const kBus =
    ::testing::AddGlobalTestEnvironment(new test::PrivateBusEnvironment);

const QString kPeer = QStringLiteral(RDISC_DBUS_PEER);

// Collects every message a transport receives.
struct Inbox {
    struct Message {
        std::string name;
        std::string payload;
    };
    // The receiver keeps a pointer to this Inbox, so the Inbox must stay in place while messages
    // can arrive. It also takes the place of the transport's earlier receiver, such as a link's.
    explicit Inbox(suite::Transport& t) {
        t.SetReceiver([this](std::string_view name, std::string_view payload) {
            messages.push_back({std::string(name), std::string(payload)});
        });
    }
    // Compares with "at least", since one round of the event loop may deliver several messages.
    bool WaitFor(std::size_t count) {
        return WaitUntil([&] { return messages.size() >= count; });
    }
    std::vector<Message> messages;
};

// A program's side of the suite messages over its own bus connection.
struct Program {
    Program() { test::App(); }
    DBusTransport transport;
    chartdata::ChartState state;
    testsupport::RecordingReporter reporter;
    testsupport::RecordingHost host;  // records what an rshow asks of the window
    // Declared last because it takes references to the members above, which must be built before
    // it and destroyed after it.
    suite::SuiteLink link{transport, state, reporter, host};
};

// A window handler that records requests, for windows of the test process itself.
class RecordingWindow : public suite::WindowHandler {
public:
    explicit RecordingWindow(std::string caption) : m_caption(std::move(caption)) {}
    std::string Caption() const override { return m_caption; }
    void Activate() override { requests.push_back("activate"); }
    void Restore() override { requests.push_back("restore"); }
    std::vector<std::string> requests;

private:
    std::string m_caption;
};

TEST(DBusTransport, AnnouncementsReachEveryProgramIncludingTheSender) {
    Program rdisc;
    DBusTransport suiteSide;
    ASSERT_TRUE(rdisc.transport.Available()) << rdisc.transport.LastConnectError().toStdString();
    Inbox heard(suiteSide);
    rdisc.link.BroadcastToSuite(suite::kRdiscReady);
    rdisc.link.BroadcastToSuite(suite::kRdiscClose);
    ASSERT_TRUE(heard.WaitFor(2));
    EXPECT_EQ(heard.messages[0].name, "QuorinMSG");
    // The payload has the fixed message length however short the text is; ReceivedText gets the
    // text back out.
    EXPECT_EQ(heard.messages[0].payload.size(), suite::kMsgLength);
    EXPECT_EQ(suite::ReceivedText(heard.messages[0].payload), "rdisc ready");
    EXPECT_EQ(suite::ReceivedText(heard.messages[1].payload), "rdisc close");
    // The sender hears itself; its own texts are no commands, so nothing is drawn.
    Inbox own(rdisc.transport);
    rdisc.link.BroadcastToSuite(suite::kRdiscReady);
    EXPECT_TRUE(own.WaitFor(1));
    EXPECT_TRUE(rdisc.host.calls.empty());
}

TEST(DBusTransport, LongChangeChartTextArrivesAsItsFirst200Characters) {
    Program rdisc;
    DBusTransport suiteSide;
    Inbox heard(suiteSide);
    // The start is 15 characters long, so the filler begins with 'a' + 15, which is 'p', and runs
    // on through the alphabet. Neighbouring letters differ, so a shifted or lost character would
    // show in the comparison.
    std::string text = "change chart\\1\\";
    while (text.size() < 250) text += static_cast<char>('a' + text.size() % 26);
    rdisc.link.BroadcastToSuite(text);
    ASSERT_TRUE(heard.WaitFor(1));
    EXPECT_EQ(suite::ReceivedText(heard.messages[0].payload), text.substr(0, 200));
}

TEST(DBusTransport, RshowFromAnotherProgramFillsAndShowsSlot0) {
    Program rdisc;
    DBusTransport suiteSide;
    suite::MsgBuffer buffer;
    // The mixed case checks that the command word is recognised whatever its capitals.
    buffer.Put(
        "RsHoW\\Doe,Jane\\Mar 15, 1961\\02:30:00 PM EST\\+05:00\\074W00'23\"\\40N42'51\"\\"
        "New York");
    suiteSide.Broadcast(suite::kBroadMsg, buffer.Text());
    ASSERT_TRUE(WaitUntil([&] { return rdisc.host.calls.size() >= 2; }));
    EXPECT_EQ(rdisc.host.calls, (std::vector<std::string>{"compute 0", "show 0"}));
    EXPECT_EQ(rdisc.state.Charts[0].DateText(), "Mar 15, 1961");
    // Fields count from 0 after the command word: name, date, time, zone, longitude, latitude,
    // then place as 6.
    EXPECT_EQ(rdisc.state.gChartFields[6], "New York");
}

TEST(DBusTransport, HostileSignalsAreCutOrIgnored) {
    Program rdisc;
    // A plain connection, because Broadcast takes only a name and a text and could not send
    // missing, numeric or extra arguments.
    QDBusConnection raw = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "raw");
    ASSERT_TRUE(raw.isConnected());
    const auto signal = [&](const QVariantList& args) {
        QDBusMessage m = QDBusMessage::createSignal("/x", dbus::kSuiteInterface, "QuorinMSG");
        m.setArguments(args);
        raw.send(m);
    };
    signal({});                                             // no argument
    signal({42});                                           // not text
    signal({QByteArray(100000, 'r')});                      // far past 200 bytes
    signal({QByteArray("rshow\\A\0B\\Jan 01, 1993", 21)});  // zero byte inside
    signal({QStringLiteral("rshow\\M\u00fcller"), 7});      // string form, extra argument
    signal({QByteArray("done")});
    Inbox seen(rdisc.transport);  // replaces the link's receiver: see the raw payloads first
    // The signals are handed over only once this wait runs the event loop, so none was lost to the
    // receiver replaced above.
    ASSERT_TRUE(seen.WaitFor(6));
    // A missing or non-text argument still counts as a message, with an empty payload.
    EXPECT_EQ(seen.messages[0].payload, "");
    EXPECT_EQ(seen.messages[1].payload, "");
    // The transport passes the full length on; cutting is left to the link's handling of received
    // text.
    EXPECT_EQ(seen.messages[2].payload.size(), 100000u);
    EXPECT_EQ(seen.messages[4].payload, "rshow\\M\xfcller");

    // Handled by the link, each gives what the received-text rule says.
    for (const auto& m : seen.messages) rdisc.link.ReceiveMessage(m.payload);
    // Each accepted rshow makes two calls, compute and show, so two of them give 4; the other four
    // messages add none.
    EXPECT_EQ(rdisc.host.calls.size(), 4u);  // the zero-byte rshow and the string rshow
    EXPECT_EQ(rdisc.state.gChartFields[0], "M\xfcller");
    EXPECT_EQ(rdisc.state.gChartFields[1], "");
    // Qt keeps a named connection under its name until this call, even after the local object is
    // gone.
    QDBusConnection::disconnectFromBus("raw");
}

TEST(DBusTransport, FindsActivatesAndRestoresAnotherProgramsWindow) {
    Peer suiteWindow(kPeer, {"window", "ThunderForm", "Van*Tor"});
    // The peer prints this line only after registering its window, so the searches below cannot
    // run too early.
    ASSERT_TRUE(suiteWindow.WaitForLine("# ready minimized=1")) << suiteWindow.Diagnostics();
    Program rdisc;
    const suite::WindowHandle found = rdisc.transport.FindWindow("ThunderForm", "Van*Tor");
    ASSERT_FALSE(found.empty());
    // Captions must match exactly: one trailing space is enough to miss.
    EXPECT_TRUE(rdisc.transport.FindWindow("ThunderForm", "Van*Tor ").empty());
    EXPECT_TRUE(rdisc.transport.FindWindow("OtherForm", "Van*Tor").empty());

    EXPECT_TRUE(rdisc.link.IsSuiteRunning());
    rdisc.link.ActivateSuite();
    EXPECT_TRUE(suiteWindow.WaitForLine("# activate"));
    EXPECT_TRUE(rdisc.transport.RestoreWindow(found));
    // Printed after the peer's widget has handled the request, so the 0 shows its real state.
    EXPECT_TRUE(suiteWindow.WaitForLine("# restore minimized=0"));
    EXPECT_TRUE(rdisc.reporter.boxes.empty());

    // The same window is still there, but the link looks for the host's title, so it now reports
    // the suite as not running in one message box.
    rdisc.host.title = "Another Title";
    EXPECT_FALSE(rdisc.link.IsSuiteRunning());
    ASSERT_EQ(rdisc.reporter.boxes.size(), 1u);
    EXPECT_EQ(rdisc.reporter.boxes[0].text, suite::kSuiteNotRunningText);
    EXPECT_EQ(rdisc.reporter.boxes[0].title, suite::kSuiteNotRunningTitle);
}

TEST(DBusTransport, OwnWindowIsFoundAndServedWithoutTheBus) {
    Program rdisc;
    RecordingWindow own("Rota*Disc");
    ASSERT_TRUE(rdisc.transport.RegisterWindow(suite::kThunderForm, own));
    EXPECT_FALSE(rdisc.transport.RegisterWindow(suite::kThunderForm, own));  // one per program
    const suite::WindowHandle found = rdisc.transport.FindWindow("ThunderForm", "Rota*Disc");
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(rdisc.transport.ActivateWindow(found));
    EXPECT_EQ(own.requests, std::vector<std::string>{"activate"});
    rdisc.transport.UnregisterWindow(own);
    EXPECT_TRUE(rdisc.transport.FindWindow("ThunderForm", "Rota*Disc").empty());
}

TEST(DBusTransport, WindowsOfAnotherTransportInThisProcessAreServedDirectly) {
    // Two programs in one test process: requests between them must not wait for themselves.
    Program rdisc;
    DBusTransport suiteSide;
    RecordingWindow suiteWindow("Van*Tor");
    ASSERT_TRUE(suiteSide.RegisterWindow(suite::kThunderForm, suiteWindow));
    EXPECT_TRUE(rdisc.link.IsSuiteRunning());
    rdisc.link.ActivateSuite();
    EXPECT_EQ(suiteWindow.requests, std::vector<std::string>{"activate"});
    suiteSide.UnregisterWindow(suiteWindow);
    EXPECT_FALSE(rdisc.link.IsSuiteRunning());

    DBusTransport first;
    RecordingWindow firstWindow("Rota*Disc");
    // The check comes before the window is registered, as in a real start: the first claims the
    // instance name, and the second then finds a window to restore.
    ASSERT_EQ(CheckRDiscInstance(first), suite::InstanceCheck::First);
    ASSERT_TRUE(first.RegisterWindow(suite::kThunderForm, firstWindow));
    DBusTransport second;
    EXPECT_EQ(CheckRDiscInstance(second), suite::InstanceCheck::Duplicate);
    EXPECT_EQ(firstWindow.requests, (std::vector<std::string>{"restore", "activate"}));
}

TEST(SingleInstance, SecondStartRestoresTheFirstProgramsWindow) {
    Peer first(kPeer, {"first"});
    ASSERT_TRUE(first.WaitForLine("# ready minimized=1")) << first.Diagnostics();
    DBusTransport second;
    EXPECT_EQ(CheckRDiscInstance(second), suite::InstanceCheck::Duplicate);
    ASSERT_TRUE(first.WaitForLine("# activate"));
    const QStringList lines = first.Lines();
    // Restored from minimised first, then brought to the front.
    EXPECT_LT(lines.indexOf("# restore minimized=0"), lines.indexOf("# activate"));
    // indexOf gives -1 for a line that is absent, which would pass the order check above, so its
    // presence is checked separately.
    EXPECT_GE(lines.indexOf("# restore minimized=0"), 0);
}

TEST(SingleInstance, SecondProcessRestoresThisOneAndEnds) {
    test::App();
    DBusTransport first;
    ASSERT_EQ(CheckRDiscInstance(first), suite::InstanceCheck::First);
    RecordingWindow window("Rota*Disc");
    ASSERT_TRUE(first.RegisterWindow(suite::kThunderForm, window));
    Peer second(kPeer, {"second"});
    // This process keeps handling events meanwhile, so it can answer the second one's calls.
    ASSERT_TRUE(WaitUntil([&] { return second.Process().state() == QProcess::NotRunning; }));
    // The peer exits with 3 for Duplicate, 0 for First and 4 for NoBus. Diagnostics drains
    // standard error, but it is evaluated only on failure, so the silence check below still sees
    // any output.
    EXPECT_EQ(second.Process().exitCode(), 3) << second.Diagnostics();
    EXPECT_EQ(window.requests, (std::vector<std::string>{"restore", "activate"}));
    EXPECT_TRUE(second.Process().readAllStandardError().isEmpty());  // ends silently
}

TEST(SingleInstance, WithoutASessionBusTheProgramRunsAndSaysSoOnce) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the child gets this unreachable address; the test process stays on its private bus.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/rdisc-test-bus");
    env.remove("DISPLAY");
    Peer alone(kPeer, {"second", "twice"}, env);
    QProcess& p = alone.Process();
    ASSERT_TRUE(WaitUntil([&] { return p.state() == QProcess::NotRunning; }));
    EXPECT_EQ(p.exitCode(), 4);
    // Compared whole: "twice" opens two transports without a bus, and a second note would make the
    // text longer.
    EXPECT_EQ(p.readAllStandardError().toStdString(), std::string(suite::kNoSessionBusNote));
}

}  // namespace
}  // namespace rdisc::platform
