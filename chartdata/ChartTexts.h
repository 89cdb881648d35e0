#pragma once

#include <string>

namespace rdisc::chartdata {

// The seven texts a chart is built from, in the forms the chart record stores (Windows-1252,
// untrimmed; each is cut or padded to its field's width when stored).
struct ChartTexts {
    std::string name;       // "Last,First", e.g. "Doe,Jane" (23 characters stored)
    std::string date;       // e.g. "Mar 15, 1993"
    std::string time;       // e.g. "10:30:00 PM EST": clock time, characters 13-15 the zone name
    std::string zone;       // zone offset, hours west of Greenwich positive, e.g. "+05:00"
    std::string longitude;  // e.g. "073W58'00" and a double quote
    std::string latitude;   // e.g. "40N45'00" and a double quote
    std::string place;      // e.g. "New York,NY" (20 characters stored)

    bool operator==(const ChartTexts&) const = default;
};

}  // namespace rdisc::chartdata
