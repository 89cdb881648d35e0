/*
 * Holds a fixed list of time zones and builds a zone table from it, passing each record through
 * chartdata::BuildZoneEntry in list order.
 */
#include "tools/DemoFolderZones.h"

namespace rdisc::tools {

// The digits after the point are minutes, not a decimal fraction. India's -5.3 is 5 hours 30
// minutes, so noon there is 06:30 Greenwich time; 5.5 would mean 5 hours 50 minutes. Each meridian
// is 15 degrees for every hour of offset: 5 hours 30 minutes gives 82 degrees 30 minutes, written
// -82.3 for east. Keep both numbers in step when changing a row.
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

}  // namespace rdisc::tools
