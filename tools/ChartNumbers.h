#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/RenderScene.h"

namespace rdisc::tools {

// The --chart option of every command that takes one, by one rule: a text that can never name a
// chart (not a whole number, 0, negative, or past the largest record number a key file can hold)
// is a wrong use; a number the folder's key file does not list is a failure of the work, told in
// a sentence that names the chart and the charts there are.

// The largest record number a key file entry can hold (a 16-bit field).
inline constexpr int kMaxChartNumber = 32767;

// Returns the record number of a --chart text: a whole number from 1 to kMaxChartNumber.
std::optional<int> ParseChartNumber(std::string_view text);

// Returns the usage error for a --chart text that ParseChartNumber refuses.
std::string ChartNumberUsage(std::string_view text);

// Returns nothing when chart `record` of `folder` can be drawn (the key file lists it, or it is
// the selected chart), otherwise the failure text: "unknown chart number 99: the key file lists
// 2 charts, none of them record 99".
std::optional<std::string> CheckChartListed(const RenderFolder& folder, int record);

}  // namespace rdisc::tools
