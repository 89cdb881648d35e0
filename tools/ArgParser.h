#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rdisc::tools {

// Splits a subcommand's arguments into options ("--name value", "--name=value", "--flag") and
// positional words. Options that take a value are named up front so "--size 10x10" is read right.
class ArgParser {
public:
    ArgParser(std::set<std::string> valueOptions, std::set<std::string> flagOptions);

    // Parses `args`; returns an error text for an unknown option or a missing value.
    std::optional<std::string> Parse(const std::vector<std::string>& args);

    bool Has(const std::string& name) const;
    std::optional<std::string> Value(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return m_positional; }

private:
    std::set<std::string> m_valueOptions;
    std::set<std::string> m_flagOptions;
    std::set<std::string> m_flags;
    std::vector<std::pair<std::string, std::string>> m_values;
    std::vector<std::string> m_positional;
};

}  // namespace rdisc::tools
