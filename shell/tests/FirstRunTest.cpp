// The first start with no folder configured: the first-run dialog, the demo charts, a folder
// chosen by hand, and the next start that goes straight to the folder chosen.
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <functional>

#include "chartdata/ProgramFolder.h"
#include "demo/DemoFolderFiles.h"
#include "shell/FirstRun.h"
#include "shell/Messages.h"
#include "shell/ScreenFit.h"
#include "shell/tests/WindowFixture.h"
#include "testsupport/ScopedEnv.h"

namespace rdisc::shell::test {
namespace {

namespace fs = std::filesystem;
using testsupport::ScopedEnv;

// A user with a fresh home and XDG folders, no RDISC_FOLDER, and an executable (this test's)
// whose folder holds no suite files.
class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override { App(); }
    fs::path Home() const { return m_temp.Path() / "home"; }
    chartdata::UserFolders User() const { return chartdata::ProcessUserFolders(); }
    ChartWindow& W() { return program->Window(); }
    std::string Boxes() const {
        std::string out;
        for (const auto& b : reporter.boxes) out += b.text + "\n";
        return out;
    }

    // Starts the program on `folder` as main does; returns whether the window is shown.
    bool StartOn(const fs::path& folder) {
        StartOptions options{folder, "", &reporter, &transport};
        program = std::make_unique<Program>(options);
        const bool started = program->Start();
        if (started) {
            program->Window().setGeometry(0, 0, 600, 450);
            QCoreApplication::processEvents();
        }
        return started;
    }
    void TearDown() override {
        if (program) program->Window().hide();
    }

    testsupport::TempFolder m_temp;
    ScopedEnv m_home{"HOME", Home().c_str()};
    ScopedEnv m_config{"XDG_CONFIG_HOME", (Home() / "config").c_str()};
    ScopedEnv m_data{"XDG_DATA_HOME", (Home() / "data").c_str()};
    ScopedEnv m_folder{"RDISC_FOLDER", nullptr};
    testsupport::RecordingReporter reporter;
    WindowTransport transport;
    std::unique_ptr<Program> program;
    QObject m_polls;  // the modal-dialog polls of the test
};

TEST_F(FirstRunTest, TheDemoChartsOpenAndTheNextStartGoesStraightToThem) {
    QString title;
    OnNextModal(&m_polls, [&title](QWidget* modal) {
        auto* dialog = qobject_cast<FirstRunDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "the first-run dialog opens";
        title = dialog->windowTitle();
        for (QPushButton* b : {dialog->cmdChoose, dialog->cmdDemo, dialog->cmdQuit}) {
            EXPECT_FALSE(b->accessibleDescription().isEmpty()) << b->text().toStdString();
        }
        EXPECT_FALSE(dialog->accessibleDescription().isEmpty());
        const QString shots = qEnvironmentVariable("RDISC_SCREENSHOTS");
        if (!shots.isEmpty()) dialog->grab().save(shots + "/first-run.png");
        QTest::mouseClick(dialog->cmdDemo, Qt::LeftButton);
    });
    const fs::path folder = StartFolder({}, nullptr);
    EXPECT_EQ(ToAnsi(title), msg::kFirstRunTitle);
    ASSERT_EQ(folder, Home() / "data" / "rdisc" / "demo") << "the user's XDG data folder";
    EXPECT_TRUE(chartdata::HoldsSuiteFiles(folder));

    ASSERT_TRUE(StartOn(folder)) << Boxes();
    EXPECT_GE(W().lstCharts->count(), 10) << "the demo charts";
    EXPECT_GT(InkShare(W().Picture1->Composed()), kMinInkShare) << "a wheel is shown";
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
    program->Window().close();

    // The next start asks nothing: a dialog now would be a failure, and is closed at once.
    bool asked = false;
    OnNextModal(&m_polls, [&asked](QWidget* modal) {
        asked = true;
        modal->close();
    });
    EXPECT_EQ(StartFolder({}, nullptr), folder);
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_EQ(chartdata::ReadRememberedFolder(User()), folder);
}

TEST_F(FirstRunTest, AChosenFolderMustHoldTheSuitesFilesAndIsRemembered) {
    const fs::path empty = m_temp.Path() / "empty";
    const fs::path suite = m_temp.Path() / "suite";
    fs::create_directories(empty);
    fs::create_directories(suite);
    WriteTestCharts(suite, kLiveRecord);
    QString refusal;
    int chooserCalls = 0;
    OnNextModal(&m_polls, [&](QWidget* modal) {
        auto* dialog = qobject_cast<FirstRunDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // A cancelled chooser leaves the dialog open.
        const auto answer = [&chooserCalls](const fs::path& folder) {
            return [&chooserCalls, folder](QWidget*) {
                ++chooserCalls;
                return fs::path(folder);
            };
        };
        dialog->chooseFolder = answer({});
        dialog->cmdChoose->click();
        EXPECT_TRUE(dialog->isVisible());
        // A folder without the suite's files is refused with a message; the dialog stays.
        dialog->chooseFolder = answer(empty);
        OnNextModal(
            &m_polls,
            [&refusal](QWidget* box) {
                refusal = qobject_cast<QMessageBox*>(box)->text();
                box->close();
            },
            dialog);
        dialog->cmdChoose->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->chooseFolder = answer(suite);
        dialog->cmdChoose->click();
    });
    EXPECT_EQ(StartFolder({}, nullptr), suite);
    EXPECT_EQ(chooserCalls, 3);
    EXPECT_EQ(
        refusal,
        FromAnsi(std::string(msg::kNoSuiteFiles)).arg(QString::fromStdString(empty.string())));
    EXPECT_EQ(chartdata::ReadRememberedFolder(User()), suite);
    EXPECT_FALSE(fs::exists(Home() / "data" / "rdisc" / "demo")) << "no demo written";
}

TEST_F(FirstRunTest, QuitEndsAndAFolderGivenByTheUserIsNeverQuestioned) {
    OnNextModal(&m_polls, [](QWidget* modal) {
        auto* dialog = qobject_cast<FirstRunDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(StartFolder({}, nullptr), fs::path()) << "Escape quits";
    EXPECT_EQ(chartdata::ReadRememberedFolder(User()), fs::path()) << "nothing remembered";

    // A folder named on the command line or in RDISC_FOLDER is used as it is: no dialog, and
    // without charts the program's own message and end.
    bool asked = false;
    OnNextModal(&m_polls, [&asked](QWidget* modal) {
        asked = true;
        modal->close();
    });
    const fs::path nowhere = m_temp.Path() / "nowhere";
    EXPECT_EQ(StartFolder(nowhere, nullptr), nowhere);
    {
        const ScopedEnv env("RDISC_FOLDER", nowhere.c_str());
        EXPECT_EQ(StartFolder({}, nullptr), nowhere);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(StartOn(nowhere));
    ASSERT_FALSE(reporter.boxes.empty());
    EXPECT_EQ(reporter.boxes.back().text, msg::kNoCharts);
}

}  // namespace
}  // namespace rdisc::shell::test

namespace rdisc::shell::test {
namespace {

TEST_F(WindowTest, TheDemoFolderFirstOpensCentredAndNotOnTop) {
    testsupport::TempFolder demoFolder;
    ASSERT_TRUE(demo::WriteDemoFolder(demoFolder.Path(), reporter).empty());
    StartOptions options{demoFolder.Path(), "", &reporter, &transport};
    program = std::make_unique<Program>(options);
    ASSERT_TRUE(program->Start());
    QCoreApplication::processEvents();
    EXPECT_EQ(S().gKeepOnTop, 0);
    EXPECT_FALSE(W().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(W().frameGeometry(), FirstStartFrame(W().screen()->availableGeometry()));
    // A demo folder written again keeps the settings the user left in it.
    W().close();
    program.reset();
    const std::string left = testsupport::ReadFileText(demoFolder.Path() / "RDISC.INI");
    ASSERT_NE(left.find("Left="), std::string::npos);
    ASSERT_TRUE(demo::WriteDemoSettingsFiles(demoFolder.Path()).empty());
    EXPECT_EQ(testsupport::ReadFileText(demoFolder.Path() / "RDISC.INI"), left);
}

TEST(ScreenFit, MovesAndShrinksTheWindowSoItsFrameFits) {
    const QRect screen(0, 30, 1000, 700);  // a panel of 30 pixels at the top
    const QMargins frame(4, 28, 4, 4);     // a title bar and thin borders
    struct Case {
        const char* name;
        QRect client;
        QRect expected;
    } cases[] = {
        {"the whole screen: shrunk by the frame", {0, 0, 1000, 700}, {4, 58, 992, 668}},
        {"already inside: kept", {100, 100, 400, 300}, {100, 100, 400, 300}},
        {"off the right and bottom: moved back", {900, 600, 400, 300}, {596, 426, 400, 300}},
        {"off the left and top: moved in", {-50, -10, 400, 300}, {4, 58, 400, 300}},
        {"too wide only: narrowed", {10, 100, 2000, 300}, {4, 100, 992, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect got = FitClientInto(c.client, frame, screen);
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(screen.contains(got.marginsAdded(frame)));
    }
}

TEST_F(WindowTest, TheFirstWindowTakesMostOfTheScreenCentredWithItsFrame) {
    ASSERT_FALSE(std::filesystem::exists(folder.Path() / "RDISC.INI")) << "a first start";
    StartOptions options{folder.Path(), "", &reporter, &transport};
    program = std::make_unique<Program>(options);
    ASSERT_TRUE(program->Start());
    QCoreApplication::processEvents();
    const QRect available = W().screen()->availableGeometry();
    const QMargins frame = W().windowHandle()->frameMargins();
    EXPECT_FALSE(frame.isNull()) << "the offscreen platform draws a frame";
    EXPECT_TRUE(available.contains(W().frameGeometry()))
        << "frame " << W().frameGeometry().x() << "," << W().frameGeometry().y() << " "
        << W().frameGeometry().width() << "x" << W().frameGeometry().height();
    // 85 % of the free area each way, frame included, in the middle: the desktop stays usable.
    EXPECT_EQ(W().frameGeometry(), FirstStartFrame(available));
    EXPECT_EQ(W().frameGeometry().width(), static_cast<int>(available.width() * 0.85));
    EXPECT_EQ(W().frameGeometry().center(), available.center());
}

}  // namespace
}  // namespace rdisc::shell::test
