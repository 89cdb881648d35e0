/*
 * Checks how chart records are read and how they are built, either from typed texts or from a
 * clock moment. The builder tests mostly share one pattern: fill a slot with a marker byte, run a
 * builder on a ChartState, then compare the fields it must set with those it must leave alone.
 * Clock moments are passed in as fixed UtcClock values and the files live in temporary folders, so
 * results do not depend on the computer's time or zone. The zone cases also parse the finished
 * texts back into a Julian date, which ties writer and reader together.
 */
#include <gtest/gtest.h>

#include <string>

#include "chartdata/BodyValue.h"
#include "chartdata/ChartBuilders.h"
#include "chartdata/ChartState.h"
#include "chartdata/JulianDate.h"
#include "chartdata/MomentTexts.h"
#include "chartdata/Places.h"
#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"
#include "chartdata/UserDefaults.h"
#include "chartdata/ZoneTable.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"

namespace rdisc::chartdata {
namespace {

using testsupport::RecordingReporter;
using testsupport::TempFolder;

// EXPECT_NEAR passes when the difference is at most the tolerance, so 0.0 demands the very same
// double.
constexpr double kExact = 0.0;
// Texts hold whole seconds: a moment read back from them is within half a second, in days.
constexpr double kHalfSecond = 0.5 / 86400.0;

TEST(BodyValue, ReadsSetAndComponentByMode) {
    ChartState state;
    state.gCurrentChart = 2;
    // The modes below are checked on this one record. Body numbers stay below 100 and components
    // below 10, so no two stored values can coincide and a wrong set, component or body shows in
    // the result.
    ChartRecord& chart = state.Charts[2];
    // Each stored value tells where it lies: 1000·set + 100·component + body.
    for (int body = 0; body < kBodyCount; ++body) {
        for (int set = 0; set < 3; ++set) {
            for (int c = 0; c < 4; ++c) chart.SetCoord(body, set, c, 1000 * set + 100 * c + body);
        }
    }
    struct Case {
        int mode;
        int set, component;
    };
    // Modes are not in set order: 0-2 and 9 read set 1, 4-5 read set 2 and 6-8 read set 0. Mode 9
    // with body 4 must therefore give 1000 + 300 + 4 = 1304. Mode 3 is left out because it reads
    // nothing stored.
    const Case stored[] = {{0, 1, 0}, {1, 1, 1}, {2, 1, 2}, {4, 2, 0}, {5, 2, 1},
                           {6, 0, 0}, {7, 0, 1}, {8, 0, 2}, {9, 1, 3}};
    for (const Case& c : stored) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(BodyValue(chart, c.mode, 4), 1000 * c.set + 100 * c.component + 4);
    }
    EXPECT_EQ(BodyValue(chart, 3, 17), 17.0) << "mode 3 is the body number";
    for (int body = 0; body < kBodyCount; ++body) EXPECT_EQ(BodyValue(chart, 12, body), 0.0);
    EXPECT_EQ(BodyValue(chart, -1, 4), 0.0);
    EXPECT_EQ(BodyValue(chart, 0, 32), 0.0) << "no body 32: nothing read out of range";
    EXPECT_EQ(BodyValue(chart, 0, -1), 0.0);
    EXPECT_EQ(BodyValue(chart, 0, 30), 0.0) << "the Aries point is always 0";
    // In mode 6 body 30 is an ordinary stored value, set 0 and component 0, hence 30. Mode 0
    // returns 0 for the same body although 1030 is stored there.
    EXPECT_EQ(BodyValue(chart, 6, 30), 6.0 * 0 + 30) << "only mode 0 derives the Aries point";
}

TEST(BodyValue, SouthNodeOpposesTheNode) {
    struct Case {
        double node;
        double south;
    };
    // The result is the node plus 180, brought back into 0 up to but not including 360: 200 gives
    // 380 and so 20, while 180 gives 0 and not 360.
    const Case cases[] = {{200, 20}, {100, 280}, {180, 0}, {0, 180}, {359.5, 179.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        ChartRecord chart;
        chart.SetCoord(10, 1, 0, c.node);
        chart.SetCoord(31, 1, 0, 12345.0);  // the stored South Node is never read
        EXPECT_NEAR(BodyValue(chart, 0, 31), c.south, kExact);
    }
}

// Returns a record whose bytes are all 0xA5. A field that a builder sets to zero or blanks then
// differs from one it never touched. The pattern is not a NaN as a float or a double, so untouched
// numbers still compare equal.
ChartRecord MarkedRecord() {
    ChartRecord r;
    for (auto& b : r.bytes) b = 0xA5;
    return r;
}

TEST(FillChartFromFields, StoresTextsAndDefaults) {
    ChartState state;
    const ChartTexts texts{"Doe-Smithington,Jonathan Q.",
                           "Mar 15, 1993",
                           "10:30:00 PM EST",
                           "+05:00",
                           "073W58'00\"",
                           "40N45'00\"",
                           "New York,NY"};
    // The two leading bytes are a literal of their own because a hex escape would take in the
    // digits that follow. The first byte, 10, becomes the house system; the second, 3, is not
    // stored by this builder, as the kDefaultsCode check below shows.
    state.gChartDefaults = std::string("\x0A\x03", 2) + "311112131100";
    state.Charts[3] = MarkedRecord();
    FillChartFromFields(state, 3, texts);
    const ChartRecord& c = state.Charts[3];
    // The name is 16 characters up to and including the comma, plus 7 of the first name. The split
    // into last and first name works on the uncut text, so the first name below is complete.
    EXPECT_EQ(c.Name(), "Doe-Smithington,Jonatha") << "cut to 23 characters";
    EXPECT_EQ(c.LastName(), "Doe-Smithington" + std::string(14, ' '));
    EXPECT_EQ(c.FirstName(), "Jonathan Q." + std::string(16, ' '));
    EXPECT_EQ(c.DateText(), "Mar 15, 1993");
    EXPECT_EQ(c.TimeText(), "10:30:00 PM EST");
    EXPECT_EQ(c.ZoneText(), "+05:00");
    EXPECT_EQ(c.LongText(), "073W58'00\"");
    EXPECT_EQ(c.LatText(), "40N45'00\"");
    EXPECT_EQ(c.Place(), "New York,NY" + std::string(9, ' '));
    EXPECT_EQ(c.HouseSystem(), 10);
    EXPECT_EQ(c.HouseSystemName(), "Solar Houses" + std::string(8, ' '));
    EXPECT_EQ(c.Options(), "311112131100");
    EXPECT_EQ(c.Sidereal(), 3.0);
    EXPECT_EQ(c.Int16(field::kCalcOption1), 2);
    EXPECT_EQ(c.GeoLatitude(), 1);
    EXPECT_EQ(c.Int16(field::kCalcOption2), 3);
    EXPECT_EQ(c.AyanamsaIndex(), 11);
    EXPECT_EQ(c.Ayanamsa(), 0.0) << "index 11 is outside the ayanamsa table";
    EXPECT_EQ(c.BodyMask(), std::string(30, '1') + "00");
    EXPECT_EQ(c.BodyCount(), 30);
    // The slot held 0xA5 bytes before, so a zero here proves that the builder wrote the field.
    for (const DoubleField f : {field::kAngleTime, field::kAngle6, field::kAngle7,
                                field::kObliquity, field::kJD1900, field::kReserved5}) {
        EXPECT_EQ(c.Double(f), 0.0);
    }
    EXPECT_EQ(c.Notes(), std::string(50, ' '));
    for (const Int16Field f : {field::kReserved2, field::kReserved3, field::kReserved4}) {
        EXPECT_EQ(c.Int16(f), 0) << "reserved field at offset " << f.offset;
    }
    // Fields the builder does not name keep what the slot held.
    const ChartRecord marked = MarkedRecord();
    for (const Int16Field f :
         {field::kDefaultsCode, field::kReserved1, field::kRecordNo, field::kReserved6,
          field::kReserved7, field::kReserved8, field::kReserved9, field::kReserved10}) {
        EXPECT_EQ(c.Int16(f), marked.Int16(f));
    }
    EXPECT_EQ(c.Text(field::kFlagsA), marked.Text(field::kFlagsA));
    EXPECT_EQ(c.Coord(0, 1, 0), marked.Coord(0, 1, 0)) << "positions are left for the calculation";

    // The explicit length 2 keeps the zero byte, which would otherwise end the literal. The slot
    // is filled again without being marked, so the ayanamsa and body count must replace those of
    // the first run.
    state.gChartDefaults = std::string("\x02\x00", 2) + "000000000200";
    FillChartFromFields(state, 3, texts);
    EXPECT_NEAR(state.Charts[3].Ayanamsa(), -22.46047, kExact) << "Lahiri";
    EXPECT_EQ(state.Charts[3].BodyCount(), 16);
}

// Apparent time as a fixed ten minutes ahead of mean time: enough to see the seam used, without
// the ephemeris.
class TenMinutesAhead : public ApparentTime {
public:
    // Ten minutes as a fraction of a day, the unit of Julian dates.
    static constexpr double kShift = 10.0 / 1440.0;
    double ApparentFromMean(double jdMean, double) const override { return jdMean + kShift; }
    // Must stay the exact opposite of ApparentFromMean: if both added the shift, the apparent-time
    // case would read back twenty minutes off.
    double MeanFromApparent(double jdApparent, double) const override {
        return jdApparent - kShift;
    }
};

TEST(BuildTodayChart, WithoutFilesUsesPresetsAndTheClock) {
    TempFolder folder;
    ChartState state;
    state.programFolder = folder.Path();
    state.Charts[5] = MarkedRecord();
    RecordingReporter reporter;
    BuildTodayChart(state, 5, UtcClock{1993, 1, 5, 14, 35, 20}, TenMinutesAhead{}, reporter);
    EXPECT_TRUE(reporter.boxes.empty());
    const ChartRecord& c = state.Charts[5];
    EXPECT_EQ(c.Name(), "1993,Jan 05" + std::string(12, ' '));
    EXPECT_EQ(state.gChartFields[7], "Jan 05");
    EXPECT_EQ(state.gChartFields[8], "1993");
    EXPECT_EQ(c.DateText(), "Jan 05, 1993");
    EXPECT_EQ(c.TimeText(), "02:35:20 PM GMT");
    EXPECT_EQ(c.ZoneText(), "+00:00");
    EXPECT_EQ(c.LongText(), "000W00'00\"");
    EXPECT_EQ(c.LatText(), "00N00'00\"");
    EXPECT_EQ(c.Place(), "No Place" + std::string(12, ' '));
    EXPECT_EQ(c.HouseSystem(), 8) << "Campanus without a defaults file";
    EXPECT_EQ(c.Options(), "000000000000");
    EXPECT_EQ(c.Sidereal(), 0.0) << "tropical";
    EXPECT_EQ(c.BodyCount(), 16) << "no optional bodies";
    EXPECT_EQ(c.Int16(field::kDefaultsCode), 0);
    EXPECT_EQ(c.Text(field::kFlagsA), "0000000");
    EXPECT_EQ(c.Text(field::kFlagsB), "0000000");
    // FillChartFromFields keeps several of these fields, the record number among them, whereas
    // this builder clears them.
    for (const Int16Field f :
         {field::kReserved1, field::kReserved2, field::kReserved3, field::kReserved4,
          field::kRecordNo, field::kReserved6, field::kReserved7, field::kReserved8,
          field::kReserved9, field::kReserved10}) {
        EXPECT_EQ(c.Int16(f), 0) << "field at offset " << f.offset;
    }
    EXPECT_EQ(c.Double(field::kReserved5), 0.0);
    // Not named by the builder: kept.
    const ChartRecord marked = MarkedRecord();
    // A reused slot therefore still carries the last name, house system name and notes of its
    // former chart.
    EXPECT_EQ(c.LastName(), marked.LastName());
    EXPECT_EQ(c.HouseSystemName(), marked.HouseSystemName());
    EXPECT_EQ(c.Notes(), marked.Notes());
    EXPECT_EQ(c.GeoLatitude(), marked.GeoLatitude());
}

TEST(BuildTodayChart, UsesCurrentPlaceAndUserDefaults) {
    TempFolder folder;
    ASSERT_TRUE(WriteCurrentPlace(folder.Path() / "CURPLACE.QPL",
                                  {"EST", "+05:00", "073W58'00\"", "40N45'00\"", "NEW YORK, NY"}));
    // An output stream creates no folders, so USER must exist before the defaults file is written.
    std::filesystem::create_directories(folder.Path() / "USER");
    ASSERT_TRUE(WriteUserDefaults(folder.Path() / "USER" / "USER.DFL",
                                  std::string("\x09\x04", 2) + "110000000700", WheelPrefs{}));
    ChartState state;
    state.programFolder = folder.Path();
    RecordingReporter reporter;
    // Has to run before the builder, which takes its options from the state. The current place
    // needs no such call.
    ASSERT_TRUE(ReadUserDefaults(state, reporter));
    BuildTodayChart(state, 5, UtcClock{2024, 12, 31, 0, 5, 9}, TenMinutesAhead{}, reporter);
    EXPECT_TRUE(reporter.boxes.empty());
    const ChartRecord& c = state.Charts[5];
    // No zone table: EST is unknown and taken as Greenwich time. The first hour after midnight
    // is 12 AM.
    EXPECT_EQ(c.DateText(), "Dec 31, 2024");
    EXPECT_EQ(c.TimeText(), "12:05:09 AM EST");
    EXPECT_EQ(c.ZoneText(), "+05:00");
    EXPECT_EQ(c.LongText(), "073W58'00\"");
    EXPECT_EQ(c.Place(), "New York,NY" + std::string(9, ' '));
    EXPECT_EQ(c.HouseSystem(), 9);
    EXPECT_EQ(c.Int16(field::kDefaultsCode), 4);
    EXPECT_EQ(c.Sidereal(), 1.0);
    EXPECT_EQ(c.AyanamsaIndex(), 7);
    EXPECT_NEAR(c.Ayanamsa(), -22.36933, kExact) << "Krishnamurti";
    EXPECT_EQ(c.BodyCount(), 20) << "Ceres, Pallas, Juno and Vesta added";
}

// Before the first live chart the live mode's clock is the moment in Universal Time.
TEST(LiveClockText, WithoutALiveChartIsUniversalTime) {
    EXPECT_EQ(LiveClockText(ChartRecord{}, {2024, 7, 1, 16, 0, 0}, ZoneTable{}, TenMinutesAhead{}),
              "04:00:00 PM");
}

TEST(BuildTodayChart, TextsAreTheClockMomentInThePlacesZoneAndReadBackToIt) {
    struct Case {
        const char* name;
        // The offset is what is added to local time to reach Greenwich, so +05:00 turns 16:00 UT
        // into 11:00 and -01:00 turns 23:00 into midnight.
        CurrentPlace place;
        UtcClock clock;
        // The local date, which can differ from the clock's: one case starts on December 31 and
        // ends on January 1 of the next year.
        const char* date;
        const char* time;
    };
    // A computer in New York during daylight saving with the current place in Greenwich: 12:00
    // on its clock is 16:00 UT, and the chart is 16:00 in Greenwich, whatever the computer's zone.
    const Case cases[] = {
        {"Greenwich",
         {"GMT", "+00:00", "000W00'00\"", "51N29'00\"", "GREENWICH"},
         {2024, 7, 1, 16, 0, 0},
         "Jul 01, 2024",
         "04:00:00 PM GMT"},
        {"Eastern standard time in summer",
         {"EST", "+05:00", "073W58'00\"", "40N45'00\"", "NYC"},
         {2024, 7, 1, 16, 0, 0},
         "Jul 01, 2024",
         "11:00:00 AM EST"},
        {"Eastern daylight time",
         {"EDT", "+04:00", "073W58'00\"", "40N45'00\"", "NYC"},
         {2024, 7, 1, 16, 0, 0},
         "Jul 01, 2024",
         "12:00:00 PM EDT"},
        {"local midnight east of Greenwich",
         {"CET", "-01:00", "013E24'00\"", "52N31'00\"", "B"},
         {2024, 12, 31, 23, 0, 0},
         "Jan 01, 2025",
         "12:00:00 AM CET"},
        {"local mean time at 15 east",
         {"LMT", "+00:00", "015E00'00\"", "52N31'00\"", "B"},
         {2024, 1, 1, 12, 0, 0},
         "Jan 01, 2024",
         "01:00:00 PM LMT"},
        {"local apparent time through the seam",
         {"LAT", "+00:00", "015E00'00\"", "52N31'00\"", "B"},
         {2024, 1, 1, 12, 0, 0},
         "Jan 01, 2024",
         "01:10:00 PM LAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_TRUE(WriteCurrentPlace(folder.Path() / "CURPLACE.QPL", c.place));
        ChartState state;
        state.programFolder = folder.Path();
        // Meridians and offsets are positive to the west, hence -15 and -1 for CET. EDT has no
        // entry of its own; it is the daylight name of the Eastern one. LMT and LAT are in no
        // entry.
        state.gZoneTable = {BuildZoneEntry({"Eastern", "EST,EDT", 75, 5}),
                            BuildZoneEntry({"Greenwich", "GMT", 0, 0}),
                            BuildZoneEntry({"Central European", "CET", -15, -1})};
        RecordingReporter reporter;
        const TenMinutesAhead apparent;
        BuildTodayChart(state, 5, c.clock, apparent, reporter);
        const ChartRecord& chart = state.Charts[5];
        EXPECT_EQ(chart.DateText(), c.date);
        EXPECT_EQ(chart.TimeText(), c.time);
        // The live mode's clock beside the chart names the moment in the chart's zone and form.
        EXPECT_EQ(LiveClockText(chart, c.clock, state.gZoneTable, apparent), c.time);
        // The longitude comes from the chart's own text, since LMT and LAT cannot be turned back
        // into a moment without it.
        const double lon = ParseAngleText(chart.LongText(), AngleKind::Longitude);
        const auto back = MomentOfTexts(chart.DateText(), chart.TimeText(), chart.ZoneText(), lon,
                                        state.gZoneTable, apparent);
        // Stops here on failure, because the next line dereferences the result.
        ASSERT_TRUE(back);
        EXPECT_NEAR(*back, JulianDateOf(c.clock), kHalfSecond);
    }
    // The loop uses JulianDateOf as its yardstick, so that function needs a fixed value of its
    // own. Julian days begin at noon: 2460493.0 is 12:00 on July 1, and four hours more are 1/6
    // day.
    EXPECT_NEAR(JulianDateOf({2024, 7, 1, 16, 0, 0}), 2460493.0 + 1.0 / 6.0, kHalfSecond);
}

// Slots run from 0 to 5, so 6 and -1 are the nearest numbers outside. Comparing the whole array
// also catches a write that lands in a neighbouring slot.
TEST(Builders, IgnoreSlotsOutsideTheSix) {
    ChartState state;
    const ChartState before = state;
    RecordingReporter reporter;
    FillChartFromFields(state, 6, {});
    FillChartFromFields(state, -1, {});
    BuildTodayChart(state, 6, UtcClock{}, TenMinutesAhead{}, reporter);
    EXPECT_EQ(state.Charts, before.Charts);
}

}  // namespace
}  // namespace rdisc::chartdata
