/*
 * Translates between house system codes and the names typed on the command line, with the suite's
 * reference table as the one source of names. HouseSystemKey derives the printed form of a name;
 * parsing and the help table both build on it and on the list of codes that have a name, so they
 * accept and show the same systems.
 */
#include "tools/HouseSystems.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "chartdata/ReferenceTables.h"
#include "chartdata/Tokenize.h"

namespace rdisc::tools {

namespace {

// The highest code looked up; a system beyond it would be neither parsed nor listed.
constexpr int kLastCode = 15;

// Returns `text` in lower case with every character but letters and digits left out.
std::string Folded(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) out += static_cast<char>(std::tolower(u));
    }
    return out;
}

// Returns the codes that have a name, in order.
std::vector<int> NamedCodes() {
    std::vector<int> codes;
    for (int code = 1; code <= kLastCode; ++code) {
        if (!chartdata::LookupHouseSystem(code).empty()) codes.push_back(code);
    }
    return codes;
}

}  // namespace

std::string HouseSystemKey(int code) {
    std::string key;
    bool gap = false;
    for (const char c : chartdata::LookupHouseSystem(code)) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            // A run of other characters becomes one "-", written only when another letter or digit
            // follows. Leading and trailing ones therefore leave no dash.
            gap = !key.empty();
            continue;
        }
        if (gap) key += '-';
        gap = false;
        key += static_cast<char>(std::tolower(u));
    }
    return key;
}

std::optional<int> ParseHouseSystem(std::string_view text) {
    const std::vector<int> codes = NamedCodes();
    // Three digits at most keep stoi within range. Leading zeros are accepted, so "009" gives 9.
    const bool number =
        !text.empty() && text.size() <= 3 && std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
    if (number) {
        const int code = std::stoi(std::string(text));
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) return code;
        return std::nullopt;
    }
    const std::string folded = Folded(text);
    for (const int code : codes) {
        // Both sides are folded, so "Solar_Houses" and the key "solar-houses" meet as
        // "solarhouses". Text without a letter or digit matches nothing.
        if (!folded.empty() && folded == Folded(HouseSystemKey(code))) return code;
    }
    return std::nullopt;
}

std::string HouseSystemTable(std::string_view indent) {
    const std::vector<int> codes = NamedCodes();
    constexpr std::size_t kColumns = 3;
    // Rounds up, and the codes run down the columns: 14 names give 5 rows, and the last row holds
    // entries 4 and 9 and stops at 14.
    const std::size_t rows = (codes.size() + kColumns - 1) / kColumns;
    std::string out;
    for (std::size_t row = 0; row < rows; ++row) {
        std::string line(indent);
        for (std::size_t column = 0; column < kColumns; ++column) {
            const std::size_t at = column * rows + row;
            if (at >= codes.size()) break;
            char cell[32];
            std::snprintf(cell, sizeof cell, "%2d %-15s", codes[at],
                          HouseSystemKey(codes[at]).c_str());
            line += cell;
        }
        // Removes the padding that the fixed-width cell leaves after the last name.
        out += chartdata::TrimTrailingBlanks(line) + "\n";
    }
    return out;
}

}  // namespace rdisc::tools
