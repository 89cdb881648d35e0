// What the window writes back to "\RDISC.INI" when it closes, as a user leaves it.
#include <QScreen>
#include <QWindow>
#include <fstream>
#include <iterator>
#include <string>

#include "chartdata/IniFile.h"
#include "shell/Messages.h"
#include "shell/ScreenFit.h"
#include "shell/tests/WindowFixture.h"

namespace rdisc::shell::test {
namespace {

// Runs the program on a settings file prepared in the fixture's folder, works its window by menu
// and list clicks, ends it and reads the stored values back as text. RDISC.INI, or a link in its
// place, has to be there before the start, because the settings are read then. The stored keys are
// looked up only once the program object is gone. The Menu constants are positions for RunMenu;
// the Option one is a row of List1.
constexpr int kDialMenu = 2;
constexpr int kRectifyMenu = 3;
constexpr int kHLoopMenu = 4;
constexpr int kOptionsMenu = 5;
constexpr int kCloseMenu = 7;
constexpr int kKeepOnTopOption = 1;

// WriteIni replaces the whole file, and Stored reads the file itself, not the program's state.
class SettingsWindowTest : public WindowTest {
protected:
    void WriteIni(const std::string& text) { std::ofstream(Ini(), std::ios::binary) << text; }
    std::filesystem::path Ini() const { return folder.Path() / "RDISC.INI"; }
    // Tests ask for section "Rdisc" where the file says "[RDisc]", so they rely on a lookup that
    // ignores case.
    std::string Stored(const char* section, const char* key) const {
        return chartdata::ReadIniString(section, key, Ini());
    }
    // Ends live mode, closes the window, then destroys the program, so that whatever is stored at
    // either point is in the file before Stored reads it. W() and S() need another start
    // afterwards.
    void Close() {
        W().HLoopStop();
        W().close();
        program.reset();
    }
};

TEST_F(SettingsWindowTest, AMaximisedWindowStoresItsNormalPlaceAndSize) {
    ASSERT_TRUE(StartProgram());
    W().setGeometry(40, 30, 640, 480);
    QCoreApplication::processEvents();
    // The place stored is the frame's, in twips: 15 a pixel at the offscreen screen's 96 dpi.
    ASSERT_EQ(W().screen()->logicalDotsPerInch(), 96.0);
    // Taken before maximising, which may change the margins. setGeometry places the client area,
    // so the frame begins a margin further left and up; without margins the stored values would be
    // 600, 450, 9600 and 7200.
    const QMargins m = W().windowHandle()->frameMargins();
    const auto twips = [](int pixels) { return std::to_string(pixels * 15); };
    W().showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(W().isMaximized());
    ASSERT_NE(W().geometry().size(), QSize(640, 480)) << "the platform gave the window no room";
    Close();
    EXPECT_EQ(Stored("RDisc Window", "Left"), twips(40 - m.left()));
    EXPECT_EQ(Stored("RDisc Window", "Top"), twips(30 - m.top()));
    EXPECT_EQ(Stored("RDisc Window", "Width"), twips(640 + m.left() + m.right()));
    EXPECT_EQ(Stored("RDisc Window", "Height"), twips(480 + m.top() + m.bottom()));
}

TEST_F(SettingsWindowTest, LeavingTheDialForAPanelKeepsTheStoredStyle) {
    // The dial is left for the Unequal wheel of the panel; the user chose the dial, so the
    // style stored before stays, as when the dial itself is closed.
    struct Case {
        const char* name;
        int menu;
    } cases[] = {{"Rectify", kRectifyMenu}, {"Hora*Loop", kHLoopMenu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni("[RDisc]\r\nWheel Style=2\r\n");
        ASSERT_TRUE(StartProgram());
        RunMenu(kDialMenu);
        // The flag must go on and then off again; otherwise a stored 2 could just mean that the
        // dial was never entered or left.
        ASSERT_TRUE(Render().dial.gDialToolsOpen);
        RunMenu(c.menu);
        ASSERT_FALSE(Render().dial.gDialToolsOpen);
        Close();
        EXPECT_EQ(Stored("Rdisc", "Wheel Style"), "2");
    }
    // A style the user picks afterwards is stored again.
    WriteIni("[RDisc]\r\nWheel Style=2\r\n");
    ASSERT_TRUE(StartProgram());
    RunMenu(kDialMenu);
    RunMenu(kRectifyMenu);
    // The old style is kept only until the user picks one: row 3 of the list is stored as 3 in
    // place of 2.
    RunMenu(0);
    ClickEntry(W().lstStyle, 3);
    Close();
    EXPECT_EQ(Stored("Rdisc", "Wheel Style"), "3");
}

TEST_F(SettingsWindowTest, TheIntervalIsWrittenAsItWasRead) {
    // 12.3 has no exact binary form. A float printed with nine digits gives 12.3000002, which the
    // text comparison would catch.
    WriteIni("[Hora*Loop]\r\nInterval=12.3\r\n");
    ASSERT_TRUE(StartProgram());
    RunMenu(kCloseMenu);
    program.reset();
    EXPECT_EQ(Stored("Hora*Loop", "Interval"), "12.3");
}

TEST_F(SettingsWindowTest, AnyStoredKeepOnTopButZeroIsOnAndCanBeTurnedOff) {
    WriteIni("[RDisc]\r\nKeep on Top=2\r\n");
    ASSERT_TRUE(StartProgram());
    // The stored 2 is taken in as 1, and one click then gives 0.
    EXPECT_EQ(S().gKeepOnTop, 1);
    RunMenu(kOptionsMenu);
    ClickEntry(W().List1, kKeepOnTopOption);
    EXPECT_EQ(S().gKeepOnTop, 0);
    EXPECT_FALSE(W().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Close();
    EXPECT_EQ(Stored("Rdisc", "Keep on Top"), "0");
}

TEST_F(SettingsWindowTest, TheSuitesTwipsPlaceTheWindowsFrame) {
    // As the suite's own folder holds it: 15 twips a pixel at 96 dpi.
    WriteIni("[RDisc Window]\r\nLeft=1500\r\nTop=750\r\nWidth=9000\r\nHeight=6750\r\n");
    // The fields go by position: folder, command line, reporter, transport.
    StartOptions options{folder.Path(), "", &reporter, &transport};
    program = std::make_unique<Program>(options);
    ASSERT_TRUE(program->Start());
    QCoreApplication::processEvents();
    ASSERT_EQ(W().screen()->logicalDotsPerInch(), 96.0);
    // 1500 / 15 = 100, 750 / 15 = 50, 9000 / 15 = 600 and 6750 / 15 = 450: whole pixels, so
    // nothing is lost on the way back to twips.
    EXPECT_EQ(W().frameGeometry(), QRect(100, 50, 600, 450));
    Close();
    EXPECT_EQ(Stored("RDisc Window", "Left"), "1500") << "written back as it was read";
    EXPECT_EQ(Stored("RDisc Window", "Top"), "750");
    EXPECT_EQ(Stored("RDisc Window", "Width"), "9000");
    EXPECT_EQ(Stored("RDisc Window", "Height"), "6750");
}

TEST_F(SettingsWindowTest, APlaceTooSmallForAWheelOpensAsAFirstStart) {
    // Pixels, as earlier versions of RDisc stored them: read as twips, 53 × 40 pixels.
    WriteIni("[RDisc Window]\r\nLeft=100\r\nTop=50\r\nWidth=800\r\nHeight=600\r\n");
    StartOptions options{folder.Path(), "", &reporter, &transport};
    program = std::make_unique<Program>(options);
    ASSERT_TRUE(program->Start());
    QCoreApplication::processEvents();
    // The whole frame is compared, so the stored Left and Top are given up along with the size.
    EXPECT_EQ(W().frameGeometry(), FirstStartFrame(W().screen()->availableGeometry()));
}

TEST_F(SettingsWindowTest, ALinkOutsideTheFolderIsReplacedAndThatIsSaidOnce) {
    testsupport::TempFolder outside;
    const std::filesystem::path victim = outside.Path() / "victim";
    std::ofstream(victim, std::ios::binary) << "[RDisc]\r\nKeep on Top=0\r\n";
    std::filesystem::create_symlink(victim, Ini());
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The reporter outlives the program, so the first run's box would otherwise be counted in
        // the second.
        reporter.boxes.clear();
        ASSERT_TRUE(StartProgram());
        EXPECT_EQ(S().gKeepOnTop, 0) << "the settings are read through the link";
        Close();
        std::string boxes;
        for (const auto& b : reporter.boxes) boxes += b.text + "\n";
        if (run == 1) {
            EXPECT_EQ(boxes, Ini().string() + std::string(msg::kSettingsLinkReplaced) +
                                 std::filesystem::canonical(victim).string() +
                                 std::string(msg::kSettingsLinkReplacedEnd) + "\n");
        } else {
            EXPECT_EQ(boxes, "") << "said once";
        }
        // From the first close on, the name holds a file of its own, which the second run reads;
        // hence no message then.
        EXPECT_FALSE(std::filesystem::is_symlink(Ini()));
        EXPECT_EQ(testsupport::ReadFileText(victim), "[RDisc]\r\nKeep on Top=0\r\n")
            << "the file outside is never written";
    }
}

}  // namespace
}  // namespace rdisc::shell::test
