/*
 * Sorts command words in one left-to-right pass into flags, name/value pairs and positional words,
 * which the lookups then search. Parse stops at the first error but keeps what it gathered before
 * it.
 */
#include "tools/ArgParser.h"

namespace rdisc::tools {

ArgParser::ArgParser(std::set<std::string> valueOptions, std::set<std::string> flagOptions)
    : m_valueOptions(std::move(valueOptions)), m_flagOptions(std::move(flagOptions)) {}

std::optional<std::string> ArgParser::Parse(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Words such as "-", "-5" and "--" stay positional.
        if (a.size() < 3 || a.rfind("--", 0) != 0) {
            m_positional.push_back(a);
            continue;
        }
        std::string name = a.substr(2);
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only: "--a=b=c" gives name "a" and value "b=c".
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // A flag written with "=value" falls through and is normally reported as unknown.
        if (m_flagOptions.count(name) && !inlineValue) {
            m_flags.insert(name);
        } else if (m_valueOptions.count(name)) {
            if (inlineValue) {
                m_values.emplace_back(name, *inlineValue);
            } else if (i + 1 < args.size()) {
                // Takes the next word even if it starts with "--".
                m_values.emplace_back(name, args[++i]);
            } else {
                return "option --" + name + " needs a value";
            }
        } else {
            return "unknown option --" + name;
        }
    }
    return std::nullopt;
}

bool ArgParser::Has(const std::string& name) const {
    if (m_flags.count(name)) return true;
    for (const auto& [n, v] : m_values) {
        if (n == name) return true;
    }
    return false;
}

std::optional<std::string> ArgParser::Value(const std::string& name) const {
    std::optional<std::string> last;
    for (const auto& [n, v] : m_values) {
        // No early exit, so the last repeat wins.
        if (n == name) last = v;
    }
    return last;
}

}  // namespace rdisc::tools
