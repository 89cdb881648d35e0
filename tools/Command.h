#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rdisc::tools {

// A subcommand of rdisc-tool: takes its own arguments (without the subcommand word) and returns
// the process exit status.
using CommandFn = std::function<int(const std::vector<std::string>& args)>;

struct CommandInfo {
    std::string summary;  // one line for the usage text
    CommandFn run;
};

// Returns the table of subcommands, filled by the registrars of the subcommand files.
std::map<std::string, CommandInfo>& Commands();

// Registers a subcommand at program start; each subcommand file holds one of these.
struct CommandRegistrar {
    CommandRegistrar(const std::string& name, const std::string& summary, CommandFn run) {
        Commands()[name] = CommandInfo{summary, std::move(run)};
    }
};

}  // namespace rdisc::tools
