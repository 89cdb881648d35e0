#include "chartdata/ReferenceTables.h"

#include <array>

#include "chartdata/Tokenize.h"

namespace rdisc::chartdata {
namespace {

struct AyanamsaRow {
    const char* name;
    double value;
};

// The suite's ayanamsa table; values are its own, negative, in degrees.
constexpr std::array<AyanamsaRow, 11> kAyanamsas{{
    {"Fagan/Bradley", -23.3439306},
    {"DeLuce", -26.41305},
    {"Lahiri", -22.46047},
    {"Raman", -21.01444},
    {"Usha-Shashi", -18.66096},
    {"Sri Yukteswar", -19.48443},
    {"Sundara Rajan", -21.50701},
    {"Krishnamurti", -22.36933},
    {"Larry Ely", -26.61105},
    {"Shill Pond", -19.17717},
    // There is no way to enter a user value: the entry has a name and the value 0.
    {"User Ayanamsa", 0.0},
}};

// House system names by code 1-15; code 12 has no name in the suite.
constexpr std::array<const char*, 15> kHouseSystems{
    "Meridian",    "Regiomontanus", "Porphyry",   "Equal",        "Morinus",      "Koch",
    "Topocentric", "Campanus",      "Placidus",   "Solar Houses", "Aries Houses", "",
    "Vedic Equal", "Sripati",       "Sign=House",
};

}  // namespace

Ayanamsa LookupAyanamsa(int index) {
    if (index < 0 || index >= static_cast<int>(kAyanamsas.size())) return {};
    const auto& row = kAyanamsas[static_cast<std::size_t>(index)];
    return {row.name, row.value};
}

std::string LookupHouseSystem(int code) {
    if (code < 1 || code > static_cast<int>(kHouseSystems.size())) return {};
    return kHouseSystems[static_cast<std::size_t>(code - 1)];
}

PersonName SplitPersonName(std::string_view fullName) {
    const std::string_view name = TrimView(fullName);
    if (const auto comma = name.find(','); comma != std::string_view::npos) {
        return {std::string(TrimView(name.substr(comma + 1))),
                std::string(TrimView(name.substr(0, comma)))};
    }
    if (const auto blank = name.find(' '); blank != std::string_view::npos) {
        return {std::string(TrimView(name.substr(0, blank))),
                std::string(TrimView(name.substr(blank + 1)))};
    }
    return {"", std::string(name)};
}

}  // namespace rdisc::chartdata
