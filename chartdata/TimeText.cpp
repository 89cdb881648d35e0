// Time and zone texts: reading local times into Greenwich hours and writing the stored forms.

#include <cmath>
#include <cstdlib>
#include <optional>

#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"

namespace rdisc::chartdata {

namespace {

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a time text: hours, minutes and seconds texts, the half of the day ("AM", "PM" or
// "" when the text names none: a 24-hour time) and any zone name or offset written inside it.
struct TimeParts {
    std::string hours = "00";
    std::string minutes = "00";
    std::string seconds = "00";
    std::string half;
    std::string zoneName;
    std::string zoneOffset;
};

TimeParts SplitTimeText(std::string_view timeText) {
    TimeParts parts;
    int numbersSeen = 0;
    for (std::string token : Tokenize(timeText, kTimeSeparators)) {
        token = UpperCase(token);
        if (token.empty()) continue;
        const char first = token[0];
        if (IsDigit(first)) {
            // Two zone names of the suite's table begin with digits.
            if (token == "11D" || token == "11W") {
                parts.zoneName = token;
                continue;
            }
            ++numbersSeen;
            if (numbersSeen == 1) parts.hours = token;
            if (numbersSeen == 2) parts.minutes = token;
            if (numbersSeen == 3) parts.seconds = token;
            if (numbersSeen == 4) parts.zoneOffset = "+" + token;
        } else if (first == '+' || first == '-') {
            parts.zoneOffset = token;
        } else if (IsLetter(first)) {
            if (token == "AM" || token == "PM") {
                parts.half = token;
            } else {
                parts.zoneName = token;
            }
        }
    }
    return parts;
}

// The hour that closes the day: 24:00 is the midnight at its end.
constexpr long long kEndOfDay = 24;

// Whole hours, minutes and seconds of a time text; nothing when one exceeds its limit.
struct ClockValues {
    long long h = 0;
    long long m = 0;
    long long s = 0;
};

std::optional<ClockValues> ReadClockValues(const TimeParts& parts) {
    // Compared as floating values first, so that an absurdly long number cannot overflow.
    const double h = std::floor(NumericValue(parts.hours));
    if (h > kEndOfDay) return std::nullopt;
    // A minute has 60 seconds and an hour 60 minutes: 12:60 is no time, not 13:00.
    constexpr double kSixty = 60.0;
    const double m = std::floor(NumericValue(parts.minutes));
    if (m >= kSixty) return std::nullopt;
    const double s = std::floor(NumericValue(parts.seconds));
    if (s >= kSixty) return std::nullopt;
    // Hour 24 is only the midnight that ends the day; past it there is no time of that day.
    if (h == kEndOfDay && (m > 0 || s > 0)) return std::nullopt;
    return ClockValues{static_cast<long long>(h), static_cast<long long>(m),
                       static_cast<long long>(s)};
}

// The zone name and offset text of a zone text; the last of each kind wins.
struct ZoneParts {
    std::string name;
    std::string offset;
};

ZoneParts SplitZoneText(std::string_view zoneText) {
    ZoneParts parts;
    for (const std::string& token : Tokenize(zoneText, kZoneSeparators)) {
        if (token.empty()) continue;
        if (IsLetter(UpperCase(token.substr(0, 1))[0])) {
            parts.name = token;
        } else {
            parts.offset = token;
        }
    }
    return parts;
}

// Returns the hour of the day (0-24) that a time's hour `h` names with its half: with AM, hour 12
// is the first hour of the day; with PM, hours 1-11 are those after noon; a time without either
// is on the 24-hour clock, so 12:30 is after noon. An hour of 13 or more is that hour whatever
// the half, and 24 the midnight that ends the day.
long long HourOfDay(long long h, const std::string& half) {
    if (h >= 13) return h;
    if (h == 12) return half == "AM" ? 0 : 12;
    return half == "PM" ? h + 12 : h;
}

}  // namespace

float ParseOffset(std::string_view text) {
    const double h = static_cast<double>(RoundHalfEven(NumericValue(text)));
    double fraction = 0.0;
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) fraction = NumericValue(text.substr(colon + 1)) / 60.0;
    const std::size_t first = text.find_first_not_of(' ');
    const bool negative = first != std::string_view::npos && text[first] == '-';
    const double value = std::fabs(h) + fraction;
    return static_cast<float>(negative ? -value : value);
}

float ZoneHours(std::string_view zoneText, const ZoneTable& zones) {
    const ZoneParts parts = SplitZoneText(zoneText);
    const float written = parts.offset.empty() ? 0.0f : ParseOffset(parts.offset);
    if (parts.name == "LAT" || parts.name == "LMT") return written;
    const ZoneByName byName = FindZoneByName(zones, parts.name);
    if (byName.index >= 0) return ParseOffset(byName.offset);
    // An offset that the table knows is used as written; any other zone is Greenwich time.
    if (FindZoneByOffset(zones, parts.offset, kZoneStandard).index >= 0) {
        return ParseOffset(parts.offset);
    }
    return 0.0f;
}

NormalizedText NormalizeZoneText(std::string_view zoneText, const ZoneTable& zones) {
    NormalizedText out;
    const ZoneParts parts = SplitZoneText(zoneText);
    std::string name = parts.name;
    std::string offset;
    if (!parts.offset.empty()) {
        const long long h = RoundHalfEven(NumericValue(parts.offset));
        const std::size_t colon = parts.offset.find(':');
        const long long m = colon == std::string::npos
                                ? 0
                                : RoundHalfEven(NumericValue(parts.offset.substr(colon + 1)));
        offset = std::string(parts.offset[0] == '-' ? "-" : "+") + TwoDigits(std::llabs(h)) + ":" +
                 TwoDigits(std::llabs(m));
    }
    if (name != "LAT" && name != "LMT") {
        const ZoneByName byName = FindZoneByName(zones, name);
        if (byName.index >= 0) {
            offset = byName.offset;
        } else {
            const ZoneByOffset byOffset = FindZoneByOffset(zones, offset, kZoneStandard);
            if (byOffset.index < 0) {
                out.text = std::string(zoneText);
                out.error = true;
                return out;
            }
            name = byOffset.name;
        }
    }
    out.text = name + " " + offset;
    return out;
}

ZoneOfTime ZoneOfTimeText(std::string_view timeText, std::string_view zoneText, double longitude,
                          const ZoneTable& zones) {
    const TimeParts parts = SplitTimeText(timeText);
    ZoneOfTime out;
    out.zoneText = std::string(zoneText);
    // A zone written inside the time text wins over the separate zone text.
    if (!parts.zoneName.empty() || !parts.zoneOffset.empty()) {
        out.zoneText = parts.zoneName + " " + parts.zoneOffset;
    }
    out.hours = ZoneHours(out.zoneText, zones);
    // The zone in use names local mean or apparent time whether the time text or, when that
    // names no zone, the zone text says so.
    const std::string name = UpperCase(SplitZoneText(out.zoneText).name);
    if (name == "LMT" || name == "LAT") {
        // The mean time of the chart's own meridian; apparent time differs from it by the
        // equation of time, which the calculation adds for the date.
        out.hours = longitude / 15.0;
        out.apparent = name == "LAT";
    }
    return out;
}

std::optional<double> LocalHoursOf(std::string_view timeText) {
    const TimeParts parts = SplitTimeText(timeText);
    const std::optional<ClockValues> clock = ReadClockValues(parts);
    if (!clock) return std::nullopt;
    return static_cast<double>(HourOfDay(clock->h, parts.half)) +
           (static_cast<double>(clock->m) + static_cast<double>(clock->s) / 60.0) / 60.0;
}

double ParseTimeToGMT(std::string_view timeText, std::string& zoneText, double longitude,
                      const ZoneTable& zones) {
    const std::optional<double> hours = LocalHoursOf(timeText);
    if (!hours) return 0.0;
    const ZoneOfTime zone = ZoneOfTimeText(timeText, zoneText, longitude, zones);
    zoneText = zone.zoneText;
    return *hours + zone.hours;
}

NormalizedTime NormalizeTimeText(std::string_view timeText, const ZoneTable& zones) {
    NormalizedTime out;
    const TimeParts parts = SplitTimeText(timeText);
    const std::optional<ClockValues> clock = ReadClockValues(parts);
    if (!clock) {
        out.error = true;
        return out;
    }
    long long h = clock->h;
    std::string half = parts.half.empty() ? "AM" : parts.half;
    if (h == kEndOfDay) {
        // The midnight that ends the day is the first moment of the next one.
        h = 12;
        half = "AM";
        out.nextDay = true;
    } else if (h >= 13) {
        h -= 12;
        half = "PM";
    } else if (h == 12 && parts.half != "AM") {
        half = "PM";  // 12:30 is after noon unless the text says AM
    }
    out.time = TwoDigits(h) + ":" + TwoDigits(clock->m) + ":" + TwoDigits(clock->s) + " " + half;
    if (!parts.zoneName.empty() || !parts.zoneOffset.empty()) {
        const NormalizedText zone =
            NormalizeZoneText(parts.zoneName + " " + parts.zoneOffset, zones);
        if (zone.error) {
            out.error = true;
        } else {
            out.zone = zone.text;
        }
    }
    return out;
}

std::string FormatHours(double hours, int mode) {
    if (mode != 0 && mode != 1 && mode != 7) return "";
    // Hours are a time of day; a value that is not finite is shown as midnight, and a huge one
    // is bounded so that its whole part fits an integer.
    constexpr double kLargest = 1e9;
    hours = std::isfinite(hours) ? std::fmax(-kLargest, std::fmin(hours, kLargest)) : 0.0;
    auto h = static_cast<long long>(std::floor(hours));
    const double mf = 60.0 * (hours - std::floor(hours));
    auto m = static_cast<long long>(std::floor(mf));
    const double sRaw = 60.0 * (mf - std::floor(mf));
    long long s = 0;
    double c = 0.0;
    if (mode == 7) {
        c = sRaw - std::floor(sRaw);
        s = static_cast<long long>(std::floor(sRaw));
        // A fraction within a hundredth of a millisecond of the next second counts as that second.
        if (c + 0.000002777 > 0.999) {
            c = 0.0;
            ++s;
        }
    } else {
        s = static_cast<long long>(std::floor(sRaw + 0.0009));
    }
    if (s >= 60) {
        s -= 60;
        ++m;
    }
    if (m >= 60) {
        m -= 60;
        ++h;
    }
    const std::string seconds = ":" + TwoDigits(m) + ":" + TwoDigits(s);
    if (mode == 0) return TwoDigits(h) + seconds;
    if (mode == 7) {
        return TwoDigits(h) + seconds + "." +
               TwoDigits(static_cast<long long>(std::floor(100.0 * c)));
    }
    std::string half = "AM";
    if (h == 12) half = "PM";
    if (h > 12) {
        h -= 12;
        half = "PM";
    }
    return TwoDigits(h) + seconds + " " + half;
}

}  // namespace rdisc::chartdata
