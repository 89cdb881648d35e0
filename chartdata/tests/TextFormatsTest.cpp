/*
 * Fixes the rules by which angles, dates, zones and times are read from text and written in their
 * stored form, including what unusable text gives. The tests run from the splitting of text into
 * tokens up to the readers and writers that deal with whole values. Where a stored form exists it
 * is read again, so that a writer and its reader can't drift apart. SampleZones supplies the zone
 * table for the zone and time tests. Hours west of Greenwich are positive and are added to local
 * time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"
#include "chartdata/ZoneTable.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::chartdata {
namespace {

// Degrees of one second of arc, the resolution of the suite's angle texts.
constexpr double kArcSecond = 1.0 / 3600.0;
// In hours this is 3.6 microseconds: wide enough for rounding in the sums, and far too narrow to
// hide an error of a second.
constexpr double kHourTolerance = 1e-9;

// A small zone table as the suite's zone file gives it: Eastern and Greenwich.
ZoneTable SampleZones() {
    // The first abbreviation stands for the hours given and the later ones for an hour less: the
    // tests below expect EST 5, EDT 4 and PWT 7. Several expected values rest on what is absent
    // here, such as an offset of 3:30.
    return {BuildZoneEntry({"Eastern", "EST,EDT", 75, 5}),
            BuildZoneEntry({"Greenwich", "GMT", 0, 0}),
            BuildZoneEntry({"Pacific", "PST,PDT,PWT", 120, 8})};
}

// Separators in front are skipped and a run of them counts as one. A closing quote leaves an empty
// token behind it, but blanks at the end do not, as "  10:30 PM  " shows. The result has at least
// one token, even for empty text, so a caller may look at the first without a check.
TEST(Tokenize, SplitsAtAnySeparatorAndEndsWithEmptyTokenAfterTrailingSeparator) {
    struct Case {
        const char* name;
        std::string text;
        std::string_view separators;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        // The longitude example of the reader's own documentation.
        {"longitude with closing quote", "000 00'00\"", kAngleSeparators, {"000", "00", "00", ""}},
        {"empty text", "", kDateSeparators, {""}},
        {"blank text", "   ", kDateSeparators, {""}},
        {"runs of separators", "Jan 01, 1993", kDateSeparators, {"Jan", "01", "1993"}},
        {"surrounding blanks", "  10:30 PM  ", kTimeSeparators, {"10", "30", "PM"}},
        {"leading separator", "/3/15", kDateSeparators, {"3", "15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tokenize(c.text, c.separators), c.tokens);
    }
}

// Reading stops at the first character that can't continue the number, so "-3:30" gives -3 and the
// minutes are left to the caller. Text without digits gives 0 and no sign of an error.
TEST(NumericValue, TakesLongestLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{"  12.5abc", 12.5}, {"-3:30", -3}, {"+05", 5}, {"abc", 0}, {"", 0},
                          {".5", 0.5},         {"-", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value);
    }
}

// West and north are positive. The letter gives the sign of the whole angle, minutes included:
// "73E58" is -(73 + 58/60), about -73.967. Unusable or out-of-range text gives 0, which looks like
// a real angle on the equator or at Greenwich; a caller that has to tell them apart needs
// CanonicalAngleText.
TEST(ParseAngleText, ReadsLongitudesAndLatitudes) {
    struct Case {
        const char* name;
        std::string text;
        AngleKind kind;
        double degrees;  // from the reader's documented examples
    };
    // The degree sign row is split into two literals because a hex escape takes in all the hex
    // digits that follow it: written in one piece, the 45 would become part of the character.
    const Case cases[] = {
        {"zero longitude", "000W00'00\"", AngleKind::Longitude, 0.0},
        {"west", "122W25'00\"", AngleKind::Longitude, 122.0 + 25.0 / 60.0},
        {"east is negative", "73E58", AngleKind::Longitude, -(73.0 + 58.0 / 60.0)},
        {"no letter counts as west", "073 58'30\"", AngleKind::Longitude, 73.0 + 58.5 / 60.0},
        {"lower case letter", "073e58", AngleKind::Longitude, -(73.0 + 58.0 / 60.0)},
        {"suite degree sign",
         "40\xF8"
         "45'",
         AngleKind::Longitude, 40.75},
        {"latitude north", "40N45'00\"", AngleKind::Latitude, 40.75},
        {"latitude south", "33S52'00\"", AngleKind::Latitude, -(33.0 + 52.0 / 60.0)},
        {"latitude out of range", "91N00", AngleKind::Latitude, 0.0},
        {"longitude out of range", "181W00", AngleKind::Longitude, 0.0},
        // Only a value beyond the largest is out of range: the poles and the date line are not.
        {"the north pole", "90N00'00\"", AngleKind::Latitude, 90.0},
        {"the south pole", "90S00'00\"", AngleKind::Latitude, -90.0},
        {"longitude 180 west", "180W00'00\"", AngleKind::Longitude, 180.0},
        {"longitude 180 east", "180E00'00\"", AngleKind::Longitude, -180.0},
        {"geocentric mark", "40N45'00*", AngleKind::Latitude, 40.75},
        {"empty", "", AngleKind::Longitude, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A hundredth of a second of arc absorbs rounding but still catches a second lost in
        // reading.
        EXPECT_NEAR(ParseAngleText(c.text, c.kind), c.degrees, kArcSecond / 100);
    }
}

// Stricter than ParseAngleText: a letter that fits the kind is required, and a sign or a fourth
// number is refused. Missing minutes and seconds become 00, so "180E" is stored as 180E00'00".
TEST(CanonicalAngleText, WritesTheStoredFormOrSaysWhyNot) {
    struct Case {
        const char* name;
        std::string text;
        AngleKind kind;
        // Two kinds of failure are kept apart. Malformed text has no stored form and outOfRange
        // false; well-formed text with too large a number has none either, but outOfRange is true.
        std::optional<std::string> stored;  // nothing: the text gives no angle
        bool outOfRange;
    };
    // The limit applies to the whole angle, so 90S00'00 would pass and 90S00'01 does not. Sixty
    // minutes are out of range and are not carried into the degrees.
    const Case cases[] = {
        {"longitude as stored", "122W25'00\"", AngleKind::Longitude, "122W25'00\"", false},
        {"degrees padded to three digits", "0W0", AngleKind::Longitude, "000W00'00\"", false},
        {"east, lower case, minutes only", "73e58", AngleKind::Longitude, "073E58'00\"", false},
        {"latitude padded to two digits", "5n3'7", AngleKind::Latitude, "05N03'07\"", false},
        {"blanks and the suite's degree sign", "51 S 30\xF8", AngleKind::Latitude, "51S30'00\"",
         false},
        {"the pole", "90N00'00", AngleKind::Latitude, "90N00'00\"", false},
        {"the date line", "180E", AngleKind::Longitude, "180E00'00\"", false},
        {"no letter", "122", AngleKind::Longitude, std::nullopt, false},
        {"a latitude letter in a longitude", "40N45", AngleKind::Longitude, std::nullopt, false},
        {"a sign", "-122W25", AngleKind::Longitude, std::nullopt, false},
        {"a fourth number", "122W25'00'10", AngleKind::Longitude, std::nullopt, false},
        {"no degrees", "W25", AngleKind::Longitude, std::nullopt, false},
        {"empty", "", AngleKind::Latitude, std::nullopt, false},
        {"beyond the pole", "91N00", AngleKind::Latitude, std::nullopt, true},
        {"past the pole by a second", "90S00'01", AngleKind::Latitude, std::nullopt, true},
        {"beyond the date line", "181W", AngleKind::Longitude, std::nullopt, true},
        {"sixty minutes", "10W60", AngleKind::Longitude, std::nullopt, true},
        {"more digits than any angle", "1000W", AngleKind::Longitude, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CanonicalAngle angle = CanonicalAngleText(c.text, c.kind);
        EXPECT_EQ(angle.text, c.stored);
        EXPECT_EQ(angle.outOfRange, c.outOfRange);
        // What it writes reads back as the angle typed.
        if (angle.text) {
            // The reader is run on both texts, so this compares the stored form with what was
            // typed and needs no expected number in the table.
            EXPECT_NEAR(ParseAngleText(*angle.text, c.kind), ParseAngleText(c.text, c.kind),
                        kArcSecond / 100);
        }
    }
}

// Items are taken strictly as month, day, year, with no attempt to reorder them. "15 Mar 1993"
// therefore gives month 15 and day 3, the number of March, and fails the calendar check. An
// unsigned two-digit year is placed in the 1900s.
TEST(ParseDate, ReadsItemsInOrderAndChecksTheCalendar) {
    struct Case {
        const char* name;
        std::string text;
        bool error;
        // A month of 0 marks a row where only the error flag is checked; its day and year are
        // fillers.
        int month, day;
        long long year;
    };
    // Many failing rows still expect the parts as read, for instance 4, 31 and 1993 for "Apr 31,
    // 1993". A caller has to look at the error flag, since filled parts don't mean a valid date.
    const Case cases[] = {
        {"stored form", "Jan 01, 1993", false, 1, 1, 1993},
        {"numeric two-digit year", "3/15/93", false, 3, 15, 1993},
        {"day before month word gives month 15", "15 Mar 1993", true, 15, 3, 1993},
        {"29 February 1900 is not a leap day", "Feb 29, 1900", true, 2, 29, 1900},
        {"29 February 2000 is a leap day", "Feb 29, 2000", false, 2, 29, 2000},
        {"negative leap year", "2/29/-4", false, 2, 29, -4},
        // Before the reform of 15 October 1582 the Julian calendar counts every fourth year.
        {"Julian leap year 1500", "Feb 29, 1500", false, 2, 29, 1500},
        {"Julian leap year 1000", "Feb 29, 1000", false, 2, 29, 1000},
        {"Julian leap year -100", "Feb 29,-100", false, 2, 29, -100},
        {"no Julian leap year 1501", "Feb 29, 1501", true, 2, 29, 1501},
        {"Gregorian 1700 is no leap year", "Feb 29, 1700", true, 2, 29, 1700},
        {"empty text", "", true, 0, 0, 0},
        {"unknown month word", "Foo 01, 1993", true, 0, 0, 0},
        {"full month name is not an abbreviation", "January 1, 1993", true, 0, 0, 0},
        {"day beyond month", "Apr 31, 1993", true, 4, 31, 1993},
        {"missing year", "Jan 01", true, 1, 1, 0},
        {"backslashes and hyphens", "12\\31-1999", false, 12, 31, 1999},
        {"items after the third are dropped", "1/2/1993/7", false, 1, 2, 1993},
        {"a stray word after the year", "1/2/1993 XYZ", true, 0, 0, 0},
        // A year written with a sign is the year as written, as the suite stores years 1-99.
        {"signed year 1", "Jan 01,+1", false, 1, 1, 1},
        {"signed two-digit year", "Mar 15,+93  ", false, 3, 15, 93},
        {"negative two-digit year", "Mar 15,-93  ", false, 3, 15, -93},
        // What the stored date cannot hold is an error, never a changed date.
        {"day below 1", "2/-3/1993", true, 2, -3, 1993},
        {"year beyond the year field", "Jan 01, 32767", true, 1, 1, 32767},
        {"largest year the field holds", "Dec 31, 9999", false, 12, 31, 9999},
        {"smallest year the field holds", "Jan 01,-9999", false, 1, 1, -9999},
        {"year below the field", "Jan 01,-10000", true, 1, 1, -10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DateParts d = ParseDate(c.text);
        EXPECT_EQ(d.error, c.error);
        if (c.month != 0) {
            EXPECT_EQ(d.month, c.month);
            EXPECT_EQ(d.day, c.day);
            EXPECT_EQ(d.year, c.year);
        }
    }
}

// The stored form has 12 characters: seven for month, day and comma, then five for the year. A
// plain year is written as a blank and four digits, a signed one as the sign and digits padded
// with blanks. That is why -9999 fits and -10000, with six characters, gives no text.
TEST(NormalizeDateText, WritesStoredFormAndReadsBack) {
    struct Case {
        const char* name;
        std::string text;
        std::string stored;  // "" when no text is built
        // The error flag and the text are independent: "Feb 30, 1993" fits the form and is written
        // although it is an error, while a day of -3 can't be written at all.
        bool error;
    };
    const Case cases[] = {
        {"system date", "01-05-1993", "Jan 05, 1993", false},
        {"full month name", "January 5, 1993", "Jan 05, 1993", false},
        {"two-digit year", "3/15/93", "Mar 15, 1993", false},
        {"signed two-digit year stays", "3/15/+93", "Mar 15,+93  ", false},
        {"negative year", "2/29/-4", "Feb 29,-4   ", false},
        {"Julian leap day", "2/29/1500", "Feb 29, 1500", false},
        {"Julian leap day of a negative year", "2/29/-100", "Feb 29,-100 ", false},
        {"day beyond month still written", "Feb 30, 1993", "Feb 30, 1993", true},
        {"signed year 1", "Jan 01,+1", "Jan 01,+1   ", false},
        {"largest year", "12/31/9999", "Dec 31, 9999", false},
        {"day below 1 is not written", "2/-3/1993", "", true},
        {"year the field cannot hold", "Jan 01, 32767", "", true},
        {"negative year the field cannot hold", "1/1/-10000", "", true},
        {"month out of range", "13/01/1993", "", true},
        {"unknown month word", "Xyz 01, 1993", "", true},
        {"empty", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NormalizedText n = NormalizeDateText(c.text);
        EXPECT_EQ(n.text, c.stored);
        EXPECT_EQ(n.error, c.error);
        // Texts with an error are left out, because some are empty and others name a day that
        // doesn't exist.
        if (!n.error) {
            // Round trip: the stored form reads back as the same date, signed years included,
            // and is kept as it is.
            const DateParts back = ParseDate(n.text);
            EXPECT_FALSE(back.error);
            // Index 7 is the place right after the comma, where a signed year has its sign.
            // std::to_string writes no plus, so it is put back by hand; without it year 93 would
            // be read as 1993.
            EXPECT_EQ(
                NormalizeDateText(std::to_string(back.month) + "/" + std::to_string(back.day) +
                                  "/" + (n.text[7] == '+' ? "+" : "") + std::to_string(back.year))
                    .text,
                n.text);
            // Normalizing twice must change nothing, or a date would move each time its record was
            // saved again.
            EXPECT_EQ(NormalizeDateText(n.text).text, n.text);
        }
    }
}

// The sign has to cover the minutes as well: "-03:30" is -(3 + 0.5) and not -3 + 0.5. In "-00:30"
// the hours are zero and have no sign as a number, so the sign must come from the text.
TEST(ParseOffset, ReadsSignedHoursAndMinutes) {
    struct Case {
        const char* text;
        float hours;
    };
    const Case cases[] = {{"+05:30", 5.5f}, {"-03:30", -3.5f},  {"-00:30", -0.5f},
                          {"+00:00", 0.0f}, {" -05:00", -5.0f}, {"8", 8.0f},
                          {"", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(ParseOffset(c.text), c.hours);
    }
}

// The order of the rules decides the result. A name in the table wins, LMT and LAT carry the
// offset written after them, and a bare offset counts only if some zone in the table has it.
// Whatever is left is 0, so "+03:30" silently becomes Greenwich time.
TEST(ZoneHours, PrefersTableNameThenKnownOffset) {
    const ZoneTable zones = SampleZones();
    struct Case {
        const char* text;
        float hours;
    };
    const Case cases[] = {
        {"EST", 5.0f},        {"EDT", 4.0f},        {"PWT", 7.0f},
        {"EST +09:00", 5.0f},  // the table's offset wins over the written one
        {"+05:00", 5.0f},      // an offset in the table is used as written
        {"+03:30", 0.0f},      // an offset not in the table is Greenwich time
        {"XYZ", 0.0f},        {"LMT +03:30", 3.5f}, {"LAT -01:00", -1.0f},
        {"", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(ZoneHours(c.text, zones), c.hours);
    }
    // With an empty table even a common name such as EST is unknown and gives 0.
    EXPECT_FLOAT_EQ(ZoneHours("EST", ZoneTable{}), 0.0f) << "no zone table: Greenwich time";
}

// A name is looked up first and the offset second: "XYZ +08:00" has an unknown name, but 8 hours
// are in the table and bring in PST. A bare "+5:00" gets the name EST in the same way. An offset
// that no zone has keeps its text but is reported as an error.
TEST(NormalizeZoneText, WritesNameAndOffset) {
    const ZoneTable zones = SampleZones();
    struct Case {
        const char* text;
        const char* stored;
        bool error;
    };
    const Case cases[] = {
        {"EST", "EST +05:00", false},
        {"EDT", "EDT +04:00", false},
        {"+5:00", "EST +05:00", false},
        {"XYZ +08:00", "PST +08:00", false},
        {"LMT -3:30", "LMT -03:30", false},
        {"+03:30", "+03:30", true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const NormalizedText n = NormalizeZoneText(c.text, zones);
        EXPECT_EQ(n.text, c.stored);
        EXPECT_EQ(n.error, c.error);
        if (!n.error) {
            // The stored text holds both name and offset, and reading it again has to settle on
            // the same pair.
            EXPECT_EQ(NormalizeZoneText(n.text, zones).text, n.text) << "round trip";
        }
    }
}

// The result is local hours plus zone hours and is not reduced to a day: 10:30 PM EST is 22.5 + 5
// = 27.5, which tells the caller that Greenwich is already on the next date. A time out of range
// gives 0 with no zone added, the same number as Greenwich midnight.
TEST(ParseTimeToGMT, AddsZoneHoursToLocalTime) {
    const ZoneTable zones = SampleZones();
    struct Case {
        const char* name;
        std::string time;
        std::string zone;
        double longitude;
        double hours;
        // The zone argument is both input and output. It is replaced when the time text brings its
        // own zone, trailing blank included ("EST "), and otherwise stays as passed.
        std::string zoneAfter;
    };
    // Longitude matters only for local mean time, at 15 degrees an hour: 6 AM at 75 west is 6 +
    // 75/15 = 11. With a zone name or an offset the rows pass 0.
    const Case cases[] = {
        {"zone inside time text wins", "10:30:00 PM EST", "+08:00", 0, 27.5, "EST "},
        {"offset not in table ignored", "10:30 AM", "+03:30", 0, 10.5, "+03:30"},
        {"offset in table used", "10:30 AM", "+05:00", 0, 15.5, "+05:00"},
        {"hour 25 gives 0", "25:00:00 AM GMT", "+05:00", 0, 0.0, "+05:00"},
        {"minutes over 60 give 0", "10:61:00 AM", "", 0, 0.0, ""},
        {"midnight quarter", "12:15:00 AM GMT", "", 0, 0.25, "GMT "},
        {"noon quarter", "12:15:00 PM GMT", "", 0, 12.25, "GMT "},
        {"24-hour clock", "14:35:20", "GMT", 0, 14.0 + 35.0 / 60 + 20.0 / 3600, "GMT"},
        {"local mean time at 75 west", "06:00:00 AM LMT", "", 75.0, 11.0, "LMT "},
        {"local mean time as the zone text", "06:00:00 AM", "LMT", 75.0, 11.0, "LMT"},
        // The fourth number becomes the offset "+05", which the table does not hold.
        {"fourth number is an offset", "10:00:00 AM 05:00", "", 0, 10.0, " +05"},
        {"daylight name", "10:00 AM EDT", "", 0, 14.0, "EDT "},
        {"12:30 without AM or PM is after noon", "12:30", "GMT", 0, 12.5, "GMT"},
        {"24:00 is the midnight that ends the day", "24:00", "GMT", 0, 24.0, "GMT"},
        {"24:00:00 with a half and a zone", "24:00:00 PM EST", "", 0, 29.0, "EST "},
        {"past 24:00 gives 0", "24:00:01", "GMT", 0, 0.0, "GMT"},
        // A minute ends at 59 seconds and an hour at 59 minutes: 60 is over the limit.
        {"minute 60 gives 0", "12:60", "GMT", 0, 0.0, "GMT"},
        {"second 60 gives 0", "12:00:60", "GMT", 0, 0.0, "GMT"},
        {"59:59 is the last second of an hour", "12:59:59", "GMT", 0, 12.0 + 3599.0 / 3600, "GMT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::RecordingReporter reporter;
        // The call may overwrite its zone argument, so it gets a copy and the table row stays as
        // written.
        std::string zone = c.zone;
        EXPECT_NEAR(ParseTimeToGMT(c.time, zone, c.longitude, zones), c.hours, kHourTolerance);
        EXPECT_EQ(zone, c.zoneAfter);
        // A bad time is reported by its value alone; the reporter must have nothing recorded after
        // any row.
        EXPECT_TRUE(reporter.boxes.empty());
    }
}

TEST(ZoneOfTimeText, LocalApparentTimeIsTheMeanTimeOfTheLongitudeAndSaysSo) {
    // The equation of time depends on the date; the calculation adds it. The written offset of
    // "LAT -01:00" is not the zone: apparent time belongs to the chart's meridian.
    const ZoneOfTime lat = ZoneOfTimeText("10:00 AM LAT -01:00", "EST", 75, SampleZones());
    EXPECT_TRUE(lat.apparent);
    // The longitude decides: 75 / 15 = 5 hours, not the -1 written in the text and not the 5 of
    // the EST passed in, which happens to be equal.
    EXPECT_NEAR(lat.hours, 5.0, kHourTolerance);
    EXPECT_EQ(lat.zoneText, "LAT -01");  // the time separators split the offset at its colon
    // An east longitude is negative and gives negative hours: -15 / 15 = -1. Here EST would give
    // 5, so this call also shows that the zone in the text replaces the one passed.
    const ZoneOfTime lmt = ZoneOfTimeText("10:00 AM LMT", "EST", -15, SampleZones());
    EXPECT_FALSE(lmt.apparent);
    EXPECT_NEAR(lmt.hours, -1.0, kHourTolerance);
    std::string zone;
    // ParseTimeToGMT must follow the same rule: 10 + 5 = 15. The correction for apparent time is
    // not part of its result, so a caller that needs it has to ask ZoneOfTimeText.
    EXPECT_NEAR(ParseTimeToGMT("10:00 AM LAT -01:00", zone, 75, SampleZones()), 15.0,
                kHourTolerance);
}

// Text without AM or PM is read on the 24-hour clock, so "12:30" is after noon and "14:35:20"
// becomes 02:35:20 PM. The first hour of the day keeps the form it was typed in: "00:30" stays
// 00:30:00 AM and "12:30 am" stays 12:30:00 AM.
TEST(NormalizeTimeText, WritesTwelveHourFormAndReadsBack) {
    const ZoneTable zones = SampleZones();
    struct Case {
        const char* text;
        const char* time;
        const char* zone;
        bool error;
        // The stored form has no way to write 24:00, so this flag carries the extra day. A caller
        // that ignores it places the time 24 hours too early.
        bool nextDay;
    };
    // An unknown zone is an error but the time is still written, as "10:30 XYZ" shows; a time out
    // of range leaves both texts empty. 24:00 is the only time accepted in hour 24, so "24:30"
    // fails.
    const Case cases[] = {
        {"14:35:20", "02:35:20 PM", "", false, false},
        {"12:30 PM", "12:30:00 PM", "", false, false},
        {"12:30", "12:30:00 PM", "", false, false},
        {"00:30", "00:30:00 AM", "", false, false},
        // 12 AM is the first hour of the day, as written.
        {"12:00:00 AM", "12:00:00 AM", "", false, false},
        {"12:30 am GMT", "12:30:00 AM", "GMT +00:00", false, false},
        // 24:00 ends the day: it is 12 AM of the next one, never noon.
        {"24:00", "12:00:00 AM", "", false, true},
        {"24:00:00 EST", "12:00:00 AM", "EST +05:00", false, true},
        {"24:30", "", "", true, false},
        {"10:30 PM EST", "10:30:00 PM", "EST +05:00", false, false},
        {"25:00", "", "", true, false},
        {"10:30 XYZ", "10:30:00 AM", "", true, false},
        {"12:60", "", "", true, false},
        {"12:00:60", "", "", true, false},
        {"12:59:59", "12:59:59 PM", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const NormalizedTime n = NormalizeTimeText(c.text, zones);
        EXPECT_EQ(n.time, c.time);
        EXPECT_EQ(n.zone, c.zone);
        EXPECT_EQ(n.error, c.error);
        EXPECT_EQ(n.nextDay, c.nextDay);
        if (n.error) continue;
        // Round trip: the stored form gives the same Greenwich hours as the text it came from
        // (a day later for the midnight that ends the day).
        std::string zoneA = "GMT";
        // Each call gets its own variable because the reader may overwrite it. Greenwich is the
        // start value for both, so a text without a zone adds 0 hours on either side.
        std::string zoneB = "GMT";
        // For "24:00:00 EST" the stored "12:00:00 AM" with "EST +05:00" reads as 0 + 5, and the
        // added day makes 29; the original text gives 24 + 5 = 29 directly.
        EXPECT_NEAR(
            ParseTimeToGMT(n.time + " " + n.zone, zoneA, 0, zones) + (n.nextDay ? 24.0 : 0.0),
            ParseTimeToGMT(c.text, zoneB, 0, zones), kHourTolerance);
    }
}

// Mode 0 writes the 24-hour clock, mode 1 AM and PM, and mode 7 adds hundredths of a second. A
// mode without a form gives an empty text. Mode 1 writes the hour after midnight as 00, not 12,
// but noon as 12 PM.
TEST(FormatHours, WritesThreeModes) {
    struct Case {
        double hours;
        int mode;
        const char* text;
    };
    const Case cases[] = {
        {13.5, 0, "13:30:00"},
        {13.5, 1, "01:30:00 PM"},
        {0.25, 1, "00:15:00 AM"},
        {12.0, 1, "12:00:00 PM"},
        {0.0, 0, "00:00:00"},
        {13.5 + 0.255 / 3600, 7, "13:30:00.25"},
        // 59.9999 seconds: the rounding of mode 7 carries into the minute and hour.
        {1.0 - 0.0000001 / 3600, 7, "01:00:00.00"},
        {10.0, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hours) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(FormatHours(c.hours, c.mode), c.text);
    }
    // Round trip through the time reader for every minute of the day.
    testsupport::RecordingReporter reporter;
    for (int minute = 0; minute < 24 * 60; minute += 7) {
        const double hours = minute / 60.0;
        std::string zone;
        SCOPED_TRACE(minute);
        // With no zone and an empty table 0 hours are added, so the local time itself must come
        // back. Fractions such as 7/60 have no exact double; cutting one just below the minute
        // would lose a whole second, 1/3600 hour, and fail here.
        EXPECT_NEAR(ParseTimeToGMT(FormatHours(hours, 1), zone, 0, {}), hours, kHourTolerance);
        EXPECT_NEAR(ParseTimeToGMT(FormatHours(hours, 0), zone, 0, {}), hours, kHourTolerance);
    }
}

TEST(DialTexts, ParseDegreesAndMonthDates) {
    // The literal is split after the degree sign for the same reason as in the angle table: the
    // digits behind a hex escape would join it.
    EXPECT_NEAR(ParseDegreesText("123\xB0"
                                 "45'30\"",
                                 360),
                123 + 45.5 / 60, kArcSecond / 100);
    // The second argument is the span of the dial, and a larger angle wraps round: 100 - 90 = 10.
    EXPECT_NEAR(ParseDegreesText("100", 90), 10.0, kArcSecond / 100) << "reduced into the span";
    // The part after the full stop is minutes and not a decimal fraction, so "45.30" is 45 + 30/60
    // = 45.5.
    EXPECT_NEAR(ParseDegreesText("45.30", 90), 45.5, kArcSecond / 100) << "full stop separates";

    struct Case {
        const char* text;
        int month, day;
        long long year;
    };
    // More lenient than ParseDate: no row gives an error, and an unknown month becomes 1. Empty
    // text gives month 1 with day 0 and year 0, so a caller can recognise a missing date by its
    // day.
    const Case cases[] = {{"Jan 01, 1993", 1, 1, 1993},
                          {"dec 31, 2024", 12, 31, 2024},
                          {"Jun 15, 1850", 6, 15, 1850},
                          // No month name reads as January, the reader's own rule.
                          {"Xyz 05, 2000", 1, 5, 2000},
                          {"", 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DateParts d = ParseMonthDate(c.text);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
        EXPECT_EQ(d.year, c.year);
    }
}

TEST(DialTexts, YearsSinceChart) {
    ChartRecord chart;
    // The record counts days from Julian date 2415020.0, so the full Julian date is reduced before
    // it is stored: 2451544.5 - 2415020.0 = 36524.5. Leaving out the subtraction would put the
    // chart thousands of years later.
    chart.SetJD1900(2451544.5 - 2415020.0);  // 1 January 2000, 0h
    const YearsSince y = YearsSinceChart("Jan 01, 2010", chart);
    EXPECT_EQ(y.dateText, "01-01-10");
    // 2010 January 1 is 3653 days (ten years with three leap days) after 2000 January 1.
    EXPECT_NEAR(y.years, 3653.0 / 365.25, 1e-12);
}

// The lookups differ in how they fail: MonthFromName gives 0 and MonthFromAbbrev -1, so a test for
// one is wrong for the other. MonthFromName also takes the three-letter form, but nothing shorter,
// while MonthFromAbbrev refuses full names. A month number out of range gives an empty name.
TEST(MonthTables, NamesAndLookups) {
    EXPECT_EQ(MonthName(1), "January");
    EXPECT_EQ(MonthName(12), "December");
    EXPECT_EQ(MonthName(0), "");
    EXPECT_EQ(MonthAbbrev(9), "Sep");
    EXPECT_EQ(MonthAbbrev(13), "");
    EXPECT_EQ(MonthFromName("JANUARY"), 1);
    EXPECT_EQ(MonthFromName("dec"), 12);
    EXPECT_EQ(MonthFromName("Ja"), 0);
    EXPECT_EQ(MonthFromAbbrev("feb"), 2);
    EXPECT_EQ(MonthFromAbbrev("February"), -1);
    EXPECT_EQ(DaysInMonth(2, 1900), 28);
    EXPECT_EQ(DaysInMonth(2, 2000), 29);
    EXPECT_EQ(DaysInMonth(2, -4), 29);
    // Julian calendar up to 1582: -100 and 1500 are leap years, 1700 is a Gregorian common one.
    EXPECT_EQ(DaysInMonth(2, -100), 29);
    EXPECT_EQ(DaysInMonth(2, 1500), 29);
    // The year of the reform is not divisible by 4, so it has 28 days in February under either
    // calendar. 1600 is divisible by 400 and is a leap year under both.
    EXPECT_EQ(DaysInMonth(2, 1582), 28);
    EXPECT_EQ(DaysInMonth(2, 1600), 29);
    EXPECT_EQ(DaysInMonth(2, 1700), 28);
    EXPECT_EQ(DaysInMonth(4, 1993), 30);
}

}  // namespace
}  // namespace rdisc::chartdata

namespace rdisc::chartdata {
namespace {

// Gives each reader texts far outside what a user would type and only asks that the calls return.
// The values are thrown away, because what such a text means is fixed in the tests above where it
// matters.
TEST(TextReaders, HostileTextsNeitherCrashNorOverflow) {
    std::string everyByte;
    // The counter is an int because a char could not reach 256 and the loop would not end. Zero is
    // left out here and has an entry of its own below.
    for (int c = 1; c < 256; ++c) everyByte += static_cast<char>(c);
    // The single zero byte needs the count-and-character constructor: made from a literal, the
    // string would end at that byte and be empty. The long runs of digits exceed every integer
    // type, and 1e308 is close to the largest double, so sums and products built on it can become
    // infinite.
    const std::string texts[] = {"",
                                 std::string(1, '\0'),
                                 everyByte,
                                 std::string(5000, '9'),
                                 "99999999999999999999:99999999999999999999 PM",
                                 "-99999999999999999999/1/1",
                                 "1/1/99999999999999999999",
                                 "~-~-~-",
                                 "------",
                                 ":::::",
                                 "+",
                                 "Jan",
                                 "1e308 W 1e308"};
    // SampleZones can be used in this second unnamed namespace because all unnamed namespaces
    // within the same enclosing namespace of a source file are one.
    const ZoneTable zones = SampleZones();
    testsupport::RecordingReporter reporter;
    for (const std::string& t : texts) {
        SCOPED_TRACE(t.substr(0, 40));
        // The text serves as the zone too, so the zone reader meets it even when the time part is
        // rejected. It is a copy, since the call may write to it while t is still needed.
        std::string zone = t;
        (void)ParseAngleText(t, AngleKind::Latitude);
        (void)ParseAngleText(t, AngleKind::Longitude);
        (void)ParseDate(t);
        (void)NormalizeDateText(t);
        (void)ParseTimeToGMT(t, zone, 0, zones);
        (void)NormalizeTimeText(t, zones);
        (void)ParseOffset(t);
        (void)ZoneHours(t, zones);
        (void)NormalizeZoneText(t, zones);
        (void)ParseDegreesText(t, 90);
        (void)YearsSinceChart(t, ChartRecord{});
        // Two tokens need at least one separator between them, so n characters can't give more
        // than n + 1 tokens. Empty text reaches that limit with its one empty token.
        EXPECT_LE(Tokenize(t, kDateSeparators).size(), t.size() + 1);
    }
    // 1e300 hours fit no integer type. Only the presence of some text is required, not its digits.
    EXPECT_EQ(FormatHours(1e300, 0).empty(), false);
    // A value that is not a number is written as 0 hours, in the 00 form that mode 1 uses after
    // midnight.
    EXPECT_EQ(FormatHours(std::nan(""), 1), "00:00:00 AM");
}

}  // namespace
}  // namespace rdisc::chartdata
