// Every rdisc-tool command by one convention: -h and --help print the help on standard output,
// end with status 0 and touch nothing; a wrong use prints its usage on standard error and ends
// with status 2; a failure of the work prints one line naming the fault and ends with status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/tests/DBusTestBus.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RunTool.h"

namespace rdisc::tools {
namespace {

namespace fs = std::filesystem;

using testsupport::ToolOutput;
using testsupport::ToolRun;

// Registered from a namespace-scope initializer so that googletest knows the environment before
// its run begins. Googletest takes ownership of the object, so nothing here deletes it; the
// variable only gives the call a place to run. Commands started without an env prefix inherit this
// process's environment, and the row "suite send" needs a bus there to end with status 0.
[[maybe_unused]] auto* const kBus =
    ::testing::AddGlobalTestEnvironment(new platform::test::PrivateBusEnvironment);

// A bus address where no bus listens: a command that asks the bus before it checks its words
// fails with a D-Bus message instead of its usage.
constexpr char kNoBus[] = "env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/rdisc-test-bus ";

// Single quotes make the shell take blanks and $ in a path literally. Nothing is escaped, so the
// path itself must hold no single quote.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Searching backwards from position 0 can match only at index 0, so the rest of the text is not
// scanned. An empty start matches any text.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// Throws when the folder does not exist, so a command that removed its working folder would fail
// the test too.
bool IsEmptyFolder(const fs::path& folder) { return fs::is_empty(folder); }

// Runs rdisc-tool with `args` (quoted for the shell) in the empty folder `cwd`, with `env` (an
// "env …" prefix or "") before it; the two streams are kept apart.
ToolRun RunIn(const fs::path& cwd, const std::string& args, const std::string& env = "") {
    // The && keeps the tool from running in the wrong folder when cd fails. The prefix stands
    // after cd, directly before the tool, and must end with a blank because none is added here:
    // "cd '/tmp/x' && env NAME=value rdisc-tool".
    return testsupport::RunTool("cd " + Quote(cwd) + " && " + env + RDISC_TOOL, args,
                                ToolOutput::Separately);
}

// Returns the command words listed by "rdisc-tool --help".
std::vector<std::string> ListedCommands() {
    // The exit status is not checked here. If the help fails or its heading is gone, the list
    // comes back empty and the caller's comparison with the expected names reports it.
    const ToolRun run = testsupport::RunTool(RDISC_TOOL, "--help", ToolOutput::Separately);
    std::vector<std::string> names;
    // The newlines on both sides let only a whole line "commands:" match, not the word inside a
    // sentence.
    const auto start = run.out.find("\ncommands:\n");
    if (start == std::string::npos) return names;
    // 11 is the length of the heading searched for: nine characters of "commands:" and a newline
    // on either side. A changed heading needs a changed number.
    std::size_t at = start + 11;
    // The list ends at the first line that is not indented by two blanks, or at the end of the
    // text.
    while (at < run.out.size() && StartsWith(run.out.substr(at), "  ")) {
        // The name runs from behind the indent to the next blank. In "  chart  ..." with at = 0
        // that blank is at 7, so five characters from index 2 are taken: "chart".
        const auto end = run.out.find(' ', at + 2);
        names.push_back(run.out.substr(at + 2, end - at - 2));
        at = run.out.find('\n', at) + 1;
    }
    return names;
}

// Separates what is costly from what must be fresh: one demo folder, made by the tool itself,
// serves the whole suite, while each test gets its own working folder. Commands run inside that
// working folder, so a file they write under a relative name shows up there.
class CommandConvention : public ::testing::Test {
protected:
    // The folder object must exist before Demo() is called, as both path helpers go through the
    // pointer. If demo-folder fails, the assertion leaves this function at once and the plain file
    // is not written.
    static void SetUpTestSuite() {
        s_folders = new testsupport::TempFolder;
        const ToolRun run = testsupport::RunTool(RDISC_TOOL, "demo-folder " + Quote(Demo()));
        ASSERT_EQ(run.status, 0) << run.out;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before any command reads the file.
        std::ofstream(s_folders->Path() / "plain-file") << "not a folder";
    }
    static void TearDownTestSuite() {
        delete s_folders;
        s_folders = nullptr;
    }
    static fs::path Demo() { return s_folders->Path() / "demo"; }
    static fs::path PlainFile() { return s_folders->Path() / "plain-file"; }

    // Replaces {demo} and {file} in `args` by the demo folder and a plain file.
    static std::string Expand(std::string args) {
        // The element type of the list is deduced from the first pair, which is why only that one
        // spells it out.
        for (const auto& [key, value] :
             {std::pair<std::string, std::string>{"{demo}", Quote(Demo())},
              {"{file}", Quote(PlainFile())}}) {
            // Searches from the start again after each replacement, so a repeated key as in
            // "render {demo} {demo}" is replaced twice. The loop ends only because the inserted
            // path does not contain the key. Text behind a key joins the quoted path into one
            // shell word: {file}/demo becomes '/tmp/x/plain-file'/demo.
            for (auto at = args.find(key); at != std::string::npos; at = args.find(key)) {
                args.replace(at, key.size(), value);
            }
        }
        return args;
    }

    // Googletest builds a new fixture object for each test, so this folder is new per test, but
    // the rows of one test share it.
    testsupport::TempFolder m_cwd;

private:
    // Static because the suite's set-up runs before any fixture object exists, and a pointer so
    // that the folder lives just from set-up to tear-down.
    static testsupport::TempFolder* s_folders;
};

testsupport::TempFolder* CommandConvention::s_folders = nullptr;

// Help and Done both mean status 0. They are kept apart because Help also fixes how standard
// output starts and demands an untouched working folder.
enum class Outcome { Help, Done, WrongUse, Failed };

// Runs the rows in order against one demo folder. Only the working folder is emptied between rows;
// a picture written into {demo} stays for the rows after it.
TEST_F(CommandConvention, ExitStatusOfEveryUse) {
    // The inner quotes keep the date, with its blanks and comma, one word for the tool. Rows
    // append options to this complete, valid use, so a refusal comes from the appended part.
    const std::string chart = "chart X 'Jan 01, 2000' 10:00 GMT 000W00 51N30 P";
    struct Case {
        std::string name;
        // Shell text, not a list of words: quotes group words and the placeholders are expanded
        // just before the run.
        std::string args;
        Outcome outcome;
    } cases[] = {
        {"no command", "", Outcome::WrongUse},
        {"unknown command", "shout", Outcome::WrongUse},
        {"help", "--help", Outcome::Help},
        {"help, short", "-h", Outcome::Help},
        {"help, word", "help", Outcome::Help},
        {"help of a command", "help chart", Outcome::Help},
        {"help of no command", "help shout", Outcome::WrongUse},

        {"chart", chart, Outcome::Done},
        {"chart, options after the words", chart + " --house koch --json", Outcome::Done},
        {"chart, help after the words", chart + " -h", Outcome::Help},
        {"chart, help before a wrong option", "chart --loud --help", Outcome::Help},
        {"chart, a negative zone offset is a word",
         "chart X 'Jan 01, 2000' 10:00 -01:00 000W00 51N30 P", Outcome::Done},
        {"chart, too few words", "chart X", Outcome::WrongUse},
        {"chart, unknown option", chart + " --loud", Outcome::WrongUse},
        {"chart, unknown short option", chart + " -q", Outcome::WrongUse},
        {"chart, option without its value", chart + " --house", Outcome::WrongUse},
        {"chart, flag with a value", chart + " --json=yes", Outcome::WrongUse},
        {"chart, unknown house system", chart + " --house 99", Outcome::WrongUse},
        {"chart, in a program folder", chart + " --folder {demo}", Outcome::Done},
        {"chart, an empty folder option", chart + " --folder=", Outcome::WrongUse},
        {"chart, no such folder", chart + " --folder {demo}/missing", Outcome::Failed},
        {"chart, latitude out of range", "chart X 'Jan 01, 2000' 10:00 GMT 000W00 99N30 P",
         Outcome::Failed},

        {"dump", "dump {demo}/QRCHTKEY.TMP", Outcome::Done},
        {"dump, help", "dump -h", Outcome::Help},
        {"dump, no file", "dump", Outcome::WrongUse},
        {"dump, no file after --json", "dump --json", Outcome::WrongUse},
        {"dump, unknown option", "dump --loud {demo}/QRCHTKEY.TMP", Outcome::WrongUse},
        {"dump, a file named -h after --", "dump -- -h", Outcome::Failed},
        {"dump, missing file", "dump {demo}/MISSING.TMP", Outcome::Failed},
        {"dump, a file of no known kind", "dump {file}", Outcome::Failed},

        {"demo-folder", "demo-folder demo", Outcome::Done},
        {"demo-folder, help", "demo-folder -h", Outcome::Help},
        {"demo-folder, long help", "demo-folder --help", Outcome::Help},
        {"demo-folder, no folder", "demo-folder", Outcome::WrongUse},
        {"demo-folder, two folders", "demo-folder a b", Outcome::WrongUse},
        {"demo-folder, unknown option", "demo-folder --loud a", Outcome::WrongUse},
        {"demo-folder, a folder inside a file", "demo-folder {file}/demo", Outcome::Failed},

        {"overlaps", "overlaps --chart 1 --style 0 --size 800x600 {demo}", Outcome::Done},
        {"overlaps, help", "overlaps -h", Outcome::Help},
        {"overlaps, unknown style", "overlaps --style tiny {demo}", Outcome::WrongUse},
        {"overlaps, unknown size", "overlaps --size 0x0 {demo}", Outcome::WrongUse},
        {"overlaps, two folders", "overlaps a b", Outcome::WrongUse},
        {"overlaps, no charts in the folder", "overlaps {file}", Outcome::Failed},
        {"overlaps, chart 0", "overlaps --chart 0 {demo}", Outcome::WrongUse},
        {"overlaps, a chart the key file lists not", "overlaps --chart 99 {demo}", Outcome::Failed},

        {"rectify", "rectify --steps 2 {demo}", Outcome::Done},
        {"rectify, help", "rectify -h", Outcome::Help},
        {"rectify, unknown unit", "rectify --unit day {demo}", Outcome::WrongUse},
        {"rectify, no steps", "rectify --steps 0 {demo}", Outcome::WrongUse},
        {"rectify, unknown chart", "rectify --chart 999 {demo}", Outcome::Failed},
        {"rectify, no charts in the folder", "rectify {file}", Outcome::Failed},
        {"chart, a fraction of a second", "chart X 'Jan 01, 2000' 12:00:30.5 GMT 000W00 51N30 P",
         Outcome::WrongUse},

        {"render", "render --size 64x48 -o {demo}/wheel.png {demo}", Outcome::Done},
        {"render, help", "render -h", Outcome::Help},
        {"render, help after a wrong style", "render --style 9 --help", Outcome::Help},
        {"render, unknown style", "render --style spiral {demo}", Outcome::WrongUse},
        {"render, two folders", "render {demo} {demo}", Outcome::WrongUse},
        {"render, a folder that is a file", "render {file}", Outcome::Failed},
        {"render, chart 0", "render --chart 0 {demo}", Outcome::WrongUse},
        {"render, a chart the key file lists not", "render --chart 99 {demo}", Outcome::Failed},
        {"render, an unknown picture type", "render -o wheel.gif {demo}", Outcome::WrongUse},
        {"render, several pictures into one file", "render --style all -o w.png {demo}",
         Outcome::WrongUse},

        {"render", "render -o wheel.png {demo}", Outcome::Done},
        {"render, help", "render -h", Outcome::Help},
        {"render, help before its folder", "render --help {demo}", Outcome::Help},
        {"render, unknown option", "render --loud {demo}", Outcome::WrongUse},
        {"render, unknown style", "render --style spiral {demo}", Outcome::WrongUse},
        {"render, a folder without charts", "render -o wheel.png {demo}/USER", Outcome::Failed},

        {"suite send", "suite send 'rdisc test'", Outcome::Done},
        {"suite, help", "suite -h", Outcome::Help},
        {"suite send, help", "suite send --help", Outcome::Help},
        {"suite, no action", "suite", Outcome::WrongUse},
        {"suite send, no text", "suite send", Outcome::WrongUse},
        {"suite listen, unknown option", "suite listen --loud", Outcome::WrongUse},
        {"suite serve, title and folder", "suite serve --title T --folder {demo}",
         Outcome::WrongUse},
        {"suite send, a folder", "suite send --folder {demo} x", Outcome::WrongUse},
        {"suite send, no bus", "suite send 'rdisc test'", Outcome::Failed},
    };
    for (const Case& c : cases) {
        // The checks below do not stop at a failure, so the row's name is attached to each
        // message.
        SCOPED_TRACE(c.name);
        // Wrong uses and the failing send run without a bus: they must never need one.
        const bool noBus = c.outcome == Outcome::WrongUse || c.name == "suite send, no bus";
        // The two rows "suite send" and "suite send, no bus" have the same arguments; only the
        // name compared above sends the second to the dead address. Renaming that row without
        // changing the comparison would run it with the ordinary bus.
        const ToolRun run = RunIn(m_cwd.Path(), Expand(c.args), noBus ? kNoBus : "");
        // Taken from the unexpanded arguments, so "dump {demo}/MISSING.TMP" gives "dump". Without
        // a blank, find returns npos and the whole text is the word.
        const std::string firstWord = c.args.substr(0, c.args.find(' '));
        switch (c.outcome) {
            case Outcome::Help:
                EXPECT_EQ(run.status, 0);
                EXPECT_TRUE(StartsWith(run.out, "usage: rdisc-tool")) << run.out;
                EXPECT_EQ(run.err, "");
                // Relies on the clearing at the end of the loop: a file left by an earlier row
                // would be blamed on this one.
                EXPECT_TRUE(IsEmptyFolder(m_cwd.Path())) << "help touches nothing";
                break;
            case Outcome::Done:
                // Neither standard output nor the working folder is checked here, since uses such
                // as "demo-folder demo" are meant to write into it.
                EXPECT_EQ(run.status, 0) << run.err;
                EXPECT_EQ(run.err, "");
                break;
            case Outcome::WrongUse:
                EXPECT_EQ(run.status, 2);
                EXPECT_EQ(run.out, "");
                // Only the program's name is required, because a use without a command has no
                // command word to name.
                EXPECT_TRUE(StartsWith(run.err, "rdisc-tool")) << run.err;
                // The leading newline demands that the usage starts a line of its own after the
                // line naming the fault.
                EXPECT_NE(run.err.find("\nusage: rdisc-tool"), std::string::npos) << run.err;
                EXPECT_EQ(run.err.find("D-Bus"), std::string::npos) << run.err;
                EXPECT_TRUE(IsEmptyFolder(m_cwd.Path())) << "a wrong use touches nothing";
                break;
            case Outcome::Failed:
                EXPECT_EQ(run.status, 1);
                EXPECT_EQ(run.out, "");
                // Stricter than for a wrong use: the command is named as well, so a missing dump
                // file must give "rdisc-tool dump: ...".
                EXPECT_TRUE(StartsWith(run.err, "rdisc-tool " + firstWord + ": ")) << run.err;
                EXPECT_EQ(run.err.find("usage:"), std::string::npos) << run.err;
                break;
        }
        // What a row that did its work wrote is cleared for the next.
        for (const auto& entry : fs::directory_iterator(m_cwd.Path())) fs::remove_all(entry);
    }
}

TEST_F(CommandConvention, ShortAndLongHelpAgree) {
    const std::vector<std::string> commands = ListedCommands();
    // A new command has to be added here. Being a set, it ignores the order in which the help
    // lists the commands.
    const std::set<std::string> expected{"chart",   "demo-folder", "dump", "overlaps",
                                         "rectify", "render",      "suite"};
    // Also guards the loop below, which would check nothing if the list were empty.
    EXPECT_EQ(std::set<std::string>(commands.begin(), commands.end()), expected);
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const ToolRun shortHelp = RunIn(m_cwd.Path(), command + " -h");
        const ToolRun longHelp = RunIn(m_cwd.Path(), command + " --help");
        // The third way to ask; its text and that of the long form are compared with the short
        // form's, so the content checks need only one of them.
        const ToolRun wordHelp = RunIn(m_cwd.Path(), "help " + command);
        EXPECT_EQ(shortHelp.status, 0);
        EXPECT_TRUE(StartsWith(shortHelp.out, "usage: rdisc-tool " + command)) << shortHelp.out;
        EXPECT_EQ(shortHelp.out, longHelp.out);
        EXPECT_EQ(shortHelp.out, wordHelp.out);
        EXPECT_NE(shortHelp.out.find("-h, --help"), std::string::npos) << shortHelp.out;
        EXPECT_NE(shortHelp.out.find("Exit status:"), std::string::npos) << shortHelp.out;
    }
    // Checked once at the end, as nothing is cleared between the commands: a file left by any of
    // them would still be here.
    EXPECT_TRUE(IsEmptyFolder(m_cwd.Path()));
}

}  // namespace
}  // namespace rdisc::tools
