// The real rdisc on Qt's offscreen platform, on a bus of its own, flooded with charts of a year no
// chart can be computed for: every one of them makes the calculation report. It must keep running
// and keep answering on the bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QProcess>

#include "platform/tests/DBusTestBus.h"
#include "shell/tests/TestFolder.h"

namespace rdisc::shell::test {
namespace {

using platform::test::WaitUntil;

[[maybe_unused]] auto* const kBus =
    ::testing::AddGlobalTestEnvironment(new platform::test::PrivateBusEnvironment);

constexpr int kCommands = 2500;

QDBusMessage Rshow(int i) {
    QDBusMessage signal =
        QDBusMessage::createSignal("/org/rdisc/Suite", "org.rdisc.Suite", "QuorinMSG");
    const std::string text =
        "rshow\\Flood " + std::to_string(i) +
        "\\Jan 01,50000\\12:00:00 PM GMT\\+00:00\\000W00'00\"\\51N30'00\"\\Greenwich";
    signal << QByteArray::fromStdString(text);
    return signal;
}

TEST(SuiteFloodProcess, TwoThousandFiveHundredRshowsOfAnUncomputableDateLeaveRDiscRunning) {
    platform::test::App();
    testsupport::TempFolder folder;
    WriteTestCharts(folder.Path(), kLiveRecord);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", QString::fromStdString(folder.Path().string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((folder.Path() / "config").string()));
    QProcess rdisc;
    rdisc.setProcessEnvironment(env);
    rdisc.start(RDISC_EXECUTABLE, {"--folder", QString::fromStdString(folder.Path().string())});
    ASSERT_TRUE(rdisc.waitForStarted());
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusMessage call = QDBusMessage::createMethodCall(
        "org.rdisc.Instance.RDisc", "/org/rdisc/Window", "org.rdisc.Window", "Caption");
    const auto answers = [&] {
        return QDBusReply<QString>(bus.call(call, QDBus::Block, platform::test::kWaitMs)).isValid();
    };
    ASSERT_TRUE(WaitUntil(answers)) << "rdisc is up";
    for (int i = 0; i < kCommands; ++i) ASSERT_TRUE(bus.send(Rshow(i)));
    // The window answers while the box of the first chart is open: its event loop runs. It may
    // first have to take the 2,500 signals off the bus, which on a loaded machine (or under the
    // sanitizers) takes longer than one call waits.
    constexpr int kFloodWaitMs = 60000;
    QDBusReply<QString> caption;
    const QDeadlineTimer deadline(kFloodWaitMs);
    do {
        caption = bus.call(call, QDBus::Block, platform::test::kWaitMs);
    } while (!caption.isValid() && rdisc.state() == QProcess::Running && !deadline.hasExpired());
    ASSERT_TRUE(caption.isValid()) << caption.error().message().toStdString();
    EXPECT_EQ(caption.value(), "Rota*Disc");
    EXPECT_EQ(rdisc.state(), QProcess::Running) << rdisc.readAllStandardError().toStdString();
    rdisc.terminate();
    if (!rdisc.waitForFinished(platform::test::kWaitMs)) rdisc.kill();
    rdisc.waitForFinished();
    EXPECT_EQ(rdisc.exitStatus(), QProcess::NormalExit) << "no crash";
}

}  // namespace
}  // namespace rdisc::shell::test
