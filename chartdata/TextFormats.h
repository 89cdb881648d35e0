#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chartdata/ChartRecord.h"
#include "chartdata/Reporter.h"
#include "chartdata/ZoneTable.h"

namespace rdisc::chartdata {

// Returns the English name of month 1-12 ("January" … "December"); "" for any other number.
std::string MonthName(int month);
// Returns the three-letter abbreviation of month 1-12 ("Jan" … "Dec"); "" for any other number.
std::string MonthAbbrev(int month);
// Returns month 1-12 whose name starts with the first three letters of `text` (any case); 0 when
// none matches.
int MonthFromName(std::string_view text);
// Returns month 1-12 whose three-letter name equals the whole of `text` (any case); -1 if none.
int MonthFromAbbrev(std::string_view text);
// Returns true for a Gregorian leap year (divisible by 400, or by 4 and not by 100), for any year.
bool IsLeapYear(long long year);
// Returns true for a leap year of the calendar in use in `year`: the Julian calendar's every
// fourth year up to 1582 (the Gregorian reform of 15 October 1582), the Gregorian rule after.
bool IsCalendarLeapYear(long long year);
// Returns the number of days of `month` (1-12) in `year` in the calendar of that year (February
// of 1500 has 29 days, of 1700 28); 0 for a month outside 1-12.
int DaysInMonth(int month, long long year);

// Kinds of angle text for ParseAngleText.
enum class AngleKind { Longitude = 0, Latitude = 1 };

// Returns the signed degrees of a longitude ("122W25'00") or latitude ("40N45'00") text: west and
// north positive, no letter counting as positive; 0 when the degrees exceed 180 (90 for a
// latitude). `kind` says which of the two the text is.
double ParseAngleText(std::string_view text, AngleKind kind);

// The stored form of a longitude or latitude typed by a user, or why the text gives none.
struct CanonicalAngle {
    std::optional<std::string> text;  // "122W25'00\"" (three degree digits), "37N47'00\"" (two)
    bool outOfRange = false;          // the form reads, the degrees, minutes or seconds do not
};

// Reads a longitude (`kind` Longitude: W or E) or latitude (N or S) written as degrees, its
// hemisphere letter in either case, then up to two numbers of minutes and seconds apart by any
// non-letter ("122w25", "37N47'00", "51 N 30"); missing minutes and seconds are 0. Unlike
// ParseAngleText, which takes what it can of a stored text, this refuses what the stored form
// would not say as written: no letter, another letter, a sign, a fourth number. Degrees beyond
// 180 (90), minutes or seconds beyond 59, or anything past the largest degree are out of range.
CanonicalAngle CanonicalAngleText(std::string_view text, AngleKind kind);

// A calendar date read from a text, with its error flag.
struct DateParts {
    int month = 0;
    int day = 0;
    long long year = 0;
    bool error = false;
};

// Reads a date text such as "Jan 01, 1993" or "3/15/93" (items month, day, year in that order; a
// two-digit year 1-99 is taken in the 1900s unless it is written with a sign: "Jan 01,+1" is
// year 1); error for a missing item, a month outside 1-12, a day below 1 or beyond the month, or
// a year outside -9999 to 9999 (what the year of a `DateText` can hold).
DateParts ParseDate(std::string_view text);

// A text rewritten into the suite's stored form, with its error flag.
struct NormalizedText {
    std::string text;  // the stored form; empty when it could not be built
    bool error = false;
};

// Rewrites a date text into the `DateText` form "Jan 05, 1993" (12 characters for four-digit
// years). Month words are matched by their first three letters; a year written with a sign is
// kept as written ("+93  "). A day below 1 or a year outside -9999 to 9999, which the stored form
// cannot hold, is an error without text. A day beyond the month still yields the text, with the
// error flag set.
NormalizedText NormalizeDateText(std::string_view text);

// Returns the signed hours of an offset text ("+05:30" gives 5.5, "-00:30" gives -0.5).
float ParseOffset(std::string_view text);

// Returns the hours to add to local time to get Greenwich time for a zone text ("EST", "+05:00",
// "EST +05:00"): a zone name found in `zones` gives the table's offset (one hour less for a
// daylight or third name); an offset found in the table is used as written; anything else is
// taken as Greenwich time (0). "LAT" and "LMT" return the written offset.
float ZoneHours(std::string_view zoneText, const ZoneTable& zones);

// Rewrites a zone text into the form name, blank, offset ("EST +05:00") using `zones`; error when
// neither the name nor the offset is in the table (the text is then returned unchanged).
NormalizedText NormalizeZoneText(std::string_view zoneText, const ZoneTable& zones);

// The zone a time text is counted in.
struct ZoneOfTime {
    std::string zoneText;   // the zone text in use: the one written inside the time text, if any
    double hours = 0.0;     // hours added to local time to get Greenwich time, west positive
    bool apparent = false;  // "LAT": local apparent time, `hours` its mean-time part
};

// Returns the zone of a time text ("10:30:00 PM EST"): a zone written inside `timeText` replaces
// `zoneText`; a name or offset gives ZoneHours' hours; "LMT" the local mean time of `longitude`
// (degrees, west positive: longitude / 15 hours) and "LAT" the local apparent time there, whose
// equation of time the caller adds for the chart's date (the written offset of either is not
// used).
ZoneOfTime ZoneOfTimeText(std::string_view timeText, std::string_view zoneText, double longitude,
                          const ZoneTable& zones);

// Returns the local hours of the day (0-24) of a time text: "12:15 AM" is a quarter past
// midnight, "12:15 PM" and "12:15" (no AM or PM: the 24-hour clock) a quarter past noon, "24:00"
// the midnight that ends the day. Nothing for an hour above 24, a time after 24:00, or 60 or more
// minutes or seconds.
std::optional<double> LocalHoursOf(std::string_view timeText);

// Returns the Greenwich hours of a local time text ("10:30:00 PM EST"): LocalHoursOf plus the
// hours of ZoneOfTimeText (may lie outside 0-24; for "LAT" without the equation of time), and
// sets `zoneText` to the zone in use. A time over its limits gives 0 and leaves `zoneText`
// unchanged.
double ParseTimeToGMT(std::string_view timeText, std::string& zoneText, double longitude,
                      const ZoneTable& zones);

// A time text rewritten into the stored form, with its zone text and error flag.
struct NormalizedTime {
    std::string time;  // 11 characters "hh:mm:ss AM"; empty on error
    std::string zone;  // "EST +05:00" when the text names a zone; empty otherwise or on error
    bool error = false;
    bool nextDay = false;  // the text was "24:00": `time` is the midnight that starts the next day
};

// Rewrites a time text ("14:35:20", "10:30 PM EST") into the 12-hour form "02:35:20 PM" and, when
// it names a zone, that zone in NormalizeZoneText's form. Hour 12 is after noon ("12:30" gives
// "12:30:00 PM") unless the text says AM ("12:30 AM" stays "12:30:00 AM", the first hour of the
// day); "24:00" gives "12:00:00 AM" with `nextDay` set.
NormalizedTime NormalizeTimeText(std::string_view timeText, const ZoneTable& zones);

// Returns `hours` (0-24) as a time text: mode 0 "13:30:00", mode 1 "01:30:00 PM", mode 7
// "13:30:00.25" (hundredths of a second); "" for any other mode.
std::string FormatHours(double hours, int mode);

// Returns the degrees of a dial degree text ("123°45'30"), reduced modulo `span` (degrees, > 0)
// when it exceeds it.
double ParseDegreesText(std::string_view text, double span);

// Reads a date written exactly like "Jan 01, 1993": month from the first three letters (a text
// that names no month reads as January, the reader's own rule), day from characters 5-6, year
// from characters 8-12.
DateParts ParseMonthDate(std::string_view text);

// The date of a dial-tool text and the years since a chart's moment.
struct YearsSince {
    std::string dateText;  // "mm-dd-yy"
    double years = 0.0;    // Julian years of 365.25 days from the chart's moment to that date
};

// Returns the date of `dateText` ("Jan 01, 1993") rewritten as "01-01-93" and the years from the
// moment of `chart` (its JD1900) to 0h of that date.
YearsSince YearsSinceChart(std::string_view dateText, const ChartRecord& chart);

}  // namespace rdisc::chartdata
