#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rdisc::chartdata {

// Offset between a Julian date and the stored chart moment `JD1900` (Julian date minus 2415020).
inline constexpr double kJD1900Epoch = 2415020.0;

// Returns the Julian date at 0h Greenwich of a calendar date: the Julian calendar up to
// 4 October 1582, the Gregorian calendar from 15 October 1582 on (1 January 2000 gives 2451544.5).
double CalendarToJD(int month, int day, long long year);

// A calendar date of a Julian date with the suite's two texts of it.
struct CalendarDate {
    int month = 0;
    int day = 0;
    long long year = 0;
    std::string shortText;  // "mm-dd-yy"
    std::string longText;   // "Jan  5, 1993" (day with a leading blank, not a zero)
};

// Returns the proleptic Gregorian date of Julian date `jd` (for every date, also before 1582).
CalendarDate JDToCalendar(double jd);

// Returns the date of Julian date `jd`: Julian calendar before Julian day number 2299161,
// Gregorian from it on (only month, day and year are filled).
CalendarDate JDToCalendarJG(double jd);

// The local date and time texts of a moment.
struct DateTimeText {
    std::string date;    // "Jan 05, 1993"; a year of 1-99 or below 1 keeps its sign ("+50  ")
    std::string time;    // "02:35:20 PM" (11 characters), "12:00:00 AM" for midnight
    bool error = false;  // the date's year cannot be written (year 0, or beyond +-9999)
};

// Returns the date text of a calendar date in the stored form of `DateText`: "Mar 15, 1993",
// "Mar 15,-1500", "Mar 15,+50  " (a year of 1-99 carries "+" so that it is not read as one of
// the 1900s); nothing for year 0 or a year beyond +-9999, which the form cannot hold.
std::optional<std::string> DateTextOf(int month, int day, long long year);

// Returns the date text of the day after the date `dateText` names (any text ParseDate reads), in
// the form of DateTextOf, counted in the calendar of each date (Oct 04, 1582 is followed by
// Oct 15, 1582); nothing when `dateText` names no date or the day after cannot be written.
std::optional<std::string> DayAfterText(std::string_view dateText);

// Returns the date and 12-hour time texts of the local moment `localJd` (a Julian date counted
// in local time), rounded to the nearest second: the texts read back to that second, a moment
// just before midnight rounding into the next day rather than back to its noon.
DateTimeText LocalDateTimeText(double localJd);

// Returns the local date and 12-hour time texts of Greenwich Julian date `jd` in a zone of
// `zoneHours` (hours added to local time to get Greenwich time, west positive).
DateTimeText JDToDateTimeText(double jd, double zoneHours);

}  // namespace rdisc::chartdata
