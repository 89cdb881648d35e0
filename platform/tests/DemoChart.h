#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "chartdata/ChartRecord.h"
#include "render/AspectFile.h"
#include "testsupport/ChartFixtures.h"

namespace rdisc::platform::test {

// The demo chart of the wheel images and benchmarks: 1 January 2000, 12:00 UT, Greenwich,
// Placidus houses. Positions computed once with the Swiss Ephemeris 2.10 (Moshier) and kept
// here as numbers, so the pictures depend on the drawing code only. It has the crowding a wheel
// must handle: Sun, Midheaven and Mercury within 9°, Mars beside the Part of Fortune, Pluto
// beside Chiron, and a retrograde Saturn and Node.
inline chartdata::ChartRecord MakeDemoChart(std::int16_t recordNo = 1,
                                            const std::string& lastName = "Demo") {
    testsupport::ChartSpec fixture;
    fixture.name = lastName + ",Millennium";
    fixture.lastName = lastName;
    fixture.firstName = "Millennium";
    fixture.date = "Jan 01, 2000";
    fixture.time = "12:00:00 PM GMT";
    fixture.longitude = "000W00'02\"";
    fixture.latitude = "51N28'37\"";
    fixture.place = "Greenwich";
    fixture.jd1900 = 2451545.0 - 2415020.0;
    fixture.recordNo = recordNo;
    // Geocentric longitudes, degrees, bodies 0-16 (later bodies keep the builder's defaults
    // and are not shown by the default preferences).
    const double longitudes[17] = {223.3238, 280.3689, 271.8893, 241.5658, 327.9633, 25.2530,
                                   40.3956,  314.8092, 303.1930, 251.4547, 125.0406, 279.6106,
                                   24.2641,  188.4689, 11.3734,  327.2190, 251.6176};
    for (int b = 0; b < 17; ++b) fixture.longitudes[static_cast<size_t>(b)] = longitudes[b];
    const float cusps[12] = {24.2641F,  61.1409F,  82.0199F,  99.6106F,  119.0618F, 147.7005F,
                             204.2641F, 241.1409F, 262.0199F, 279.6106F, 299.0618F, 327.7005F};
    for (int h = 0; h < 12; ++h) fixture.cusps[static_cast<size_t>(h)] = cusps[h];
    chartdata::ChartRecord record = testsupport::MakeChartRecord(fixture);
    // Daily motion, degrees (set 1, component 2: negative while retrograde).
    const double speeds[11] = {12.0212, 1.0194, 1.5563, 1.2090, 0.7757, 0.0408,
                               -0.0199, 0.0503, 0.0356, 0.0352, -0.0530};
    for (int b = 0; b < 11; ++b) record.SetCoord(b, 1, 2, speeds[b]);
    // Heliocentric longitudes (set 0, component 0); body 1 holds the Earth.
    const double helio[10] = {0.0,     100.3689, 253.7737, 182.5935, 359.4389,
                              36.2881, 45.7165,  316.4136, 303.9239, 250.5412};
    for (int b = 0; b < 10; ++b) record.SetCoord(b, 0, 0, helio[b]);
    return record;
}

// Writes a program folder holding the demo chart and a second chart (record 2, the same
// moment under another name) with the suite's usual aspect set in "USER\ASPECTS.BIN"; returns
// false when a file could not be written.
inline bool WriteDemoFolder(const std::filesystem::path& folder) {
    const std::vector<chartdata::ChartRecord> records = {MakeDemoChart(1, "Demo"),
                                                         MakeDemoChart(2, "Second")};
    const std::vector<chartdata::KeyEntry> entries = {{"Demo, Millennium", 1, 0},
                                                      {"Second, Millennium", 2, 1}};
    if (!testsupport::WriteChartsFolder(folder, records, entries, 0, 0)) return false;
    std::filesystem::create_directories(folder / "USER");
    return render::WriteAspectFileBytes(folder / "USER" / "ASPECTS.BIN",
                                        render::EncodeAspectFile({render::StandardAspectSet()}));
}

}  // namespace rdisc::platform::test
