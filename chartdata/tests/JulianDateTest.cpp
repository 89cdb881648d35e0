/*
 * Checks the conversions between Julian day numbers and calendar dates in both directions, and the
 * date and time texts built from them, against tables of expected results. CalendarToJD is pinned
 * to known values first; later tests then use it to build their inputs, so a failure there can
 * show up in several tests at once. Two calendars are in play: JDToCalendar stays Gregorian for
 * early dates, while CalendarToJD, JDToCalendarJG, JDToDateTimeText and DayAfterText change from
 * Julian to Gregorian in October 1582.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chartdata/JulianDate.h"

namespace rdisc::chartdata {
namespace {

constexpr double kExact = 0.0;  // day numbers are whole: no tolerance at all

TEST(CalendarToJD, MatchesPublishedJulianDates) {
    struct Case {
        int month, day;
        long long year;  // astronomical numbering: 0 = 1 BC
        double jd;
    };
    // Meeus, Astronomical Algorithms (2nd ed.), ch. 7, examples 7.a-7.b and the table of JD at
    // 0h; Julian calendar up to 1582 October 4, Gregorian from October 15.
    const Case cases[] = {
        {1, 1, 2000, 2451544.5},  {1, 1, 1900, 2415020.5},   {1, 27, 1987, 2446822.5},
        {1, 27, 1988, 2447187.5}, {1, 1, 1600, 2305447.5},   {12, 31, 1600, 2305812.5},
        {1, 27, 333, 1842712.5},  {4, 10, 837, 2026871.5},   {12, 31, -123, 1676496.5},
        {1, 1, -122, 1676497.5},  {7, 12, -1000, 1356000.5}, {2, 29, -1000, 1355866.5},
        {1, 1, -4712, -0.5},      {10, 4, 1582, 2299159.5},  {10, 15, 1582, 2299160.5},
        {10, 4, 1957, 2436115.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day));
        // Midnight falls on a half, such as 2451544.5, which a double holds exactly, so a zero
        // tolerance is fair here.
        EXPECT_NEAR(CalendarToJD(c.month, c.day, c.year), c.jd, kExact);
    }
}

// Days are stepped by whole numbers from a value ending in .5, so no rounding builds up and the
// comparison can be exact. The ASSERT ends the test at the first bad day instead of printing
// thousands of failures.
TEST(JDToCalendarJG, RoundTripsEveryDayWithCalendarToJD) {
    // Every 37th day from 4800 BC to AD 2400, both calendars, across the 1582 reform.
    for (double jd = CalendarToJD(1, 1, -4800); jd < CalendarToJD(1, 1, 2400); jd += 37) {
        const CalendarDate d = JDToCalendarJG(jd);
        SCOPED_TRACE(std::to_string(jd));
        ASSERT_EQ(CalendarToJD(d.month, d.day, d.year), jd);
    }
    // The loop's steps of 37 days can jump over the reform, so its two neighbouring days are
    // checked by hand: 2299159.5 is 4 October and the very next day, 2299160.5, is 15 October.
    const CalendarDate reform = JDToCalendarJG(2299159.5);
    EXPECT_EQ(reform.month, 10);
    EXPECT_EQ(reform.day, 4);
    EXPECT_EQ(JDToCalendarJG(2299160.5).day, 15);
}

// The short text keeps the last two digits of the year, the long text pads a one-digit day with a
// blank. A day starts at .5, so 2436116.31 lies 0.81 of a day into the 4 October that began at
// 2436115.5.
TEST(JDToCalendar, GivesProlepticGregorianDateAndTexts) {
    struct Case {
        double jd;
        int month, day;
        long long year;
        const char* shortText;
        const char* longText;
    };
    const Case cases[] = {
        {2451544.5, 1, 1, 2000, "01-01-00", "Jan  1, 2000"},
        {2451545.0, 1, 1, 2000, "01-01-00", "Jan  1, 2000"},  // noon stays on the same day
        {2448992.5, 1, 5, 1993, "01-05-93", "Jan  5, 1993"},
        {2436116.31, 10, 4, 1957, "10-04-57", "Oct  4, 1957"},  // Meeus example 7.a
        {2299160.5, 10, 15, 1582, "10-15-82", "Oct 15, 1582"},
        // Proleptic Gregorian: the Julian 4 October 1582 is the Gregorian 14 October.
        {2299159.5, 10, 14, 1582, "10-14-82", "Oct 14, 1582"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longText);
        const CalendarDate d = JDToCalendar(c.jd);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.shortText, c.shortText);
        EXPECT_EQ(d.longText, c.longText);
    }
}

// Zone hours count positive to the west and are taken off Universal Time: noon with zone 5 gives 7
// AM, and 14:30 with zone -5.5 gives 20:00.
TEST(JDToDateTimeText, GivesLocalDateAndTime) {
    struct Case {
        double jd;
        double zoneHours;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {2451545.0, 0, "Jan 01, 2000", "12:00:00 PM"},
        {2451545.0, 5, "Jan 01, 2000", "07:00:00 AM"},  // EST: five hours behind Greenwich
        {2451544.5, 5, "Dec 31, 1999", "07:00:00 PM"},
        {2451544.5 + 14.5 / 24, -5.5, "Jan 01, 2000", "08:00:00 PM"},
        {2299160.0, 0, "Oct 04, 1582", "12:00:00 PM"},  // Julian calendar before the reform
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const DateTimeText t = JDToDateTimeText(c.jd, c.zoneHours);
        EXPECT_EQ(t.date, c.date);
        EXPECT_EQ(t.time, c.time);
    }
}

// One second of a day, in days.
constexpr double kSecond = 1.0 / 86400.0;

// Times go to the nearest second, and the date has to be taken after that rounding. Otherwise a
// moment 0.0001 s before midnight would pair 12:00:00 AM with the day just ended. A double near
// 2.45 million resolves about 0.00004 s, so such a small offset still survives in the input.
TEST(JDToDateTimeText, TextsAtTheEdgesOfTheClockNameTheirOwnMoment) {
    struct Case {
        const char* name;
        double jd;
        double zoneHours;
        const char* date;
        const char* time;
    };
    // EST midnight of Mar 15, 1993 is 05:00 UT: JD 2449061.5 + 5/24.
    const double estMidnight = 2449061.5 + 5.0 / 24.0;
    // The date texts are 12 characters wide, with five for the year: " 1993", "-1500", " 500 " or
    // "+50  ".
    const Case cases[] = {
        {"local midnight is 12 AM of the new day", estMidnight, 5, "Mar 15, 1993", "12:00:00 AM"},
        {"a hair before midnight rounds into the new day", estMidnight - 0.0001 * kSecond, 5,
         "Mar 15, 1993", "12:00:00 AM"},
        {"the last second of the day", estMidnight - kSecond, 5, "Mar 14, 1993", "11:59:59 PM"},
        {"just after midnight", estMidnight + 0.4 * kSecond, 5, "Mar 15, 1993", "12:00:00 AM"},
        {"midnight ending the year", 2451544.5 - 0.0001 * kSecond, 0, "Jan 01, 2000",
         "12:00:00 AM"},
        {"midnight ending February of a Julian leap year", 2268991.5 - 0.0001 * kSecond, 0,
         "Feb 29, 1500", "12:00:00 AM"},
        {"noon", 2451545.0 - 0.0001 * kSecond, 0, "Jan 01, 2000", "12:00:00 PM"},
        {"half past midnight in IST", 2451544.5 - 5.0 / 24.0, -5.5, "Jan 01, 2000", "12:30:00 AM"},
        {"a negative year keeps its sign", CalendarToJD(3, 15, -1500) + 0.25, 0, "Mar 15,-1500",
         "06:00:00 AM"},
        {"a short year keeps its sign", CalendarToJD(3, 15, 50) + 0.25, 0, "Mar 15,+50  ",
         "06:00:00 AM"},
        {"a year of three digits", CalendarToJD(3, 15, 500), 0, "Mar 15, 500 ", "12:00:00 AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DateTimeText t = JDToDateTimeText(c.jd, c.zoneHours);
        EXPECT_FALSE(t.error);
        EXPECT_EQ(t.date, c.date);
        EXPECT_EQ(t.time, c.time);
    }
}

// CalendarToJD itself accepts year 0, so the refusal comes from the text side. The last line takes
// the day just before year 0, to show that the limit does not reach into year -1.
TEST(JDToDateTimeText, YearsTheDateTextCannotHoldAreAnError) {
    EXPECT_TRUE(JDToDateTimeText(CalendarToJD(6, 1, 0), 0).error);      // year 0 (1 BC)
    EXPECT_TRUE(JDToDateTimeText(CalendarToJD(1, 1, 10000), 0).error);  // five digits
    EXPECT_TRUE(JDToDateTimeText(std::nan(""), 0).error);
    EXPECT_FALSE(JDToDateTimeText(CalendarToJD(12, 31, -1), 0).error);
}

// Years below 100 carry a sign and are padded on the right to the full width. Year 0 yields no
// text at all.
TEST(DateTextOf, WritesTheStoredForm) {
    EXPECT_EQ(DateTextOf(1, 5, 1993), "Jan 05, 1993");
    EXPECT_EQ(DateTextOf(1, 5, 1), "Jan 05,+1   ");
    EXPECT_EQ(DateTextOf(1, 5, 99), "Jan 05,+99  ");
    EXPECT_EQ(DateTextOf(1, 5, -99), "Jan 05,-99  ");
    EXPECT_EQ(DateTextOf(1, 5, -9999), "Jan 05,-9999");
    EXPECT_FALSE(DateTextOf(1, 5, 0));
}

// 1500 has a 29 February only in the Julian calendar and 1900 has none in the Gregorian, so these
// rows show which rule is applied on either side of 1582. The input may be unpadded or in another
// form, but the result comes back in the stored form. A successor that form cannot hold, such as
// the day after 31 December of year -1, gives nullopt.
TEST(DayAfterText, CountsInTheCalendarOfEachDate) {
    struct Case {
        const char* name;
        const char* date;
        std::optional<std::string> next;
    };
    const Case cases[] = {
        {"a day", "Mar 14, 1993", "Mar 15, 1993"},
        {"a month's end", "Apr 30, 2024", "May 01, 2024"},
        {"a year's end", "Dec 31, 1999", "Jan 01, 2000"},
        {"a Gregorian leap day", "Feb 28, 2000", "Feb 29, 2000"},
        {"no leap day in 1900", "Feb 28, 1900", "Mar 01, 1900"},
        {"a Julian leap day", "Feb 28, 1500", "Feb 29, 1500"},
        {"the Gregorian reform", "Oct 04, 1582", "Oct 15, 1582"},
        {"a short year keeps its sign", "Dec 31,+50", "Jan 01,+51  "},
        {"a negative year", "Mar 15,-1500", "Mar 16,-1500"},
        {"any form the reader takes", "2/28/1993", "Mar 01, 1993"},
        {"no year 0", "Dec 31,-1", std::nullopt},
        {"no year 10000", "Dec 31, 9999", std::nullopt},
        {"no date", "Feb 30, 1993", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayAfterText(c.date), c.next);
    }
}

}  // namespace
}  // namespace rdisc::chartdata
