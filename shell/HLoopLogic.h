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

// Formats a time of day as the live chart writes its time text: "hh:mm:ss AM" / "hh:mm:ss PM"
// (the suite's 12-hour form: "00" for the first hour of the day, "12" for noon), followed by the
// zone that `chartTimeText` (the live chart's `TimeText`) names after its first 11 characters,
// so the clock and the chart's time read alike. hour 0-23, minute and second 0-59.
std::string FormatClock(int hour, int minute, int second, std::string_view chartTimeText);

// Seconds since midnight of the time of day hour:minute:second.millisecond.
float SecondsSinceMidnight(int hour, int minute, int second, int millisecond);

}  // namespace rdisc::shell
