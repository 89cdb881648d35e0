/*
 * Builds the menus' entry texts and reads a record number back out of a chart list entry. Entry
 * order matters, because MenuCommand numbers the main menu by position.
 */
#include "shell/MenuModel.h"

#include <cmath>

#include "chartdata/Tokenize.h"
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
        std::string(msg::kOptChartSheet),
        std::string(msg::kOptChooseFolder)};
}

int RecordNumberOfEntry(const std::string& entry) {
    if (entry.size() <= 50) return 0;
    // Offset 50 is the 51st character, and the size check above keeps substr in range. lrint
    // rounds to a nearest whole number rather than cutting off.
    return static_cast<int>(std::lrint(chartdata::NumericValue(entry.substr(50))));
}

}  // namespace rdisc::shell
