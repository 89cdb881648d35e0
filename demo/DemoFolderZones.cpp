/*
 * Supplies a fixed table of time zones and finds in it the zone the computer's clock keeps. Table
 * offsets are hours.minutes numbers, west positive; they become decimal hours for comparing with
 * the system's offset, then "+hh:mm" text for the result. The search takes the first row that
 * fits, so the order of the table decides between zones of equal offset.
 */
#include "demo/DemoFolderZones.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace rdisc::demo {

// The digits after the point are minutes, not a fraction: -5.45 for Nepal means 5 h 45 min east.
std::vector<chartdata::ZoneRecord> DemoZoneRecords() {
    // Meridians in degrees.minutes west positive, offsets in hours.minutes added to local time
    // to get Greenwich time; a second name is the zone's daylight time.
    return {
        {"Greenwich", "GMT,BST", 0.0, 0.0},
        {"Universal", "UTC", 0.0, 0.0},
        {"Western European", "WET,WES", 0.0, 0.0},
        {"Central European", "CET,CES", -15.0, -1.0},
        {"Eastern European", "EET,EES", -30.0, -2.0},
        {"Moscow", "MSK", -45.0, -3.0},
        {"Iran", "IRS,IRD", -52.3, -3.3},
        {"Gulf", "GST", -60.0, -4.0},
        {"Pakistan", "PKT", -75.0, -5.0},
        {"India", "IST", -82.3, -5.3},
        {"Nepal", "NPT", -86.15, -5.45},
        {"Bangladesh", "BDT", -90.0, -6.0},
        {"Indochina", "ICT", -105.0, -7.0},
        {"China Coast", "CCT", -120.0, -8.0},
        {"Japan", "JST", -135.0, -9.0},
        {"Australian Central", "ACS,ACD", -142.3, -9.3},
        {"Australian Eastern", "AES,AED", -150.0, -10.0},
        {"New Zealand", "NZS,NZD", -180.0, -12.0},
        {"Azores", "AZO,AZS", 15.0, 1.0},
        {"Brasilia", "BRT", 45.0, 3.0},
        {"Newfoundland", "NST,NDT", 52.3, 3.3},
        {"Atlantic", "AST,ADT", 60.0, 4.0},
        {"Eastern", "EST,EDT", 75.0, 5.0},
        {"Central", "CST,CDT", 90.0, 6.0},
        {"Mountain", "MST,MDT", 105.0, 7.0},
        {"Pacific", "PST,PDT", 120.0, 8.0},
        {"Alaska", "AKS,AKD", 135.0, 9.0},
        {"Hawaii", "HST", 150.0, 10.0},
        {"Samoa", "SST", 165.0, 11.0},
    };
}

chartdata::ZoneTable DemoZoneTable() {
    chartdata::ZoneTable table;
    for (const auto& record : DemoZoneRecords()) table.push_back(chartdata::BuildZoneEntry(record));
    return table;
}

namespace {

// Hours of a hours.minutes number (5.3 is 5 h 30 min).
double HoursOf(double hoursMinutes) {
    const double whole = std::trunc(hoursMinutes);
    // Truncation keeps the sign on both parts: -5.45 gives -5 and -45 minutes, so -5.75 hours.
    // Rounding removes the binary error of the decimal fraction.
    return whole + std::round((hoursMinutes - whole) * 100.0) / 60.0;
}

}  // namespace

std::string OffsetText(double hours) {
    // Rounds the total before splitting it, so the minutes never reach 60: -5.75 gives 345 minutes
    // and "-05:45".
    const long minutes = std::lrint(std::fabs(hours) * 60.0);
    char out[16];
    std::snprintf(out, sizeof out, "%c%02ld:%02ld", hours < 0 ? '-' : '+', (minutes / 60) % 100,
                  minutes % 60);
    return out;
}

LocalZone ComputerLocalZone() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return {};
    // tm_gmtoff counts seconds east of Greenwich, hence the minus: -14400 becomes 4.0 hours west.
    const double west = -static_cast<double>(local.tm_gmtoff) / 3600.0;
    const bool daylight = local.tm_isdst > 0;
    for (const auto& record : DemoZoneRecords()) {
        const auto comma = record.abbreviations.find(',');
        const bool hasDaylight = comma != std::string::npos;
        // A zone without a second name has no daylight time and cannot match now; this also
        // guarantees the comma used below.
        if (daylight && !hasDaylight) continue;
        // Daylight time lies one hour further east: Eastern's 5.0 becomes 4.0, which gives "EDT"
        // and "+04:00".
        const double hours = HoursOf(record.offset) - (daylight ? 1.0 : 0.0);
        if (std::fabs(hours - west) > 1e-6) continue;
        const std::string name = daylight ? record.abbreviations.substr(comma + 1, 3)
                                          : record.abbreviations.substr(0, 3);
        return {name, OffsetText(hours)};
    }
    return {};
}

}  // namespace rdisc::demo
