/*
 * Splits a subcommand's arguments into flags, option values and positional words, guided by the
 * syntax table given at construction. Parse must run before the lookups, which only read what it
 * stored; it returns an exit status when the command should stop, and nothing when it should go
 * on. Results add up in the members, so a second Parse on the same object would append to the
 * first.
 */
#include "tools/CommandLine.h"

#include <cctype>
#include <charconv>
#include <iostream>

namespace rdisc::tools {

// Both bounds are inclusive, and the whole text must be the number: empty text, a leading blank or
// plus sign, trailing characters and int overflow all give nothing.
std::optional<int> ParseNumber(std::string_view text, int least, int most) {
    int n = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, n);
    if (ec != std::errc() || end != last || n < least || n > most) return std::nullopt;
    return n;
}

namespace {

// Returns whether `word` has the shape of a short option: a dash and one letter ("-o"), not a
// negative number or offset ("-5", "-05:00").
bool LooksLikeShortOption(const std::string& word) {
    // The cast is needed because isalpha is undefined for negative char values.
    return word.size() == 2 && word[0] == '-' && std::isalpha(static_cast<unsigned char>(word[1]));
}

}  // namespace

CommandLine::CommandLine(CommandSyntax syntax) : m_syntax(std::move(syntax)) {}

std::optional<int> CommandLine::Parse(const std::vector<std::string>& args) {
    std::optional<std::string> error;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Once "--" has been seen every later word is positional, even one that starts with a
        // dash.
        const bool option =
            !optionsEnded && (word.rfind("--", 0) == 0 || LooksLikeShortOption(word));
        if (!option) {
            m_positional.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "-h" || word == "--help") {
            m_help = true;
        } else {
            // The first fault is the one reported, but reading goes on: a later -h still wins.
            auto fault = ReadOption(args, i);
            if (fault && !error) error = std::move(fault);
        }
    }
    // Help is tested before the error, so a line with both prints the help and succeeds.
    if (m_help) {
        WriteHelp(std::cout);
        return kExitSuccess;
    }
    if (error) return UsageError(*error);
    return std::nullopt;
}

std::optional<std::string> CommandLine::ReadOption(const std::vector<std::string>& args,
                                                   std::size_t& i) {
    const std::string& word = args[i];
    std::string name;
    std::optional<std::string> inlineValue;
    // Reading word[1] relies on Parse passing only words of at least two characters.
    if (word[1] != '-') {
        const auto shortForm = m_syntax.shortOptions.find(word[1]);
        if (shortForm == m_syntax.shortOptions.end()) return "unknown option " + word;
        name = shortForm->second;
    } else {
        name = word.substr(2);
        // Only the first '=' splits: "--out=a=b" gives name "out" and value "a=b", and "--out="
        // gives an empty value, not a missing one.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
    }
    if (m_syntax.flagOptions.count(name)) {
        if (inlineValue) return "option --" + name + " takes no value";
        m_flags.insert(name);
        return std::nullopt;
    }
    if (!m_syntax.valueOptions.count(name)) return "unknown option --" + name;
    if (inlineValue) {
        m_values.emplace_back(name, *inlineValue);
    } else if (i + 1 < args.size()) {
        // Advancing `i` moves Parse past the value as well. The next word is taken whatever it
        // looks like, so "-05:00" can be a value, and so can "--help", which then does not ask for
        // help.
        m_values.emplace_back(name, args[++i]);
    } else {
        return "option --" + name + " needs a value";
    }
    return std::nullopt;
}

bool CommandLine::Has(const std::string& name) const {
    if (m_flags.count(name)) return true;
    for (const auto& [n, v] : m_values) {
        if (n == name) return true;
    }
    return false;
}

// The last occurrence wins when an option is repeated; Values keeps them all in command-line
// order.
std::optional<std::string> CommandLine::Value(const std::string& name) const {
    std::optional<std::string> last;
    for (const auto& [n, v] : m_values) {
        if (n == name) last = v;
    }
    return last;
}

std::vector<std::string> CommandLine::Values(const std::string& name) const {
    std::vector<std::string> all;
    for (const auto& [n, v] : m_values) {
        if (n == name) all.push_back(v);
    }
    return all;
}

int CommandLine::UsageError(std::string_view message) const {
    std::cerr << "rdisc-tool " << m_syntax.name << ": " << message << "\n"
              << m_syntax.usage << "Try 'rdisc-tool " << m_syntax.name << " --help'.\n";
    return kExitUsage;
}

// Unlike UsageError, this leaves out the usage text, since the command was well formed but its
// work failed.
int CommandLine::Failure(std::string_view message) const {
    std::cerr << "rdisc-tool " << m_syntax.name << ": " << message << "\n";
    return kExitFailure;
}

void CommandLine::WriteHelp(std::ostream& out) const { out << m_syntax.usage << m_syntax.help; }

}  // namespace rdisc::tools
