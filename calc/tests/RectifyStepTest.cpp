// The rectification stepper: steps by time and by MC, the texts of the new moment at the edges of
// the clock, and the save that replaces the chosen chart's record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calc/Rectify.h"
#include "calc/SkyLib.h"
#include "calc/tests/CalcTestSupport.h"
#include "chartdata/CurrentCharts.h"
#include "chartdata/MomentTexts.h"
#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"
#include "chartdata/ZoneTable.h"

namespace rdisc::calc::testing {
namespace {

// Texts hold whole seconds: read back, a moment is within half a second of the stored one.
constexpr double kHalfSecond = 0.5 / 86400.0;

chartdata::ZoneTable Zones() {
    return {chartdata::BuildZoneEntry({"Eastern", "EST,EDT", 75, 5}),
            chartdata::BuildZoneEntry({"Central Europe", "CET,CES", -15, -1}),
            chartdata::BuildZoneEntry({"Pacific", "PST,PDT", 120, 8}),
            chartdata::BuildZoneEntry({"India", "IST", -82.3, -5.3}),
            chartdata::BuildZoneEntry({"Greenwich", "GMT", 0, 0})};
}

// A working copy in the rectification slot, computed from its texts.
struct Working {
    chartdata::ChartState charts;
    CalcState calc;
    testsupport::RecordingReporter reporter;

    Working(const std::string& date, const std::string& time, const std::string& zone,
            const std::string& longitude = "000W00'00\"") {
        testsupport::ChartSpec fixture;
        fixture.date = date;
        fixture.time = time;
        fixture.zone = zone;
        fixture.longitude = longitude;
        charts.Charts[kRectifySlot] = testsupport::MakeChartRecord(fixture);
        charts.gZoneTable = Zones();
        CalcChart(charts, calc, kRectifySlot, reporter);
    }
    const chartdata::ChartRecord& Chart() const { return charts.Charts[kRectifySlot]; }
    bool Step(RectifyField field, int unit, bool forward = true) {
        return RectifyStep(charts, calc, kRectifySlot, field, unit, forward, reporter);
    }
    // The moment the texts name, as the suite would read them.
    double TextMoment() const {
        const double lon =
            chartdata::ParseAngleText(Chart().LongText(), chartdata::AngleKind::Longitude);
        return chartdata::MomentOfTexts(Chart().DateText(), Chart().TimeText(), Chart().ZoneText(),
                                        lon, charts.gZoneTable, EphemerisApparentTime{})
            .value_or(0.0);
    }
    double StoredMoment() const { return Chart().JD1900() + chartdata::kJD1900Epoch; }
};

// Steps a chart of `date` in `zone` (zone text `offset`) by hours from 10:00 PM and by seconds
// from 11:59:58 PM into local midnight: the texts must name `nextDate` at 12:00:00 AM and read
// back to the stored moment; when `nextDate` is empty the step into it is refused and changes
// nothing.
void RunMidnightSteps(const std::string& date, const std::string& nextDate, const std::string& zone,
                      const std::string& offset) {
    {
        // One-hour steps from 10:00 PM: 11 PM, then midnight.
        Working w(date, "10:00:00 PM " + zone, offset);
        ASSERT_TRUE(w.Step(RectifyField::Time, 0));
        EXPECT_EQ(w.Chart().TimeText(), "11:00:00 PM " + zone);
        EXPECT_NEAR(w.TextMoment(), w.StoredMoment(), kHalfSecond);
        const chartdata::ChartRecord before = w.Chart();
        const bool stepped = w.Step(RectifyField::Time, 0);
        if (nextDate.empty()) {
            EXPECT_FALSE(stepped);
            EXPECT_EQ(w.Chart(), before) << "nothing changes";
            return;
        }
        ASSERT_TRUE(stepped);
        EXPECT_EQ(w.Chart().DateText(), nextDate);
        EXPECT_EQ(w.Chart().TimeText(), "12:00:00 AM " + zone);
        EXPECT_NEAR(w.TextMoment(), w.StoredMoment(), kHalfSecond);
    }
    {
        // Two one-second steps from 11:59:58 PM.
        Working w(date, "11:59:58 PM " + zone, offset);
        ASSERT_TRUE(w.Step(RectifyField::Time, 2));
        EXPECT_EQ(w.Chart().DateText(), date);
        EXPECT_EQ(w.Chart().TimeText(), "11:59:59 PM " + zone);
        ASSERT_TRUE(w.Step(RectifyField::Time, 2));
        EXPECT_EQ(w.Chart().DateText(), nextDate);
        EXPECT_EQ(w.Chart().TimeText(), "12:00:00 AM " + zone);
        EXPECT_NEAR(w.TextMoment(), w.StoredMoment(), kHalfSecond);
        // And back again across midnight.
        ASSERT_TRUE(w.Step(RectifyField::Time, 1, false));
        EXPECT_EQ(w.Chart().DateText(), date);
        EXPECT_EQ(w.Chart().TimeText(), "11:59:00 PM " + zone);
    }
}

TEST(RectifyStep, TimeStepsIntoLocalMidnightNameTheNewDay) {
    struct Case {
        const char* date;
        const char* nextDate;  // "" when the day after cannot be written
    };
    // Month ends, year ends, leap days of both calendars.
    const Case dates[] = {
        {"Mar 14, 1993", "Mar 15, 1993"},
        {"Jan 31, 1993", "Feb 01, 1993"},
        {"Feb 28, 1993", "Mar 01, 1993"},
        {"Feb 28, 2000", "Feb 29, 2000"},
        {"Feb 29, 2000", "Mar 01, 2000"},
        {"Dec 31, 1999", "Jan 01, 2000"},
        {"Dec 31, 1992", "Jan 01, 1993"},
        {"Apr 30, 2024", "May 01, 2024"},
        {"Feb 28, 1500", "Feb 29, 1500"},  // Julian leap year
        {"Feb 29, 1500", "Mar 01, 1500"},
        {"Oct 04, 1582", "Oct 15, 1582"},  // the Gregorian reform
        {"Dec 31,-1", ""},                 // year 0 cannot be written
    };
    struct Zone {
        const char* name;
        const char* offset;
    };
    // West and east of Greenwich, and one half an hour off the hour.
    const Zone zones[] = {{"EST", "+05:00"},
                          {"CET", "-01:00"},
                          {"PST", "+08:00"},
                          {"IST", "-05:30"},
                          {"GMT", "+00:00"}};
    for (const Case& date : dates) {
        for (const Zone& z : zones) {
            SCOPED_TRACE(std::string(date.date) + " " + z.name);
            RunMidnightSteps(date.date, date.nextDate, z.name, z.offset);
        }
    }
}

TEST(RectifyStep, YearsKeepTheirSign) {
    struct Case {
        const char* date;
        const char* stepped;
    };
    const Case cases[] = {
        {"Mar 15,-1500", "Mar 15,-1500"},
        {"Mar 15,+50  ", "Mar 15,+50  "},
        {"Mar 15,-50  ", "Mar 15,-50  "},
        {"Mar 15, 500 ", "Mar 15, 500 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        Working w(c.date, "10:00:00 AM GMT", "+00:00");
        const double start = w.StoredMoment();
        ASSERT_TRUE(w.Step(RectifyField::Time, 0));
        EXPECT_EQ(w.Chart().DateText(), c.stepped);
        EXPECT_EQ(w.Chart().TimeText(), "11:00:00 AM GMT");
        EXPECT_NEAR(w.StoredMoment() - start, 1.0 / 24, kHalfSecond);
        EXPECT_NEAR(w.TextMoment(), w.StoredMoment(), kHalfSecond);
    }
}

TEST(RectifyStep, AnMCStepMovesTheMCAndTheTextsFollowTheMoment) {
    // The meridian turns about a degree in four minutes of time; a degree of the ecliptic takes
    // between about 3.6 and 4.4 minutes, by where the MC stands.
    constexpr double kFewestDays = 3.5 / 1440, kMostDays = 4.6 / 1440;
    Working w("Jan 01, 2000", "11:00:00 PM EST", "+05:00", "075W00'00\"");
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const double mc = w.Chart().Coord(11, 1, 0);
        const double jd = w.StoredMoment();
        ASSERT_TRUE(w.Step(RectifyField::Midheaven, 0));
        EXPECT_NEAR(AngleDiff(w.Chart().Coord(11, 1, 0), mc), 1.0, 0.01);
        EXPECT_GT(w.StoredMoment() - jd, kFewestDays);
        EXPECT_LT(w.StoredMoment() - jd, kMostDays);
        EXPECT_NEAR(w.TextMoment(), w.StoredMoment(), kHalfSecond);
    }
    EXPECT_EQ(w.Chart().DateText(), "Jan 02, 2000") << "past local midnight";
    EXPECT_EQ(w.Chart().TimeText().substr(0, 3), "12:");
}

TEST(RectifyStep, ApparentTimeStepsInApparentTime) {
    // 10:30 AM LAT at 75 W on 2000 Jan 1 is 15:33:21 UT. A step is an hour of clock time; the
    // Sun falls 1.2 seconds further behind the clock in that hour (the equation of time grows
    // by 28 s a day), so the apparent time moves a second less.
    Working w("Jan 01, 2000", "10:30:00 AM LAT", "+00:00", "075W00'00\"");
    EXPECT_NEAR(w.StoredMoment(), 2451545.1482, 0.0001);
    ASSERT_TRUE(w.Step(RectifyField::Time, 0));
    EXPECT_EQ(w.Chart().TimeText(), "11:29:59 AM LAT");
    EXPECT_NEAR(w.TextMoment(), w.StoredMoment(), kHalfSecond);
}

TEST(RectifyStep, TimeTextsOfOtherFormsKeepTheZoneTheyName) {
    // A chart shown from the suite's texts keeps its time text as sent ("10:00 PM EST"); a step
    // writes the new clock and keeps the zone the text names, never a piece of it ("PMT").
    struct Case {
        const char* name;
        const char* time;
        const char* zone;
        const char* stepped;
    };
    const Case cases[] = {
        {"stored form", "10:00:00 PM EST", "+05:00", "11:00:00 PM EST"},
        {"no seconds", "10:00 PM EST", "+05:00", "11:00:00 PM EST"},
        {"24-hour clock", "22:00 EST", "+05:00", "11:00:00 PM EST"},
        {"24-hour clock with seconds", "22:00:00 EST", "+05:00", "11:00:00 PM EST"},
        {"lower case", "10:00 pm est", "+05:00", "11:00:00 PM EST"},
        {"no zone in the text", "22:00", "+05:00", "11:00:00 PM"},
        {"stored form without zone", "10:00:00 PM", "+05:00", "11:00:00 PM"},
        {"apparent time", "10:30 AM LAT", "+05:00", "11:30:01 AM LAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Working w("Mar 14, 1993", c.time, c.zone, "075W00'00\"");
        ASSERT_TRUE(w.Step(RectifyField::Time, 0));
        EXPECT_EQ(chartdata::TrimTrailingBlanks(w.Chart().TimeText()), c.stepped);
        EXPECT_NEAR(w.TextMoment(), w.StoredMoment(), kHalfSecond);
        // And a second step reads back too.
        ASSERT_TRUE(w.Step(RectifyField::Time, 0));
        EXPECT_NEAR(w.TextMoment(), w.StoredMoment(), kHalfSecond);
    }
}

TEST(SaveRectified, ReplacesTheChosenRecordOnlyWhenWritten) {
    testsupport::TempFolder folder;
    testsupport::ChartSpec first, second;
    first.recordNo = 1;
    second.recordNo = 2;
    second.name = "Roe,Rick";
    ASSERT_TRUE(testsupport::WriteChartsFolder(
        folder.Path(), {testsupport::MakeChartRecord(first), testsupport::MakeChartRecord(second)},
        {{"Doe,Jane", 1}, {"Roe,Rick", 2}}, 2, 0));
    chartdata::ChartState charts;
    charts.programFolder = folder.Path();
    testsupport::RecordingReporter reporter;
    ASSERT_TRUE(chartdata::ReadChart(charts, reporter, 0, 2));
    charts.CopySlot(0, kRectifySlot);
    CalcState calc;
    ASSERT_TRUE(RectifyStep(charts, calc, kRectifySlot, RectifyField::Time, 0, true, reporter));
    ASSERT_TRUE(SaveRectified(charts, reporter));
    EXPECT_EQ(charts.Charts[0].RecordNo(), 2);
    EXPECT_EQ(charts.Charts[0].TimeText().substr(0, 11), "01:00:00 AM");
    chartdata::ChartState again;
    again.programFolder = folder.Path();
    ASSERT_TRUE(chartdata::ReadChart(again, reporter, 0, 2));
    EXPECT_EQ(again.Charts[0], charts.Charts[0]) << "record 2 holds the rectified chart";
    ASSERT_TRUE(chartdata::ReadChart(again, reporter, 1, 1));
    EXPECT_EQ(again.Charts[1].TimeText().substr(0, 11), "00:00:00 AM") << "record 1 untouched";

    // A file that cannot be written: slot 0 stays the chart the file holds.
    const chartdata::ChartRecord saved = charts.Charts[0];
    ASSERT_TRUE(RectifyStep(charts, calc, kRectifySlot, RectifyField::Time, 0, true, reporter));
    std::filesystem::remove(folder.Path() / "QRCHARTS.TMP");
    std::filesystem::create_directory(folder.Path() / "QRCHARTS.TMP");
    EXPECT_FALSE(SaveRectified(charts, reporter));
    EXPECT_EQ(charts.Charts[0], saved);
    EXPECT_FALSE(reporter.boxes.empty()) << "the failed write is reported";
}

TEST(OpenWorkingCopy, CopiesTheChartAndWhatBelongsToItAndShowsTheCopy) {
    struct Case {
        const char* name;
        int from;
    } cases[] = {{"the chosen chart", 0}, {"the live chart", 5}, {"another slot", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chartdata::ChartState charts;
        const auto from = static_cast<std::size_t>(c.from);
        testsupport::ChartSpec wanted;
        wanted.name = "From,Slot";
        charts.Charts[from] = testsupport::MakeChartRecord(wanted);
        charts.uncomputedBodies[from] = 1U << 3;
        charts.isCurrentChart[from] = true;
        charts.gCurrentChart = c.from;
        const chartdata::ChartRecord original = charts.Charts[from];
        OpenWorkingCopy(charts, c.from);
        EXPECT_EQ(charts.Charts[kRectifySlot], original);
        EXPECT_EQ(charts.uncomputedBodies[kRectifySlot], 1U << 3);
        EXPECT_TRUE(charts.isCurrentChart[kRectifySlot]);
        EXPECT_EQ(charts.gCurrentChart, kRectifySlot);
        EXPECT_EQ(charts.Charts[from], original) << "the chart opened stays as it was";
    }
}

}  // namespace
}  // namespace rdisc::calc::testing
