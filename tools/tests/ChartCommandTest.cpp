// rdisc-tool chart and rdisc-tool demo-folder, run as a user runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "chartdata/ChartState.h"
#include "chartdata/CurrentCharts.h"
#include "chartdata/UserDefaults.h"
#include "chartdata/ZoneTable.h"
#include "render/Aspects.h"
#include "render/Colours.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/RunTool.h"

namespace rdisc::tools {
namespace {

namespace fs = std::filesystem;

using testsupport::ToolRun;

// Returns `text` with each run of blanks and line breaks made one blank, so that a phrase broken
// across help lines is found.
std::string Flattened(const std::string& text) {
    // A run at the start of the text vanishes, since nothing is in `out` yet; a run at the end
    // leaves one blank. "  a \n  b\n" becomes "a b ". Tabs are copied like letters.
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank) {
            out += c;
        } else if (!out.empty() && out.back() != ' ') {
            // Reached for the first blank of a run only: the next ones find `out` already ending
            // in a blank and add nothing.
            out += ' ';
        }
    }
    return out;
}

// Runs rdisc-tool with `args` (already quoted for the shell); `out` holds both of its streams.
ToolRun RunTool(const std::string& args,
                testsupport::ToolOutput output = testsupport::ToolOutput::OutAndErrors) {
    // The joined streams let a failed run show its error message through `run.out`. Tests that
    // need the error stream apart, or an environment set before the program, call
    // testsupport::RunTool themselves.
    return testsupport::RunTool(RDISC_TOOL, args, output);
}

// A plain search that minds case and blanks. An empty `part` is found in every text, so a row with
// an empty expectation would check nothing.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ChartCommandTest, PrintsPositionsCuspsAndAngles) {
    // 2000 Jan 1 12h UT, given as 7 AM Eastern time: the Sun stood at 280.368919 degrees, that
    // is 10°22'08" Capricorn (platform notes, Swiss Ephemeris); Saturn was retrograde.
    const ToolRun run = RunTool(
        "chart 'Test Chart' 'Jan 01, 2000' '07:00:00 AM' EST 075W00 40N43 'New York' --house 9");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Contains(run.out, "JD 2451545.000000")) << run.out;
    EXPECT_TRUE(Contains(run.out, "house system 9 Placidus")) << run.out;
    EXPECT_TRUE(Contains(run.out, "10°Cp22'08\"")) << run.out;
    const auto saturn = run.out.find("Saturn");
    // Must come before the substr below, which throws std::out_of_range when its start is npos.
    ASSERT_NE(saturn, std::string::npos);
    // The search is cut to Saturn's own line, so that the " R " of another retrograde body cannot
    // satisfy it.
    EXPECT_TRUE(Contains(run.out.substr(saturn, run.out.find('\n', saturn) - saturn), " R "));
    EXPECT_TRUE(Contains(run.out, "   12  ")) << "twelve cusps listed";
}

TEST(ChartCommandTest, JsonHasEveryRequestedBody) {
    const ToolRun run = RunTool(
        "chart Test 'Jan 01, 2000' '12:00:00 PM' GMT 000W00 51N30 Greenwich --options "
        "011110000000 --json");
    ASSERT_EQ(run.status, 0) << run.out;
    // With both streams in `out`, a brace as the first character also means that no message stands
    // before the JSON.
    EXPECT_EQ(run.out.front(), '{');
    // Matched without its decimals, so the check holds whether the number is written 2451545 or
    // 2451545.0.
    EXPECT_TRUE(Contains(run.out, "\"julianDate\": 2451545")) << run.out;
    EXPECT_TRUE(Contains(run.out, "\"name\": \"Poseidon\"")) << run.out;
    EXPECT_TRUE(Contains(run.out, "\"name\": \"Chiron\"")) << run.out;
    EXPECT_TRUE(Contains(run.out, "\"house\": 12")) << run.out;
}

// Returns the JSON text of the aspect between `body1` and `body2` (in that order) of a chart's
// JSON, or "" when there is none.
std::string AspectObject(const std::string& json, const std::string& body1,
                         const std::string& body2) {
    // Walks the objects after the "aspects" key, taking each from an opening brace to the next
    // closing one, which holds as long as an aspect has no object inside it. Without the key `at`
    // is npos and the loop never starts. The order of the bodies counts: a Saturn-Sun aspect is
    // not found by asking for Sun and Saturn.
    std::size_t at = json.find("\"aspects\"");
    while (at != std::string::npos) {
        const std::size_t open = json.find('{', at), close = json.find('}', open);
        // find() started at npos gives npos again, so a missing opening brace shows up in `close`
        // too, and the walk ends before substr is given a bad start.
        if (open == std::string::npos || close == std::string::npos) break;
        std::string object = json.substr(open, close - open + 1);
        // The key and both quotes are part of the search, so a name must match whole and body1
        // cannot be mistaken for body2.
        if (Contains(object, "\"body1\": \"" + body1 + "\"") &&
            Contains(object, "\"body2\": \"" + body2 + "\"")) {
            return object;
        }
        // The four characters begin with the brace itself, so a bracket up to three characters
        // behind it closes the array. The walk stops there, before it takes objects further on in
        // the JSON for aspects.
        if (Contains(json.substr(close, 4), "]")) break;
        // Going on from the closing brace makes the next search find the following object;
        // restarting at the opening one would read the same object for ever.
        at = close;
    }
    return "";
}

TEST(ChartCommandTest, AspectsAndBalanceOfTheTenPlanets) {
    // 2000 Jan 1 12h UT: Sun 280.37°, Moon 223.32°, Saturn 40.40° retrograde (platform notes).
    // Saturn and the Sun stand 120.03° apart and close on each other: a trine, applying; the
    // Moon is 57.05° behind the Sun and gains on it, away from the sextile: separating.
    const std::string args = "chart Test 'Jan 01, 2000' '12:00:00 PM' GMT 000W00 51N30 Greenwich";
    // Only standard output is taken, so that a message on the error stream cannot get between the
    // JSON texts compared below.
    const ToolRun json = RunTool(args + " --json", testsupport::ToolOutput::OutOnly);
    ASSERT_EQ(json.status, 0) << json.out;
    // The orbs follow from the distances: the sextile is 60 - 57.05 = 2.95° wide of exact, and the
    // trine a little under 0.03°. They are compared by their first digits, which leaves the later
    // decimals free.
    struct Case {
        const char* name;
        const char* body1;
        const char* body2;
        const char* aspect;
        const char* orb;  // the orb's first digits, degrees
        bool applying;
    } cases[] = {
        {"a trine applying", "Saturn", "Sun", "Trine", "\"orb\": 0.02", true},
        {"a sextile separating", "Moon", "Sun", "Sextile", "\"orb\": 2.95", false},
    };
    for (const Case& c : cases) {
        // Adds the row's name to each failure reported until this pass of the loop ends; the
        // checks below would otherwise not tell which row failed.
        SCOPED_TRACE(c.name);
        const std::string object = AspectObject(json.out, c.body1, c.body2);
        ASSERT_FALSE(object.empty()) << json.out;
        EXPECT_TRUE(Contains(object, std::string("\"name\": \"") + c.aspect + "\"")) << object;
        EXPECT_TRUE(Contains(object, c.orb)) << object;
        EXPECT_TRUE(Contains(object, c.applying ? "\"applying\": 1" : "\"applying\": 0")) << object;
    }
    // Capricorn Sun and Mercury, Scorpio Moon, Sagittarius Venus and Pluto, Aquarius Mars, Uranus
    // and Neptune, Aries Jupiter, Taurus Saturn.
    std::string squeezed = json.out;
    // Takes out the layout, so that the balance can be compared as one text whatever the
    // indentation. It works on a copy, which keeps the JSON readable in the failure message.
    std::erase_if(squeezed, [](char ch) { return ch == ' ' || ch == '\n'; });
    // Each planet counts once in either group, so both add up to ten: 3 + 3 + 3 + 1 and 3 + 5 + 2.
    // Fixed, for example, is the Scorpio Moon, the three Aquarius planets and Saturn in Taurus.
    // The node and the angles have no part in it.
    EXPECT_TRUE(Contains(squeezed,
                         "\"balance\":{\"elements\":{\"Fire\":3,\"Earth\":3,\"Air\":3,\"Water\":1},"
                         "\"modalities\":{\"Cardinal\":3,\"Fixed\":5,\"Mutable\":2}}"))
        << json.out;
    const ToolRun text = RunTool(args, testsupport::ToolOutput::OutOnly);
    ASSERT_EQ(text.status, 0) << text.out;
    // The text gives the orb in whole minutes: 0.02 to 0.03 degrees is 1.2 to 1.8 minutes, printed
    // as 02'. The closing A marks the aspect as applying.
    EXPECT_TRUE(Contains(text.out, "Trine            Saturn         Sun            0\u00B002'   A"))
        << text.out;
    EXPECT_TRUE(
        Contains(text.out, "Fire 3  Earth 3  Air 3  Water 1  Cardinal 3  Fixed 5  Mutable 2"))
        << text.out;
}

// The stored text may name another day than the one typed: 24:00 of Dec 31, 1999 is kept as
// 12:00:00 AM of Jan 01, 2000, with the Julian date of that midnight. The year +1 is the year 1,
// not a short form of 2001.
TEST(ChartCommandTest, DatesAndTimesNameTheMomentTheyWrite) {
    // Each row's moment as its Julian date (Meeus ch. 7) and the stored texts it is kept as.
    struct Case {
        const char* name;
        const char* args;  // DATE TIME ZONE
        // Zones west of Greenwich count as positive and are added to the clock. 10:30 PM EST is
        // 22:30 + 5:00, or 3:30 on Jan 2: 2451544.5 + 1 + 3.5 / 24 = 2451545.645833.
        const char* jd;
        const char* texts;
    } cases[] = {
        {"12 AM is the first hour of the day", "'Jan 01, 2000' '12:00:00 AM' GMT",
         "JD 2451544.500000", "Jan 01, 2000  12:00:00 AM GMT  zone +00:00"},
        {"12 without AM or PM is noon", "'Jan 01, 2000' 12:00 GMT", "JD 2451545.000000",
         "Jan 01, 2000  12:00:00 PM GMT"},
        {"24:00 is the midnight that ends the day", "'Dec 31, 1999' 24:00 GMT", "JD 2451544.500000",
         "Jan 01, 2000  12:00:00 AM GMT"},
        {"24:00 at the end of February of a leap year", "'Feb 28, 2000' 24:00:00 GMT",
         "JD 2451603.500000", "Feb 29, 2000  12:00:00 AM GMT"},
        {"the zone inside TIME wins over ZONE", "'Jan 01, 2000' '10:30:00 PM EST' GMT",
         "JD 2451545.645833", "Jan 01, 2000  10:30:00 PM EST  zone +05:00"},
        {"a signed year is the year as written", "'Jan 01,+1' '12:00:00 PM' GMT",
         "JD 1721424.000000", "Jan 01,+1  12:00:00 PM GMT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunTool(std::string("chart X ") + c.args + " 000W00 51N30 P");
        // ASSERT leaves the whole test, not just this row, so the rows after a failed run are not
        // tried. The EXPECT checks below let the loop go on.
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_TRUE(Contains(run.out, c.jd)) << run.out;
        EXPECT_TRUE(Contains(run.out, c.texts)) << run.out;
    }
}

TEST(ChartCommandTest, BodiesTheEphemerisCannotComputeAreNamedAndNeverShown) {
    // The year 6000 lies beyond the ephemeris and its fallback theory: only the node and the
    // points of the houses can be computed. The rest is named, on the error stream and in the
    // JSON's "uncomputed", and never printed as a position (no 0°Ar00', no NaN).
    const std::string args =
        "chart X 'Jan 01, 6000' '12:00:00 PM' GMT 000W00 51N30 P --options 011110000000";
    // The names of the bodies left out also go to the error stream, which is kept away here so
    // that the checks see the JSON alone.
    const ToolRun json = RunTool(args + " --json", testsupport::ToolOutput::OutOnly);
    ASSERT_EQ(json.status, 0) << json.out;
    EXPECT_FALSE(Contains(json.out, "NaN") || Contains(json.out, "nan")) << json.out;
    EXPECT_TRUE(Contains(json.out, "\"uncomputed\": [\"Moon\", \"Sun\", \"Mercury\"")) << json.out;
    // The closing bracket belongs to the search: it shows that Poseidon ends the list and that no
    // body which can be computed, such as the node, follows it.
    EXPECT_TRUE(Contains(json.out, "\"Vulcanus\", \"Poseidon\"],")) << json.out;
    // The "uncomputed" list holds bare strings, so the Sun under a "name" key would mean that it
    // was given an entry of its own.
    EXPECT_FALSE(Contains(json.out, "\"name\": \"Sun\"")) << json.out;
    EXPECT_TRUE(Contains(json.out, "\"name\": \"Node\"")) << json.out;
    // Taken with both streams, since the message looked for is on the error stream and the
    // positions are on standard output.
    const ToolRun text = RunTool(args);
    ASSERT_EQ(text.status, 0) << text.out;
    EXPECT_TRUE(Contains(text.out, "could not compute Moon, Sun, Mercury")) << text.out;
    EXPECT_FALSE(Contains(text.out, "nan")) << text.out;
    // The line break ties the match to the start of a line. The Sun inside the message "could not
    // compute Moon, Sun, Mercury" has a blank before it and does not count.
    EXPECT_FALSE(Contains(text.out, "\nSun ")) << text.out;
    EXPECT_TRUE(Contains(text.out, "\nMidheaven ")) << text.out;
    // Inside the ephemeris nothing is named.
    const ToolRun inside = RunTool(
        "chart X 'Jan 01, 2000' '12:00:00 PM' GMT 000W00 51N30 P --options 011110000000"
        " --json");
    EXPECT_TRUE(Contains(inside.out, "\"uncomputed\": []")) << inside.out;
    // This run joins both streams, so the check covers the error stream as well as the JSON.
    EXPECT_FALSE(Contains(inside.out, "could not compute")) << inside.out;
}

// At 78° north, beyond the polar circle, some degrees of the ecliptic never rise or set, and
// Placidus cusps, which divide the time between rising and culminating, do not exist there. The
// chart still succeeds with status 0 and says which cusps it shows instead.
TEST(ChartCommandTest, PolarPlacidusSaysItUsesPorphyry) {
    const ToolRun run =
        RunTool("chart Test 'Feb 26, 2008' '12:00:00 PM' CET 015E38 78N13 Svalbard --house 9");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Contains(run.out, "Porphyry cusps")) << run.out;
}

TEST(ChartCommandTest, BadTextsNameTheirField) {
    // A text of the seven words that does not read is a fault of the data (status 1); a wrong
    // option value is a wrong use of the command (status 2).
    struct Case {
        const char* name;
        // Shell text, so words with blanks or quotes carry their own quoting. The row with the
        // negative hour puts -- before it, which makes -1:00 a word of the command and not an
        // option.
        const char* args;
        int status;
        const char* message;  // the whole first line on standard error
    } cases[] = {
        {"day beyond the month", "X 'Feb 30, 2000' 10:00 GMT 000W00 51N30 P", 1,
         "rdisc-tool chart: DATE: \"Feb 30, 2000\" is not a date like Jan 01, 1993"},
        {"hour 25", "X 'Jan 01, 2000' 25:00 GMT 000W00 51N30 P", 1,
         "rdisc-tool chart: TIME: \"25:00\" is not a time like 10:30:00 PM"},
        {"past the midnight that ends the day", "X 'Jan 01, 2000' 24:30 GMT 000W00 51N30 P", 1,
         "rdisc-tool chart: TIME: \"24:30\" is not a time like 10:30:00 PM"},
        {"a year the date cannot hold", "X 'Jan 01, 32767' 10:00 GMT 000W00 51N30 P", 1,
         "rdisc-tool chart: DATE: \"Jan 01, 32767\" is not a date like Jan 01, 1993"},
        {"a day below 1", "X 2/-3/1993 10:00 GMT 000W00 51N30 P", 1,
         "rdisc-tool chart: DATE: \"2/-3/1993\" is not a date like Jan 01, 1993"},
        {"no day after the last", "X 'Dec 31, 9999' 24:00 GMT 000W00 51N30 P", 1,
         "rdisc-tool chart: TIME: \"24:00\" ends \"Dec 31, 9999\", and the day after it cannot "
         "be written"},
        {"zone in no table", "X 'Jan 01, 2000' 10:00 XYZ 000W00 51N30 P", 1,
         "rdisc-tool chart: ZONE: \"XYZ\" is neither a zone name nor an offset of the zone "
         "table (EST, +05:00, CET, -01:00, LMT)"},
        {"longitude letter", "X 'Jan 01, 2000' 10:00 GMT 000X00 51N30 P", 1,
         "rdisc-tool chart: LONGITUDE: \"000X00\" is not like 122W25'00"},
        {"latitude letter", "X 'Jan 01, 2000' 10:00 GMT 000W00 51Q30 P", 1,
         "rdisc-tool chart: LATITUDE: \"51Q30\" is not like 37N47'00"},
        {"latitude beyond 90", "X 'Jan 01, 2000' 10:00 GMT 000W00 \"99N30'00\" P", 1,
         "rdisc-tool chart: LATITUDE: \"99N30'00\" is out of range: a latitude is 0-90 "
         "degrees north or south, minutes and seconds 0-59"},
        {"latitude 90 and a minute", "X 'Jan 01, 2000' 10:00 GMT 000W00 90S01 P", 1,
         "rdisc-tool chart: LATITUDE: \"90S01\" is out of range: a latitude is 0-90 "
         "degrees north or south, minutes and seconds 0-59"},
        {"longitude beyond 180", "X 'Jan 01, 2000' 10:00 GMT 181E00 51N30 P", 1,
         "rdisc-tool chart: LONGITUDE: \"181E00\" is out of range: a longitude is 0-180 "
         "degrees east or west, minutes and seconds 0-59"},
        {"minute 60", "X 'Jan 01, 2000' 10:00 GMT 000W60 51N30 P", 1,
         "rdisc-tool chart: LONGITUDE: \"000W60\" is out of range: a longitude is 0-180 "
         "degrees east or west, minutes and seconds 0-59"},
        {"house code 16", "X 'Jan 01, 2000' 10:00 GMT 000W00 51N30 P --house 16", 2,
         "rdisc-tool chart: --house: \"16\" is not a house system: a code or a name of "
         "'rdisc-tool chart --help'"},
        {"house code 12 has no name", "X 'Jan 01, 2000' 10:00 GMT 000W00 51N30 P --house 12", 2,
         "rdisc-tool chart: --house: \"12\" is not a house system: a code or a name of "
         "'rdisc-tool chart --help'"},
        {"house name unknown", "X 'Jan 01, 2000' 10:00 GMT 000W00 51N30 P --house spiral", 2,
         "rdisc-tool chart: --house: \"spiral\" is not a house system: a code or a name of "
         "'rdisc-tool chart --help'"},
        {"short options", "X 'Jan 01, 2000' 10:00 GMT 000W00 51N30 P --options 0101", 2,
         "rdisc-tool chart: --options: \"0101\" is not 12 option digits"},
        {"too few words", "X 'Jan 01, 2000'", 2, "rdisc-tool chart: needs 7 words, 2 given"},
        // Minutes and seconds run to 59.
        {"minute 60 of the clock", "X 'Jan 01, 2000' 12:60 GMT 000W00 51N30 P", 1,
         "rdisc-tool chart: TIME: \"12:60\" is not a time like 10:30:00 PM"},
        {"second 60 of the clock", "X 'Jan 01, 2000' 12:00:60 GMT 000W00 51N30 P", 1,
         "rdisc-tool chart: TIME: \"12:00:60\" is not a time like 10:30:00 PM"},
        {"a year beyond the date reader", "X 'Jan 01,50000' 10:00 GMT 000W00 51N30 P", 1,
         "rdisc-tool chart: DATE: \"Jan 01,50000\" is not a date like Jan 01, 1993"},
        // Texts the suite's readers would take for another moment are a wrong use.
        {"a fraction of a second", "X 'Jan 01, 2000' 12:00:30.5 GMT 000W00 51N30 P", 2,
         "rdisc-tool chart: TIME: \"12:00:30.5\" would be read as another moment: the clock is "
         "written hh, hh:mm or hh:mm:ss"},
        {"a letter in the clock", "X 'Jan 01, 2000' 12h30 GMT 000W00 51N30 P", 2,
         "rdisc-tool chart: TIME: \"12h30\" would be read as another moment: the clock is "
         "written hh, hh:mm or hh:mm:ss"},
        {"a negative hour", "X 'Jan 01, 2000' -- -1:00 GMT 000W00 51N30 P", 2,
         "rdisc-tool chart: TIME: \"-1:00\" would be read as another moment: the clock is "
         "written hh, hh:mm or hh:mm:ss"},
        {"an empty time", "X 'Jan 01, 2000' '' GMT 000W00 51N30 P", 2,
         "rdisc-tool chart: TIME: \"\" would be read as another moment: the clock is written "
         "hh, hh:mm or hh:mm:ss"},
        {"a word after the clock", "X 'Jan 01, 2000' '10:30 P.M.' GMT 000W00 51N30 P", 2,
         "rdisc-tool chart: TIME: \"10:30 P.M.\" would be read as another moment: \"P.M.\" is "
         "neither AM, PM, a zone name nor an offset like +05:00"},
        {"a fraction of a day", "X 'Jan 1.5, 2000' 10:00 GMT 000W00 51N30 P", 2,
         "rdisc-tool chart: DATE: \"Jan 1.5, 2000\" would be read as another moment: \"1.5\" is "
         "neither a number nor a month"},
        {"a year in exponent form", "X 'Jan 01, 1e3' 10:00 GMT 000W00 51N30 P", 2,
         "rdisc-tool chart: DATE: \"Jan 01, 1e3\" would be read as another moment: \"1e3\" is "
         "neither a number nor a month"},
        {"four items", "X '1/2/1993/7' 10:00 GMT 000W00 51N30 P", 2,
         "rdisc-tool chart: DATE: \"1/2/1993/7\" would be read as another moment: a date has a "
         "month, a day and a year"},
    };
    // Several rows lie just past a limit: 90S01 is one minute beyond the pole, though 90 degrees
    // alone is allowed, and 000W60 fails for its minutes although its degrees are in range. Two
    // rows with 24:00 or 24:30 show that the hour 24 is taken only as the exact end of a day that
    // has a next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The streams are kept apart here, because the rows check both the error text and that
        // standard output stays empty.
        const ToolRun run = testsupport::RunTool(RDISC_TOOL, std::string("chart ") + c.args,
                                                 testsupport::ToolOutput::Separately);
        EXPECT_EQ(run.status, c.status);
        // Compares the whole first line, not a part of it, and leaves free what may follow.
        // Without a line break find() gives npos and substr takes all of the text.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message) << run.err;
        // A command that fails prints no part of a chart, so a program reading its output never
        // takes a fragment for a result.
        EXPECT_EQ(run.out, "");
    }
}

// Up to Oct 4, 1582 dates count in the Julian calendar, where every fourth year is a leap year. So
// Feb 29 exists in 1500, 1000 and -100, which the Gregorian rule for full centuries would refuse.
TEST(ChartCommandTest, OldCalendarsApparentTimeAndSignedYearsNameTheirMoment) {
    struct Case {
        const char* name;
        const char* args;
        // A start is enough: 15:33:21 UT is 12801 seconds after noon, 12801 / 86400 = 0.14816, so
        // the row for apparent time gives 2451545.1481 and leaves the last digits open.
        const char* jd;     // the JD line's start
        const char* texts;  // the first line's date and time
    } cases[] = {
        // Feb 29, 1500 exists in the Julian calendar: 24:00 of Feb 28 is its first moment.
        {"24:00 before a Julian leap day", "X 'Feb 28, 1500' 24:00 GMT 000W00 51N30 P",
         "JD 2268991.500000", "Feb 29, 1500  12:00:00 AM GMT"},
        // The day after Oct 4, 1582 is Oct 15, 1582, the first day of the Gregorian calendar.
        {"24:00 at the calendar change", "X 'Oct 04, 1582' 24:00 GMT 000W00 51N30 P",
         "JD 2299160.500000", "Oct 15, 1582  12:00:00 AM GMT"},
        {"a Julian leap day", "X 'Feb 29, 1000' 12:00 GMT 000W00 51N30 P", "JD 2086367.000000",
         "Feb 29, 1000  12:00:00 PM GMT"},
        {"a Julian leap day of a negative year", "X 'Feb 29,-100' 12:00 GMT 000W00 51N30 P",
         "JD 1684592.000000", "Feb 29,-100  12:00:00 PM GMT"},
        // 10:30 local apparent time at 75 W on 2000 Jan 1 is 15:33:21 UT (swe_lat_to_lmt).
        {"local apparent time", "X 'Jan 01, 2000' '10:30 AM' LAT 075W00 40N00 P", "JD 2451545.1481",
         "Jan 01, 2000  10:30:00 AM LAT"},
        {"a short signed year", "X 'Mar 15,+50' 12:00 GMT 000W00 51N30 P", "JD 1739394.000000",
         "Mar 15,+50  12:00:00 PM GMT"},
        // The day after Oct 04, 1582 is Oct 15, 1582: the text names the day the moment is.
        {"24:00 at the Gregorian reform", "X 'Oct 04, 1582' 24:00 GMT 000W00 51N30 P",
         "JD 2299160.500000", "Oct 15, 1582  12:00:00 AM GMT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run =
            RunTool(std::string("chart ") + c.args, testsupport::ToolOutput::OutOnly);
        ASSERT_EQ(run.status, 0) << run.out;
        // The line break before the text asks for a line that begins with the Julian date, which
        // also means that it is not the first line.
        EXPECT_TRUE(Contains(run.out, std::string("\n") + c.jd)) << run.out;
        // Only the first line is searched, as that is where the chart names its date and time.
        EXPECT_TRUE(Contains(run.out.substr(0, run.out.find('\n')), c.texts)) << run.out;
        EXPECT_FALSE(Contains(run.out, "Not Programmed")) << run.out;
    }
}

// The names are taken without regard to case, and their two words may be joined by a hyphen, a
// blank or the suite's own equals sign. The value may follow --house after a blank or an equals
// sign, and code 08 is the number 8.
TEST(ChartCommandTest, HouseSystemByCodeOrName) {
    struct Case {
        const char* name;
        // An empty text adds only a blank to the command, which the shell drops, so the first row
        // runs with no --house at all.
        const char* option;  // the --house option, or none
        const char* system;  // the line the chart prints
    } cases[] = {
        {"default", "", "house system 9 Placidus"},
        {"code", "--house 6", "house system 6 Koch"},
        {"code with a leading zero", "--house 08", "house system 8 Campanus"},
        {"name", "--house koch", "house system 6 Koch"},
        {"name in capitals", "--house=REGIOMONTANUS", "house system 2 Regiomontanus"},
        {"two words joined", "--house solar-houses", "house system 10 Solar Houses"},
        {"two words as the suite writes them", "--house 'Sign=House'",
         "house system 15 Sign=House"},
        {"two words apart", "--house 'vedic equal'", "house system 13 Vedic Equal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run =
            RunTool(std::string("chart X 'Jan 01, 2000' 10:00 GMT 000W00 51N30 P ") + c.option);
        ASSERT_EQ(run.status, 0) << run.out;
        // A line break on both sides makes this a match of the whole line, so nothing may stand
        // before or after the system's name.
        EXPECT_TRUE(Contains(run.out, std::string("\n") + c.system + "\n")) << run.out;
    }
}

TEST(ChartCommandTest, HelpListsEveryHouseSystem) {
    const ToolRun run = RunTool("chart --help");
    ASSERT_EQ(run.status, 0);
    // The codes and names of the suite's table, written as the --house option takes them.
    for (const char* entry :
         {" 1 meridian", " 2 regiomontanus", " 3 porphyry", " 4 equal", " 5 morinus", " 6 koch",
          " 7 topocentric", " 8 campanus", " 9 placidus", "10 solar-houses", "11 aries-houses",
          "13 vedic-equal", "14 sripati", "15 sign-house", "(default 9 placidus)"}) {
        // Codes below ten are sought with the blank before them, so that " 1 meridian" is not
        // found at the end of a longer number.
        EXPECT_TRUE(Contains(run.out, entry)) << entry << "\n" << run.out;
    }
    // The cut runs from the end of the heading that names the default to the --options entry, so a
    // 12 elsewhere in the help does not count as a house code.
    const auto table = run.out.find("placidus):\n");
    const std::string houses = run.out.substr(table, run.out.find("  --options", table) - table);
    EXPECT_FALSE(Contains(houses, "12")) << "code 12 has no name\n" << houses;
}

TEST(ChartCommandTest, EveryHelpNamesTheFoldersInTheOrderTheyAreTried) {
    // A copy of rdisc-tool in a suite's folder works on that folder before the one chosen last.
    for (const char* command : {"chart", "rectify", "render", "suite"}) {
        SCOPED_TRACE(command);
        const ToolRun run = RunTool(std::string(command) + " --help");
        ASSERT_EQ(run.status, 0);
        // The help breaks its lines in the middle of phrases, so the searches below need the text
        // as one line.
        const std::string help = Flattened(run.out);
        // The commands use one of two wordings. npos is the largest value of its type, so min()
        // picks the wording that was found and gives npos only when both are missing.
        const auto own =
            std::min(help.find("rdisc-tool's own folder"), help.find("the executable's folder"));
        const auto chosen = std::min(help.find("chosen last"), help.find("last chosen"));
        // Both places must be known before they are compared: a missing second phrase would be
        // npos, and the order check below would pass with it.
        ASSERT_NE(own, std::string::npos) << help;
        ASSERT_NE(chosen, std::string::npos) << help;
        EXPECT_LT(own, chosen) << help;
    }
}

TEST(ChartCommandTest, ZonesComeFromTheProgramFolder) {
    // A suite folder whose zone table knows a zone the built-in table does not: 3h30m west.
    testsupport::TempFolder temp;
    const fs::path suite = temp.Path() / "suite";
    const fs::path plain = temp.Path() / "plain";  // a folder without a zone table
    const fs::path damaged = temp.Path() / "damaged";
    const fs::path config = temp.Path() / "config";  // no folder remembered here
    for (const auto& f : {suite, plain, damaged, config}) fs::create_directories(f);
    // The offset 3.3 stands for 3 hours 30 minutes, not 3.3 hours; the chart must show it as
    // +03:30.
    ASSERT_TRUE(
        chartdata::WriteZoneTable(suite / "TZONES3.SEQ", {{"Testland", "TST,TSD", 52.3, 3.3}}));
    // The text breaks off inside a quoted field, so the reader meets the end of the file there.
    // The unnamed stream is closed at the end of the statement, before the tool runs.
    std::ofstream(damaged / "TZONES3.SEQ") << "\"Testland\",\"TST";
    // Cuts the runs off from the settings of whoever runs the test: a RDISC_FOLDER of the shell is
    // removed, and the home and config folders lie in the temporary one, where no chosen folder is
    // remembered. A row's own RDISC_FOLDER comes after this text and is set anew by env.
    const std::string env = "env -u RDISC_FOLDER HOME='" + temp.Path().string() +
                            "' XDG_CONFIG_HOME='" + config.string() + "' ";
    const std::string chart = " chart X 'Jan 01, 2000' 10:00 TST 000W00 51N30 P";
    // Single quotes carry a path with blanks through the shell as one word; the path itself must
    // hold no single quote.
    const auto q = [](const fs::path& p) { return "'" + p.string() + "'"; };
    struct Case {
        const char* name;
        std::string environment;  // RDISC_FOLDER=…, or nothing
        std::string options;
        int status;
        std::string part;  // part of what the tool writes
    } cases[] = {
        {"--folder", "", " --folder " + q(suite), 0, "10:00:00 AM TST  zone +03:30"},
        {"RDISC_FOLDER", "RDISC_FOLDER=" + q(suite) + " ", "", 0, "zone +03:30"},
        {"--folder before RDISC_FOLDER", "RDISC_FOLDER=" + q(suite) + " ", " --folder " + q(plain),
         1, "ZONE: \"TST\" is neither"},
        {"no folder: the built-in table", "", "", 1, "ZONE: \"TST\" is neither"},
        {"a folder without a zone table", "", " --folder " + q(plain), 1, "ZONE:"},
        {"a damaged zone table", "", " --folder " + q(damaged), 1,
         "rdisc-tool chart: " + (damaged / "TZONES3.SEQ").string() + ": Input past end of file"},
        {"no such folder", "", " --folder " + q(temp.Path() / "missing"), 1,
         "rdisc-tool chart: --folder: " + (temp.Path() / "missing").string() + ": no such folder"},
        {"no such RDISC_FOLDER", "RDISC_FOLDER=" + q(temp.Path() / "missing") + " ", "", 1,
         "rdisc-tool chart: RDISC_FOLDER: " + (temp.Path() / "missing").string() +
             ": no such folder"},
        {"an empty --folder", "", " --folder=", 2, "--folder needs a folder"},
    };
    // Whether TST is known tells which folder was used. With --folder on the plain folder and
    // RDISC_FOLDER on the suite, the run fails on ZONE: the first folder told wins, and its
    // missing zone table does not send the tool on to the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the helper of testsupport directly, because the environment has to stand before
        // the program in the command.
        const ToolRun run =
            testsupport::RunTool(env + c.environment + RDISC_TOOL, chart + c.options);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_TRUE(Contains(run.out, c.part)) << run.out;
    }
}

TEST(DemoFolderTest, WritesAFolderTheProgramReads) {
    testsupport::TempFolder temp;
    const fs::path folder = temp.Path() / "demo";
    const ToolRun run = RunTool("demo-folder '" + folder.string() + "'");
    ASSERT_EQ(run.status, 0) << run.out;

    // The folder is read back with the suite's own readers, all working on this one state. Its
    // programFolder has to be set before the first of them is called.
    chartdata::ChartState state;
    state.programFolder = folder;
    testsupport::RecordingReporter reporter;
    testsupport::RecordingChartList list;
    ASSERT_TRUE(chartdata::ReuseCharts(state, list, reporter));
    EXPECT_TRUE(reporter.boxes.empty());
    const int count = state.gKeyHeader.ChartCount;
    EXPECT_GE(count, 10);
    EXPECT_EQ(state.gKeyHeader.LiveRecord, count) << "the last record is the live chart's";
    EXPECT_TRUE(Contains(list.entries.at(1), "    Apollo 11 Launch")) << "an indented entry";

    // Gathered over all charts and checked after the loop: each feature must occur in some chart,
    // not in every one.
    bool sidereal = false, geocentric = false, allBodies = false;
    std::set<int> houseSystems;
    // Record numbers run from 1 up to and including the count, so the live chart's record is
    // checked like the others.
    for (int n = 1; n <= count; ++n) {
        // Each record is read into slot 0, over the one before, so `r` below holds the current
        // record for this pass only. What the test needs later is kept in the flags and the set.
        ASSERT_TRUE(chartdata::ReadChart(state, reporter, 0, n));
        const auto& r = state.Charts[0];
        SCOPED_TRACE(r.Name());
        EXPECT_EQ(r.RecordNo(), n);
        // A record whose Sun was left at zero fails here.
        EXPECT_GT(r.Coord(1, 1, 3), 0.98) << "the Sun was computed";
        // Two neighbouring cusps that are equal would mean houses that were never filled in.
        EXPECT_NE(r.Cusp(1), r.Cusp(2));
        houseSystems.insert(r.HouseSystem());
        sidereal = sidereal || r.Sidereal() != 0.0;
        geocentric = geocentric || r.LatText().back() == '*';
        // All four bodies must be present in the same record; four charts with one of them each
        // would not do.
        allBodies = allBodies || (r.Coord(16, 1, 3) > 0 && r.Coord(21, 1, 3) > 0 &&
                                  r.Coord(29, 1, 3) > 0 && r.Coord(17, 1, 3) > 0);
    }
    EXPECT_TRUE(sidereal);
    EXPECT_TRUE(geocentric);
    EXPECT_TRUE(allBodies);
    // A set keeps each code once, so this counts different house systems and not charts.
    EXPECT_GE(houseSystems.size(), 6U);

    ASSERT_TRUE(chartdata::LoadZoneTable(state, reporter));
    EXPECT_GE(state.gZoneTable.size(), 20U);
    ASSERT_TRUE(chartdata::ReadUserDefaults(state, reporter));
    EXPECT_EQ(state.gChartDefaults[0], '\x09');
    render::AspectTable standard, hard;
    // The same file is read twice, with 1 and then 2 as the table's number, into separate tables;
    // the different counts of 13 and 5 show that the number picks the table.
    render::LoadAspects(standard, folder / "USER" / "ASPECTS.BIN", 1, reporter, "ASPECTS.BIN");
    render::LoadAspects(hard, folder / "USER" / "ASPECTS.BIN", 2, reporter, "ASPECTS.BIN");
    EXPECT_EQ(standard.gAspectCount, 13);
    EXPECT_EQ(hard.gAspectCount, 5);
    render::ColourState colours;
    colours.gColorScheme.FileName = "none";
    render::LoadColorOptions(folder.string(), colours, &reporter);
    EXPECT_EQ(colours.gColorOptions.SchemeFile, "DEFAULT.CKY");
    EXPECT_NE(colours.gColorScheme.SignColor[0], colours.gColorScheme.SignColor[1]);
    // The same reporter served every reader since the check after ReuseCharts, so one message box
    // from the charts, zones, defaults, aspects or colours fails the test here.
    EXPECT_TRUE(reporter.boxes.empty());
}

}  // namespace
}  // namespace rdisc::tools
