// The real rdisc ended by SIGTERM on a folder where its settings cannot be saved: it reports on
// standard error and ends at once, where a box would wait for an answer nobody gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <filesystem>
#include <fstream>

#include "platform/tests/DBusTestBus.h"
#include "shell/tests/TestFolder.h"
#include "testsupport/ChartFixtures.h"

namespace rdisc::shell::test {
namespace {

namespace fs = std::filesystem;
using platform::test::WaitUntil;

[[maybe_unused]] auto* const kBus =
    ::testing::AddGlobalTestEnvironment(new platform::test::PrivateBusEnvironment);

// Returns true when a file can still be made in `folder`.
bool Writable(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    const bool made = static_cast<bool>(std::ofstream(probe));
    fs::remove(probe);
    return made;
}

TEST(SignalEnd, ASettingsFileThatCannotBeSavedIsReportedAndTheProgramEndsAtOnce) {
    platform::test::App();
    testsupport::TempFolder temp;
    const fs::path folder = temp.Path() / "suite";
    fs::create_directory(folder);
    WriteTestCharts(folder, kLiveRecord);
    std::ofstream(folder / "RDISC.INI", std::ios::binary) << "[RDisc]\r\nKeep on Top=0\r\n";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // Permissions do not hold for the superuser: the folder is then mounted read-only in a
    // mount namespace of the program's own.
    const QString rdisc = RDISC_EXECUTABLE;
    QString program = rdisc;
    QStringList args = {"--folder", QString::fromStdString(folder.string())};
    if (Writable(folder)) {
        program = "unshare";
        args =
            QStringList{"-m",      "--propagation",
                        "private", "sh",
                        "-c",      "mount -o bind,ro \"$1\" \"$1\" && exec \"$0\" --folder \"$1\"",
                        rdisc,     QString::fromStdString(folder.string())};
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", QString::fromStdString(temp.Path().string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((temp.Path() / "config").string()));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    ASSERT_TRUE(process.waitForStarted());
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusMessage call = QDBusMessage::createMethodCall(
        "org.rdisc.Instance.RDisc", "/org/rdisc/Window", "org.rdisc.Window", "Caption");
    const auto answers = [&] {
        return QDBusReply<QString>(bus.call(call, QDBus::Block, platform::test::kWaitMs)).isValid();
    };
    const bool up = WaitUntil(answers, 20000);
    if (!up && program == "unshare") {
        process.kill();
        process.waitForFinished();
        GTEST_SKIP() << "no read-only folder can be made here: "
                     << process.readAllStandardError().toStdString();
    }
    ASSERT_TRUE(up) << process.readAllStandardError().toStdString();
    if (program != "unshare") {
        ASSERT_FALSE(Writable(folder)) << "the folder is read-only";
    }

    process.terminate();
    const bool ended = process.waitForFinished(platform::test::kWaitMs);
    if (!ended) process.kill();
    process.waitForFinished();
    const std::string err = process.readAllStandardError().toStdString();
    ASSERT_TRUE(ended) << "one SIGTERM ends it: " << err;
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1) << "the settings were not saved";
    // One report: the error, then the file, as two lines (no carriage return).
    const std::string ini = (folder / "RDISC.INI").string();
    const std::string where = "\nupdating " + ini + "\n";
    EXPECT_TRUE(err.find("rdisc: Read-only file system" + where) != std::string::npos ||
                err.find("rdisc: Permission denied" + where) != std::string::npos)
        << err;
    EXPECT_EQ(err.find('\r'), std::string::npos) << err;
    fs::permissions(folder, fs::perms::owner_all);
}

}  // namespace
}  // namespace rdisc::shell::test
