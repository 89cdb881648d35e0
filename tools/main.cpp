/*
 * Looks up the first word in a table of commands and hands the remaining words to that command's
 * function, whose result becomes the exit status. Help and version requests are answered before
 * the lookup. Usage goes to standard output when asked for and to standard error after a wrong
 * use.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/Command.h"
#include "tools/CommandLine.h"

namespace rdisc::tools {

// The table is built on the first call, so code that runs before main can fill it whatever order
// the files are initialised in.
std::map<std::string, CommandInfo>& Commands() {
    static std::map<std::string, CommandInfo> table;
    return table;
}

}  // namespace rdisc::tools

namespace {

using rdisc::tools::kExitSuccess;
using rdisc::tools::kExitUsage;

void WriteUsage(std::ostream& out) {
    out << "usage: rdisc-tool COMMAND [ARGS...]\n"
           "       rdisc-tool COMMAND --help\n"
           "       rdisc-tool --help | --version\n\ncommands:\n";
    for (const auto& [name, info] : rdisc::tools::Commands()) {
        // Summaries line up: "suite" has 5 letters and gets 8 spaces, while a name of 13 or more
        // still gets one.
        out << "  " << name << std::string(name.size() < 13 ? 13 - name.size() : 1, ' ')
            << info.summary << "\n";
    }
    out << "\nExit status: 0 on success, 1 when the work fails, 2 on a wrong use.\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        std::cerr << "rdisc-tool: no command given\n";
        WriteUsage(std::cerr);
        return kExitUsage;
    }
    const std::string& name = words[0];
    if (name == "--help" || name == "-h" || (name == "help" && words.size() == 1)) {
        WriteUsage(std::cout);
        return kExitSuccess;
    }
    if (name == "--version") {
        std::cout << "rdisc-tool " << RDISC_VERSION << "\n";
        return kExitSuccess;
    }
    const auto& table = rdisc::tools::Commands();
    // "help COMMAND" is the same as "COMMAND --help".
    const bool help = name == "help" && words.size() == 2;
    const std::string& commandName = help ? words[1] : name;
    const auto it = table.find(commandName);
    // For "help chart suite" commandName stays "help", so the message names that word.
    if (it == table.end() || (name == "help" && words.size() > 2)) {
        std::cerr << "rdisc-tool: unknown command '" << commandName << "'\n";
        WriteUsage(std::cerr);
        return kExitUsage;
    }
    if (help) return it->second.run({"--help"});
    return it->second.run(std::vector<std::string>(words.begin() + 1, words.end()));
}
