/*
 * Does the arithmetic behind the live chart's timing: converting between list entries and seconds,
 * and deciding from two clock times whether a recalculation is due. The functions keep no state.
 */
#include "shell/HLoopLogic.h"

#include <array>
#include <cstdio>

#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"

namespace rdisc::shell {
namespace {

// Must stay ascending, since IntervalIndex takes the first entry that is large enough: 45 seconds
// gives index 2 (60).
constexpr std::array<float, 7> kIntervalSeconds = {10, 30, 60, 180, 300, 600, 900};
constexpr float kSecondsPerDay = 86400.0F;

}  // namespace

std::optional<float> IntervalSeconds(int index) {
    if (index < 0 || index >= static_cast<int>(kIntervalSeconds.size())) return std::nullopt;
    return kIntervalSeconds[static_cast<std::size_t>(index)];
}

std::optional<int> IntervalIndex(float seconds) {
    for (std::size_t i = 0; i < kIntervalSeconds.size(); ++i) {
        if (seconds <= kIntervalSeconds[i]) return static_cast<int>(i);
    }
    return std::nullopt;
}

float ElapsedSinceCalc(float now, float lastCalc) {
    float elapsed = now - lastCalc;
    // With lastCalc 86390 and now 5, the difference -86385 becomes 15.
    if (elapsed < 0.0F) elapsed += kSecondsPerDay;
    return elapsed;
}

bool RecalcDue(float now, float lastCalc, float interval) {
    return ElapsedSinceCalc(now, lastCalc) > interval;
}

float SecondsSinceMidnight(int hour, int minute, int second, int millisecond) {
    return static_cast<float>(hour * 3600 + minute * 60 + second) +
           static_cast<float>(millisecond) / 1000.0F;
}

}  // namespace rdisc::shell
