/*
 * Turns a Greenwich moment into a chart's local date and time texts and back, the second direction
 * undoing the first's steps in reverse order.
 */
#include "chartdata/MomentTexts.h"

#include "chartdata/TextFormats.h"

namespace rdisc::chartdata {

DateTimeText MomentTextsOf(double jd, std::string_view timeText, std::string_view zoneText,
                           double longitude, const ZoneTable& zones, const ApparentTime& apparent) {
    const ZoneOfTime zone = ZoneOfTimeText(timeText, zoneText, longitude, zones);
    // Zone hours count west positive, so with 5 Greenwich noon becomes 7 AM local.
    double local = jd - zone.hours / 24.0;
    if (zone.apparent) local = apparent.ApparentFromMean(local, longitude);
    return LocalDateTimeText(local);
}

std::optional<double> MomentOfTexts(std::string_view dateText, std::string_view timeText,
                                    std::string_view zoneText, double longitude,
                                    const ZoneTable& zones, const ApparentTime& apparent) {
    const DateParts date = ParseDate(dateText);
    const std::optional<double> hours = LocalHoursOf(timeText);
    if (date.error || !hours) return std::nullopt;
    const ZoneOfTime zone = ZoneOfTimeText(timeText, zoneText, longitude, zones);
    // The date gives 0h, so 1 January 2000 at 18 hours is 2451544.5 + 0.75 = 2451545.25.
    double local = CalendarToJD(date.month, date.day, date.year) + *hours / 24.0;
    // Must precede adding the zone hours, since the conversion takes local time, not Greenwich.
    if (zone.apparent) local = apparent.MeanFromApparent(local, longitude);
    return local + zone.hours / 24.0;
}

}  // namespace rdisc::chartdata
