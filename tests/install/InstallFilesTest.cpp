// The files installed beside the programs: the manual pages say what --help says, the bash
// completion offers what the commands take, and the desktop entry and the AppStream file pass
// their validators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/ChartFixtures.h"
#include "testsupport/RunTool.h"

namespace rdisc {
namespace {

namespace fs = std::filesystem;

using testsupport::ToolOutput;
using testsupport::ToolRun;

// Runs the built programs and compares what they print with the manual pages, the completion
// script and the desktop files in the source tree. Help output and troff pages go through the same
// extractors (OptionsIn, SwitchesIn, HouseSystemsIn), so the sets compared differ by content and
// not by layout. A page first passes ManText, which removes the troff escapes that would hide an
// option from the scanner, and then ManSections, which cuts it up by heading. Complete drives the
// completion function in a separate bash. The tests share no state except the compiled-in paths
// and version, and need bash, groff, desktop-file-validate and appstreamcli on the machine.
const fs::path kSource = RDISC_SOURCE_DIR;

// Makes one shell word of the text, even an empty one. The text must hold no single quote itself,
// as that would end the quoting early.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// A file that cannot be opened gives an empty text and no error here; the failure shows up in the
// caller's comparison.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the error stream apart, so that words of an error message are not read as options of the
// help.
ToolRun Help(const std::string& args) {
    return testsupport::RunTool(RDISC_TOOL, args, ToolOutput::Separately);
}

// Returns the words of `text` that begin with `lead` at the start of a line or after a blank,
// "[", "|" or ",", followed by a character `second` accepts, each up to the first character
// that is neither a letter nor "-".
template <typename Accept>
std::set<std::string> MarkedWords(const std::string& text, const std::string& lead, Accept second) {
    std::set<std::string> words;
    const auto isWordChar = [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '-';
    };
    // The search resumes one character after the last hit, so overlapping hits are seen and must
    // be refused below. With lead "-", the text "--house" hits at 0, where the next character "-"
    // is no lower-case letter, and at 1, where the character before is "-"; neither yields a word.
    for (std::size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1)) {
        // The start of the text counts as following a blank, which also avoids reading in front of
        // it.
        const char before = at == 0 ? ' ' : text[at - 1];
        const std::size_t start = at + lead.size();
        // The bounds test must stand before the call of `second`, since a lead at the very end of
        // the text has no character after it.
        if (std::string(" \t\n[|,").find(before) == std::string::npos || start >= text.size() ||
            !second(text[start])) {
            continue;
        }
        // Hyphens inside a word are kept, so "--png-compression" stays whole, while "]", "=" or a
        // digit ends it.
        std::size_t end = start;
        while (end < text.size() && isWordChar(text[end])) ++end;
        // The word is cut from `at`, not `start`, so the lead stays part of it.
        words.insert(text.substr(at, end - at));
    }
    return words;
}

// The cast matters: the character functions of <cctype> are undefined for a negative char, which a
// UTF-8 byte can be.
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }

// Returns the options ("--house", "-o") a text names.
std::set<std::string> OptionsIn(const std::string& text) {
    // Two passes are needed: the lead "--" finds the long options, and the lead "-" cannot return
    // them because their second character is a hyphen.
    std::set<std::string> options = MarkedWords(text, "--", IsLower);
    for (const std::string& shortForm : MarkedWords(text, "-", IsLower)) {
        // Only a hyphen and one letter make a short option; a longer word such as "-man" is
        // dropped.
        if (shortForm.size() == 2) options.insert(shortForm);
    }
    return options;
}

// Returns the start-up switches ("/Dial") a text names.
std::set<std::string> SwitchesIn(const std::string& text) {
    return MarkedWords(text, "/", IsUpper);
}

// Returns `text` with every `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Resumes behind the inserted text, so a replacement that contains `from` is not replaced
    // again. `from` must not be empty, or the loop would not end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A manual page as plain text: troff's "\\-" as "-", its font changes left out.
std::string ManText(const fs::path& page) {
    // The font changes have to go as well as the escaped hyphens: "\fB\-\-house\fR" becomes
    // "--house", whereas a remaining "\fB" would put a "B" before the hyphens and MarkedWords
    // would refuse the option.
    std::string text = Replaced(ReadFile(page), "\\-", "-");
    for (const char* font : {"\\fB", "\\fI", "\\fR", "\\fP"}) text = Replaced(text, font, "");
    return text;
}

// Returns the sections of a manual page by their heading: ".SH NAME" under "NAME", ".SS chart"
// under "chart".
std::map<std::string, std::string> ManSections(const std::string& text) {
    std::map<std::string, std::string> sections;
    std::string current;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Both heading macros are four characters long with their blank, so one substr(4) serves
        // both. A ".SS" heading ends the text of the ".SH" above it: the text under "chart" is not
        // part of "COMMANDS".
        if (line.rfind(".SH ", 0) == 0 || line.rfind(".SS ", 0) == 0) {
            current = line.substr(4);
            continue;
        }
        // Lines before the first heading gather under the empty name, and sections with the same
        // heading are joined.
        sections[current] += line + "\n";
    }
    return sections;
}

// Returns the command words of "rdisc-tool --help": the first word of each line of its command
// list.
std::vector<std::string> ToolCommands() {
    const std::string out = Help("--help").out;
    std::vector<std::string> names;
    const auto list = out.find("\ncommands:\n");
    // An empty list means the heading was not found; callers that loop over the commands would
    // then check nothing.
    if (list == std::string::npos) return names;
    // 11 is the length of "\ncommands:\n", so reading starts at the first command line.
    std::istringstream lines(out.substr(list + 11));
    // The list ends at the first line not indented by two blanks, such as an empty one.
    for (std::string line; std::getline(lines, line) && line.rfind("  ", 0) == 0;) {
        // For "  chart  text" the blank is found at 7, and 7 - 2 = 5 characters give "chart". A
        // line without a further blank yields its whole rest, and one indented deeper would yield
        // an empty name.
        names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return names;
}

// Returns the "CODE name" pairs of the house system table of a text: the lines that begin with
// blanks and a number, read as numbers each followed by a name.
std::set<std::string> HouseSystemsIn(const std::string& text) {
    std::set<std::string> pairs;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find_first_not_of(' ');
        // A number in the first column does not count: table lines are recognised by their indent.
        if (first == 0 || first == std::string::npos ||
            !std::isdigit(static_cast<unsigned char>(line[first]))) {
            continue;
        }
        std::istringstream words(line);
        std::string code, name;
        // One line may hold several columns, so it is read pair by pair until a pair is
        // incomplete.
        while (words >> code >> name) {
            // Drops pairs that are not a code and a name, as in running text that happens to begin
            // with a number. `name` is never empty here, so name[0] exists.
            if (std::all_of(code.begin(), code.end(),
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
                IsLower(name[0])) {
                pairs.insert(code.append(" ").append(name));
            }
        }
    }
    return pairs;
}

TEST(ToolManPage, ReadsOptionsAndSwitchesFromText) {
    // Besides the accepted forms, the sample holds three to refuse: "-05:00" has a digit after the
    // hyphen, "sign-house" a letter before it, and the last "--" no letter behind it.
    EXPECT_EQ(OptionsIn("usage: x [--house CODE|NAME] [-o FILE] -05:00 sign-house --\n"
                        "  -h, --help  print\n|--json,--x-y"),
              (std::set<std::string>{"--house", "-o", "-h", "--help", "--json", "--x-y"}));
    EXPECT_EQ(SwitchesIn("rdisc [/Dial | /Rectify|/HLoop] and/Not /lower"),
              (std::set<std::string>{"/Dial", "/Rectify", "/HLoop"}));
}

TEST(ToolManPage, ListsEveryCommandWithTheOptionsOfItsHelp) {
    const auto sections = ManSections(ManText(kSource / "docs/man/rdisc-tool.1"));
    const std::vector<std::string> commands = ToolCommands();
    ASSERT_FALSE(commands.empty());
    std::set<std::string> documented;
    // The page is read a second time because ManSections does not keep which chapter a ".SS"
    // heading stands in, and only those under COMMANDS are commands.
    std::istringstream lines(ManText(kSource / "docs/man/rdisc-tool.1"));
    std::string chapter;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH ", 0) == 0) chapter = line.substr(4);
        if (line.rfind(".SS ", 0) == 0 && chapter == "COMMANDS") documented.insert(line.substr(4));
    }
    // Compared as sets, so the page may list the commands in another order than the help.
    EXPECT_EQ(documented, std::set<std::string>(commands.begin(), commands.end()));
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const ToolRun help = Help(command + " --help");
        ASSERT_EQ(help.status, 0);
        // -h and --help are described once, for every command, under OPTIONS.
        std::set<std::string> fromHelp = OptionsIn(help.out);
        fromHelp.erase("-h");
        fromHelp.erase("--help");
        const auto section = sections.find(command);
        // Must be an ASSERT: the next line dereferences the iterator.
        ASSERT_NE(section, sections.end());
        EXPECT_EQ(OptionsIn(section->second), fromHelp) << help.out;
    }
    const std::set<std::string> general = OptionsIn(sections.at("OPTIONS"));
    EXPECT_EQ(general, (std::set<std::string>{"-h", "--help", "--version"}));
    // The general help names no "-h", unlike the page's OPTIONS section, so the two are checked
    // against separate sets.
    EXPECT_EQ(OptionsIn(Help("--help").out), (std::set<std::string>{"--help", "--version"}));
}

TEST(ToolManPage, ListsTheHouseSystemsOfTheChartHelp) {
    const auto sections = ManSections(ManText(kSource / "docs/man/rdisc-tool.1"));
    const std::set<std::string> fromHelp = HouseSystemsIn(Help("chart --help").out);
    // The fixed count also keeps the comparison below from passing with two empty sets.
    EXPECT_EQ(fromHelp.size(), 14U) << "fifteen codes, one without a name";
    EXPECT_EQ(HouseSystemsIn(sections.at("chart")), fromHelp);
}

TEST(ProgramManPage, ListsTheOptionsAndSwitchesOfItsHelp) {
    // rdisc answers --help without a display.
    const ToolRun help = testsupport::RunTool("env -u DISPLAY -u WAYLAND_DISPLAY " RDISC_EXECUTABLE,
                                              "--help", ToolOutput::Separately);
    ASSERT_EQ(help.status, 0) << help.err;
    const auto sections = ManSections(ManText(kSource / "docs/man/rdisc.1"));
    EXPECT_EQ(OptionsIn(sections.at("OPTIONS")), OptionsIn(help.out)) << help.out;
    EXPECT_EQ(SwitchesIn(sections.at("OPTIONS")), SwitchesIn(help.out)) << help.out;
    // Spelled out so that the comparison above cannot pass merely because both texts name no
    // switches.
    EXPECT_EQ(SwitchesIn(help.out), (std::set<std::string>{"/Dial", "/HLoop", "/Rectify"}));
    const ToolRun version = testsupport::RunTool(
        "env -u DISPLAY -u WAYLAND_DISPLAY " RDISC_EXECUTABLE, "--version", ToolOutput::Separately);
    EXPECT_EQ(version.out, "rdisc " RDISC_VERSION "\n");
}

TEST(ManPages, CarryTheVersionAndFormatWithoutWarnings) {
    for (const char* page : {"docs/man/rdisc.1", "docs/man/rdisc-tool.1"}) {
        SCOPED_TRACE(page);
        const std::string text = ReadFile(kSource / page);
        // The search includes both quotes, so a version that only begins with this one does not
        // match. It uses the raw page, before any troff clean-up.
        EXPECT_NE(text.find("\"RDisc " RDISC_VERSION "\""), std::string::npos)
            << "the .TH line names the program's version";
        // groff's warnings cover unknown macros, bad escapes and broken font changes.
        const ToolRun run =
            testsupport::RunTool("groff", "-man -ww -z " + Quote((kSource / page).string()));
        EXPECT_EQ(run.status, 0);
        // -z suppresses the formatted page, which would otherwise fill the output. The status
        // alone is not enough, since groff can warn and still return 0.
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(Help("--version").out, "rdisc-tool " RDISC_VERSION "\n");
}

// Returns what the bash completion offers for the command line `words` (the last one being
// completed), sorted.
std::set<std::string> Complete(const std::vector<std::string>& words) {
    // The "x" after the script becomes $0, so the tool's path is $1 and lands in COMP_WORDS[0], as
    // in a real completion. COMP_CWORD is the index of the last word: for "help", "s" there are
    // three arguments, and index 2 is "s".
    std::string args = "-c 'source " + (kSource / "tools/completion/rdisc-tool").string() +
                       "; COMP_WORDS=(\"${@:1}\"); COMP_CWORD=$(($# - 1)); _rdisc_tool; "
                       "printf \"%s\\n\" \"${COMPREPLY[@]}\"' x " +
                       Quote(RDISC_TOOL);
    // Quoting keeps an empty last word as an argument of its own; without it, completing after a
    // blank could not be tried.
    for (const std::string& w : words) args += " " + Quote(w);
    const ToolRun run = testsupport::RunTool("bash", args, ToolOutput::Separately);
    EXPECT_EQ(run.status, 0) << run.err;
    // The status is that of the final printf, so an error inside the completion function may show
    // only here.
    EXPECT_EQ(run.err, "");
    std::set<std::string> offered;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // With nothing to offer, printf still prints one empty line, which must not count as an
        // offer.
        if (!line.empty()) offered.insert(line);
    }
    return offered;
}

TEST(BashCompletion, OffersCommandsOptionsAndValues) {
    testsupport::TempFolder folder;
    // One folder beside two files lets the cases tell completion of folders from completion of
    // files.
    fs::create_directory(folder.Path() / "charts");
    for (const char* name : {"QRCHARTS.TMP", "QRCHTKEY.TMP"}) {
        std::ofstream(folder.Path() / name) << "x";
    }
    // The closing slash makes the completion look inside the folder and not for names that begin
    // like it.
    const std::string dir = folder.Path().string() + "/";
    using Set = std::set<std::string>;
    struct Case {
        const char* name;
        std::vector<std::string> words;
        Set offered;
    } cases[] = {
        {"commands",
         {""},
         {"chart", "demo-folder", "dump", "overlaps", "rectify", "render", "suite", "help",
          "--help", "--version"}},
        {"commands by their start", {"d"}, {"demo-folder", "dump"}},
        {"command after help", {"help", "s"}, {"suite"}},
        {"options of chart",
         {"chart", "--"},
         {"--folder", "--help", "--house", "--json", "--options"}},
        {"options after words", {"chart", "X", "--h"}, {"--help", "--house"}},
        {"house systems", {"chart", "--house", "s"}, {"solar-houses", "sign-house", "sripati"}},
        {"suite actions", {"suite", ""}, {"send", "listen", "serve"}},
        {"suite options", {"suite", "send", "--m"}, {"--message"}},
        // Each action offers the options of its own usage line.
        {"options of suite send", {"suite", "send", "--"}, {"--help", "--message"}},
        {"options of suite listen", {"suite", "listen", "--"}, {"--count", "--help"}},
        {"options of suite serve",
         {"suite", "serve", "--"},
         {"--count", "--folder", "--help", "--title"}},
        {"an action after an option's value",
         {"suite", "--title", "send", "listen", "--"},
         {"--count", "--help"}},
        {"suite messages", {"suite", "send", "--message", ""}, {"QuorinMSG", "BROADMSG"}},
        {"render formats", {"render", "--format", ""}, {"png", "svg", "pdf"}},
        {"render styles", {"render", "--style", "a"}, {"aries", "all"}},
        {"render compression", {"render", "--png-compression", ""}, {"fast", "small"}},
        {"overlaps styles", {"overlaps", "--style", "a"}, {"aries"}},
        {"rectify units", {"rectify", "--unit", ""}, {"hour", "minute", "second"}},
        {"folders to rectify", {"rectify", dir}, {dir + "charts"}},
        {"folders to check", {"overlaps", dir}, {dir + "charts"}},
        {"no guess for a number", {"chart", "--options", ""}, {}},
        {"files to dump", {"dump", dir + "QRCH"}, {dir + "QRCHARTS.TMP", dir + "QRCHTKEY.TMP"}},
        {"folders for the demo", {"demo-folder", dir}, {dir + "charts"}},
        {"folders after --folder", {"chart", "--folder", dir}, {dir + "charts"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Complete(c.words), c.offered);
    }
    // Every command's options are offered, as its help lists them.
    for (const std::string& command : ToolCommands()) {
        SCOPED_TRACE(command);
        std::set<std::string> longOptions;
        for (const std::string& option : OptionsIn(Help(command + " --help").out)) {
            // Short forms are left out because the word "--" completed below cannot begin "-h".
            if (option.rfind("--", 0) == 0) longOptions.insert(option);
        }
        EXPECT_EQ(Complete({command, "--"}), longOptions);
    }
}

TEST(DesktopFiles, PassTheirValidators) {
    const fs::path desktop = kSource / "shell/app/rdisc.desktop";
    const fs::path metainfo = kSource / "shell/app/org.rdisc.rdisc.metainfo.xml";
    // desktop-file-validate prints hints too; a clean entry prints nothing.
    const ToolRun entry = testsupport::RunTool("desktop-file-validate", Quote(desktop.string()));
    EXPECT_EQ(entry.status, 0) << entry.out;
    EXPECT_EQ(entry.out, "");
    const ToolRun appstream = testsupport::RunTool(
        "appstreamcli", "validate --no-net --pedantic " + Quote(metainfo.string()));
    // Validation runs with --no-net, so the result does not depend on a connection or on the pages
    // the file links to.
    EXPECT_EQ(appstream.status, 0) << appstream.out;
    EXPECT_NE(appstream.out.find("Validation was successful."), std::string::npos) << appstream.out;

    const std::string text = ReadFile(metainfo);
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">rdisc.desktop</launchable>"),
              std::string::npos)
        << "the metainfo names the installed desktop entry";
    EXPECT_NE(text.find("<release version=\"" RDISC_VERSION "\""), std::string::npos)
        << "the newest release is the program's version";
}

}  // namespace
}  // namespace rdisc
