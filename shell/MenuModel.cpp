#include "shell/MenuModel.h"

#include <cmath>
#include <cstdlib>

#include "shell/Messages.h"

namespace rdisc::shell {

std::vector<std::string> MainMenuEntries() {
    std::vector<std::string> entries;
    for (auto e : msg::kMainMenu) entries.emplace_back(e);
    return entries;
}

std::vector<std::string> OptionsMenuEntries(const ShellState& state) {
    return {
        std::string(msg::kOptBirthData),
        std::string(msg::kOptKeepOnTop) + std::string(state.gKeepOnTop != 0 ? msg::kOn : msg::kOff),
        std::string(msg::kOptRectifyForm) +
            std::string(state.gRectifyLongForm != 0 ? msg::kLong : msg::kShort),
        std::string(msg::kOptGeo),
        std::string(msg::kOptHelio),
        "",
        ""};
}

std::string TrimBlanks(const std::string& text) {
    const auto b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

double LeadingNumber(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0.0;
    std::size_t end = i;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    bool digits = false;
    bool point = false;
    while (end < text.size()) {
        const char c = text[end];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++end;
    }
    if (!digits) return 0.0;
    return std::strtod(text.substr(i, end - i).c_str(), nullptr);
}

int RecordNumberOfEntry(const std::string& entry) {
    if (entry.size() <= 50) return 0;
    return static_cast<int>(std::lrint(LeadingNumber(entry.substr(50))));
}

}  // namespace rdisc::shell
