#include <gtest/gtest.h>

#include <string>

#include "render/InfoLabels.h"
#include "testsupport/ChartFixtures.h"

namespace rdisc::render {
namespace {

TEST(ShowBirthData, ListsTheSevenFieldsUntrimmed) {
    testsupport::ChartSpec fixture;
    fixture.name = "Doe,Jane";
    fixture.place = "Greenwich";
    const auto chart = testsupport::MakeChartRecord(fixture);
    // Each field keeps its blank padding to the record's width (23, 12, 15, 6, 10, 9, 20).
    const std::string expected =
        " Doe,Jane               \r\n Jan 01, 1993\r\n 00:00:00 AM GMT\r\n +00:00\r\n"
        " 000W00'00\"\r\n 51N30'00\"\r\n Greenwich           ";
    EXPECT_EQ(ShowBirthData(chart), expected);
}

TEST(ShowPositions, OneLinePerBodyOfTheChartsMask) {
    testsupport::ChartSpec fixture;
    fixture.longitudes[0] = 15.5;    // Moon 15°30'00" Aries
    fixture.longitudes[1] = 200.25;  // Sun 20°15'00" Libra
    auto chart = testsupport::MakeChartRecord(fixture);
    chart.SetBodyMask("11" + std::string(30, '0'));
    chart.SetCoord(1, 0, 0, 20.0);      // heliocentric Earth at 20°00'00" Aries
    const chartdata::GlyphFont glyphs;  // degree glyph 210, Aries 145
    EXPECT_EQ(ShowPositions(chart, false, glyphs),
              " Moon 15\xD2\x91"
              "30'00\"\r\n Sun 20\xD2\x97"
              "15'00\"\r\n");
    // Helio: the Moon is left out, the Sun's line shows the heliocentric longitude.
    EXPECT_EQ(ShowPositions(chart, true, glyphs),
              " Sun 20\xD2\x91"
              "00'00\"\r\n");
    // A body its calculation could not compute has no position to list.
    EXPECT_EQ(ShowPositions(chart, false, glyphs, 1U << 0),
              " Sun 20\xD2\x97"
              "15'00\"\r\n");
}

TEST(ShowPositions, AriesPointAndSouthNodeAreNotListed) {
    auto chart = testsupport::MakeChartRecord();
    chart.SetBodyMask(std::string(30, '0') + "11");
    EXPECT_EQ(ShowPositions(chart, false, chartdata::GlyphFont{}), "");
}

}  // namespace
}  // namespace rdisc::render
