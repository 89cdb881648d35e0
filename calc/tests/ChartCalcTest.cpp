// The steps of the chart computation: moment, zone, zodiac, body selection, latitude, results.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "calc/EphemerisPaths.h"
#include "calc/GeoLatitude.h"
#include "calc/tests/CalcTestSupport.h"
#include "chartdata/Places.h"
#include "chartdata/ZoneTable.h"

namespace rdisc::calc::testing {
namespace {

namespace field = chartdata::field;

// One second of time as a fraction of a day: the texts carry whole seconds.
constexpr double kSecondDays = 1.0 / 86400.0;
// The Sun's geocentric longitude at JD 2451545.0 UT (platform notes, Swiss Ephemeris 2.10.03).
constexpr double kSunJ2000 = 280.368919;

chartdata::ZoneTable EasternZones() {
    return {chartdata::BuildZoneEntry({"Eastern", "EST,EDT", 75.0, 5.0}),
            chartdata::BuildZoneEntry({"Central Europe", "CET,CES", -15.0, -1.0})};
}

TEST(ChartCalcTest, MomentComesFromTheTextsWithZonesWestPositive) {
    // Every row names 2000 Jan 1 12:00 UT: JD 2451545.0, JD1900 36525.
    struct Case {
        const char* name;
        const char* time;
        const char* zone;
        const char* longitude;
    } cases[] = {
        {"Greenwich time", "12:00:00 PM GMT", "+00:00", "000W00'00\""},
        {"EST is five hours west: 7 AM local", "07:00:00 AM EST", "+05:00", "075W00'00\""},
        {"CET is one hour east: 1 PM local", "01:00:00 PM CET", "-01:00", "015E00'00\""},
        {"local mean time at 75 W", "07:00:00 AM LMT", "", "075W00'00\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartInput in;
        in.time = c.time;
        in.zone = c.zone;
        in.longitude = c.longitude;
        Computed out;
        Compute(out, in, EasternZones());
        EXPECT_NEAR(out.Record().JD1900(), 36525.0, 0.01 * kSecondDays);
        EXPECT_NEAR(AngleDiff(out.Lon(1), kSunJ2000), 0.0, kArcsec);
    }
}

TEST(ChartCalcTest, LocalApparentTimeIsTurnedIntoMeanTimeByTheEquationOfTime) {
    // 10:30 local apparent time at 75 W on 2000 Jan 1: the Sun is about 3 m 21 s behind mean
    // time (equation of time), so 10:33:21 local mean time, 15:33:21 UT (swe_lat_to_lmt).
    struct Case {
        const char* name;
        const char* time;
        const char* zone;
        const char* longitude;
        double jd;
    } cases[] = {
        {"LAT in the time text", "10:30:00 AM LAT", "+00:00", "075W00'00\"",
         2451544.5 + (15.0 + 33.0 / 60 + 21.0 / 3600) / 24},
        {"LAT as the zone text", "10:30:00 AM", "LAT +00:00", "075W00'00\"",
         2451544.5 + (15.0 + 33.0 / 60 + 21.0 / 3600) / 24},
        // East of Greenwich the moment is six hours earlier, when the equation of time was about
        // seven seconds smaller (it grows by 28 s a day at the new year): 10:33:14 mean time at
        // 15 E, 09:33:14 UT.
        {"LAT east of Greenwich", "10:30:00 AM LAT", "", "015E00'00\"",
         2451544.5 + (9.0 + 33.0 / 60 + 14.0 / 3600) / 24},
    };
    // The equation of time changes by about 28 seconds a day here; a second covers the rows.
    constexpr double kOneSecond = kSecondDays;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartInput in;
        in.time = c.time;
        in.zone = c.zone;
        in.longitude = c.longitude;
        Computed out;
        Compute(out, in, EasternZones());
        EXPECT_NEAR(out.Record().JD1900() + chartdata::kJD1900Epoch, c.jd, kOneSecond);
        EXPECT_TRUE(out.reporter.boxes.empty()) << "no message about apparent time";
    }
}

TEST(ChartCalcTest, AYearBeyondTheDateReaderIsNotComputedAndNeverWraps) {
    ChartInput in;
    in.date = "Jan 01,50000";  // as a 16-bit year, -15536
    Computed out;
    Compute(out, in);
    const testsupport::ChartSpec fixture;
    EXPECT_EQ(out.Record().JD1900(), fixture.jd1900) << "no moment computed";
    EXPECT_EQ(out.Lon(1), fixture.longitudes[1]) << "no position computed";
    EXPECT_NE(out.charts.uncomputedBodies[0] & (1U << 1), 0U) << "the Sun is marked uncomputed";
    ChartInput largest;
    largest.date = "Dec 31, 9999";
    Computed ok;
    Compute(ok, largest);
    EXPECT_NEAR(ok.Record().JD1900() + chartdata::kJD1900Epoch, 5373484.0, kSecondDays);
}

TEST(ChartCalcTest, TheTextsOfAChartTheSuiteSendsNameTheirMoment) {
    // Texts as the suite sends them, computed as they stand; JD1900 from Meeus ch. 7.
    struct Case {
        const char* name;
        const char* date;
        const char* time;
        double jd1900;
    } cases[] = {
        {"12 AM is the first hour of the day", "Jan 01, 2000", "12:00:00 AM GMT", 36524.5},
        {"12:30 without AM or PM is after noon", "Jan 01, 2000", "12:30:00 GMT",
         36525.0 + 0.5 / 24},
        {"24:00 is the midnight that ends the day", "Dec 31, 1999", "24:00:00 GMT", 36524.5},
        {"a signed year is the year as written", "Jan 01,+1", "12:00:00 PM GMT",
         1721424.0 - chartdata::kJD1900Epoch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartInput in;
        in.date = c.date;
        in.time = c.time;
        Computed out;
        Compute(out, in);
        EXPECT_NEAR(out.Record().JD1900(), c.jd1900, 0.01 * kSecondDays);
    }
}

TEST(ChartCalcTest, StoredJulianDayReplacesTheTextsWhileAsked) {
    Computed out;
    testsupport::ChartSpec fixture;  // texts say Jan 01, 1993 0h; the stored moment is J2000
    fixture.jd1900 = 36525.0;
    out.charts.Charts[0] = testsupport::MakeChartRecord(fixture);
    CalcChart(out.charts, out.calc, 0, out.reporter, MomentSource::StoredJulianDay);
    EXPECT_DOUBLE_EQ(out.Record().JD1900(), 36525.0);
    EXPECT_NEAR(AngleDiff(out.Lon(1), kSunJ2000), 0.0, kArcsec);
}

TEST(ChartCalcTest, SiderealChartSubtractsThePrecessedAyanamsa) {
    // Fagan/Bradley, stored as -23.3439306 at 1900, carried to J2000 by the IAU 1976 general
    // precession over one century (Meeus eq. 21.5: 5027.98") and the nutation in longitude at
    // J2000 (-13.9", IAU 1980 series): 24.73665 degrees subtracted.
    constexpr double kExpectedAyanamsa = 23.3439306 + 5027.98 / 3600 - 13.9 / 3600;
    constexpr double kAyanamsaTol = 2 * kArcsec;
    Computed tropical, sidereal;
    ChartInput in;
    Compute(tropical, in);
    in.sidereal = 1;
    in.ayanamsa = -23.3439306;
    Compute(sidereal, in);
    const double applied = -sidereal.Record().Double(field::kAngle6);
    EXPECT_NEAR(applied, kExpectedAyanamsa, kAyanamsaTol);
    EXPECT_NEAR(AngleDiff(sidereal.Lon(1), kSunJ2000 - kExpectedAyanamsa), 0.0, kAyanamsaTol);
    for (int body : {0, 4, 12, 22}) {
        SCOPED_TRACE(body);
        EXPECT_NEAR(AngleDiff(sidereal.Lon(body), tropical.Lon(body) - applied), 0.0, 1e-6);
        EXPECT_NEAR(sidereal.Record().Coord(body, 2, 0), tropical.Record().Coord(body, 2, 0), 1e-6)
            << "right ascension stays on the equinox";
    }
    EXPECT_NEAR(
        AngleDiff(sidereal.Record().Coord(1, 0, 0), tropical.Record().Coord(1, 0, 0) - applied),
        0.0, 1e-6)
        << "heliocentric longitudes are sidereal too";
    for (int n = 1; n <= 12; ++n) {
        EXPECT_NEAR(AngleDiff(sidereal.Record().Cusp(n), tropical.Record().Cusp(n) - applied), 0.0,
                    0.5 * kArcsec);
    }
    // A tropical chart stores its ayanamsa field as it is (Ayanamsa minus a zero offset).
    EXPECT_EQ(tropical.Record().Double(field::kAngle6), 0.0);
}

TEST(ChartCalcTest, TropicalChartKeepsTheAyanamsaOfItsIndexInAngle6) {
    ChartInput in;
    in.ayanamsa = -22.46047;  // Lahiri, but the zodiac digit says tropical
    Computed out;
    Compute(out, in);
    EXPECT_DOUBLE_EQ(out.Record().Double(field::kAngle6), -22.46047);
    EXPECT_NEAR(AngleDiff(out.Lon(1), kSunJ2000), 0.0, kArcsec);
}

TEST(ChartCalcTest, WritesTheAngleValues) {
    Computed out;
    Compute(out, ChartInput{});
    const auto& r = out.Record();
    // True obliquity at J2000: mean 23.4392911 (IAU 1976) plus the nutation in obliquity,
    // which stays within 9.3".
    EXPECT_NEAR(r.Obliquity() * 180 / std::numbers::pi, 23.4392911, 9.3 * kArcsec);
    // Delta T at 2000.0 is 63.83 s (IERS).
    EXPECT_NEAR(r.Double(field::kAngleTime), 63.83, 0.1);
    EXPECT_NEAR(r.Double(field::kAngle7), r.Coord(11, 2, 0), 1e-6) << "ARMC";
}

TEST(ChartCalcTest, MaskSelectsBodiesAndClearsTheRest) {
    struct Case {
        const char* name;
        std::string mask;
        std::vector<int> present;
    } cases[] = {
        {"only the Aries point and South Node asked: nothing computed",
         std::string(30, '0') + "11",
         {}},
        {"Sun and Chiron", "01000000000000001" + std::string(15, '0'), {1, 16}},
        {"Moon, Sun and the Part of Fortune", "110000000000000100000000000000000", {0, 1, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Computed out;
        testsupport::ChartSpec fixture;  // every body holds an old longitude of 10.5 b + 1.25
        fixture.date = "Jan 01, 2000";
        fixture.time = "12:00:00 PM GMT";
        out.charts.Charts[0] = testsupport::MakeChartRecord(fixture);
        out.charts.Charts[0].SetBodyMask(c.mask);
        CalcChart(out.charts, out.calc, 0, out.reporter);
        for (int b = 0; b < chartdata::kBodyCount; ++b) {
            const bool want = std::find(c.present.begin(), c.present.end(), b) != c.present.end();
            EXPECT_EQ(out.Record().Coord(b, 1, 3) != 0.0 || out.Lon(b) != 0.0, want)
                << "body " << b;
        }
    }
}

TEST(ChartCalcTest, TheSlotKnowsWhichBodiesCouldNotBeComputed) {
    // Year 6000 lies beyond the ephemeris: the record keeps its zeros for the planets, and the
    // slot's mark says they are no positions. A later chart inside the range clears the mark,
    // and a copy of the slot carries it.
    ChartInput in;
    in.date = "Jan 01, 6000";
    Computed out;
    Compute(out, in);
    const std::uint32_t marked = out.charts.uncomputedBodies[0];
    EXPECT_EQ(marked & 0x3FFU, 0x3FFU) << "Moon to Pluto";
    EXPECT_EQ(marked & (1U << 10), 0U) << "the mean node needs no file";
    for (int c = 0; c < 4; ++c) EXPECT_EQ(out.Record().Coord(1, 1, c), 0.0);
    out.charts.CopySlot(0, 4);
    EXPECT_EQ(out.charts.uncomputedBodies[4], marked);
    in.date = "Jan 01, 2000";
    Compute(out, in);
    EXPECT_EQ(out.charts.uncomputedBodies[0], 0U);
}

TEST(ChartCalcTest, GeocentricLatitudeIsWrittenOnce) {
    ChartInput in;
    in.latitude = "45N00'00\"";
    in.geoLatitude = 1;
    Computed out;
    Compute(out, in);
    // phi - phi' = 692.73" sin 2phi - 1.16" sin 4phi (Meeus ch. 11) = 11'32.7" at 45 degrees.
    EXPECT_EQ(out.Record().LatText(), "44N48'27*");
    const double firstAsc = out.Lon(12);
    CalcChart(out.charts, out.calc, 0, out.reporter);
    EXPECT_EQ(out.Record().LatText(), "44N48'27*");
    EXPECT_DOUBLE_EQ(out.Lon(12), firstAsc);
}

TEST(ChartCalcTest, GeocentricLatitudeTexts) {
    // phi - phi' = 692.73" sin 2phi - 1.16" sin 4phi (Meeus, Astronomical Algorithms, ch. 11).
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"45 N loses 11'33\"", "45N00'00\"", "44N48'27*"},
        {"under 10 degrees a blank leads", "05N00'00\"", " 4N58'00*"},
        {"south stays south", "33S52'00\"", "33S41'20*"},
        {"the equator is unchanged", "00N00'00\"", " 0N00'00*"},
        {"already geocentric", "40N33'35*", "40N33'35*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GeocentricLatText(c.in), c.out);
    }
}

TEST(ChartCalcTest, RightAscensionOfMC) {
    constexpr double kEps = 0.4091;  // 23.44 degrees
    constexpr double kRadTol = 1e-12;
    EXPECT_EQ(RightAscensionOfMC(90.0, kEps), std::numbers::pi / 2);
    EXPECT_EQ(RightAscensionOfMC(90.0, 0.1), std::numbers::pi / 2);
    EXPECT_EQ(RightAscensionOfMC(270.0001, kEps), 1.5 * std::numbers::pi);
    // tan(ra) = tan(lambda) cos(eps), in the quadrant of lambda.
    for (double lambda : {0.0, 5.0, 100.0, 200.0, 280.0, 350.0}) {
        SCOPED_TRACE(lambda);
        const double l = lambda * std::numbers::pi / 180;
        double expected = std::atan2(std::sin(l) * std::cos(kEps), std::cos(l));
        if (expected < 0) expected += 2 * std::numbers::pi;
        EXPECT_NEAR(RightAscensionOfMC(lambda, kEps), expected, kRadTol);
    }
}

TEST(ChartCalcTest, MidheavenShiftCrossesAriesTheShortWay) {
    constexpr double kEps = 0.4091;
    double moved = ShiftJulianDayForMC(2451545.0, 350.0, 5.0, kEps);
    // Right ascensions about 350.8 and 4.6: 13.8 degrees of sidereal time, 0.038 day later.
    EXPECT_NEAR((moved - 2451545.0) * 360.9833, 13.8, 0.05);
    EXPECT_NEAR(moved - 2451545.0, 0.038, 0.001);
    moved = ShiftJulianDayForMC(2451545.0, 5.0, 350.0, kEps);
    EXPECT_NEAR(moved - 2451545.0, -0.038, 0.001);
    moved = ShiftJulianDayForMC(2451545.0, 100.0, 130.0, kEps);
    EXPECT_GT(moved, 2451545.0);
}

TEST(ChartCalcTest, EphemerisPathsAreBuiltOnce) {
    CalcState calc;
    EnsureEphemerisPaths(calc, "C:\\RDISC");
    EXPECT_EQ(calc.ephemerisPaths[0], "C:\\RDISC\\ephem\\ephem2i.rnd");
    EXPECT_EQ(calc.ephemerisPaths[1], "C:\\RDISC\\ephem\\ephem1i.rnd");
    EXPECT_EQ(calc.ephemerisPaths[2], "C:\\RDISC\\ephem\\uranian.rnd");
    EXPECT_EQ(calc.ephemerisPaths[3], "C:\\RDISC\\ephem\\asteroid.rnd");
    EnsureEphemerisPaths(calc, "/elsewhere");
    EXPECT_EQ(calc.ephemerisPaths[0], "C:\\RDISC\\ephem\\ephem2i.rnd");
    CalcState slash;
    EnsureEphemerisPaths(slash, "/opt/rdisc/");
    EXPECT_EQ(slash.ephemerisPaths[0], "/opt/rdisc\\ephem\\ephem2i.rnd");
}

TEST(ChartCalcTest, BusyFlagIsClearedAfterTheRun) {
    Computed out;
    Compute(out, ChartInput{});
    EXPECT_FALSE(out.calc.gCalcBusy);
    EXPECT_FALSE(out.calc.ephemerisPaths[0].empty());
}

TEST(ChartCalcTest, LiveChartSkipsWhileBusyAndComputesTheClockOtherwise) {
    chartdata::ChartState charts;
    CalcState calc;
    testsupport::RecordingReporter reporter;
    const chartdata::UtcClock noon{2000, 1, 1, 12, 0, 0};
    bool busy = false;
    calc.gCalcBusy = true;
    busy = !CalcLiveChart(charts, calc, noon, reporter);
    EXPECT_TRUE(busy);
    EXPECT_EQ(charts.Charts[5], chartdata::ChartRecord{});

    calc.gCalcBusy = false;
    busy = !CalcLiveChart(charts, calc, noon, reporter);
    EXPECT_FALSE(busy);
    // No current place: Greenwich, so the clock's noon is 12:00 UT.
    EXPECT_NEAR(charts.Charts[5].JD1900(), 36525.0, 0.01 * kSecondDays);
    EXPECT_NEAR(AngleDiff(charts.Charts[5].Coord(1, 1, 0), kSunJ2000), 0.0, kArcsec);
}

TEST(ChartCalcTest, TheLiveChartIsTheComputersUniversalTimeInThePlacesZone) {
    // The computer's clock reads 12:00 in New York during daylight saving: 16:00 UT. Its own zone
    // plays no part; the chart is that moment, in the current place's zone.
    struct Case {
        const char* name;
        chartdata::CurrentPlace place;
        const char* time;
    };
    const Case cases[] = {
        {"Greenwich",
         {"GMT", "+00:00", "000W00'00\"", "51N29'00\"", "GREENWICH"},
         "04:00:00 PM GMT"},
        {"Eastern standard time in summer",
         {"EST", "+05:00", "074W00'00\"", "40N43'00\"", "NYC"},
         "11:00:00 AM EST"},
        {"Eastern daylight time",
         {"EDT", "+04:00", "074W00'00\"", "40N43'00\"", "NYC"},
         "12:00:00 PM EDT"},
        // Apparent time at Greenwich on 1 July: the Sun about four minutes behind the clock.
        {"Local apparent time",
         {"LAT", "+00:00", "000W00'00\"", "51N29'00\"", "GREENWICH"},
         "03:5"},
    };
    const chartdata::UtcClock clock{2024, 7, 1, 16, 0, 0};
    constexpr double kJulyFirst16UT = 2460493.0 + 4.0 / 24;  // 2460493.1667
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        ASSERT_TRUE(chartdata::WriteCurrentPlace(folder.Path() / "CURPLACE.QPL", c.place));
        chartdata::ChartState charts;
        charts.programFolder = folder.Path();
        charts.gZoneTable = {chartdata::BuildZoneEntry({"Eastern", "EST,EDT", 75, 5}),
                             chartdata::BuildZoneEntry({"Greenwich", "GMT", 0, 0})};
        CalcState calc;
        testsupport::RecordingReporter reporter;
        ASSERT_TRUE(CalcLiveChart(charts, calc, clock, reporter));
        const auto& live = charts.Charts[5];
        EXPECT_EQ(live.DateText(), "Jul 01, 2024");
        EXPECT_EQ(live.TimeText().rfind(c.time, 0), 0U) << live.TimeText();
        // Computed from its texts, the chart is the clock's moment to the second.
        EXPECT_NEAR(live.JD1900() + chartdata::kJD1900Epoch, kJulyFirst16UT, kSecondDays);
        EXPECT_TRUE(reporter.boxes.empty());
    }
}

}  // namespace
}  // namespace rdisc::calc::testing
