// rdisc's command line: the parser, and the real program answering without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/DemoFolderFiles.h"
#include "shell/CommandLine.h"
#include "shell/Messages.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/RunTool.h"

namespace rdisc::shell {
namespace {

// Each row feeds one argument list, without the program's name, straight to ParseCommandLine and
// states the whole result, so a field that should stay untouched is checked too.
TEST(CommandLine, ParsesTheFolderAndKeepsTheSwitch) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string folder;
        // The words the parser does not take as options, joined by one blank in their given order:
        // {"/dial", "extra"} becomes "/dial extra".
        std::string switchText;
        bool help;
        bool version;
        // Empty when the line is accepted. For an unknown option the refused word follows the
        // message directly, and the words read before it stay in switchText: "/Dial --bogus" still
        // yields "/Dial".
        std::string error;
    } cases[] = {
        {"nothing", {}, "", "", false, false, ""},
        {"a switch alone", {"/Dial"}, "", "/Dial", false, false, ""},
        {"folder then switch", {"--folder", "/x y", "/HLoop"}, "/x y", "/HLoop", false, false, ""},
        {"folder with =",
         {"/Rectify", "--folder=rel/dir"},
         "rel/dir",
         "/Rectify",
         false,
         false,
         ""},
        {"other words are kept in order", {"/dial", "extra"}, "", "/dial extra", false, false, ""},
        {"-h", {"-h"}, "", "", true, false, ""},
        {"--help among others", {"/Dial", "--help"}, "", "/Dial", true, false, ""},
        {"--version", {"--version"}, "", "", false, true, ""},
        {"--folder without its folder",
         {"--folder"},
         "",
         "",
         false,
         false,
         std::string(msg::kFolderNeedsValue)},
        {"--folder= empty",
         {"--folder="},
         "",
         "",
         false,
         false,
         std::string(msg::kFolderNeedsValue)},
        {"an unknown -- option is a wrong use",
         {"/Dial", "--bogus"},
         "",
         "/Dial",
         false,
         false,
         std::string(msg::kUnknownOption) + "--bogus"},
        {"one dash and no dash keep the suite's rule: text for the switch",
         {"-x", "Dial"},
         "",
         "-x Dial",
         false,
         false,
         ""},
        {"after -- everything is text",
         {"--", "--help", "/Dial"},
         "",
         "--help /Dial",
         false,
         false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine got = ParseCommandLine(c.args);
        // Compared as written: "rel/dir" must come back relative, so the parser may not resolve it
        // against the working folder.
        EXPECT_EQ(got.folder.string(), c.folder);
        EXPECT_EQ(got.switchText, c.switchText);
        EXPECT_EQ(got.help, c.help);
        EXPECT_EQ(got.version, c.version);
        EXPECT_EQ(got.error, c.error);
    }
}

// NoDisplayText takes both values as arguments, so every combination can be tried without changing
// this process's environment.
TEST(CommandLine, SaysWhyThereIsNoDisplay) {
    struct Case {
        // Null stands for a variable that is not set; the first two rows require an empty value to
        // give the same text.
        const char* display;
        const char* wayland;
        std::string expected;
    } cases[] = {
        {nullptr, nullptr, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"", "", "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {":77", nullptr, "no display: cannot connect to DISPLAY :77"},
        {nullptr, "wayland-9", "no display: cannot connect to WAYLAND_DISPLAY wayland-9"},
        {":1", "wayland-0",
         "no display: cannot connect to DISPLAY :1 or WAYLAND_DISPLAY wayland-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NoDisplayText(c.display, c.wayland), c.expected);
    }
}

// Runs the real rdisc with no display at all (and no offscreen platform).
testsupport::ToolRun RunWithoutDisplay(
    const std::string& args,
    testsupport::ToolOutput output = testsupport::ToolOutput::OutAndErrors) {
    // env -u drops the variables for the child only. With QT_QPA_PLATFORM=offscreen inherited from
    // the test run, Qt would start without a display and the "no display" row could not end with
    // status 1.
    return testsupport::RunTool(
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + RDISC_EXECUTABLE,
        args, output);
}

TEST(CommandLine, TheProgramAnswersWithoutOpeningAWindow) {
    struct Case {
        const char* name;
        const char* args;
        // 0 for an answered question, 2 for a wrong use and 1 when the line is well formed but the
        // program cannot start.
        int status;
        std::string out;  // standard output and standard error together
    } cases[] = {
        {"--help", "--help", 0, UsageText()},
        {"-h", "-h /Dial", 0, UsageText()},
        {"--version", "--version", 0, VersionText()},
        {"a wrong use", "--folder", 2,
         "rdisc: " + std::string(msg::kFolderNeedsValue) + "\n" + UsageText()},
        {"an unknown option", "--bogus", 2,
         "rdisc: " + std::string(msg::kUnknownOption) + "--bogus\n" + UsageText()},
        {"no display", "/Dial", 1,
         "rdisc: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::ToolRun run = RunWithoutDisplay(c.args);
        EXPECT_EQ(run.status, c.status);
        // The whole output must match, so one stray warning from Qt or a second message fails the
        // row.
        EXPECT_EQ(run.out, c.out);
    }
    // Help goes to standard output, where a pager or a man-page tool reads it.
    EXPECT_EQ(RunWithoutDisplay("--help", testsupport::ToolOutput::OutOnly).out, UsageText());
    // The --version row compares the program with VersionText() itself; this pins the actual
    // wording, built from the version macro.
    EXPECT_EQ(VersionText(), "rdisc " RDISC_VERSION "\n");
}

// A folder named on the command line or by RDISC_FOLDER that is none is said in one line, before
// any display is needed.
TEST(CommandLine, ANamedFolderThatIsNoneIsSaidOnce) {
    testsupport::TempFolder temp;
    const std::string missing = (temp.Path() / "nonexistent").string();
    const std::string file = (temp.Path() / "hostname").string();
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before the program runs.
    std::ofstream(file) << "host\n";
    // Nothing can exist below a regular file, yet the row expects the "not a folder" message
    // rather than the "missing" one.
    const std::string inFile = file + "/charts";
    struct Case {
        const char* name;
        // Goes between env's own options and the executable, so a value that is not empty must end
        // with a blank.
        std::string env;
        std::string args;
        std::string out;
    } cases[] = {
        {"a folder that does not exist", "", "--folder '" + missing + "'",
         "rdisc: " + missing + std::string(msg::kFolderMissing) + "\n"},
        {"a regular file", "", "--folder='" + file + "' /Dial",
         "rdisc: " + file + std::string(msg::kFolderNotAFolder) + "\n"},
        {"a path through a regular file", "", "--folder '" + inFile + "'",
         "rdisc: " + inFile + std::string(msg::kFolderNotAFolder) + "\n"},
        {"RDISC_FOLDER", "RDISC_FOLDER='" + missing + "' ", "",
         "rdisc: " + missing + std::string(msg::kFolderMissing) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // RunWithoutDisplay has no place for a further variable, so the command is put together
        // here with the same three removed.
        const testsupport::ToolRun run = testsupport::RunTool(
            "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + c.env + RDISC_EXECUTABLE,
            c.args);
        // Status 1, not 2: the command line itself is well formed, only the folder it names is
        // unusable.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, c.out);
    }
    // Called in this process: an empty text means the folder has no problem, which is what lets
    // main go on.
    EXPECT_EQ(FolderProblem(temp.Path()), "") << "a folder is one";
}

TEST(CommandLine, AnUnreachableDisplayIsNamed) {
    // DISPLAY names a server expected not to exist. WAYLAND_DISPLAY is removed because the message
    // would otherwise name it as well.
    const testsupport::ToolRun run = testsupport::RunTool(
        std::string("env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97 ") + RDISC_EXECUTABLE,
        "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "rdisc: no display: cannot connect to DISPLAY :97\n");
}

// The start-up probe of the benchmarks reports the first wheel on screen and ends the program
// there, writing no settings into the program folder. The program runs on a bus of its own: on
// the tests' shared bus another test's rdisc would answer as the running instance.
TEST(CommandLine, TheStartupProbeEndsAtTheFirstWheel) {
    testsupport::TempFolder folder, home;
    testsupport::RecordingReporter reporter;
    // The rest needs a complete demo folder to start on, so a failure here ends the test at once.
    ASSERT_TRUE(demo::WriteDemoFolder(folder.Path(), reporter).empty());
    // Read before the run, as the reference for the unchanged settings checked at the end.
    const std::string demoSettings = testsupport::ReadFileText(folder.Path() / "RDISC.INI");
    // The offscreen platform lets the window open without a display, and the temporary HOME stands
    // in for that of whoever runs the tests. Separate streams let the probe's line be looked for
    // in the error output alone.
    const testsupport::ToolRun run = testsupport::RunTool(
        "dbus-run-session -- env QT_QPA_PLATFORM=offscreen RDISC_STARTUP_PROBE= XDG_CONFIG_HOME= "
        "XDG_DATA_HOME= HOME=" +
            home.Path().string() + " " + RDISC_EXECUTABLE,
        "--folder '" + folder.Path().string() + "'", testsupport::ToolOutput::Separately);
    EXPECT_EQ(run.status, 0) << run.err;
    // Only the fixed start of the line is searched for, since the time after it differs from run
    // to run.
    EXPECT_NE(run.err.find("rdisc: first wheel on screen after "), std::string::npos) << run.err;
    EXPECT_EQ(testsupport::ReadFileText(folder.Path() / "RDISC.INI"), demoSettings);
}

}  // namespace
}  // namespace rdisc::shell
