#pragma once

#include <optional>
#include <string_view>

#include "chartdata/JulianDate.h"
#include "chartdata/ZoneTable.h"

namespace rdisc::chartdata {

// The seam to the astronomy that local apparent time needs: the equation of time of a date. The
// calculation layer implements it over the ephemeris; local times are Julian dates counted in
// local time, longitudes in degrees, west positive.
class ApparentTime {
public:
    virtual ~ApparentTime() = default;

    // Returns the local apparent time of local mean time `jdMean` at `longitude`.
    virtual double ApparentFromMean(double jdMean, double longitude) const = 0;
    // Returns the local mean time of local apparent time `jdApparent` at `longitude`.
    virtual double MeanFromApparent(double jdApparent, double longitude) const = 0;
};

// Returns the local date and time texts of Greenwich Julian date `jd` in the zone that a chart
// with time text `timeText` and zone text `zoneText` is counted in (ZoneOfTimeText: a zone
// written inside the time text wins; "LMT" the mean, "LAT" through `apparent` the apparent time
// of `longitude`, degrees west positive). Read back with the same zone, the texts give `jd` to
// the nearest second.
DateTimeText MomentTextsOf(double jd, std::string_view timeText, std::string_view zoneText,
                           double longitude, const ZoneTable& zones, const ApparentTime& apparent);

// Returns the Greenwich Julian date of a chart's texts: the date (ParseDate), the local time and
// its zone as MomentTextsOf takes them; nothing when the date or the time does not read.
std::optional<double> MomentOfTexts(std::string_view dateText, std::string_view timeText,
                                    std::string_view zoneText, double longitude,
                                    const ZoneTable& zones, const ApparentTime& apparent);

}  // namespace rdisc::chartdata
