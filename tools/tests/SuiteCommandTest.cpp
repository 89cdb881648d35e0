// rdisc-tool suite against itself and against the suite messages of a running program, on a
// private bus of this test process.

#include <gtest/gtest.h>

#include <QProcess>
#include <fstream>
#include <string>
#include <vector>

#include "chartdata/ChartState.h"
#include "platform/DBusTransport.h"
#include "platform/tests/DBusTestBus.h"
#include "suite/Protocol.h"
#include "suite/SuiteLink.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingHost.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::tools {
namespace {

using platform::test::Peer;
using platform::test::WaitUntil;

[[maybe_unused]] auto* const kBus =
    ::testing::AddGlobalTestEnvironment(new platform::test::PrivateBusEnvironment);

const QString kTool = QStringLiteral(RDISC_TOOL);

// Runs rdisc-tool to its end while this process keeps handling events; returns the exit code.
int RunTool(const QStringList& args, std::string* err = nullptr,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    Peer tool(kTool, args, env);
    WaitUntil([&] { return tool.Process().state() == QProcess::NotRunning; });
    if (err) *err = tool.Process().readAllStandardError().toStdString();
    return tool.Process().exitStatus() == QProcess::NormalExit ? tool.Process().exitCode() : -1;
}

// The suite messages of a running RDisc, recording what an rshow asks of the window.
struct RunningProgram : testsupport::RecordingHost {
    RunningProgram() { platform::test::App(); }

    platform::DBusTransport transport;
    chartdata::ChartState state;
    testsupport::RecordingReporter reporter;
    suite::SuiteLink link{transport, state, reporter, *this};
};

TEST(SuiteCommand, ARectifiedChartSavedByTheToolIsToldToTheSuiteAfterTheWrite) {
    testsupport::TempFolder folder;
    testsupport::ChartSpec chart;
    chart.date = "Mar 14, 1993";
    chart.time = "10:00:00 PM GMT";
    chart.jd1900 = 2449061.5 - 2.0 / 24 - 2415020.0;
    ASSERT_TRUE(testsupport::WriteChartsFolder(folder.Path(), {testsupport::MakeChartRecord(chart)},
                                               {{"Doe,Jane", 1}}, 0, 0));
    Peer listen(kTool, {"suite", "listen", "--count", "1"});
    ASSERT_TRUE(listen.WaitForLine("# listening"));
    const QString path = QString::fromStdString(folder.Path().string());
    // A step that fails writes nothing and tells nothing.
    EXPECT_EQ(RunTool({"rectify", "--steps", "2", "--save", "--chart", "7", path}), 1);
    std::string err;
    EXPECT_EQ(RunTool({"rectify", "--steps", "2", "--save", path}, &err), 0) << err;
    EXPECT_EQ(err, "") << "the bus was there";
    ASSERT_TRUE(WaitUntil([&] { return listen.Process().state() == QProcess::NotRunning; }))
        << listen.Diagnostics();
    const QStringList lines = listen.Lines();
    ASSERT_EQ(lines.size(), 2) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(
        "QuorinMSG: change chart\\1\\Doe,Jane\\Mar 15, 1993\\12:00:00 AM GMT\\+00:00\\")))
        << lines[1].toStdString();
}

TEST(SuiteCommand, ServeListenAndSendRoundTrip) {
    Peer serve(kTool, {"suite", "serve", "--title", "Test Suite"});
    ASSERT_TRUE(serve.WaitForLine("# serving Test Suite"));
    Peer listen(kTool, {"suite", "listen", "--count", "3"});
    ASSERT_TRUE(listen.WaitForLine("# listening"));

    std::string longText = "change chart\\7\\";
    while (longText.size() < 250) longText += static_cast<char>('a' + longText.size() % 26);
    EXPECT_EQ(RunTool({"suite", "send", "rdisc ready"}), 0);
    EXPECT_EQ(RunTool({"suite", "send", QString::fromStdString(longText)}), 0);
    EXPECT_EQ(RunTool({"suite", "send", "--message", "BROADMSG", "RSHOW\\Doe"}), 0);

    // Each message as the receiver reads it; the long text cut to its first 200 characters.
    const QStringList expected = {"QuorinMSG: rdisc ready",
                                  "QuorinMSG: " + QString::fromStdString(longText.substr(0, 200)),
                                  "BROADMSG: RSHOW\\Doe"};
    ASSERT_TRUE(WaitUntil([&] { return listen.Process().state() == QProcess::NotRunning; }));
    EXPECT_EQ(listen.Process().exitCode(), 0);  // ends after --count messages
    EXPECT_EQ(listen.Lines().mid(1), expected);
    ASSERT_TRUE(serve.WaitForLine(expected.back()));
    EXPECT_EQ(serve.Lines().mid(1), expected);
}

TEST(SuiteCommand, ServeIsTheSuiteWindowARunningProgramFinds) {
    RunningProgram rdisc;
    EXPECT_FALSE(rdisc.link.IsSuiteRunning());  // no suite yet: the message box
    Peer serve(kTool, {"suite", "serve"});
    ASSERT_TRUE(serve.WaitForLine("# serving Van*Tor"));  // the suite's default title
    EXPECT_TRUE(rdisc.link.IsSuiteRunning());
    EXPECT_EQ(rdisc.reporter.boxes.size(), 1u);
    rdisc.link.ActivateSuite();
    EXPECT_TRUE(serve.WaitForLine("# activate"));

    // The rectified chart handed back reaches the suite as the receiver reads it.
    rdisc.link.BroadcastToSuite("change chart\\3\\Doe,Jane\\");
    EXPECT_TRUE(serve.WaitForLine("QuorinMSG: change chart\\3\\Doe,Jane\\"));
}

TEST(SuiteCommand, ServeTakesTheSuiteTitleOfTheProgramFolder) {
    // RDisc looks for the suite's window by the title in the program folder's suite settings;
    // a served window of that folder carries it, by --folder or by RDISC_FOLDER.
    testsupport::TempFolder folder;
    std::ofstream(folder.Path() / "VANTOR.INI") << "[Vantor Window]\r\nTitle=Studio Suite\r\n";
    QProcessEnvironment byEnvironment = QProcessEnvironment::systemEnvironment();
    byEnvironment.insert("RDISC_FOLDER", QString::fromStdString(folder.Path().string()));
    struct Case {
        const char* name;
        QStringList args;
        QProcessEnvironment env;
    } cases[] = {
        {"--folder",
         {"suite", "serve", "--folder", QString::fromStdString(folder.Path().string())},
         QProcessEnvironment::systemEnvironment()},
        {"RDISC_FOLDER", {"suite", "serve"}, byEnvironment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningProgram rdisc;
        rdisc.title = "Studio Suite";
        EXPECT_FALSE(rdisc.link.IsSuiteRunning());
        Peer serve(kTool, c.args, c.env);
        ASSERT_TRUE(serve.WaitForLine("# serving Studio Suite")) << serve.Diagnostics();
        EXPECT_TRUE(rdisc.link.IsSuiteRunning());
    }
}

TEST(SuiteCommand, SendShowsAChartInARunningProgram) {
    RunningProgram rdisc;
    // The command line is UTF-8; the message carries the suite's single-byte text.
    EXPECT_EQ(RunTool({"suite", "send",
                       "rshow\\M\u00fcller,Anna\\Jun 21, 1975\\06:00:00 AM CET\\-01:00\\"
                       "013W24'00\"\\52N31'00\"\\Berlin"}),
              0);
    ASSERT_TRUE(WaitUntil([&] { return rdisc.calls.size() >= 2; }));
    EXPECT_EQ(rdisc.calls, (std::vector<std::string>{"compute 0", "show 0"}));
    EXPECT_EQ(rdisc.state.gChartFields[0], "M\xfcller,Anna");
    EXPECT_EQ(rdisc.state.Charts[0].DateText(), "Jun 21, 1975");
    EXPECT_EQ(rdisc.state.gChartFields[6], "Berlin");
}

TEST(SuiteCommand, WrongUseAndNoBusFailWithAMessage) {
    platform::test::App();
    QProcessEnvironment noBus = QProcessEnvironment::systemEnvironment();
    noBus.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/rdisc-test-bus");
    noBus.remove("DISPLAY");
    // Every wrong use is found before the bus is asked: without a bus it still says what is
    // wrong with the command line and ends with status 2.
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* error;  // part of the message on standard error
    } cases[] = {
        {"no action", {"suite"}, 2, "no action given"},
        {"unknown action", {"suite", "shout", "x"}, 2, "unknown action 'shout'"},
        {"send without text", {"suite", "send"}, 2, "send needs a TEXT"},
        {"send with two texts", {"suite", "send", "a", "b"}, 2, "send takes one TEXT"},
        {"listen with a text", {"suite", "listen", "a"}, 2, "listen takes no more words"},
        {"other message", {"suite", "send", "x", "--message", "OTHER"}, 2, "--message must be"},
        {"title for listen",
         {"suite", "listen", "--title", "T"},
         2,
         "--title does not belong to listen"},
        {"bad count", {"suite", "listen", "--count", "many"}, 2, "--count needs"},
        {"unknown option", {"suite", "listen", "--loud"}, 2, "unknown option --loud"},
        {"no bus", {"suite", "send", "rdisc ready"}, 1, "no D-Bus session bus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_EQ(RunTool(c.args, &err, noBus), c.status);
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_EQ(err.find("D-Bus") == std::string::npos, c.status == 2) << err;
    }
}

}  // namespace
}  // namespace rdisc::tools
