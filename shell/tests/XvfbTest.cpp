// Starts the real rdisc program on a test folder under a virtual X server and checks that the
// screen then shows a drawn wheel. Run by CTest through xvfb-run.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include "shell/tests/TestFolder.h"

namespace rdisc::shell::test {
namespace {

// How long the program may take to show its first wheel (milliseconds); it needs well under a
// second, the margin is for loaded machines.
constexpr int kStartTimeoutMs = 20000;
// A screen showing the wheel has its rings, lines and glyphs on at least this share of the
// pixels; the empty screen of the X server has none.
constexpr double kMinInkShare = 0.01;
// Crossings of dark runs along the horizontal line through the wheel's centre: at least the
// outer ring, the cusp ring and the inner rings on each side.
constexpr int kMinRingCrossings = 6;

double InkShare(const QImage& image) {
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 160) ++ink;
        }
    }
    return static_cast<double>(ink) / (static_cast<double>(image.width()) * image.height());
}

int DarkRunsOnRow(const QImage& image, int y) {
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = qGray(image.pixel(x, y)) < 160;
        if (dark && !inRun) ++runs;
        inRun = dark;
    }
    return runs;
}

TEST(XvfbTest, TheProgramShowsADrawnWheel) {
    static int argc = 1;
    static char name[] = "shell_xvfb_test";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run this test under xvfb-run";
    testsupport::TempFolder folder;
    WriteTestCharts(folder.Path(), kLiveRecord);

    QProcess rdisc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("RDISC_FOLDER", QString::fromStdString(folder.Path().string()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    rdisc.setProcessEnvironment(env);
    rdisc.start(RDISC_EXECUTABLE, {});
    ASSERT_TRUE(rdisc.waitForStarted());

    QImage shot;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kStartTimeoutMs && rdisc.state() == QProcess::Running) {
        QThread::msleep(250);
        shot = app.primaryScreen()->grabWindow(0).toImage();
        // The first pictures of a starting window may be taken before its last resize has
        // been painted: wait for the whole wheel, not just the first ink.
        if (InkShare(shot) > kMinInkShare &&
            DarkRunsOnRow(shot, shot.height() / 2) >= kMinRingCrossings) {
            break;
        }
    }
    const bool stillRunning = rdisc.state() == QProcess::Running;
    rdisc.kill();
    rdisc.waitForFinished();
    ASSERT_TRUE(stillRunning) << rdisc.readAllStandardError().toStdString();
    ASSERT_FALSE(shot.isNull());
    if (const char* out = std::getenv("RDISC_SCREENSHOT")) shot.save(out);
    EXPECT_GT(InkShare(shot), kMinInkShare);
    // Without settings the window fills the screen and the wheel's centre is at half its height.
    EXPECT_GE(DarkRunsOnRow(shot, shot.height() / 2), kMinRingCrossings);
}

// Not a check: writes the pictures of the user guide. Run by hand under xvfb-run with
// --gtest_also_run_disabled_tests, RDISC_DEMO naming a demo folder (rdisc-tool demo-folder) and
// RDISC_SCREENSHOTS the folder for the pictures.
TEST(XvfbTest, DISABLED_ScreenshotsOfEveryStyle) {
    static int argc = 1;
    static char name[] = "shell_xvfb_test";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const QString demo = qEnvironmentVariable("RDISC_DEMO");
    const QString out = qEnvironmentVariable("RDISC_SCREENSHOTS");
    ASSERT_FALSE(demo.isEmpty() || out.isEmpty());
    const char* names[] = {"standard", "unequal", "aries",   "european",
                           "dial",     "helio",   "rectify", "hloop"};
    const QStringList switches[] = {{}, {}, {}, {}, {"/Dial"}, {}, {"/Rectify"}, {"/HLoop"}};
    for (int style = 0; style < 8; ++style) {
        const std::filesystem::path ini = demo.toStdString() + "/RDISC.INI";
        std::filesystem::remove(ini);
        FILE* f = std::fopen(ini.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fprintf(f,
                     "[RDisc Window]\r\nLeft=0\r\nTop=0\r\nWidth=900\r\nHeight=620\r\n"
                     "[RDisc]\r\nWheel Style=%d\r\n",
                     style == 4 ? 0 : style);
        std::fclose(f);
        QProcess rdisc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("RDISC_FOLDER", demo);
        rdisc.setProcessEnvironment(env);
        rdisc.start(RDISC_EXECUTABLE, switches[style]);
        ASSERT_TRUE(rdisc.waitForStarted());
        QThread::msleep(2500);
        app.primaryScreen()
            ->grabWindow(0, 0, 0, 900, 620)
            .save(out + QString("/%1.png").arg(names[style]));
        rdisc.kill();
        rdisc.waitForFinished();
    }
}

}  // namespace
}  // namespace rdisc::shell::test
