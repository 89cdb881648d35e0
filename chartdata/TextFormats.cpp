#include "chartdata/TextFormats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "chartdata/JulianDate.h"
#include "chartdata/Tokenize.h"

namespace rdisc::chartdata {

namespace {

constexpr std::array<const char*, 12> kMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};

// Days of each month of a common year, two digits a month as the suite keeps them.
constexpr std::string_view kMonthDays = "312831303130313130313031";

long long FloorMod(long long a, long long b) {
    const long long r = a % b;
    return r < 0 ? r + b : r;
}

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A minus sign right after a separator belongs to the number that follows; it is hidden as "~"
// from the tokenizer, once for each separator, so that "2/29/-4" keeps its negative year.
std::string ProtectMinusSigns(std::string_view text) {
    std::string out(text);
    for (const char c : kDateSeparators) {
        const std::string pair{c, '-'};
        const std::size_t at = out.find(pair);
        if (at != std::string::npos) out[at + 1] = '~';
    }
    return out;
}

// The date items in the order they stand, and whether a month word failed to match.
struct DateItems {
    std::vector<std::string> items;
    bool badMonth = false;
};

// Every token is looked at, so a month word that matches nothing is an error wherever it
// stands; only the first three items are kept.
DateItems CollectDateItems(std::string_view text, bool matchByName) {
    constexpr std::size_t kMaxItems = 3;
    DateItems result;
    for (std::string token : Tokenize(ProtectMinusSigns(text), kDateSeparators)) {
        token = UpperCase(token);
        const std::size_t tilde = token.find('~');
        if (tilde != std::string::npos) token[tilde] = '-';
        if (token.empty()) continue;
        const char first = token[0];
        if (IsLetter(first)) {
            const int month = matchByName ? MonthFromName(token) : MonthFromAbbrev(token);
            if (month < 1) {
                result.badMonth = true;
                return result;
            }
            if (result.items.size() < kMaxItems) result.items.push_back(DecimalText(month));
        } else if (IsDigit(first) || first == '+' || first == '-') {
            if (result.items.size() < kMaxItems) result.items.push_back(token);
        }
    }
    return result;
}

std::string Item(const DateItems& d, std::size_t i) {
    return i < d.items.size() ? d.items[i] : std::string();
}

// A year item written with a sign ("+1", "-4") is a year as it stands, never one of the 1900s.
bool SignedItem(const std::string& item) {
    return !item.empty() && (item[0] == '+' || item[0] == '-');
}

// The largest year the five characters of a stored date's year can hold: " 9999" or "-9999".
constexpr long long kLargestYear = 9999;

// True when a date's day and year can be stored: a day from 1, a year within the year field.
bool Storable(int day, long long year) {
    return day >= 1 && year >= -kLargestYear && year <= kLargestYear;
}

int ToInt(long long v) { return static_cast<int>(v); }

}  // namespace

std::string MonthName(int month) {
    if (month < 1 || month > 12) return "";
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

std::string MonthAbbrev(int month) { return MonthName(month).substr(0, 3); }

int MonthFromName(std::string_view text) {
    const std::string start = UpperCase(text.substr(0, 3));
    for (int m = 1; m <= 12; ++m) {
        if (UpperCase(MonthAbbrev(m)) == start) return m;
    }
    return 0;
}

int MonthFromAbbrev(std::string_view text) {
    const std::string whole = UpperCase(text);
    for (int m = 1; m <= 12; ++m) {
        if (UpperCase(MonthAbbrev(m)) == whole) return m;
    }
    return -1;
}

bool IsLeapYear(long long year) {
    return FloorMod(year, 400) == 0 || (FloorMod(year, 4) == 0 && FloorMod(year, 100) != 0);
}

bool IsCalendarLeapYear(long long year) {
    // February 1582 still lay before the reform; every fourth year was a leap year until then.
    constexpr long long kLastJulianYear = 1582;
    return year <= kLastJulianYear ? FloorMod(year, 4) == 0 : IsLeapYear(year);
}

int DaysInMonth(int month, long long year) {
    if (month < 1 || month > 12) return 0;
    const auto at = static_cast<std::size_t>(2 * (month - 1));
    const int days = (kMonthDays[at] - '0') * 10 + (kMonthDays[at + 1] - '0');
    return month == 2 && IsCalendarLeapYear(year) ? 29 : days;
}

namespace {

// The hemisphere letters of an angle text (the positive one first) and its largest degrees.
struct Hemispheres {
    char positive;
    char negative;
    int largest;
};

Hemispheres HemispheresOf(AngleKind kind) {
    return kind == AngleKind::Latitude ? Hemispheres{'N', 'S', 90} : Hemispheres{'W', 'E', 180};
}

}  // namespace

double ParseAngleText(std::string_view text, AngleKind kind) {
    const auto [positive, negative, largestDegrees] = HemispheresOf(kind);
    const auto largest = static_cast<double>(largestDegrees);
    std::string upper = UpperCase(text);
    bool negated = false;
    std::size_t at = upper.find(positive);
    if (at == std::string::npos) {
        at = upper.find(negative);
        negated = at != std::string::npos;
    }
    if (at != std::string::npos) upper[at] = ' ';
    const std::vector<std::string> tokens = Tokenize(upper, kAngleSeparators);
    auto part = [&](std::size_t i) {
        return i < tokens.size() ? static_cast<double>(RoundHalfEven(NumericValue(tokens[i])))
                                 : 0.0;
    };
    const double degrees = part(0);
    if (degrees > largest) return 0.0;
    const double value = degrees + (part(1) + part(2) / 60.0) / 60.0;
    return negated ? -value : value;
}

CanonicalAngle CanonicalAngleText(std::string_view text, AngleKind kind) {
    const auto [positive, negative, largest] = HemispheresOf(kind);
    constexpr long kMostDigits = 999;
    char letter = 0;
    // The numbers read so far: degrees, then minutes and seconds after the letter; -1 for one
    // not begun.
    std::vector<long> numbers(1, -1);
    for (const char c : UpperCase(text)) {
        if (IsDigit(c)) {
            long& n = numbers.back();
            n = (n < 0 ? 0 : n) * 10 + (c - '0');
            if (n > kMostDigits) return {std::nullopt, true};
        } else if ((c == positive || c == negative) && letter == 0 && numbers.size() == 1) {
            letter = c;
            numbers.push_back(-1);
        } else if (IsLetter(c) || c == '-' || c == '+') {
            return {};
        } else if (numbers.back() >= 0 && numbers.size() > 1) {
            numbers.push_back(-1);  // a separator: ' " degree sign, blank
        }
    }
    if (letter == 0 || numbers[0] < 0) return {};
    while (numbers.size() < 3) numbers.push_back(0);
    if (numbers.size() > 3 && numbers[3] >= 0) return {};
    const long d = numbers[0], m = std::max(numbers[1], 0L), s = std::max(numbers[2], 0L);
    if (d > largest || m > 59 || s > 59 || (d == largest && (m > 0 || s > 0))) {
        return {std::nullopt, true};
    }
    char out[16];
    std::snprintf(out, sizeof out,
                  kind == AngleKind::Latitude ? "%02ld%c%02ld'%02ld\"" : "%03ld%c%02ld'%02ld\"",
                  d % 1000, letter, m % 100, s % 100);
    return {std::string(out), false};
}

DateParts ParseDate(std::string_view text) {
    DateParts out;
    const DateItems d = CollectDateItems(text, false);
    if (d.badMonth) {
        out.error = true;
        return out;
    }
    out.month = ToInt(RoundHalfEven(NumericValue(Item(d, 0))));
    out.day = ToInt(RoundHalfEven(NumericValue(Item(d, 1))));
    out.year = RoundHalfEven(NumericValue(Item(d, 2)));
    if (out.month == 0 || out.day == 0 || out.year == 0) {
        out.error = true;
        return out;
    }
    if (!SignedItem(Item(d, 2)) && out.year >= 1 && out.year <= 99) out.year += 1900;
    out.error = out.month < 1 || out.month > 12 || !Storable(out.day, out.year) ||
                out.day > DaysInMonth(out.month, out.year);
    return out;
}

NormalizedText NormalizeDateText(std::string_view text) {
    NormalizedText out;
    const DateItems d = CollectDateItems(text, true);
    if (d.badMonth) {
        out.error = true;
        return out;
    }
    const int month = ToInt(RoundHalfEven(NumericValue(Item(d, 0))));
    const int day = ToInt(RoundHalfEven(NumericValue(Item(d, 1))));
    long long year = RoundHalfEven(NumericValue(Item(d, 2)));
    const bool signedYear = SignedItem(Item(d, 2));
    if (month == 0 || day == 0 || year == 0 || month < 1 || month > 12 || !Storable(day, year)) {
        out.error = true;
        return out;
    }
    if (!signedYear && year >= 1 && year <= 99) year += 1900;
    out.error = day > DaysInMonth(month, year);
    std::string yearText = DecimalText(year);
    if (yearText.size() < 5) yearText.resize(5, ' ');
    if (signedYear && year >= 1 && year <= 99) yearText[0] = '+';
    out.text = MonthAbbrev(month) + " " + TwoDigits(day) + "," + yearText;
    return out;
}

double ParseDegreesText(std::string_view text, double span) {
    const std::vector<std::string> tokens = Tokenize(UpperCase(text), kDialSeparators);
    auto part = [&](std::size_t i) {
        return i < tokens.size() ? static_cast<double>(RoundHalfEven(NumericValue(tokens[i])))
                                 : 0.0;
    };
    double value = part(0) + (part(1) + part(2) / 60.0) / 60.0;
    if (span > 0.0 && value > span) value = std::fmod(value, span);
    return value;
}

DateParts ParseMonthDate(std::string_view text) {
    constexpr std::string_view kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    DateParts out;
    const std::string start = UpperCase(text.substr(0, 3));
    // The position counts from 1 and is 0 when the letters are absent; an empty text is found
    // at position 1. Either way the arithmetic below gives January, as the suite reads it.
    const std::size_t found = kMonths.find(start);
    const double position = found == std::string_view::npos ? 0.0 : static_cast<double>(found + 1);
    out.month = ToInt(RoundHalfEven((position - 1.0) / 3.0 + 1.0));
    auto chars = [&](std::size_t from, std::size_t n) {
        return from < text.size() ? text.substr(from, n) : std::string_view();
    };
    out.day = ToInt(RoundHalfEven(NumericValue(chars(4, 2))));
    out.year = RoundHalfEven(NumericValue(chars(7, 5)));
    return out;
}

YearsSince YearsSinceChart(std::string_view dateText, const ChartRecord& chart) {
    const DateParts d = ParseMonthDate(dateText);
    const double jd = CalendarToJD(d.month, d.day, d.year);
    YearsSince out;
    out.dateText =
        TwoDigits(d.month) + "-" + TwoDigits(d.day) + "-" + RightChars(DecimalText(d.year), 2);
    out.years = (jd - (chart.JD1900() + kJD1900Epoch)) / 365.25;
    return out;
}

}  // namespace rdisc::chartdata
