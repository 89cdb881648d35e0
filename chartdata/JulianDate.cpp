#include "chartdata/JulianDate.h"

#include <cmath>

#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"

namespace rdisc::chartdata {

namespace {

// Integer division rounding towards minus infinity, as the calendar formulas need.
long long FloorDiv(long long a, long long b) {
    const long long q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The day number `jd` falls on, the day starting at 0h (Julian dates start at noon).
long long DayNumber(double jd) {
    constexpr double kLimit = 1e15;
    const double n = std::floor(jd + 0.5);
    if (std::isnan(n)) return 0;
    return static_cast<long long>(std::fmax(-kLimit, std::fmin(kLimit, n)));
}

// Finishes both calendar conversions from the day within the 400-year (or Julian 4-century)
// cycle `j` and the number of centuries `y100` since the cycle's start (Fliegel-Van Flandern
// style, with March as the first month).
void FinishCalendar(long long j, long long y100, CalendarDate& out) {
    long long d = FloorDiv(j, 4);
    j = FloorDiv(4 * d + 3, 1461);
    d = 4 * d + 3 - 1461 * j;
    d = FloorDiv(d + 4, 4);
    long long m = FloorDiv(5 * d - 3, 153);
    d = 5 * d - 3 - 153 * m;
    d = FloorDiv(d + 5, 5);
    long long y = 100 * y100 + j;
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        y += 1;
    }
    out.month = static_cast<int>(m);
    out.day = static_cast<int>(d);
    out.year = y;
}

}  // namespace

double CalendarToJD(int month, int day, long long year) {
    const long long k = 12 * (year + 4800) + month - 3;
    long long j =
        FloorDiv(k, 48) + FloorDiv(365 * k + 2 * (k - 12 * FloorDiv(k, 12)) + 7, 12) + day - 32083;
    // Days from 15 October 1582 on are Gregorian.
    if (j > 2299170) j = j + FloorDiv(k, 4800) - FloorDiv(k, 1200) + 38;
    return static_cast<double>(j) - 0.5;
}

CalendarDate JDToCalendar(double jd) {
    CalendarDate out;
    long long j = DayNumber(jd) - 1721119;
    const long long c = FloorDiv(4 * j - 1, 146097);
    j = 4 * j - 1 - 146097 * c;
    FinishCalendar(j, c, out);
    const std::string year = DecimalText(out.year);
    out.shortText = TwoDigits(out.month) + "-" + TwoDigits(out.day) + "-" + RightChars(year, 2);
    out.longText = MonthAbbrev(out.month) + " " + RightChars(DecimalText(out.day), 2) + ", " +
                   RightChars(year, 4);
    return out;
}

CalendarDate JDToCalendarJG(double jd) {
    CalendarDate out;
    const long long n = DayNumber(jd);
    if (n >= 2299161) {
        long long j = n - 1721119;
        const long long y100 = FloorDiv(4 * j - 1, 146097);
        j = 4 * j - 1 - 146097 * y100;
        FinishCalendar(j, y100, out);
    } else {
        // Julian calendar: centuries of 36525 days.
        long long j = n - 1721117;
        const long long y100 = FloorDiv(4 * j - 1, 146100);
        j = 4 * j - 1 - 146100 * y100;
        FinishCalendar(j, y100, out);
    }
    return out;
}

std::optional<std::string> DateTextOf(int month, int day, long long year) {
    constexpr long long kLargestYear = 9999;
    if (year == 0 || year > kLargestYear || year < -kLargestYear) return std::nullopt;
    std::string yearText = DecimalText(year);
    // Years 1-99 are written "+50  ": without the sign the reader takes them in the 1900s.
    if (year >= 1 && year <= 99) yearText[0] = '+';
    if (yearText.size() < 5) yearText.resize(5, ' ');
    return MonthAbbrev(month) + " " + TwoDigits(day) + "," + yearText;
}

std::optional<std::string> DayAfterText(std::string_view dateText) {
    const DateParts date = ParseDate(dateText);
    if (date.error) return std::nullopt;
    const CalendarDate next = JDToCalendarJG(CalendarToJD(date.month, date.day, date.year) + 1.0);
    return DateTextOf(next.month, next.day, next.year);
}

DateTimeText LocalDateTimeText(double localJd) {
    DateTimeText out;
    // Beyond a billion days from the epoch there is no calendar date the texts could hold.
    constexpr double kLargestDay = 1e9;
    if (!std::isfinite(localJd) || std::fabs(localJd) > kLargestDay) {
        out.error = true;
        return out;
    }
    constexpr double kSecondsPerDay = 86400.0;
    // The civil day starts at 0h, half a Julian day after its Julian day number's noon.
    const double t = localJd - 0.5;
    double day = std::floor(t);
    // Rounded once, to the second, before the day and the clock are taken apart: rounding the
    // clock alone would write 23:59:59.9999 as midnight of the day it ends.
    double seconds = std::nearbyint((t - day) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        day += 1.0;
    }
    const CalendarDate date = JDToCalendarJG(day + 1.0);
    const auto whole = static_cast<long long>(seconds);
    long long h = whole / 3600;
    const long long m = (whole / 60) % 60;
    const long long s = whole % 60;
    const std::string half = h >= 12 ? "PM" : "AM";
    if (h > 12) h -= 12;
    if (h == 0) h = 12;  // the first hour after midnight is 12 AM, as the reader takes it
    out.time = TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s) + " " + half;
    const std::optional<std::string> text = DateTextOf(date.month, date.day, date.year);
    out.error = !text;
    out.date = text.value_or("");
    return out;
}

DateTimeText JDToDateTimeText(double jd, double zoneHours) {
    return LocalDateTimeText(jd - zoneHours / 24.0);
}

}  // namespace rdisc::chartdata
