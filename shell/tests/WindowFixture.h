#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "shell/Program.h"
#include "shell/tests/TestFolder.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/FakeTransport.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::shell::test {

// Makes the one QApplication of the test process (offscreen).
inline QApplication& App() {
    static int argc = 1;
    static char name[] = "shell_window_test";
    static char* argv[] = {name, nullptr};
    // The tests never need a display, whatever the environment says.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Share of the picture's pixels that must be drawn (not white) for a wheel: a wheel's rings,
// lines and glyphs cover far more than this, an empty or failed picture none.
inline constexpr double kMinInkShare = 0.01;

// Returns the share of the pixels of `image` that are not white.
inline double InkShare(const QImage& image) {
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++ink;
        }
    }
    return static_cast<double>(ink) / (static_cast<double>(image.width()) * image.height());
}

// Returns the horizontal middle of the ink of `image` in its middle half of rows (below the
// chart holder's name in the top-left corner), pixels; −1 when that band holds no ink.
inline double InkMiddle(const QImage& image) {
    int left = image.width(), right = -1;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return right < 0 ? -1.0 : (left + right) / 2.0;
}

// Runs `step` once on the next modal widget other than `notThis` that opens, polling the event
// loop of whatever modal dialog is running. The poll belongs to `owner`.
inline void OnNextModal(QObject* owner, std::function<void(QWidget*)> step,
                        QWidget* notThis = nullptr) {
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step = std::move(step), notThis] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == notThis) return;
        timer->stop();
        timer->deleteLater();
        step(modal);
    });
    timer->start();
}

// The fake suite transport as the window's tests use it: the program does not hear its own
// broadcasts and may be started again on the same transport; the suite's window is on the
// desktop once ShowSuite() has put it there.
class WindowTransport : public testsupport::FakeTransport {
public:
    WindowTransport() {
        echo = false;
        claimsStay = false;
    }
    void ShowSuite() { windows["suite"] = {"ThunderForm", "Van*Tor"}; }
};

// A started program on a fresh test folder, its window at a fixed size.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        WriteTestCharts(folder.Path(), kLiveRecord);
    }
    void TearDown() override {
        if (program) program->Window().hide();
    }

    // Starts the program with `commandLine`; returns Start()'s result.
    bool StartProgram(const std::string& commandLine = {}) {
        StartOptions options;
        options.folder = folder.Path();
        options.commandLine = commandLine;
        options.reporter = &reporter;
        options.transport = &transport;
        program = std::make_unique<Program>(options);
        const bool started = program->Start();
        if (started) {
            program->Window().setGeometry(0, 0, 700, 500);
            QCoreApplication::processEvents();
        }
        return started;
    }
    ChartWindow& W() { return program->Window(); }
    ShellState& S() { return program->State(); }
    chartdata::ChartState& Charts() { return program->Services().Charts(); }
    render::RenderState& Render() { return program->Services().Render(); }

    // Clicks entry `index` of a visible command list.
    void ClickEntry(CommandList* list, int index) {
        QListWidgetItem* item = list->item(index);
        ASSERT_NE(item, nullptr);
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Opens the main menu and clicks entry `index`.
    void RunMenu(int index) {
        QTest::mouseClick(W().cmd, Qt::LeftButton);
        ClickEntry(W().List1, index);
    }
    // The texts of a list's entries, single-byte.
    static std::vector<std::string> Entries(const QListWidget* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i) out.push_back(ToAnsi(list->item(i)->text()));
        return out;
    }

    // The texts of every box shown so far, for failure messages.
    std::string Boxes() const {
        std::string out;
        for (const auto& b : reporter.boxes) out += "[" + b.title + "] " + b.text + "\n";
        return out;
    }

    testsupport::TempFolder folder;
    testsupport::RecordingReporter reporter;
    WindowTransport transport;
    std::unique_ptr<Program> program;
};

}  // namespace rdisc::shell::test
