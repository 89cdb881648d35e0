// File names of rendered charts and the progress report of long runs.
#include <gtest/gtest.h>
#include <sched.h>

#include "tools/BatchProgress.h"
#include "tools/RenderNames.h"

namespace rdisc::tools {
namespace {

TEST(RenderNames, SafeFileNames) {
    struct Case {
        const char* name;
        // A std::string, not a C string, so that a case can hold 56 zero bytes; a plain literal
        // would end at the first one.
        std::string holder;  // Windows-1252
        const char* file;    // UTF-8
    };
    // A run of blanks or control bytes gives one underscore, but each slash or backslash gives its
    // own: the blank, backslash and blank before "live" become three. Marks and blanks at either
    // end leave nothing behind. Some literals are split in two because a hex escape takes in every
    // hex digit after it, so "\x7F" followed by "end" would swallow the "e".
    const Case cases[] = {
        {"blanks inside and around", "  Moon   Landing  ", "Moon_Landing"},
        {"slash and backslash", "AC/DC \\ live", "AC_DC___live"},
        {"control characters count as blanks",
         "Tab\there\x01\x7F"
         "end",
         "Tab_here_end"},
        {"zero bytes of an empty record", std::string(56, '\0'), "unnamed"},
        {"nothing at all", "", "unnamed"},
        {"no hidden file or option", "..-.hidden", "hidden"},
        // A name starts at its first letter or digit: nothing Qt or a shell reads at the start.
        {"no resource path of Qt", ":evil", "evil"},
        {"no home folder of the shell", "~root/x", "root_x"},
        {"no comment, no expansion", "#=+$@!note", "note"},
        {"a mark after a blank", " \t:x", "x"},
        {"nothing but marks", ":~-.", "unnamed"},
        {"a digit may start it", "1st:", "1st:"},
        {"dots inside stay", "J. R. R.", "J._R._R."},
        {"Windows-1252 letters", "Ren\xE9 M\xFCller \x80",
         "Ren\xC3\xA9_M\xC3\xBCller_\xE2\x82\xAC"},
        {"C1 control codes of Windows-1252 that have none",
         "a\x81"
         "b",
         "a_b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SafeFileName(c.holder), c.file);
    }
    // A long name is cut at 100 bytes on a whole character: "é" is two bytes in UTF-8.
    std::string expected = "a";
    // The 61 input bytes would be 121 in UTF-8, so the limit applies to the converted name. The
    // leading "a" puts the limit inside a character: 1 + 49 * 2 = 99 bytes fit, and a 50th "é"
    // would make 101.
    for (int i = 0; i < 49; ++i) expected += "\xC3\xA9";
    const std::string cut = SafeFileName("a" + std::string(60, '\xE9'));
    EXPECT_EQ(cut, expected);
    EXPECT_LE(cut.size(), 100U);
}

TEST(RenderNames, PathsInAFolderAreJoinedAsText) {
    struct Case {
        const char* name;
        const char* folder;
        const char* file;
        const char* path;
    };
    const Case cases[] = {
        {"the current folder", ".", "a.png", "./a.png"},
        {"a folder ending in /", "/tmp/x/", "a.png", "/tmp/x/a.png"},
        {"a file name starting with ':' stays in its folder", "out", ":a.png", "out/:a.png"},
        {"a folder starting with ':' is a folder", ":out", "a.png", "./:out/a.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathInFolder(QString::fromUtf8(c.folder), QString::fromUtf8(c.file)),
                  QString::fromUtf8(c.path));
    }
    // Only a colon at the very start gets "./" before it; one further in leaves the path
    // unchanged.
    EXPECT_EQ(LiteralPath(QStringLiteral(":x.png")), QStringLiteral("./:x.png"));
    EXPECT_EQ(LiteralPath(QStringLiteral("x:.png")), QStringLiteral("x:.png"));
}

TEST(RenderNames, ChartFileNames) {
    EXPECT_EQ(
        ChartFileName("Moon Landing", 12, chartdata::StyleIndex::Dial, platform::ExportFormat::Svg)
            .toStdString(),
        "Moon_Landing-chart-12-dial.svg");
    // In the order of the StyleIndex values, since the loop casts 0 to 5 to that type; reordering
    // either side breaks the match.
    const char* styles[] = {"standard", "unequal", "aries", "european", "dial", "helio"};
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(StyleFileName(static_cast<chartdata::StyleIndex>(s)), styles[s]);
}

TEST(BatchProgress, QuietFirstSecondThenCountAndTimeLeft) {
    struct Step {
        std::size_t done;
        double elapsed;  // seconds since the run began
        const char* text;
    };
    struct Case {
        const char* name;
        bool terminal;
        std::vector<Step> steps;
        const char* finish;
    };
    // Time left is elapsed * remaining / done, rounded up: 50 of 100 after 1.2 s leaves 1.2 s,
    // shown as 2. The log line at 6.0 s is due because exactly five seconds have passed since the
    // one at 1.0 s.
    const Case cases[] = {
        {"short run shows nothing", false, {{1, 0.2, ""}, {4, 0.9, ""}}, ""},
        {"log lines at most every five seconds",
         false,
         {{10, 0.5, ""},
          {20, 1.0, "rendered 20 of 100, about 4 s left\n"},
          {30, 3.0, ""},
          {60, 6.0, "rendered 60 of 100, about 4 s left\n"}},
         "rendered 100 of 100 in 9.5 s\n"},
        {"terminal line rewritten in place",
         true,
         {{50, 1.2, "\rrendered 50 of 100, about 2 s left\x1b[K"},
          {51, 1.25, ""},
          {75, 1.5, "\rrendered 75 of 100, about 1 s left\x1b[K"}},
         "\rrendered 100 of 100 in 9.5 s\x1b[K\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, because Update holds text back according to when it last
        // returned some; the steps must therefore run in order of time.
        BatchProgress progress(100, c.terminal);
        for (const Step& s : c.steps) EXPECT_EQ(progress.Update(s.done, s.elapsed), s.text);
        // The short run also finishes at 9.5 s, yet returns nothing: Finish reports only when an
        // earlier Update has shown something.
        EXPECT_EQ(progress.Finish(100, 9.5), c.finish);
    }
}

TEST(BatchProgress, AvailableCpusFollowTheAffinityMask) {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The expected count is read from the running process, so the test also holds where only some
    // CPUs are allowed.
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_EQ(AvailableCpus(), CPU_COUNT(&set));
}

}  // namespace
}  // namespace rdisc::tools
