#include <gtest/gtest.h>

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
        EXPECT_NEAR(CalendarToJD(c.month, c.day, c.year), c.jd, kExact);
    }
}

TEST(JDToCalendarJG, RoundTripsEveryDayWithCalendarToJD) {
    // Every 37th day from 4800 BC to AD 2400, both calendars, across the 1582 reform.
    for (double jd = CalendarToJD(1, 1, -4800); jd < CalendarToJD(1, 1, 2400); jd += 37) {
        const CalendarDate d = JDToCalendarJG(jd);
        SCOPED_TRACE(std::to_string(jd));
        ASSERT_EQ(CalendarToJD(d.month, d.day, d.year), jd);
    }
    const CalendarDate reform = JDToCalendarJG(2299159.5);
    EXPECT_EQ(reform.month, 10);
    EXPECT_EQ(reform.day, 4);
    EXPECT_EQ(JDToCalendarJG(2299160.5).day, 15);
}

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

}  // namespace
}  // namespace rdisc::chartdata
