// Feeds one text to every reader of the suite's date, time, zone and angle texts, as they arrive
// in a chart record or a suite message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rdisc;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const chartdata::ZoneTable zones = {"Eastern       EST,EDT   +05:00",
                                               "Greenwich     GMT,BST   +00:00"};
    fuzz::SilentReporter reporter;

    chartdata::Tokenize(text, " ,:/'\"");
    chartdata::NumericValue(text);
    chartdata::ParseAngleText(text, chartdata::AngleKind::Longitude);
    chartdata::ParseAngleText(text, chartdata::AngleKind::Latitude);
    chartdata::ParseDate(text);
    chartdata::NormalizeDateText(text);
    chartdata::ParseOffset(text);
    chartdata::ZoneHours(text, zones);
    chartdata::NormalizeZoneText(text, zones);
    std::string zone(text);
    chartdata::ParseTimeToGMT(text, zone, 12.5, zones);
    chartdata::NormalizeTimeText(text, zones);
    chartdata::ParseDegreesText(text, 90.0);
    chartdata::ParseMonthDate(text);
    return 0;
}
