/*
 * Vets a chart number in two stages: the text is parsed and range-checked alone, then the record
 * is looked up in a loaded folder. An empty optional means refusal from the parser but success
 * from the folder check, so the two results must be tested in opposite ways.
 */
#include "tools/ChartNumbers.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace rdisc::tools {

std::optional<int> ParseChartNumber(std::string_view text) {
    int n = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, n);
    // A number with a tail, such as "12x", parses as 12 but leaves `end` short of `last`.
    if (ec != std::errc() || end != last || n < 1 || n > kMaxChartNumber) return std::nullopt;
    return n;
}

std::string ChartNumberUsage(std::string_view text) {
    return "unknown chart number '" + std::string(text) + "' (a record number, 1-" +
           std::to_string(kMaxChartNumber) + ")";
}

std::optional<std::string> CheckChartListed(const RenderFolder& folder, int record) {
    // The selected chart is always there: an entry without a record number loads record 1.
    if (record == folder.selectedRecord) return std::nullopt;
    if (std::find(folder.records.begin(), folder.records.end(), record) != folder.records.end()) {
        return std::nullopt;
    }
    // The set counts a repeated record once: 1, 1, 2 gives 2 charts.
    const std::size_t listed = std::set<int>(folder.records.begin(), folder.records.end()).size();
    std::string text = "unknown chart number " + std::to_string(record) + ": the key file lists ";
    if (listed == 0) return text + "no charts";
    text += std::to_string(listed) + (listed == 1 ? " chart, not" : " charts, none of them");
    return text + " record " + std::to_string(record);
}

}  // namespace rdisc::tools
