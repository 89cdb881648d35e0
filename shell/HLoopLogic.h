#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rdisc::shell {

// Seconds of the live-mode interval list entry `index` (0-6), or nothing outside the list.
std::optional<float> IntervalSeconds(int index);

// Returns the interval list index for `seconds`: the first entry of at least that many seconds;
// nothing above 900 seconds (the selection is then left unchanged).
std::optional<int> IntervalIndex(float seconds);

// Seconds elapsed from `lastCalc` to `now`, both seconds since midnight [0, 86400). A `now`
// earlier than `lastCalc` means the day changed in between, so one day is added: the live chart
// keeps being recalculated across midnight.
float ElapsedSinceCalc(float now, float lastCalc);

// True when the live chart is due: more than `interval` seconds elapsed (strictly greater).
bool RecalcDue(float now, float lastCalc, float interval);

// Seconds since midnight of the time of day hour:minute:second.millisecond.
float SecondsSinceMidnight(int hour, int minute, int second, int millisecond);

}  // namespace rdisc::shell
