#include <iostream>
#include <string>
#include <vector>

#include "tools/Command.h"

namespace rdisc::tools {

std::map<std::string, CommandInfo>& Commands() {
    static std::map<std::string, CommandInfo> table;
    return table;
}

}  // namespace rdisc::tools

namespace {

int Usage(std::ostream& out, int status) {
    out << "usage: rdisc-tool COMMAND [ARGS…]\n\ncommands:\n";
    for (const auto& [name, info] : rdisc::tools::Commands()) {
        out << "  " << name << "  " << info.summary << "\n";
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(std::cerr, 1);
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") return Usage(std::cout, 0);
    const auto& table = rdisc::tools::Commands();
    auto it = table.find(name);
    if (it == table.end()) {
        std::cerr << "rdisc-tool: unknown command '" << name << "'\n";
        return Usage(std::cerr, 1);
    }
    return it->second.run(std::vector<std::string>(argv + 2, argv + argc));
}
