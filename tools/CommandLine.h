#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rdisc::tools {

// Exit statuses shared by every command: the work was done, the work failed (a file that cannot
// be read, a text that does not parse), or the command was used wrongly (an unknown option, a
// missing word). Scripts tell a fault of their own call from a fault of the data by these.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Returns the number of a text that is a whole number from `least` to `most`, or nothing.
std::optional<int> ParseNumber(std::string_view text, int least, int most);

// What a command says about its own use: its words, its options and its help text.
struct CommandSyntax {
    std::string name;   // the command word, "chart"
    std::string usage;  // the usage lines, each ending in a line feed, the first "usage: …"
    std::string help;   // what the command does and what its words and options mean
    std::set<std::string> valueOptions;        // long options that take a value, without "--"
    std::set<std::string> flagOptions;         // long options that take none, without "--"
    std::map<char, std::string> shortOptions;  // short forms, '-o' for "output"
};

// Reads a command's arguments by the convention every rdisc-tool command follows: "-h" or
// "--help" prints the help on standard output and ends with status 0 before anything else
// happens; an unknown option, a missing value or a wrong number of words prints the fault and
// the usage lines on standard error and ends with status 2; a failure of the work itself prints
// one line naming the fault on standard error and ends with status 1.
//
// Options are "--name value", "--name=value", "--flag" and the declared short forms "-x value";
// they may stand before, between or after the positional words. "--" ends the options, so a
// later word starting with "-" is positional. A word of a dash and a letter that is no declared
// short form is an unknown option; other words starting with "-" ("-05:00") are positional.
class CommandLine {
public:
    explicit CommandLine(CommandSyntax syntax);

    // Reads `args` (the words after the command word). Returns the status to end the command with
    // when it ends here: 0 after printing the help, 2 after printing a usage error; nothing when
    // the command goes on.
    std::optional<int> Parse(const std::vector<std::string>& args);

    // Returns whether the option `name` (without "--") was given.
    bool Has(const std::string& name) const;
    // Returns the last value given for the option `name`, or nothing.
    std::optional<std::string> Value(const std::string& name) const;
    // Returns every value given for the option `name`, in their order.
    std::vector<std::string> Values(const std::string& name) const;
    // Returns the positional words in their order.
    const std::vector<std::string>& Positional() const { return m_positional; }

    // Prints "rdisc-tool NAME: `message`" and the usage lines on standard error; returns 2.
    int UsageError(std::string_view message) const;
    // Prints "rdisc-tool NAME: `message`" on standard error; returns 1.
    int Failure(std::string_view message) const;
    // Writes the usage lines and the help text to `out`.
    void WriteHelp(std::ostream& out) const;

    const CommandSyntax& Syntax() const { return m_syntax; }

private:
    // Reads one option word at `i` (advancing `i` past its value); returns an error text.
    std::optional<std::string> ReadOption(const std::vector<std::string>& args, std::size_t& i);

    CommandSyntax m_syntax;
    std::set<std::string> m_flags;
    std::vector<std::pair<std::string, std::string>> m_values;
    std::vector<std::string> m_positional;
    bool m_help = false;
};

}  // namespace rdisc::tools
