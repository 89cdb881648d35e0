#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace rdisc::platform::test {

// Starts a private D-Bus session daemon for the whole test process and points
// DBUS_SESSION_BUS_ADDRESS at it before anything connects, so tests running side by side never
// see each other's names and windows; child processes inherit the address.
class PrivateBusEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        ASSERT_NE(out, nullptr);
        char address[512] = {};
        char pid[64] = {};
        const bool read = std::fgets(address, sizeof address, out) != nullptr &&
                          std::fgets(pid, sizeof pid, out) != nullptr;
        pclose(out);
        ASSERT_TRUE(read) << "dbus-daemon did not start";
        std::string text(address);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        setenv("DBUS_SESSION_BUS_ADDRESS", text.c_str(), 1);
        m_pid = static_cast<pid_t>(std::atol(pid));
    }
    void TearDown() override {
        if (m_pid > 0) kill(m_pid, SIGTERM);
    }

private:
    pid_t m_pid = 0;
};

// Returns the process's QCoreApplication, made on first use.
inline QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "platform_dbus_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Longest wait for a message or a peer's answer in the tests, milliseconds.
inline constexpr int kWaitMs = 5000;

// Runs the event loop until `done` is true or `ms` milliseconds have passed; returns `done()`.
inline bool WaitUntil(const std::function<bool()>& done, int ms = kWaitMs) {
    App();
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

// A child process whose standard output the test reads line by line.
class Peer {
public:
    Peer(const QString& program, const QStringList& args,
         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        App();
        m_process.setProcessEnvironment(env);
        m_process.setProgram(program);
        m_process.setArguments(args);
        m_process.start();
    }
    ~Peer() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kWaitMs);
        }
    }

    // Waits until the peer has printed `line`; returns false on timeout.
    bool WaitForLine(const QString& line, int ms = kWaitMs) {
        return WaitUntil([&] { return Lines().contains(line); }, ms);
    }
    // Returns every line printed so far.
    QStringList Lines() {
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QProcess& Process() { return m_process; }
    // Returns the peer's state, exit code and standard error, for failure messages.
    std::string Diagnostics() {
        return "state " + std::to_string(m_process.state()) + ", exit " +
               std::to_string(m_process.exitCode()) +
               ", stderr: " + m_process.readAllStandardError().toStdString();
    }

private:
    QProcess m_process;
    QString m_out;
};

}  // namespace rdisc::platform::test
