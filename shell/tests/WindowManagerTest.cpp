// The program's window under a real window manager (openbox inside a virtual X server): the
// place stored at the end is the place it opened at, run after run. Run by CTest through
// xvfb-run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QWindow>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "chartdata/IniFile.h"
#include "chartdata/Settings.h"
#include "shell/Program.h"
#include "shell/tests/TestFolder.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::shell::test {
namespace {

namespace fs = std::filesystem;

// Longest wait for the window manager and for a frame around the window (milliseconds); both
// take a fraction of a second, the margin is for loaded machines.
constexpr int kWaitMs = 15000;
constexpr int kRuns = 3;
// How long the window manager is given to handle a recreated window (milliseconds).
constexpr int kSettleMs = 500;

QApplication& XApp() {
    static int argc = 1;
    static char name[] = "shell_window_manager_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs the event loop until `done` or kWaitMs; returns done().
template <typename Done>
bool WaitFor(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < kWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// Lets the window manager answer what the window asked for: runs the event loop a while.
void Settle() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kSettleMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Starts openbox on the test's display and waits until it manages windows (its start-up
// command runs then). Returns false when it did not start.
bool StartOpenbox(QProcess& wm, const QString& openbox, const fs::path& readyFile) {
    wm.start(openbox,
             {"--sm-disable", "--startup", "touch " + QString::fromStdString(readyFile.string())});
    if (!wm.waitForStarted()) return false;
    return WaitFor([&] { return fs::exists(readyFile); });
}

TEST(WindowManager, TheWindowOpensWhereItWasClosedRunAfterRun) {
    QApplication& app = XApp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run this test under xvfb-run";
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (openbox.isEmpty()) {
        std::fprintf(stderr,
                     "\n*** WARNING: openbox is not installed, so the window's place is NOT tested "
                     "under a window manager (scripts/install-deps --test installs it) ***\n\n");
        GTEST_SKIP() << "openbox is not installed";
    }
    testsupport::TempFolder folder;
    WriteTestCharts(folder.Path(), kLiveRecord);
    QProcess wm;
    ASSERT_TRUE(StartOpenbox(wm, openbox, folder.Path() / "openbox-ready"));

    // A place well inside the screen, in twips as the suite writes it.
    const double dpi = app.primaryScreen()->logicalDotsPerInch();
    const QRect place(150, 120, 600, 450);
    const auto twips = [dpi](int pixels) {
        return std::to_string(chartdata::PixelsToTwips(pixels, dpi));
    };
    const fs::path ini = folder.Path() / "RDISC.INI";
    std::ofstream(ini, std::ios::binary)
        << "[RDisc Window]\r\nLeft=" << twips(place.x()) << "\r\nTop=" << twips(place.y())
        << "\r\nWidth=" << twips(place.width()) << "\r\nHeight=" << twips(place.height())
        << "\r\n[RDisc]\r\nKeep on Top=0\r\n";
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        testsupport::RecordingReporter reporter;
        {
            Program program(StartOptions{folder.Path(), "", &reporter, nullptr});
            ASSERT_TRUE(program.Start());
            ChartWindow& w = program.Window();
            // The manager has framed the window and the program has placed it again with the
            // frame's size known.
            const bool framed = WaitFor([&] {
                return w.windowHandle() != nullptr && !w.windowHandle()->frameMargins().isNull() &&
                       w.frameGeometry() == place;
            });
            const QMargins m = w.windowHandle()->frameMargins();
            EXPECT_TRUE(framed) << "frame " << w.frameGeometry().x() << "," << w.frameGeometry().y()
                                << " " << w.frameGeometry().width() << "x"
                                << w.frameGeometry().height() << ", margins " << m.left() << ","
                                << m.top() << "," << m.right() << "," << m.bottom();
            EXPECT_FALSE(m.isNull()) << "the window manager puts a frame around the window";
            if (run == 2) {
                // Keep on Top recreates the window: it comes back at its place.
                w.SetTopMost(true);
                Settle();
                w.SetTopMost(false);
                Settle();
                EXPECT_TRUE(WaitFor([&] {
                    return !w.windowHandle()->frameMargins().isNull() && w.frameGeometry() == place;
                })) << "after Keep on Top: frame "
                    << w.frameGeometry().x() << "," << w.frameGeometry().y();
            }
            program.ShutDownNotice(Program::EndedBy::System);
            w.hide();
        }
        EXPECT_EQ(chartdata::ReadIniString("RDisc Window", "Left", ini), twips(place.x()));
        EXPECT_EQ(chartdata::ReadIniString("RDisc Window", "Top", ini), twips(place.y()));
        EXPECT_EQ(chartdata::ReadIniString("RDisc Window", "Width", ini), twips(place.width()));
        EXPECT_EQ(chartdata::ReadIniString("RDisc Window", "Height", ini), twips(place.height()));
        EXPECT_TRUE(reporter.boxes.empty());
    }
    wm.terminate();
    if (!wm.waitForFinished(kWaitMs)) wm.kill();
}

}  // namespace
}  // namespace rdisc::shell::test
