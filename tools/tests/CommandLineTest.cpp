// The command-line reader every rdisc-tool command shares, and the house system names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/CommandLine.h"
#include "tools/HouseSystems.h"

namespace rdisc::tools {
namespace {

// Exercises the option reader and the house system lookup in-process, without starting the tool.
// Syntax describes a made-up command with two options that take values, one flag and one short
// form, and each parsed row gets a fresh CommandLine, so nothing carries over from the row before.
// When Parse gives nullopt the command may go on, and the tests then read back words, values and
// flags; otherwise it gives an exit status, and what it printed is compared in full. The house
// system test stands apart from this and maps texts to codes and codes back to keys.
CommandSyntax Syntax() {
    // The usage text is repeated word for word in the expected outputs of the tests below, with
    // its closing newline, because the help body or the "Try" line follows it directly. A change
    // here has to be made there too.
    return {"try",
            "usage: rdisc-tool try [--size WxH] [-o FILE] [--all] WORD...\n",
            "Tries things.\n",
            {"size", "output"},
            {"all"},
            {{'o', "output"}}};
}

TEST(CommandLine, ReadsOptionsAndWords) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> words;
        // An absent option and an empty value differ: without --size this is nullopt, while
        // "--size=" gives an empty string that counts as given.
        std::optional<std::string> size;
        std::optional<std::string> output;
        bool all;
    } cases[] = {
        {"words only", {"a", "b"}, {"a", "b"}, {}, {}, false},
        {"value apart", {"--size", "10x10", "a"}, {"a"}, "10x10", {}, false},
        {"value joined", {"a", "--size=10x10"}, {"a"}, "10x10", {}, false},
        {"empty value joined", {"--size=", "a"}, {"a"}, "", {}, false},
        {"last value wins", {"--size", "1x1", "--size", "2x2"}, {}, "2x2", {}, false},
        {"short form", {"-o", "x.png", "a"}, {"a"}, {}, "x.png", false},
        {"flag between words", {"a", "--all", "b"}, {"a", "b"}, {}, {}, true},
        {"a value that looks like an option", {"--output", "--all"}, {}, {}, "--all", false},
        {"negative numbers are words", {"-05:00", "-5"}, {"-05:00", "-5"}, {}, {}, false},
        {"a lone dash is a word", {"-"}, {"-"}, {}, {}, false},
        {"after -- everything is a word", {"--", "-h", "--all"}, {"-h", "--all"}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLine line(Syntax());
        // A failed ASSERT leaves the whole test, so the rows after it are not run; the checks
        // below would mean nothing after a parse that ended the command.
        ASSERT_EQ(line.Parse(c.args), std::nullopt);
        EXPECT_EQ(line.Positional(), c.words);
        EXPECT_EQ(line.Value("size"), c.size);
        EXPECT_EQ(line.Value("output"), c.output);
        // Has answers for options with values as well as for flags, and must agree with Value: an
        // empty value still counts as present.
        EXPECT_EQ(line.Has("output"), c.output.has_value());
        EXPECT_EQ(line.Has("all"), c.all);
    }
}

// Where Value gives the last of several values, Values gives them all in the order typed, whether
// written apart or joined. An option that was not given yields an empty list, not an error.
TEST(CommandLine, RepeatedValuesKeepTheirOrder) {
    CommandLine line(Syntax());
    ASSERT_EQ(line.Parse({"--size", "1x1", "a", "--size=2x2"}), std::nullopt);
    EXPECT_EQ(line.Values("size"), (std::vector<std::string>{"1x1", "2x2"}));
    EXPECT_TRUE(line.Values("output").empty());
}

TEST(CommandLine, HelpAndWrongUseEndTheCommand) {
    constexpr char kUsage[] = "usage: rdisc-tool try [--size WxH] [-o FILE] [--all] WORD...\n";
    constexpr char kTry[] = "Try 'rdisc-tool try --help'.\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Here -1 stands for "no exit status": Parse gave nullopt and the command goes on, as when
        // "-h" is taken as the value of --size.
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"help", {"--help"}, 0, std::string(kUsage) + "Tries things.\n", ""},
        {"short help among words",
         {"a", "-h", "b"},
         0,
         std::string(kUsage) + "Tries things.\n",
         ""},
        {"help wins over a wrong option",
         {"--loud", "--help"},
         0,
         std::string(kUsage) + "Tries things.\n",
         ""},
        {"help as a value is a value", {"--size", "-h"}, -1, "", ""},
        {"unknown option",
         {"--loud"},
         2,
         "",
         "rdisc-tool try: unknown option --loud\n" + std::string(kUsage) + kTry},
        {"unknown short option",
         {"-q"},
         2,
         "",
         "rdisc-tool try: unknown option -q\n" + std::string(kUsage) + kTry},
        {"missing value",
         {"a", "--size"},
         2,
         "",
         "rdisc-tool try: option --size needs a value\n" + std::string(kUsage) + kTry},
        {"flag with a value",
         {"--all=yes"},
         2,
         "",
         "rdisc-tool try: option --all takes no value\n" + std::string(kUsage) + kTry},
        {"first fault reported",
         {"--loud", "--quiet"},
         2,
         "",
         "rdisc-tool try: unknown option --loud\n" + std::string(kUsage) + kTry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLine line(Syntax());
        // Both captures must start before Parse prints and be fetched before the first EXPECT,
        // since fetching ends the capture and a failure message printed in between would be
        // swallowed into the compared text.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const std::optional<int> status = line.Parse(c.args);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status.value_or(-1), c.status);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, c.err);
    }
}

TEST(CommandLine, FailureAndUsageErrorStatuses) {
    const CommandLine line(Syntax());
    testing::internal::CaptureStderr();
    EXPECT_EQ(line.Failure("x.png: cannot be written"), kExitFailure);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "rdisc-tool try: x.png: cannot be written\n");
    // The earlier capture ended when its text was fetched, so a new one is needed, and it holds
    // the second message alone.
    testing::internal::CaptureStderr();
    EXPECT_EQ(line.UsageError("no WORD given"), kExitUsage);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "rdisc-tool try: no WORD given\n"
              "usage: rdisc-tool try [--size WxH] [-o FILE] [--all] WORD...\n"
              "Try 'rdisc-tool try --help'.\n");
}

TEST(HouseSystems, CodesAndNames) {
    struct Case {
        const char* text;
        // nullopt means the text names no house system. 12 is refused although it lies between the
        // accepted 11 and 15, so a plain range check would not do.
        std::optional<int> code;
    } cases[] = {
        {"9", 9},
        {"09", 9},
        {"1", 1},
        {"15", 15},
        {"placidus", 9},
        {"Placidus", 9},
        {"KOCH", 6},
        {"solar-houses", 10},
        {"Solar Houses", 10},
        {"aries_houses", 11},
        {"Sign=House", 15},
        {"sign-house", 15},
        {"12", std::nullopt},
        {"0", std::nullopt},
        {"16", std::nullopt},
        {"-9", std::nullopt},
        {"", std::nullopt},
        {"solar", std::nullopt},
        {"9x", std::nullopt},
        {"---", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseHouseSystem(c.text), c.code);
    }
    // The key is the lower-case, dashed spelling, and ParseHouseSystem reads both keys shown here
    // back to the same codes. A code without a house system gives an empty key.
    EXPECT_EQ(HouseSystemKey(9), "placidus");
    EXPECT_EQ(HouseSystemKey(15), "sign-house");
    EXPECT_EQ(HouseSystemKey(12), "");
}

}  // namespace
}  // namespace rdisc::tools
